// The level maker's round trip, by scripted mouse and keys: from the title
// card into the editor, a box dragged out of the catalogue onto the floor,
// clicks that select it and a second box, Control + D, the tool keys, then
// the playtest and the way back, which opens the level again at its first
// difficulty configuration with the camera where it was. The director below
// stands in for the panels the editor's main screen will show (the library
// row's press, the Play button); everything else is input the game reads.
#include <cmath>
#include <cstdio>
#include <string>

#include "HeadlessScenario.h"
#include "LiftRide.h"
#include "OwnDataFolder.h"
#include "app/common/GameRun.h"
#include "core/SceneTransitionManager.h"
#include "editor/LevelEditorDifficultyManager.h"
#include "editor/LevelEditorUI.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/Files.h"
#include "engine/Format.h"
#include "engine/Paths.h"
#include "engine/Prelude.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "online/SingleplayerServerStarter.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

constexpr const char* kBox = "Prefabs/LevelObjects/Geometry/TileFull";

struct EditorResult {
  bool entered = false;
  bool placed = false;
  bool selected = false;
  bool duplicated = false;
  bool playtested = false;
  bool returned = false;
} g_editor;

engine::ScriptedInputBackend* queue() { return dynamic_cast<engine::ScriptedInputBackend*>(Input::backend()); }

void push(const engine::InputEvent& event) {
  if (engine::ScriptedInputBackend* keys = queue()) keys->PushNext(event);
}

void pointAt(const Vector3& screen) {
  engine::InputEvent event;
  event.type = engine::InputEventType::MouseMove;
  event.x = screen.x;
  event.y = screen.y;
  push(event);
}

void button(bool down) {
  engine::InputEvent event;
  event.type = down ? engine::InputEventType::MouseButtonDown : engine::InputEventType::MouseButtonUp;
  event.code = 0;
  push(event);
}

void key(KeyCode code, bool down) {
  engine::InputEvent event;
  event.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
  event.key = code;
  push(event);
}

void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

LevelEditorObjectPlacementManager* placement() { return LevelEditorObjectPlacementManager::Instance(); }

std::string indices(const std::vector<ObjectPlacedInLevel*>& objects) {
  std::string text;
  for (const ObjectPlacedInLevel* placed : objects)
    text += (text.empty() ? "" : ", ") + std::to_string(placed->GetUniqueIndex());
  return text.empty() ? "none" : text;
}

Vector3 screenPointOf(const Vector3& world) {
  const Camera* camera = LevelEditorObjectPlacementManager::MainCamera();
  return camera != nullptr ? camera->WorldToScreenPoint(world) : Vector3::zero();
}

struct Pose {
  Vector3 position;
  Vector3 angles;
  float zoom = 0.0f;
};

Pose cameraPose() {
  const LevelEditorCameraManager* cameras = LevelEditorCameraManager::Instance();
  const LevelEditorCameraController* rig = cameras != nullptr ? cameras->GetCameraController() : nullptr;
  if (rig == nullptr) return {};
  return {rig->transform()->position(), rig->transform()->eulerAngles(), rig->Zoom()};
}

class EditorDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) co_await Wait::NextFrame();
  }

  Routine ClickOn(const engine::RectTransform* rect) {
    if (rect == nullptr) co_return;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    pointAt((corners[0] + corners[2]) * 0.5f);
    co_await Wait::Seconds(0.1f);
    button(true);
    co_await Wait::Seconds(0.1f);
    button(false);
    co_await Wait::Seconds(0.3f);
  }

  // A press, a move and a release at a screen point.
  Routine ClickAt(const Vector3& screen) {
    pointAt(screen);
    co_await Frames(1);
    button(true);
    co_await Frames(2);
    button(false);
    co_await Frames(2);
  }

  Routine WaitUntil(bool (*condition)(), float seconds) {
    const float until = Time::time() + seconds;
    while (!condition() && Time::time() < until) co_await Wait::NextFrame();
  }

  Routine EnterFromTitle() {
    GameUIRoot* root = GameUIRoot::Instance();
    TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
    if (title == nullptr || !title->RootButtonsContainer) co_return;
    co_await ClickOn(
        static_cast<const engine::RectTransform*>(title->RootButtonsContainer->Find("SingleplayerButton")));
    GameModeSelectScreen* single = title->SingleplayerModeSelectScreen.get();
    if (single == nullptr) co_return;
    const engine::RectTransform* card = nullptr;
    for (const auto& button : single->Buttons())
      if (button && button->Data().NameOfMode == "Level editor")
        card = static_cast<const engine::RectTransform*>(button->transform());
    if (card != nullptr) {
      say("editor: the Level editor card is clicked");
      co_await ClickOn(card);
    } else {
      // Phone builds, ours among them, show no editor card: the card's
      // operation is pressed instead.
      say("editor: this build shows no Level editor card; its operation is pressed");
      title->OnLevelEditorButtonClicked();
    }
    co_await WaitUntil([] { return GameFlowManager::IsInEditorMode(); }, 5.0f);
    co_await Frames(5);
    const LevelEditorDataManager* data = LevelEditorDataManager::Instance();
    g_editor.entered = GameFlowManager::IsInEditorMode() && placement() != nullptr && placement()->GetLevelRoot();
    say(engine::Format("editor: the level \"{}\" is open with {} objects",
                       data != nullptr ? data->GetCurrentlyEditedLevelPath() : std::string(),
                       placement() != nullptr ? placement()->GetAllObjectsInLevel().size() : 0));
  }

  // A library row's press on the box, then the pointer drags it onto the floor.
  Routine PlaceBox(const Vector3& at) {
    LevelObjectsLibraryManager* library = LevelObjectsLibraryManager::Instance();
    LevelEditorSelectionManager* panels = LevelEditorSelectionManager::Instance();
    if (library == nullptr || panels == nullptr) co_return;
    for (const auto& entry : library->GetLevelObjectsInLibrary())
      if (entry && entry->Path() == kBox) {
        pointAt({40.0f, 300.0f, 0.0f});
        co_await Frames(1);
        button(true);
        panels->SetLibraryItemPointerDown(entry);
      }
    co_await Frames(1);
    const Vector3 target = screenPointOf(at);
    for (int step = 1; step <= 4; ++step) {
      pointAt(Vector3::Lerp({40.0f, 300.0f, 0.0f}, target, static_cast<float>(step) / 4.0f));
      co_await Frames(1);
    }
    button(false);
    co_await Frames(3);
  }

  Routine Round() {
    co_await EnterFromTitle();
    if (!g_editor.entered) co_return;
    const std::size_t before = placement()->GetAllObjectsInLevel().size();
    co_await PlaceBox({0.0f, 0.0f, 0.0f});
    co_await PlaceBox({4.0f, 0.0f, 0.0f});
    const std::vector<ObjectPlacedInLevel*> all = placement()->GetAllObjectsInLevel();
    g_editor.placed = all.size() == before + 2;
    for (std::size_t i = before; i < all.size(); ++i) {
      const Vector3 p = all[i]->GetGlobalMoveCenterPosition();
      say(engine::Format("editor: placed {} with index {}, its base at ({:.1f}, {:.1f}, {:.1f})",
                         all[i]->GetDisplayName(), all[i]->GetUniqueIndex(), p.x, p.y, p.z));
    }
    if (!g_editor.placed) co_return;
    ObjectPlacedInLevel* first = all[before];
    ObjectPlacedInLevel* second = all[before + 1];

    // A click on empty floor clears the selection; one on the first box
    // selects it; Left Shift and a click on the second adds it.
    co_await ClickAt(screenPointOf({-12.0f, 0.0f, 12.0f}));
    say("editor: a click on the floor leaves the selection " + indices(placement()->GetSelectedSceneObjects()));
    co_await ClickAt(screenPointOf(first->GetCenterOfBoundsPosition()));
    say(engine::Format("editor: a click on index {} selects {}", first->GetUniqueIndex(),
                       indices(placement()->GetSelectedSceneObjects())));
    key(KeyCode::LeftShift, true);
    co_await ClickAt(screenPointOf(second->GetCenterOfBoundsPosition()));
    key(KeyCode::LeftShift, false);
    co_await Frames(1);
    const std::vector<ObjectPlacedInLevel*> selection = placement()->GetSelectedSceneObjects();
    g_editor.selected = selection.size() == 2;
    say(engine::Format("editor: Left Shift and a click on index {} selects {}", second->GetUniqueIndex(),
                       indices(selection)));

    key(KeyCode::LeftControl, true);
    co_await Frames(1);
    key(KeyCode::D, true);
    co_await Frames(1);
    key(KeyCode::D, false);
    key(KeyCode::LeftControl, false);
    co_await Frames(2);
    const std::vector<ObjectPlacedInLevel*> copies = placement()->GetSelectedSceneObjects();
    g_editor.duplicated = copies.size() == 2 && copies[0] != first && copies[1] != second &&
                          LevelEditorToolManager::ActiveToolType() == LevelEditorToolType::Move;
    say(engine::Format("editor: Control + D made copies {}, tool {}", indices(copies),
                       static_cast<int>(LevelEditorToolManager::ActiveToolType())));
    for (const auto& [code, name] : {std::pair{KeyCode::Alpha3, "Rotate"}, std::pair{KeyCode::Alpha4, "Scale"},
                                     std::pair{KeyCode::Alpha5, "Select"}, std::pair{KeyCode::Alpha1, "DragFreely"}}) {
      key(code, true);
      co_await Frames(1);
      key(code, false);
      co_await Frames(1);
      say(engine::Format("editor: key {} gives tool {}", name,
                         static_cast<int>(LevelEditorToolManager::ActiveToolType())));
    }

    // The camera pans a little, so the way back has a pose to keep.
    key(KeyCode::D, true);
    co_await Frames(20);
    key(KeyCode::D, false);
    co_await Frames(2);
    const Pose left = cameraPose();
    say(engine::Format(
        "editor: the camera stands at ({:.2f}, {:.2f}, {:.2f}), angles ({:.1f}, {:.1f}, {:.1f}), zoom {:.2f}",
        left.position.x, left.position.y, left.position.z, left.angles.x, left.angles.y, left.angles.z, left.zoom));

    // Play.
    const GameFlowManager* editorFlow = GameFlowManager::Instance();
    if (LevelEditorUI* ui = LevelEditorUI::Current()) ui->OnPlayButtonClicked();
    co_await WaitUntil(
        [] {
          const GameFlowManager* flow = GameFlowManager::Instance();
          return flow != nullptr && GameModeManager::IsLevelPlaytest() && !flow->IsAsyncLoadingInProgress();
        },
        30.0f);
    co_await Frames(10);
    g_editor.playtested = GameFlowManager::Instance() != editorFlow && GameModeManager::IsLevelPlaytest() &&
                          LevelManager::Instance() != nullptr &&
                          LevelManager::Instance()->GetLastSpawnedLevelID() == WorkshopLevelManager::PlaytestLevelID;
    say(std::string("editor: the playtest started: ") + (g_editor.playtested ? "yes" : "no"));

    // Back to the editor, as the pause menu's button does.
    WorkshopLevelManager::SetPlaytestActive(false);
    const GameFlowManager* playtestFlow = GameFlowManager::Instance();
    LevelEditorManager::GoBackToLevelEditorFromPlaytest();
    co_await WaitUntil(
        [] {
          return GameFlowManager::IsInEditorMode() && LevelEditorCameraManager::Instance() != nullptr &&
                 LevelEditorCameraManager::Instance()->GetCameraController() != nullptr;
        },
        30.0f);
    co_await Frames(5);
    const Pose back = cameraPose();
    const std::size_t objects = placement() != nullptr ? placement()->GetAllObjectsInLevel().size() : 0;
    const bool samePose =
        (back.position - left.position).magnitude() < 0.01f && std::fabs(back.zoom - left.zoom) < 0.01f;
    g_editor.returned = GameFlowManager::Instance() != playtestFlow && GameFlowManager::IsInEditorMode() &&
                        LevelEditorDifficultyManager::GetCurrentDifficultyIndex() == 0 && samePose &&
                        objects == before + 4 && !LevelEditorManager::ShouldLaunchLevelEditorFromTitleScreen();
    say(engine::Format(
        "editor: back in the editor at configuration {} with {} objects, camera at ({:.2f}, {:.2f}, {:.2f}), "
        "angles ({:.1f}, {:.1f}, {:.1f}), zoom {:.2f}{}",
        LevelEditorDifficultyManager::GetCurrentDifficultyIndex(), objects, back.position.x, back.position.y,
        back.position.z, back.angles.x, back.angles.y, back.angles.z, back.zoom,
        samePose ? ", where it was" : ", not where it was"));
  }

  Routine Run() {
    co_await WaitForTitleScreen();
    co_await Round();
  }
};

