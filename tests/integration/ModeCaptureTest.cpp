// The game's modes as a player reaches them from the title screen, drawn in
// the hidden 480x270 window (SDL's offscreen driver and the OpenGL device)
// with the shared random generator seeded: each run plays an input script of
// the player's mouse and keys beside this test, from a first start or from a
// save, for a fixed count of frames, and its next frame is compared with the
// golden image within the golden tolerance. Before the comparison the run
// must stand where its golden shows it (a subtitle on screen, the player's
// cruiser seen through its own camera with its gauge, reticules and a
// talking captain's portrait, a selected tile under the move tool,
// a new challenge on the challenge screen),
// so that a script that no longer reaches its place fails by name. Run with
// VORNAK_UPDATE_GOLDEN=1 to write the images again, on purpose only.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/GameRun.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/tools/MoveToolArrows.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserLocationUIMarker.h"
#include "story/space/BattleCruiserShieldUI.h"
#include "story/space/SpaceLaserReticule.h"
#include "story/speech/SubtitleTextField.h"
#include "tests/TestPaths.h"
#include "tests/integration/CaptureWindow.h"
#include "tests/integration/HeadlessGame.h"
#include "tests/ui/GoldenImage.h"

namespace {

using uitest::GoldenScreen;
using vornak::integration::HeadlessGame;
using vornak::integration::TemporaryFolder;

std::string LevelNow() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr ? levels->GetLastSpawnedLevelID() : std::string();
}

// What each capture must show; empty when it does, else what is missing.
std::string ShowsTheFirstSubtitle() {
  if (LevelNow() != "Story-Awakening") return "the level is \"" + LevelNow() + "\", not Story-Awakening";
  for (const SubtitleTextField* field : engine::FindObjectsOfType<SubtitleTextField>())
    if (field->TextField && field->TextField->gameObject()->activeInHierarchy() && !field->TextField->text().empty())
      return {};
  return "no subtitle is on screen";
}

std::string ShowsTheBayCutsceneSubtitle() {
  if (!CutSceneManager::IsInCutscene()) return "the new robot's construction cutscene is not running";
  for (const SubtitleTextField* field : engine::FindObjectsOfType<SubtitleTextField>())
    if (field->TextField && field->TextField->gameObject()->activeInHierarchy() && !field->TextField->text().empty())
      return {};
  return "no subtitle is on screen";
}

std::string ShowsTheEmperorLanded() {
  if (LevelNow() != "Story-Awakening") return "the level is \"" + LevelNow() + "\", not Story-Awakening";
  const MetagameProgressManager* metagame = MetagameProgressManager::Instance();
  if (metagame == nullptr || metagame->GetProgress() != MetagameProgress::P1_EmperorArrived)
    return "the emperor has not landed";
  return ShowsTheFirstSubtitle();
}

std::string ShowsTheCruiserFlown() {
  if (LevelNow() != "Story-SpaceBattle") return "the level is \"" + LevelNow() + "\", not Story-SpaceBattle";
  const auto* ship = dynamic_cast<const BattleCruiserController*>(HeadlessGame::Player());
  if (ship == nullptr) return "the player has not boarded the battle cruiser";
  if (ship->GetPlayerCamera() == nullptr || engine::Camera::main() != ship->GetPlayerCamera())
    return "the battle is not seen through the cruiser's own camera";
  return {};
}

// The cruiser's view as the player flies it: the shield gauge with power in
// its fills, the weapons' reticules, and an enemy captain's marker showing
// that captain's portrait while he talks.
std::string ShowsTheCruiserHud() {
  if (std::string flown = ShowsTheCruiserFlown(); !flown.empty()) return flown;
  const auto shown = [](const engine::Component* c) { return c != nullptr && c->gameObject()->activeInHierarchy(); };
  bool gauge = false;
  for (const BattleCruiserShieldUI* ui : engine::FindObjectsOfType<BattleCruiserShieldUI>()) {
    const engine::Image* fill = ui->LeftFill.get();
    gauge = gauge || (shown(ui) && fill != nullptr && fill->fillAmount() > 0.0f);
  }
  if (!gauge) return "no shield gauge with power shows";
  bool reticule = false;
  for (const SpaceLaserReticule* mark : engine::FindObjectsOfType<SpaceLaserReticule>())
    reticule = reticule || shown(mark);
  if (!reticule) return "no weapon's reticule shows";
  for (const BattleCruiserLocationUIMarker* marker : engine::FindObjectsOfType<BattleCruiserLocationUIMarker>())
    if (const engine::Image* portrait = marker->CharacterPortrait.get();
        shown(portrait) && portrait->sprite() != nullptr)
      return {};
  return "no captain's marker shows a portrait";
}

