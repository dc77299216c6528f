// A custom challenge from the level editor's files to its beaten playtest:
// the toolbar's New makes a level, a sword robot's spawner is dragged into it
// from the library and placed and turned by values typed into the
// inspector; New folder makes a folder; the level is renamed, moved into the
// folder, the folder renamed, the level copied and the copy renamed; the
// folder is copied with both levels, one of the copied levels deleted, then
// the copied folder with the other; the tree is printed after each change. The Challenges window makes a challenge of
// the two levels, titled and described by typing, and its Playtest challenge exports it and plays it after the scene's
// reload: both levels are fought and won, the playtest's success screen shows and the challenge editor's data records
// the challenge beaten. It runs with the levels in the level container (as our build keeps them) or in level files on
// disk, and prints a line "challenge: <step>" per step, "beaten" last. The director stands in for the files panel's
// rows (their renames, drops, copies and deletes) and for the level pick dialog.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "EditorHands.h"
#include "HeadlessScenario.h"
#include "LevelMakingRun.h"
#include "LiftRide.h"
#include "RoadFighter.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/records/ChallengeEditorData.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/dialogs/ChallengePlaytestSuccessScreen.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "editor/inspector/InspectorVector3Panel.h"
#include "editor/inspector/LevelEditorInspector.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Application.h"
#include "engine/Format.h"
#include "engine/Prelude.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/root/GameUIRoot.h"

