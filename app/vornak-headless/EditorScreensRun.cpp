// The level editor's screens, by scripted mouse: from the title card into the
// editor, the toolbar's New makes a fresh level, the object library's folders
// are listed and a sword robot's spawner is dragged out of its folder onto the
// floor; with the enemy selected the difficulty panel slides out with its
// configurations and cost lines, and its New button adds a second
// configuration. The toolbar's Light settings selects the level's light; its
// Publish refuses, as no configuration is beaten yet, and offers the unbeaten
// ones, of which the first is playtested. The playtest is fought and won, its
// success screen shows, and its Back to level editor returns to the level,
// whose publish dialog then offers only the second configuration. Every step
// prints a line "screens: <what the screen shows>".
#include <cstdio>
#include <string>
#include <vector>

#include "EditorHands.h"
#include "HeadlessScenario.h"
#include "LevelMakingRun.h"
#include "LiftRide.h"
#include "RoadFighter.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/dialogs/DifficultyConfigurationPanel.h"
#include "editor/dialogs/LevelPublishDialog.h"
#include "editor/dialogs/PlaytestSuccessScreen.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorLibraryUI.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "editor/workspace/LevelLightSettings.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/Prelude.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/root/GameUIRoot.h"

namespace vornak::headless {
namespace {

// The folder's path and the item's path are handed together to OpenLibraryFolder, and the item's
// path begins with the folder's, so the two constants change together.
constexpr const char* kEnemyFolder = "Prefabs/LevelObjects/EnemySpawns";
constexpr const char* kSword = "Prefabs/LevelObjects/EnemySpawns/Sword1";

// One verdict per checked stage, written by the director's routines and read by succeeded().
// Everything starts false, so a run that stops early leaves its later stages failed without
// further bookkeeping.
struct ScreensResult {
  bool entered = false;
  bool listed = false;
  bool placed = false;
  bool panel = false;
  bool lit = false;
  bool refused = false;
  bool playtested = false;
  bool succeeded = false;
  bool returned = false;
} g_screens;

void say(const std::string& line) {
  std::printf("screens: %s\n", line.c_str());
  // Flushed line by line, so the steps reached so far can be read even if the process ends
  // abruptly while its output is buffered.
  std::fflush(stdout);
}

// Fetched anew at each call instead of being kept, because the run leaves the editor for a
// playtest and comes back to it.
LevelEditorObjectPlacementManager* placement() { return LevelEditorObjectPlacementManager::Instance(); }
LevelEditorUI* screen() { return LevelEditorUI::Current(); }

// The cast is unchecked: pass only transforms that really are RectTransforms. Null stays null.
const engine::RectTransform* rectOf(const engine::Transform* transform) {
  return static_cast<const engine::RectTransform*>(transform);
}

// Quotes each option and joins them with commas; a null or empty dropdown gives an unquoted none.
// The opening quote matters to WinAndReturn, which searches for it directly before a
// configuration's number.
std::string optionsOf(const engine::Dropdown* dropdown) {
  std::string text;
  if (dropdown != nullptr)
    for (const engine::Dropdown::OptionData& option : dropdown->options())
      text += (text.empty() ? "\"" : ", \"") + option.text + "\"";
  return text.empty() ? std::string("none") : text;
}

// The cost label's lines, each quoted, joined by "; ".
std::string linesOf(const std::string& label) {
  // For example, "1 x A\r\n\nB" gives "1 x A"; "B": the carriage return is cut off and the blank
  // line is skipped.
  std::string out;
  std::size_t start = 0;
  while (start < label.size()) {
    std::size_t end = label.find('\n', start);
    // The last line has no newline. Without this, end + 1 would wrap round from npos to 0 and the
    // loop would begin again at the first line.
    if (end == std::string::npos) end = label.size();
    std::string line = label.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out += (out.empty() ? "\"" : "; \"") + line + "\"";
    start = end + 1;
  }
  return out.empty() ? std::string("none") : out;
}

bool successShown() {
  const GameUIRoot* ui = GameUIRoot::Instance();
  // Polled every frame while the end of the fight is awaited, so a missing UI root or screen
  // counts as not shown.
  return ui != nullptr && ui->PlaytestSuccessScreen && ui->PlaytestSuccessScreen->gameObject()->activeInHierarchy();
}

// Runs the stages in order as one coroutine, each building on what the last one left: an empty new
// level, one enemy in it, two configurations, then a playtest of the first. Editor clicks and the
// fight share the hands of the one _fighter.
class EditorScreensDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  RoadHands& hands() { return _fighter.Hands(); }

