// The level maker's round trip, by scripted mouse and keys: from the title
// card into the editor, two boxes dragged out of the library onto the floor,
// clicks that select it and a second box, Control + D, the tool keys, the
// first box dragged by its move arrow, turned by its wheel and stretched by
// its scale handle, a band over both boxes, the view cube's Space, then the
// playtest and the way back, which opens the level again at its first
// difficulty configuration with the camera where it was. The library's rows,
// the toolbar's Play and the pause menu's Back to level editor are clicked;
// only the multi-selection's Align right is called as its button would.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "EditorHands.h"
#include "HeadlessScenario.h"
#include "LevelMakingRun.h"
#include "LiftRide.h"
#include "core/SceneTransitionManager.h"
#include "editor/tools/AlignTool.h"
#include "editor/tools/MoveToolArrows.h"
#include "editor/tools/RotationTool.h"
#include "editor/tools/ScaleTool.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Files.h"
#include "engine/Format.h"
#include "engine/Paths.h"
#include "engine/Prelude.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

// Plays one editor round as a coroutine: Run waits for the title, Round enters the editor, places,
// selects and copies boxes, hands over to Gizmos for the tools, then goes to the playtest and
// back. Two ways of input stand side by side: the small helpers push events into the scripted
// backend, while the shared click and drag routines take _hands. Object counts are relative to
// what the level held at the start. The checks write their results into g_editor, which succeeded
// reads at the end.
constexpr const char* kGeometryFolder = "Prefabs/LevelObjects/Geometry";
constexpr const char* kBox = "Prefabs/LevelObjects/Geometry/TileFull";
// Floor that no box stands on, on the screen's right half (the files panel
// holds the left edge).
constexpr Vector3 kEmptyFloor{12.0f, 0.0f, -12.0f};

// Flags begin false and are set by checks along the round, so a part that was skipped or never
// reached counts as failed.
struct EditorResult {
  bool entered = false;
  bool placed = false;
  bool selected = false;
  bool duplicated = false;
  bool moved = false;
  bool turned = false;
  bool stretched = false;
  bool banded = false;
  bool playtested = false;
  bool returned = false;
} g_editor;

// Null when the input backend is not the scripted one; push then drops the event without a word.
engine::ScriptedInputBackend* queue() { return dynamic_cast<engine::ScriptedInputBackend*>(Input::backend()); }

void push(const engine::InputEvent& event) {
  if (engine::ScriptedInputBackend* keys = queue()) keys->PushNext(event);
}

// Uses x and y alone, so a screen point that carries a depth in z can be passed as it is.
void pointAt(const Vector3& screen) { push(engine::MouseMoveEvent(screen.x, screen.y)); }
void button(bool down) { push(engine::MouseButtonEvent(0, down)); }
// Sends one half of a key press. Whoever pushes down must also push up, or the key stays held for
// the steps that follow.
void key(KeyCode code, bool down) { push(engine::KeyEvent(code, down)); }

// Flushed line by line, so the events printed so far are not left in the buffer if the run is cut
// short.
void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

LevelEditorObjectPlacementManager* placement() { return LevelEditorObjectPlacementManager::Instance(); }

// Two objects with indices 3 and 4 give "3, 4"; an empty list gives "none", so the printed line
// never ends in nothing.
std::string indices(const std::vector<ObjectPlacedInLevel*>& objects) {
  std::string text;
  for (const ObjectPlacedInLevel* placed : objects)
    text += (text.empty() ? "" : ", ") + std::to_string(placed->GetUniqueIndex());
  return text.empty() ? "none" : text;
}