namespace vornak::headless {
namespace {

constexpr const char* kEnemyFolder = "Prefabs/LevelObjects/EnemySpawns";
constexpr const char* kSword = "Prefabs/LevelObjects/EnemySpawns/Sword1";
constexpr const char* kFirst = "First arena";
constexpr const char* kSecond = "Second arena";
constexpr const char* kFolder = "Challenge levels";
constexpr const char* kTitle = "Two arenas";
constexpr const char* kDescription = "A sword robot in each.";

struct ChallengeRunResult {
  bool containerMode = true;
  bool levelMade = false;
  bool inspected = false;
  bool filed = false;
  bool built = false;
  bool started = false;
  bool won = false;
  bool beaten = false;
} g_run;

void say(const std::string& line) {
  std::printf("challenge: %s\n", line.c_str());
  std::fflush(stdout);
}

LevelEditorObjectPlacementManager* placement() { return LevelEditorObjectPlacementManager::Instance(); }
LevelEditorUI* screen() { return LevelEditorUI::Current(); }

// The tree as it stands: folders end in "/", sorted.
std::vector<std::string> tree() {
  std::vector<std::string> paths;
  for (const LevelFileEntryPtr& entry : LevelEditorFilesManager::GetLevelFilesAndFolders(true))
    paths.push_back(entry->PathUnderLevelsFolder + (entry->IsFolder ? "/" : ""));
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool inTree(const std::string& path) {
  const std::vector<std::string> paths = tree();
  return std::find(paths.begin(), paths.end(), path) != paths.end();
}

void sayTree(const std::string& step) {
  std::string listed;
  for (const std::string& path : tree()) listed += (listed.empty() ? "" : ", ") + path;
  say(step + "; the tree holds " + (listed.empty() ? std::string("nothing") : listed));
}

// The tree's entry at that path, as the files panel's row holds it.
LevelFileEntryPtr entryAt(const std::string& path, bool isFolder) {
  for (const LevelFileEntryPtr& entry : LevelEditorFilesManager::GetLevelFilesAndFolders(true))
    if (entry->PathUnderLevelsFolder == path && entry->IsFolder == isFolder) return entry;
  return nullptr;
}

bool successShown() {
  const GameUIRoot* ui = GameUIRoot::Instance();
  return ui != nullptr && ui->ChallengePlaytestSuccessScreen &&
         ui->ChallengePlaytestSuccessScreen->gameObject()->activeInHierarchy();
}

class EditorChallengeDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  RoadHands& hands() { return _fighter.Hands(); }

  Routine MakeTheLevel() {
    bool card = false;
    co_await EnterEditorFromTitle(hands(), card);
    if (!EditorShown()) {
      say("the level editor does not open");
      co_return;
    }
    say(std::string("the editor keeps its levels ") +
        (DataRepository::IsUsingContainerMode() ? "in the level container" : "in files on disk"));
    const std::string before = EditedLevelPath();
    co_await ClickOnRect(hands(), EditorToolbarButton("NewButton"));
    const float until = Time::time() + 5.0f;
    while (EditedLevelPath() == before && Time::time() < until) co_await Wait::NextFrame();
    co_await Frames(5);
    bool opened = false;
    co_await OpenLibraryFolder(hands(), kEnemyFolder, kSword, opened);
    if (opened) co_await DragLibraryItemOnto(hands(), kSword, {-4.0f, 0.0f, 4.0f});
    const std::vector<ObjectPlacedInLevel*> all = placement()->GetAllObjectsInLevel();
    g_run.levelMade = EditedLevelPath() != before && all.size() == 1;
    say(engine::Format("New makes level {}; a sword robot's spawner is dragged into it: {}", EditedLevelPath(),
                       all.size() == 1 ? "yes" : "no"));
  }

  // The spawner clicked, its position's Z and its rotation's Y typed into the inspector.
  Routine Inspect() {
    ObjectPlacedInLevel* spawner = placement()->GetAllObjectsInLevel().front();
    co_await ClickAt(hands(), ScreenPointOf(spawner->GetCenterOfBoundsPosition()));
    const LevelEditorInspector* inspector = screen() != nullptr ? screen()->InspectorTransform.get() : nullptr;
    const InspectorVector3Panel* position = inspector != nullptr ? inspector->PositionPanel.get() : nullptr;
    const InspectorVector3Panel* rotation = inspector != nullptr ? inspector->RotationPanel.get() : nullptr;
    if (position == nullptr || rotation == nullptr || !position->InputZ || !rotation->InputY) {
      say("the inspector shows no position and rotation for the spawner");
      co_return;
    }
    co_await TypeIntoField(hands(), *position->InputZ, "6");
    co_await TypeIntoField(hands(), *rotation->InputY, "90");
    const Vector3 at = spawner->transform()->localPosition();
    const float yaw = spawner->transform()->localEulerAngles().y;
    g_run.inspected = std::abs(at.z - 6.0f) < 1e-3f && std::abs(yaw - 90.0f) < 0.1f;
    say(
        engine::Format("typing 6 into the inspector's position Z and 90 into its rotation Y puts the spawner at z = "
                       "{:.2f}, turned {:.1f}",
                       at.z, yaw));
    co_await ClickOnRect(hands(), EditorToolbarButton("SaveButton"));
    co_await Frames(3);
  }

  // A folder made, the level renamed, moved into it, the folder renamed, the
  // level copied and the copy renamed; the folder copied, and the copy's levels
  // and the copied folder deleted.
  Routine File() {
    LevelEditorFilesManager* files = LevelEditorFilesManager::Instance();
    if (files == nullptr) co_return;
    const std::string made = EditedLevelPath();
    co_await ClickOnRect(hands(), EditorToolbarButton("NewFolderButton"));
    co_await Frames(3);
    const std::string folder = LevelEditorFilesManager::DefaultFolderBasePath;
    sayTree("New folder makes " + folder);

    if (LevelFileEntryPtr level = entryAt(made, false)) files->RenameFile(*level, kFirst);
    co_await Frames(2);
    sayTree(made + " is renamed " + kFirst + ", the editor's level is " + EditedLevelPath());

    const LevelFileEntryPtr first = entryAt(kFirst, false);
    const LevelFileEntryPtr into = entryAt(folder, true);
    if (first && into) files->MoveIntoDirectory({first}, *into);
    co_await Frames(2);
    sayTree(std::string(kFirst) + " is moved into " + folder);

    if (LevelFileEntryPtr moved = entryAt(folder, true)) files->RenameFolder(*moved, kFolder);
    co_await Frames(2);
    const std::string firstPath = std::string(kFolder) + "/" + kFirst;
    sayTree(folder + " is renamed " + kFolder + ", the editor's level is " + EditedLevelPath());

    if (LevelFileEntryPtr level = entryAt(firstPath, false)) files->DuplicateAll({level});
    co_await Frames(2);
    const std::string copied = firstPath + LevelEditorFilesManager::FileNumberSeparator + "2";
    sayTree(firstPath + " is copied");
    if (LevelFileEntryPtr copy = entryAt(copied, false)) files->RenameFile(*copy, kSecond);
    co_await Frames(2);
    const std::string secondPath = std::string(kFolder) + "/" + kSecond;
    sayTree("the copy is renamed " + std::string(kSecond));

    // The folder copied with both levels; one copied level deleted, then the copied folder with the other.
    if (LevelFileEntryPtr levels = entryAt(kFolder, true)) files->DuplicateAll({levels});
    co_await Frames(2);
    const std::string folderCopy = std::string(kFolder) + LevelEditorFilesManager::FileNumberSeparator + "2";
    const bool folderCopied = inTree(folderCopy + "/" + kFirst) && inTree(folderCopy + "/" + kSecond);
    sayTree(std::string(kFolder) + " is copied");
    if (LevelFileEntryPtr level = entryAt(folderCopy + "/" + kFirst, false)) files->DeleteAll({level});
    co_await Frames(2);
    const bool levelDeleted = !inTree(folderCopy + "/" + kFirst) && inTree(folderCopy + "/" + kSecond);
    sayTree(folderCopy + "/" + kFirst + " is deleted");
    if (LevelFileEntryPtr copy = entryAt(folderCopy, true)) files->DeleteAll({copy});
    co_await Frames(2);
    sayTree(folderCopy + " is deleted");

    g_run.filed = folderCopied && levelDeleted && !inTree(folder + "/") && !inTree(folderCopy + "/") &&
                  !inTree(folderCopy + "/" + kSecond) && inTree(std::string(kFolder) + "/") && inTree(firstPath) &&
                  inTree(secondPath) && !inTree(copied) && !inTree(made) && EditedLevelPath() == firstPath &&
                  LevelEditorFilesManager::LevelFileExists(secondPath) &&
                  !LevelEditorFilesManager::LevelFileExists(folderCopy + "/" + kSecond);
  }

  // The Challenges window: a new challenge, typed title and description, the two levels.
  Routine BuildTheChallenge() {
    co_await ClickOnRect(hands(), EditorToolbarButton("ChallengeConfigButton"));
    co_await Frames(5);
    ChallengeConfigUI* window = screen() != nullptr ? screen()->ChallengeConfigUI.get() : nullptr;
    if (window == nullptr || !window->IsOpen()) {
      say("the Challenges button opens no challenge window");
      co_return;
    }
    const auto button = [window](const char* name) {
      return static_cast<const engine::RectTransform*>(window->transform()->Find(name));
    };
    co_await ClickOnRect(hands(), button("NewChallengeButton"));
    co_await Frames(3);
    const LevelEditorChallengeDataPtr challenge = window->GetCurrentlyEditedChallenge();
    if (!challenge || !window->EditChallengeTitle || !window->EditChallengeDescription) {
      say("New challenge makes no challenge");
      co_return;
    }
    co_await TypeIntoField(hands(), *window->EditChallengeTitle, kTitle);
    co_await TypeIntoField(hands(), *window->EditChallengeDescription, kDescription);
    for (const char* name : {kFirst, kSecond})
      if (LevelFileEntryPtr level = entryAt(std::string(kFolder) + "/" + name, false))
        window->AddLevelFileEntry(*level);
    co_await Frames(3);
    std::string levels;
    for (const auto& entry : challenge->LevelsAndDifficulties) levels += (levels.empty() ? "" : ", ") + entry.LevelPath;
    const std::optional<std::string> error = ChallengeEditorDataManager::CheckChallengeForError(*challenge);
    g_run.built = challenge->Title == kTitle && challenge->Description == kDescription &&
                  challenge->LevelsAndDifficulties.size() == 2 && !error;
    say(engine::Format("New challenge makes \"{}\", described \"{}\", of {}: {}", challenge->Title.value_or(""),
                       challenge->Description.value_or(""), levels.empty() ? std::string("no level") : levels,
                       error ? *error : std::string("ready to play")));
    _challengeID = challenge->UniqueChallengeID;
    if (!g_run.built) co_return;
    co_await ClickOnRect(hands(), button("ChallengeEditorWindow/PlaytestChallengeButton"));
    co_await WaitUntil(
        [] {
          const GameFlowManager* flow = GameFlowManager::Instance();
          return WorkshopChallengeManager::IsWorkshopChallengePlaytest() && flow != nullptr &&
                 !flow->IsAsyncLoadingInProgress();
        },
        30.0f);
    const WorkshopChallengeManager* workshop = WorkshopChallengeManager::Instance();
    const std::size_t played = workshop != nullptr && workshop->GetWorkshopChallengeLevels()
                                   ? workshop->GetWorkshopChallengeLevels()->size()
                                   : 0;
    g_run.started = WorkshopChallengeManager::IsWorkshopChallengePlaytest() && played == 2;
    say(engine::Format("Playtest challenge exports it and plays it after the reload with {} levels", played));
  }

  Routine PlayTheChallenge() {
    co_await WaitForPlayerOutOfBay();
    const char* from = "start area";
    int won = 0;
    for (int level = 0; level < 2; ++level) {
      GameFlowManager* flow = GameFlowManager::Instance();
      const std::string id = LevelManager::Instance()->GetLastSpawnedLevelID();
      co_await _fighter.RideLift(from);
      // Struck down at once: the player stays by the lift, clear of the arena's hazards.
      co_await _fighter.Fight(0.0f);
      const float until = Time::time() + 10.0f;
      while (!flow->HasWonRound() && Time::time() < until) co_await Wait::NextFrame();
      if (!flow->HasWonRound()) break;
      ++won;
      say(engine::Format("level {} ({}) is won", level + 1, id));
      co_await Wait::Seconds(1.2f);
      if (level == 0) co_await _fighter.DownToTheNextLevel(id);
      from = "upgrade room";
    }
    const float until = Time::time() + 30.0f;
    while (!successShown() && Time::time() < until) co_await Wait::NextFrame();
    g_run.won = won == 2 && successShown();
    say(std::string("the playtest's success screen ") + (successShown() ? "shows" : "does not show"));
    const std::optional<ChallengeEditorData> saved = ChallengeEditorDataManager::TryLoadChallengeEditorData();
    bool beaten = false;
    if (saved)
      for (const LevelEditorChallengeDataPtr& challenge : saved->Challenges)
        if (challenge && challenge->UniqueChallengeID == _challengeID) beaten = challenge->IsBeaten();
    g_run.beaten = g_run.won && beaten;
    say(std::string("the challenge editor's data records \"") + kTitle + (beaten ? "\" beaten" : "\" not beaten"));
  }

  Routine Steps() {
    co_await WaitForTitleScreen();
    // Our build starts with its saves in the container; the editor's levels
    // and challenges go to files from here, as the desktop editions keep them.
    if (!g_run.containerMode) DataRepository::ForceContainerMode(false);
    co_await MakeTheLevel();
    if (!g_run.levelMade) co_return;
    co_await Inspect();
    co_await File();
    if (!g_run.filed) co_return;
    co_await BuildTheChallenge();
    if (!g_run.started) co_return;
    co_await PlayTheChallenge();
  }

  Routine Run() {
    co_await Steps();
    engine::Application::Quit();
  }

  RoadFighter _fighter;
  std::string _challengeID;
};

bool succeeded() {
  return g_run.levelMade && g_run.inspected && g_run.filed && g_run.built && g_run.started && g_run.won && g_run.beaten;
}

void start(bool containerMode) {
  g_run = ChallengeRunResult();
  g_run.containerMode = containerMode;
  StartLevelMakingRun<EditorChallengeDirector>("vornak-editor-challenge", "EditorChallengeDirector");
}

void stop() {
  EndLevelMakingRun();
  DataRepository::ForceContainerMode(std::nullopt);
}

constexpr const char* kFailure =
    "the level was not made or inspected, a step of the file tree went wrong, the challenge was not built or did "
    "not start after the reload, or its playtest was not won and recorded as beaten";

const HeadlessScenarioRegistration kInContainer({
    "editor-challenge",
    "a custom challenge in the level editor, its levels in the level container: a level made and set through the "
    "inspector, renamed, moved, copied and deleted with a folder, a two-level challenge built, playtested after the "
    "reload and beaten (300 seconds)",
    300.0,
    nullptr,
    [] { start(true); },
    &succeeded,
    &stop,
    kFailure,
});

const HeadlessScenarioRegistration kInFiles({
    "editor-challenge-files",
    "the same, the levels in files on disk (300 seconds)",
    300.0,
    nullptr,
    [] { start(false); },
    &succeeded,
    &stop,
    kFailure,
});

}  // namespace
}  // namespace vornak::headless