  Routine EnterAndStartALevel() {
    bool card = false;
    co_await EnterEditorFromTitle(hands(), card);
    if (!EditorShown()) {
      say("the level editor does not open");
      co_return;
    }
    // Taken before the click, because a new level is recognised only by its path differing from
    // this one.
    const std::string before = EditedLevelPath();
    co_await ClickOnRect(hands(), EditorToolbarButton("NewButton"));
    // Gives up after five seconds; the path is then unchanged and entered stays false.
    const float until = Time::time() + 5.0f;
    while (EditedLevelPath() == before && Time::time() < until) co_await Wait::NextFrame();
    co_await Frames(5);
    // The level must also be empty, since LibraryAndEnemy takes a count of one object as proof
    // that its drag worked.
    g_screens.entered = EditedLevelPath() != before && placement()->GetAllObjectsInLevel().empty();
    say("the editor's New makes level " + EditedLevelPath());
  }

  Routine LibraryAndEnemy() {
    LevelEditorLibraryUI* library = screen()->LibraryUI.get();
    std::string folders;
    // Rows are of several kinds; the cast keeps the folders that have a name label. They are read
    // before a folder is opened below.
    for (engine::Behaviour* row : library->Rows())
      if (const auto* folder = dynamic_cast<const LibraryFolderDisplay*>(row); folder != nullptr && folder->FolderName)
        folders += (folders.empty() ? "" : ", ") + folder->FolderName->text();
    g_screens.listed = !folders.empty();
    say("the library's folders: " + (folders.empty() ? std::string("none") : folders));
    bool opened = false;
    co_await OpenLibraryFolder(hands(), kEnemyFolder, kSword, opened);
    if (!opened) {
      say("the library shows no EnemySpawns folder");
      co_return;
    }
    co_await DragLibraryItemOnto(hands(), kSword, {-4.0f, 0.0f, 4.0f});
    const std::vector<ObjectPlacedInLevel*> all = placement()->GetAllObjectsInLevel();
    // The level was empty before, so exactly one object means that the drag placed the enemy and
    // nothing else.
    g_screens.placed = all.size() == 1;
    for (const ObjectPlacedInLevel* placed : all)
      say(engine::Format("{} dragged in from the EnemySpawns folder, index {}", placed->GetDisplayName(),
                         placed->GetUniqueIndex()));
  }

  // An early return here leaves panel false but does not stop the run: Steps goes on to the light
  // settings, and the failure counts in succeeded().
  Routine DifficultyPanel() {
    const std::vector<ObjectPlacedInLevel*> all = placement()->GetAllObjectsInLevel();
    if (all.size() != 1) co_return;
    co_await ClickAt(hands(), ScreenPointOf(all.front()->GetCenterOfBoundsPosition()));
    co_await Frames(30);
    DifficultyConfigurationPanel* panel = screen() != nullptr ? screen()->DifficultyConfigurationPanel.get() : nullptr;
    if (panel == nullptr) co_return;
    // Read before New is clicked, as the cost label is below, so both describe what selecting the
    // enemy brought out.
    const bool open = panel->IsOpen();
    say(std::string("with the enemy selected the difficulty panel ") + (open ? "is out" : "stays in"));
    say("its configurations: " + optionsOf(panel->DifficultiesDropdown.get()));
    const std::string cost = panel->EnemyCostLabel ? panel->EnemyCostLabel->text() : std::string();
    say("its cost lines: " + linesOf(cost));
    co_await ClickOnRect(hands(), rectOf(panel->transform()->Find("NewButton")));
    co_await Frames(5);
    LevelEditorDataManager* data = LevelEditorDataManager::Instance();
    const LevelEditorLevelData* level = data != nullptr ? data->GetCurrentLevelData() : nullptr;
    // Counted in the level's data, not in the dropdown, so the added configuration must have
    // reached the level itself. Missing data counts as 0 and fails the check for 2.
    const std::size_t configurations =
        level != nullptr && level->DifficultyConfigurations ? level->DifficultyConfigurations->size() : 0;
    say("its New adds a configuration: " + optionsOf(panel->DifficultiesDropdown.get()));
    // One enemy stands in the level, so the cost must begin with a count of 1; the space after the
    // digit keeps "11 x " from matching. The 2 is the fresh level's configuration plus the added
    // one.
    g_screens.panel = open && cost.starts_with("1 x ") && configurations == 2;
  }