std::string vec(const Vector3& v) { return engine::Format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

// Holds the round as coroutines awaited in turn. Objects found in one part are passed on as
// arguments, as Round does for Gizmos.
class EditorDirector : public Behaviour {
 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  RoadHands _hands;

  // Aims at the middle between two opposite corners: (100, 50) and (300, 90) give (200, 70). The
  // waits are in seconds of the game's clock, so this does not suit the open pause menu, where the
  // click is counted in frames. A null rect is passed over without a click.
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

  // The key is held for one frame so that the press is seen before the release, and three more
  // frames let the tool change before the caller looks at it.
  Routine PressToolKey(KeyCode code) {
    key(code, true);
    co_await Frames(1);
    key(code, false);
    co_await Frames(3);
  }

  Routine EnterFromTitle() {
    GameUIRoot* root = GameUIRoot::Instance();
    TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
    if (title == nullptr || !title->RootButtonsContainer) co_return;
    // The cards are on a screen of their own, so the single-player button has to be clicked before
    // they are looked for.
    co_await ClickOn(
        static_cast<const engine::RectTransform*>(title->RootButtonsContainer->Find("SingleplayerButton")));
    GameModeSelectScreen* single = title->SingleplayerModeSelectScreen.get();
    if (single == nullptr) co_return;
    const engine::RectTransform* card = nullptr;
    // The card is known by the name of its mode and not by its place in the row, so a change of
    // order does no harm.
    for (const auto& button : single->Buttons())
      if (button && button->Data().NameOfMode == "Level editor")
        card = static_cast<const engine::RectTransform*>(button->transform());
    if (card == nullptr) {
      say("editor: the single-player screen shows no Level editor card");
      co_return;
    }
    say("editor: the Level editor card is clicked");
    co_await ClickOn(card);
    // The outcome of the wait is not read; entered is worked out afresh below and also asks for a
    // placement manager with a level root.
    co_await WaitUntil([] { return GameFlowManager::IsInEditorMode(); }, 5.0f);
    co_await Frames(5);
    const LevelEditorDataManager* data = LevelEditorDataManager::Instance();
    g_editor.entered = GameFlowManager::IsInEditorMode() && placement() != nullptr && placement()->GetLevelRoot();
    say(engine::Format("editor: the level \"{}\" is open with {} objects",
                       data != nullptr ? data->GetCurrentlyEditedLevelPath() : std::string(),
                       placement() != nullptr ? placement()->GetAllObjectsInLevel().size() : 0));
  }

  Routine Round() {
    co_await EnterFromTitle();
    if (!g_editor.entered) co_return;
    // The opened level may already hold objects, so the later counts are measured from here.
    const std::size_t before = placement()->GetAllObjectsInLevel().size();
    bool opened = false;
    co_await OpenLibraryFolder(_hands, kGeometryFolder, kBox, opened);
    if (!opened) co_return;
    co_await DragLibraryItemOnto(_hands, kBox, {0.0f, 0.0f, 0.0f});
    co_await DragLibraryItemOnto(_hands, kBox, {4.0f, 0.0f, 0.0f});
    const std::vector<ObjectPlacedInLevel*> all = placement()->GetAllObjectsInLevel();
    g_editor.placed = all.size() == before + 2;
    // New objects are expected at the end of the list: with 3 objects before, the two boxes are at
    // positions 3 and 4. The lines below take first and second from the same places.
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
    co_await ClickAt(_hands, ScreenPointOf(kEmptyFloor));
    say("editor: a click on the floor leaves the selection " + indices(placement()->GetSelectedSceneObjects()));
    co_await ClickAt(_hands, ScreenPointOf(first->GetCenterOfBoundsPosition()));
    say(engine::Format("editor: a click on index {} selects {}", first->GetUniqueIndex(),
                       indices(placement()->GetSelectedSceneObjects())));
    // Shift stays down during the whole click and is let go before the selection is read; without
    // it the second click would replace the first box instead of adding to it.
    key(KeyCode::LeftShift, true);
    co_await ClickAt(_hands, ScreenPointOf(second->GetCenterOfBoundsPosition()));
    key(KeyCode::LeftShift, false);
    co_await Frames(1);
    const std::vector<ObjectPlacedInLevel*> selection = placement()->GetSelectedSceneObjects();
    g_editor.selected = selection.size() == 2;
    say(engine::Format("editor: Left Shift and a click on index {} selects {}", second->GetUniqueIndex(),
                       indices(selection)));

    // D alone pans the camera, as used further down, so Control goes down a frame earlier and is
    // let go after D.
    key(KeyCode::LeftControl, true);
    co_await Frames(1);
    key(KeyCode::D, true);
    co_await Frames(1);
    key(KeyCode::D, false);
    key(KeyCode::LeftControl, false);
    co_await Frames(2);
    const std::vector<ObjectPlacedInLevel*> copies = placement()->GetSelectedSceneObjects();
    // The copies must have become the selection in place of the boxes, with the move tool active.
    // The size is tested first, since the indexing after it needs two entries.
    g_editor.duplicated = copies.size() == 2 && copies[0] != first && copies[1] != second &&
                          LevelEditorToolManager::ActiveToolType() == LevelEditorToolType::Move;
    say(engine::Format("editor: Control + D made copies {}, tool {}", indices(copies),
                       static_cast<int>(LevelEditorToolManager::ActiveToolType())));
    // The tools are printed here and not judged. Key 1 comes last, so the loop ends with the
    // free-drag tool.
    for (const auto& [code, name] : {std::pair{KeyCode::Alpha3, "Rotate"}, std::pair{KeyCode::Alpha4, "Scale"},
                                     std::pair{KeyCode::Alpha5, "Select"}, std::pair{KeyCode::Alpha1, "DragFreely"}}) {
      key(code, true);
      co_await Frames(1);
      key(code, false);
      co_await Frames(1);
      say(engine::Format("editor: key {} gives tool {}", name,
                         static_cast<int>(LevelEditorToolManager::ActiveToolType())));
    }

    // Needs both boxes and runs before the pose is taken, because its Space key turns the camera.
    co_await Gizmos(first, second);

    // The camera pans a little, so the way back has a pose to keep.
    key(KeyCode::D, true);
    co_await Frames(20);
    key(KeyCode::D, false);
    co_await Frames(2);
    // Read two frames after the key is released, so that the pan is over when the pose is kept.
    const EditorCameraPose left = EditorCameraPoseNow();
    say(engine::Format(
        "editor: the camera stands at ({:.2f}, {:.2f}, {:.2f}), angles ({:.1f}, {:.1f}, {:.1f}), zoom {:.2f}",
        left.position.x, left.position.y, left.position.z, left.angles.x, left.angles.y, left.angles.z, left.zoom));

    // Play.
    const GameFlowManager* editorFlow = GameFlowManager::Instance();
    // Without a toolbar nothing is clicked, the wait below runs out and playtested stays false.
    if (const LevelEditorUI* ui = LevelEditorUI::Current(); ui != nullptr && ui->TopToolbar)
      co_await ClickOnRect(_hands, static_cast<const engine::RectTransform*>(ui->TopToolbar->Find("PlayButton")));
    co_await WaitUntil(
        [] {
          const GameFlowManager* flow = GameFlowManager::Instance();
          return flow != nullptr && GameModeManager::IsLevelPlaytest() && !flow->IsAsyncLoadingInProgress();
        },
        30.0f);
    co_await Frames(10);
    // A different GameFlowManager shows that the scene changed; the level's ID shows that the
    // playtest level was the last one spawned.
    g_editor.playtested = GameFlowManager::Instance() != editorFlow && GameModeManager::IsLevelPlaytest() &&
                          LevelManager::Instance() != nullptr &&
                          LevelManager::Instance()->GetLastSpawnedLevelID() == WorkshopLevelManager::PlaytestLevelID;
    say(std::string("editor: the playtest started: ") + (g_editor.playtested ? "yes" : "no"));

    // Back to the editor by the pause menu's button; the open menu stops the
    // game's clock, so its click is counted in frames.
    key(KeyCode::Escape, true);
    co_await Frames(3);
    key(KeyCode::Escape, false);
    co_await Frames(10);
    const GameFlowManager* playtestFlow = GameFlowManager::Instance();
    const GameUIRoot* root = GameUIRoot::Instance();
    const EscMenu* menu = root != nullptr ? root->EscMenu.get() : nullptr;
    if (menu != nullptr && menu->BackToLevelEditorButton)
      co_await ClickOnRectInFrames(
          _hands, static_cast<const engine::RectTransform*>(menu->BackToLevelEditorButton->transform()));
    // Also asks for the camera controller, because the pose is read right after and has to come
    // from the reopened editor's camera.
    co_await WaitUntil(
        [] {
          return GameFlowManager::IsInEditorMode() && LevelEditorCameraManager::Instance() != nullptr &&
                 LevelEditorCameraManager::Instance()->GetCameraController() != nullptr;
        },
        30.0f);
    co_await Frames(5);
    const EditorCameraPose back = EditorCameraPoseNow();
    const std::size_t objects = placement() != nullptr ? placement()->GetAllObjectsInLevel().size() : 0;
    const bool samePose = SamePose(back, left);
    // Two boxes were dragged in and two copied, so a level that began with 0 objects must come
    // back with 4. The request to launch the editor from the title must be gone as well, besides
    // the new scene, configuration index 0 and the same pose.
    g_editor.returned = GameFlowManager::Instance() != playtestFlow && GameFlowManager::IsInEditorMode() &&
                        LevelEditorDifficultyManager::CurrentDifficultyIndexNow() == 0 && samePose &&
                        objects == before + 4 && !LevelEditorManager::ShouldLaunchLevelEditorFromTitleScreen();
    say(engine::Format(
        "editor: back in the editor at configuration {} with {} objects, camera at ({:.2f}, {:.2f}, {:.2f}), "
        "angles ({:.1f}, {:.1f}, {:.1f}), zoom {:.2f}{}",
        LevelEditorDifficultyManager::CurrentDifficultyIndexNow(), objects, back.position.x, back.position.y,
        back.position.z, back.angles.x, back.angles.y, back.angles.z, back.zoom,
        samePose ? ", where it was" : ", not where it was"));
  }

  // The first box alone: dragged along its X arrow, turned by the Y wheel
  // and stretched by its +X handle; then a band over both boxes, the
  // multi-selection's Align right, and Space on the view cube.
  Routine Gizmos(ObjectPlacedInLevel* original, ObjectPlacedInLevel* second) {
    // Without the tool manager the four gizmo flags stay false, while Round still goes on to the
    // playtest.
    LevelEditorToolManager* tools = LevelEditorToolManager::Instance();
    if (tools == nullptr) co_return;
    // The copies stand on the boxes: the floor first, then the first box's
    // place, which selects whichever of the two the click meets.
    co_await ClickAt(_hands, ScreenPointOf(kEmptyFloor));
    co_await ClickAt(_hands, ScreenPointOf(original->GetCenterOfBoundsPosition()));
    const std::vector<ObjectPlacedInLevel*> clicked = placement()->GetSelectedSceneObjects();
    say("editor: a click on the first box's place selects " + indices(clicked));
    if (clicked.size() != 1) co_return;
    // May be the box or its copy, as both stand in the same place. The measurements below follow
    // this object, whichever it is; second remains the original second box.
    ObjectPlacedInLevel* first = clicked.front();

    co_await PressToolKey(KeyCode::Alpha2);
    // The cast makes sure that the tool is the one with arrows before its X arrow is dragged;
    // otherwise moved stays false.
    if (dynamic_cast<MoveToolArrows*>(tools->GetMoveTool()) != nullptr) {
      const Vector3 before = first->GetGlobalMoveCenterPosition();
      co_await DragMoveArrowX(_hands);
      const Vector3 after = first->GetGlobalMoveCenterPosition();
      const Vector3 moved = after - before;
      // More than half a unit of travel with the height unchanged. A drag that also lifted the box
      // by 0.01 would fail.
      g_editor.moved = moved.magnitude() > 0.5f && std::fabs(moved.y) < 1e-3f;
      say(engine::Format("editor: tool {}, the X arrow moved index {} from {} to {}",
                         static_cast<int>(LevelEditorToolManager::ActiveToolType()), first->GetUniqueIndex(),
                         vec(before), vec(after)));
    }

    co_await PressToolKey(KeyCode::Alpha3);
    if (dynamic_cast<RotationTool*>(tools->GetRotationTool()) != nullptr) {
      const float before = first->transform()->eulerAngles().y;
      co_await TurnWheelY(_hands, *first);
      const float after = first->transform()->eulerAngles().y;
      // Yaw jumps at the end of the circle: from 350 to 10 the plain difference is -340 for a turn
      // of 20. It therefore goes through WrapDelta before it is compared with 5 degrees.
      g_editor.turned = std::fabs(RotationTool::WrapDelta(after - before)) > 5.0f;
      say(engine::Format("editor: tool {}, the Y wheel turned index {} from yaw {:.1f} to {:.1f}",
                         static_cast<int>(LevelEditorToolManager::ActiveToolType()), first->GetUniqueIndex(), before,
                         after));
    }

    co_await PressToolKey(KeyCode::Alpha4);
    if (auto* scale = dynamic_cast<ScaleTool*>(tools->GetScaleTool())) {
      const Vector3 before = first->transform()->localScale();
      for (const auto& handle : scale->ControlCubes) {
        // Of the tool's handles just the one pointing to +X is dragged; empty entries are passed
        // over.
        if (!handle || handle->GetDirectionFromCenter() != Vector3::right()) continue;
        const Vector3 grip = ToolScreenPointOf(handle->transform()->position());
        // One unit along the tool's right axis, seen on the screen, gives the direction in which
        // to pull, however the camera stands. Only the direction is kept.
        const Vector3 outward = ToolScreenPointOf(handle->transform()->position() + scale->transform()->right()) - grip;
        const Vector3 step = outward.normalized() * 15.0f;
        std::vector<Vector3> path;
        // Three steps of 15 make a pull of 45 on the screen: from a grip at x = 400 and a
        // direction straight to the right, the path goes through 415, 430 and 445.
        for (int i = 1; i <= 3; ++i) path.push_back(grip + step * static_cast<float>(i));
        co_await DragThrough(_hands, grip, path);
      }
      const Vector3 after = first->transform()->localScale();
      // The box must grow along x and keep its height: a scale from 1.00 to 1.20 in x passes, one
      // to 1.04 does not.
      g_editor.stretched = after.x > before.x + 0.05f && std::fabs(after.y - before.y) < 1e-4f;
      say(engine::Format("editor: tool {}, the +X handle stretched index {} from scale {} to {}",
                         static_cast<int>(LevelEditorToolManager::ActiveToolType()), first->GetUniqueIndex(),
                         vec(before), vec(after)));
    }

    co_await PressToolKey(KeyCode::Alpha5);
    {
      const Vector3 a = ScreenPointOf(first->GetCenterOfBoundsPosition());
      const Vector3 b = ScreenPointOf(second->GetCenterOfBoundsPosition());
      // The margin of 60 carries the band past both centres. Centres at (500, 300) and (700, 320)
      // give a band from (440, 240) to (760, 380), with a stop at its middle (600, 310) on the
      // way.
      const Vector3 low = Vector3::Min(a, b) - Vector3(60.0f, 60.0f, 0.0f);
      const Vector3 high = Vector3::Max(a, b) + Vector3(60.0f, 60.0f, 0.0f);
      std::vector<Vector3> path;
      path.push_back(Vector3::Lerp(low, high, 0.5f));
      path.push_back(high);
      co_await DragThrough(_hands, low, path);
      const std::vector<ObjectPlacedInLevel*> banded = placement()->GetSelectedSceneObjects();
      const auto holds = [&banded](const ObjectPlacedInLevel* placed) {
        return std::find(banded.begin(), banded.end(), placed) != banded.end();
      };
      // Asks for these two alone, because the band may also catch the copies that stand with the
      // boxes.
      g_editor.banded = holds(first) && holds(second);
      say(engine::Format("editor: tool {}, a band over both boxes selects {}",
                         static_cast<int>(LevelEditorToolManager::ActiveToolType()), indices(banded)));
      // As the multi-selection's Align right button does.
      AlignTool::Align::ToDirection(Vector3::right(), banded);
      // The right faces are read from the bounds after the alignment and printed for comparison;
      // no flag depends on them.
      std::string faces;
      for (const ObjectPlacedInLevel* placed : banded)
        faces += (faces.empty() ? std::string() : std::string(", ")) +
                 engine::Format("{:.2f}", placed->CalculateGlobalBounds().max().x);
      say("editor: Align right puts their right faces at x = " + faces);
    }

    co_await PressToolKey(KeyCode::Space);
    // Gives the camera 40 frames to turn before its angles are read for the line below.
    co_await Frames(40);
    const EditorCameraPose turned = EditorCameraPoseNow();
    say(engine::Format("editor: Space on the view cube turns the camera to angles ({:.1f}, {:.1f}, {:.1f})",
                       turned.angles.x, turned.angles.y, turned.angles.z));
    // Leaves the free-drag tool active, as the key loop in Round did before.
    co_await PressToolKey(KeyCode::Alpha1);
  }

  // The title has to be up before Round starts, since EnterFromTitle looks for its buttons at once
  // and gives up if there are none.
  Routine Run() {
    co_await WaitForTitleScreen();
    co_await Round();
  }
};

// Every flag must be true, so one gizmo that did nothing fails the scenario even if the way back
// went well.
bool succeeded() {
  return g_editor.entered && g_editor.placed && g_editor.selected && g_editor.duplicated && g_editor.moved &&
         g_editor.turned && g_editor.stretched && g_editor.banded && g_editor.playtested && g_editor.returned;
}

// The start function replaces the whole result before the director starts, so a flag set by an
// earlier run cannot count for this one.
const HeadlessScenarioRegistration kScenario({
    "editor",
    "the level editor from the title card: two boxes dragged onto the floor, clicked, duplicated, the tool keys, "
    "a box moved, turned and stretched by the gizmos, a band selection, a playtest and back with the camera where it "
    "was (40 seconds)",
    40.0,
    nullptr,
    [] {
      g_editor = EditorResult();
      StartLevelMakingRun<EditorDirector>("vornak-editor", "EditorDirector");
    },
    &succeeded,
    &EndLevelMakingRun,
    "the editor was not entered from the title, placed, selected or duplicated nothing, its gizmos moved, turned, "
    "stretched or band-selected nothing, or it did not come back from its playtest with the level and the camera as "
    "they were",
});

}  // namespace
}  // namespace vornak::headless