bool succeeded() {
  return g_editor.entered && g_editor.placed && g_editor.selected && g_editor.duplicated && g_editor.playtested &&
         g_editor.returned;
}

const HeadlessScenarioRegistration kScenario({
    "editor",
    "the level editor from the title card: two boxes dragged onto the floor, clicked, duplicated, the tool keys, "
    "a playtest and back with the camera where it was (40 seconds)",
    40.0,
    nullptr,
    [] {
      g_editor = EditorResult();
      UseOwnDataFolder("vornak-editor");
      LevelManager::ReadsResourcesOnWorker = false;
      LevelEditorDataManager::PlacingClock = [] { return 0.0; };
      vornak::app::StartGame();
      GameObject* director = GameObject::Create("EditorDirector");
      director->AddComponent<EditorDirector>();
      DontDestroyOnLoad(director);
    },
    &succeeded,
    [] {
      WorkshopLevelManager::SetPlaytestActive(false);
      WorkshopLevelManager::ClearPlaytestData();
      SingleplayerServerStarter::ShutDown();
      LeaveOwnDataFolder();
    },
    "the editor was not entered from the title, placed, selected or duplicated nothing, or did not come back from "
    "its playtest with the level and the camera as they were",
});

}  // namespace
}  // namespace vornak::headless