  Routine Light() {
    co_await ClickOnRect(hands(), EditorToolbarButton("LightSettingsButton"));
    co_await Frames(3);
    const std::vector<ObjectPlacedInLevel*> selected = placement()->GetSelectedSceneObjects();
    const LevelLightSettings* light =
        selected.size() == 1 ? selected.front()->GetComponent<LevelLightSettings>() : nullptr;
    // A single selected object is not enough, as the enemy was selected just before: it must carry
    // light settings, and not ones marked as an override.
    g_screens.lit = light != nullptr && !light->IsOverrideSettings;
    if (light == nullptr) {
      say("Light settings selects no light settings");
      co_return;
    }
    say(engine::Format("Light settings selects {}: sun at ({:.0f}, {:.0f}) with intensity {:.2f}",
                       selected.front()->GetDisplayName(), light->DirectionalRotationX, light->DirectionalRotationY,
                       light->DirectionalIntensity));
  }

  // The publish dialog, and the unbeaten configurations it offers instead of publishing.
  Routine OpenPublish(bool& refused, std::string& offered) {
    // Both parameters are references used after suspensions, so the caller's variables must live
    // until this routine ends; the callers await it directly.
    co_await ClickOnRect(hands(), EditorToolbarButton("PublishButton"));
    co_await Frames(3);
    const LevelPublishDialog* dialog = screen()->LevelPublishDialog.get();
    // A refusal needs the open dialog, the active panel of unbeaten configurations and a publish
    // button that exists but is hidden.
    refused = dialog->IsOpen() && dialog->BeatDifficultiesPanel && dialog->BeatDifficultiesPanel->activeSelf() &&
              dialog->PublishButton && !dialog->PublishButton->activeSelf();
    offered = optionsOf(dialog->UnbeatenDifficultiesDropdown.get());
    say(std::string("Publish ") + (refused ? "refuses until every configuration is beaten" : "offers publishing") +
        "; unbeaten: " + offered);
  }

  Routine PublishAndPlaytest() {
    std::string offered;
    co_await OpenPublish(g_screens.refused, offered);
    if (!g_screens.refused) co_return;
    const LevelPublishDialog* dialog = screen()->LevelPublishDialog.get();
    // Copied while the editor is still open, for the message printed once the playtest has
    // replaced it.
    const std::string level = EditedLevelPath();
    co_await ClickOnRect(hands(), rectOf(dialog->BeatDifficultiesPanel->transform()->Find("PlaytestButton")));
    co_await WaitUntil(
        [] {
          // The playtest mode alone is not enough: loading must be over and a LevelManager
          // present, as its index is read next.
          const GameFlowManager* flow = GameFlowManager::Instance();
          return flow != nullptr && GameModeManager::IsLevelPlaytest() && !flow->IsAsyncLoadingInProgress() &&
                 LevelManager::Instance() != nullptr;
        },
        30.0f);
    const LevelManager* levels = LevelManager::Instance();
    // The index counts from 0 and the message from 1, so index 0 is printed as configuration 1;
    // without a LevelManager, -1 is printed as 0 and fails the check.
    const int played = levels != nullptr ? levels->GetCurrentWorkshopLevelDifficultyIndex() : -1;
    g_screens.playtested = GameModeManager::IsLevelPlaytest() && played == 0;
    say(engine::Format("its Playtest plays configuration {} of {}", played + 1, level));
  }