std::string ShowsTheTileSelected() {
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return "the level editor is not open";
  const std::vector<ObjectPlacedInLevel*> selected = placement->GetSelectedSceneObjects();
  if (placement->GetAllObjectsInLevel().size() != 1 || selected.size() != 1)
    return "the level does not hold one selected object";
  const ::LevelObjectEntry* entry = selected.front()->LevelObjectEntry.get();
  if (entry == nullptr || entry->Path() != "Prefabs/LevelObjects/Geometry/TileFull")
    return "the selected object is not the library's TileFull";
  return {};
}

std::string ShowsTheTileUnderTheMoveTool() {
  if (std::string tile = ShowsTheTileSelected(); !tile.empty()) return tile;
  const LevelEditorToolManager* tools = LevelEditorToolManager::Instance();
  const auto* move = tools != nullptr ? dynamic_cast<const MoveToolArrows*>(tools->GetMoveTool()) : nullptr;
  if (move == nullptr || !move->gameObject()->activeInHierarchy()) return "the move tool's arrows are not shown";
  return {};
}

std::string ShowsANewChallengeOverTheEditedLevel() {
  // The tools hide while the screen is open; the tile stays selected.
  if (std::string tile = ShowsTheTileSelected(); !tile.empty()) return tile;
  const LevelEditorUI* editor = LevelEditorUI::Current();
  const ChallengeConfigUI* challenges = editor != nullptr ? editor->ChallengeConfigUI.get() : nullptr;
  if (challenges == nullptr || !challenges->gameObject()->activeInHierarchy())
    return "the challenge screen is not open";
  const LevelEditorChallengeDataPtr& challenge = challenges->GetCurrentlyEditedChallenge();
  if (challenge == nullptr) return "no challenge is being edited";
  if (challenge->Title.value_or("") != "Pit run") return "the new challenge's title is not \"Pit run\"";
  return {};
}

struct ModeCapture {
  const char* golden;  // the golden image's name
  const char* script;  // the input script beside this test
  const char* saves;   // a saved-data folder under saves/ to start from; "" for a first start
  int frames;          // frames played before the captured one
  std::string (*shows)();
};

void PrintTo(const ModeCapture& capture, std::ostream* out) { *out << capture.golden; }

class ModeCaptureTest : public vornak::integration::CaptureWindow<testing::TestWithParam<ModeCapture>> {};

TEST_P(ModeCaptureTest, ReachedFromTheTitleByThePlayersHands) {
  const ModeCapture& capture = GetParam();
  const std::string here = VORNAK_TEST_DATA_DIR;
  TemporaryFolder data;
  if (capture.saves[0] != '\0')
    std::filesystem::copy(here + "/saves/" + capture.saves, data.path(), std::filesystem::copy_options::recursive);
  HeadlessGame game(1, data.path(), window);
  vornak::app::StartGame();
  std::string error;
  ASSERT_TRUE(game.script()->LoadFile(here + "/" + capture.script, &error)) << error;
  for (int frame = 0; frame < capture.frames; ++frame) game.Frame();
  const std::string missing = capture.shows();
  ASSERT_TRUE(missing.empty()) << capture.golden << ": " << missing;
  GoldenScreen::Expect(*window, capture.golden, here + "/golden", [&] { game.Frame(); });
}

// Chapter 1: the commentator's first line over the new robot's ride up.
// The emperor's arrival: landed, his last line of the welcome as he stands
// over the arena. The bay: an endless game's new robot built in the start
// area's bay and pushed on, the announcer's welcome in his colour. The space
// battle: the player's cruiser from behind in its shield gauge, its reticules
// ahead, the enemy on its left taunting in a subtitle with the admiral's
// portrait over its marker, an ally on its right. The editor: a TileFull placed from the
// library, selected, the move tool out; then over it the challenge screen
// with a new challenge titled by typing.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeCaptureTest,
    testing::Values(
        ModeCapture{"chapter-1-scene", "chapter-1-scene.input", "", 780, &ShowsTheFirstSubtitle},
        ModeCapture{"bay-subtitle", "bay-subtitle.input", "", 760, &ShowsTheBayCutsceneSubtitle},
        ModeCapture{"emperor-landing", "chapter-1-scene.input", "", 1800, &ShowsTheEmperorLanded},
        ModeCapture{"space-battle", "space-battle.input", "story-before-chapter-5", 1500, &ShowsTheCruiserHud},
        ModeCapture{"editor-selection", "editor-selection.input", "", 540, &ShowsTheTileUnderTheMoveTool},
        ModeCapture{"editor-challenge", "editor-challenge.input", "", 720, &ShowsANewChallengeOverTheEditedLevel}),
    [](const testing::TestParamInfo<ModeCapture>& info) {
      std::string name;
      bool upper = true;
      for (const char* c = info.param.golden; *c != '\0'; ++c) {
        if (*c == '-') {
          upper = true;
          continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
      }
      return name;
    });

}  // namespace