  Routine WinAndReturn() {
    co_await WaitForPlayerOutOfBay();
    co_await _fighter.RideLift("start area");
    co_await _fighter.Fight();
    const float until = Time::time() + 15.0f;
    while (!successShown() && Time::time() < until) co_await Wait::NextFrame();
    // Asked again, because the loop also ends when its 15 seconds run out.
    g_screens.succeeded = successShown();
    say(std::string("the playtest is won; its success screen ") + (g_screens.succeeded ? "shows" : "does not show"));
    if (!g_screens.succeeded) co_return;
    co_await Wait::Seconds(1.0f);
    // Kept only to be compared at the end: a different instance then shows that the playtest's
    // game flow has been replaced.
    const GameFlowManager* playtest = GameFlowManager::Instance();
    const GameUIRoot* ui = GameUIRoot::Instance();
    const PlaytestSuccessScreen* success = ui != nullptr ? ui->PlaytestSuccessScreen.get() : nullptr;
    if (success == nullptr) co_return;
    const engine::RectTransform* back = nullptr;
    for (const engine::Button* button : success->GetComponentsInChildren<engine::Button>())
      if (button->gameObject()->name() == "BackToLevelEditorButton") back = rectOf(button->transform());
    co_await ClickOnRectInFrames(hands(), back);
    co_await WaitUntil(
        [] {
          LevelEditorDataManager* data = LevelEditorDataManager::Instance();
          // The editor being shown is not enough; the level's data and its saved objects must be
          // back before they are judged.
          return EditorShown() && data != nullptr && data->GetCurrentLevelData() != nullptr &&
                 !placement()->GetAllObjectsInLevel().empty();
        },
        30.0f);
    co_await Frames(10);
    const LevelEditorLevelData* level = LevelEditorDataManager::Instance() != nullptr
                                            ? LevelEditorDataManager::Instance()->GetCurrentLevelData()
                                            : nullptr;
    // The size is tested before the indexing. Exactly the first configuration, the one playtested,
    // may be beaten; both beaten fails as well.
    const bool firstBeaten =
        level != nullptr && level->DifficultyConfigurations && level->DifficultyConfigurations->size() == 2 &&
        (*level->DifficultyConfigurations)[0].IsBeaten() && !(*level->DifficultyConfigurations)[1].IsBeaten();
    say(engine::Format("Back to level editor opens {} again, configuration 1 {}", EditedLevelPath(),
                       firstBeaten ? "beaten, 2 not" : "not recorded as the only one beaten"));
    // Local, so that this second look at the dialog leaves the verdict of the first in
    // g_screens.refused.
    bool refused = false;
    std::string offered;
    co_await OpenPublish(refused, offered);
    // An offer of "2 - B" alone passes, while "1 - A", "2 - B" fails, as the beaten configuration
    // is still offered.
    g_screens.returned = GameFlowManager::Instance() != playtest && EditorShown() && firstBeaten && refused &&
                         offered.find("\"1 - ") == std::string::npos && offered.find("\"2 - ") != std::string::npos;
  }

  Routine Steps() {
    co_await WaitForTitleScreen();
    co_await EnterAndStartALevel();
    if (!g_screens.entered) co_return;
    co_await LibraryAndEnemy();
    if (!g_screens.placed) co_return;
    co_await DifficultyPanel();
    co_await Light();
    // Saved after the second configuration is added and before the playtest leaves the editor.
    co_await ClickOnRect(hands(), EditorToolbarButton("SaveButton"));
    co_await PublishAndPlaytest();
    if (!g_screens.playtested) co_return;
    co_await WinAndReturn();
  }

  Routine Run() {
    // Steps has several early returns; wrapping it here makes each of them reach Quit instead of
    // waiting out the scenario's time.
    co_await Steps();
    engine::Application::Quit();
  }

  RoadFighter _fighter;
};

bool succeeded() {
  return g_screens.entered && g_screens.listed && g_screens.placed && g_screens.panel && g_screens.lit &&
         g_screens.refused && g_screens.playtested && g_screens.succeeded && g_screens.returned;
}

// The 120 seconds stand both in the description and as the number after it, so change them
// together. The waits with limits written above can take 80 of them: 5, 30, 15 and 30.
const HeadlessScenarioRegistration kScenario({
    "editor-screens",
    "the level editor's screens: the library's folders, an enemy dragged in, the difficulty panel's configurations "
    "and cost lines, the light settings selected, the publish refusal and its playtest won, the success screen and "
    "back (120 seconds)",
    120.0,
    nullptr,
    [] {
      // Cleared before the director is started, since its routines write their verdicts here.
      g_screens = ScreensResult();
      StartLevelMakingRun<EditorScreensDirector>("vornak-editor-screens", "EditorScreensDirector");
    },
    &succeeded,
    &EndLevelMakingRun,
    "the library listed no folders or gave no enemy, the difficulty panel did not show its configurations and costs, "
    "the light settings were not selected, publishing was not refused for the unbeaten configurations, or their "
    "playtest was not won and recorded on the way back",
});

}  // namespace
}  // namespace vornak::headless
