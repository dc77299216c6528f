/*
 * Drives the level editor by scripted pointer, button, wheel and key input, and reads back where
 * things stand on the screen. The gestures are coroutines: they find an interface row, a gizmo
 * part or a world point, turn it into a screen position, and feed it to the hands with frame waits
 * between the steps. ClickAt and DragThrough are the shared base for presses counted in frames,
 * and ScrollIntoView is the one for wheel turns. Lookups go through the editor's current
 * instances, and most gestures end quietly when their target is missing, so callers check the
 * outcome themselves.
 */
#include "EditorHands.h"

#include <cmath>

#include "editor/animation/LevelEditorAnimationTimeline.h"
#include "editor/tools/MoveToolArrows.h"
#include "editor/tools/RotationTool.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorLibraryUI.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Format.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace vornak::headless {
namespace {

// The panel is looked up anew on each call and is owned by the editor's UI; null means there is no
// current editor UI or it holds no library.
LevelEditorLibraryUI* library() {
  const LevelEditorUI* ui = LevelEditorUI::Current();
  return ui != nullptr ? ui->LibraryUI.get() : nullptr;
}

// The panel's rows mix folders and items, so the cast picks out the item rows and the first whose
// path matches exactly is returned. Only rows the panel lists at this moment can be found, so a
// null result may just mean that the item's folder is still closed.
LibraryListItemDisplay* libraryRow(const std::string& itemPath) {
  LevelEditorLibraryUI* panel = library();
  if (panel == nullptr) return nullptr;
  for (engine::Behaviour* row : panel->Rows())
    if (auto* item = dynamic_cast<LibraryListItemDisplay*>(row);
        item != nullptr && item->GetItem() != nullptr && item->GetItem()->Path() == itemPath)
      return item;
  return nullptr;
}

Vector3 middleOf(const engine::RectTransform& rect) {
  Vector3 corners[4];
  rect.GetWorldCorners(corners);
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre whatever the pivot.
  return (corners[0] + corners[2]) * 0.5f;
}

// How far the rectangle hangs out of the viewport: positive below it,
// negative above it, 0 when it shows whole.
float outsideBelow(const engine::RectTransform& viewport, const engine::RectTransform& rect) {
  Vector3 inner[4];
  Vector3 outer[4];
  rect.GetWorldCorners(inner);
  viewport.GetWorldCorners(outer);
  // The bottom edge is tested first, so it decides when both edges stick out. With a viewport from
  // y 100 to 500, a rectangle whose bottom is at 80 gives 20, and one whose top is at 530, with
  // its bottom inside, gives -30.
  if (inner[0].y < outer[0].y) return outer[0].y - inner[0].y;
  if (inner[1].y > outer[1].y) return outer[1].y - inner[1].y;
  return 0.0f;
}

}  // namespace

Routine EnterEditorFromTitle(RoadHands& hands, bool& card) {
  // Cleared before the first early return, so the caller's flag is valid however the routine ends.
  // It is held by reference across the waits and must outlive the routine.
  card = false;
  GameUIRoot* root = GameUIRoot::Instance();
  TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
  if (title == nullptr || !title->RootButtonsContainer) co_return;
  GameModeSelectScreen* single = title->SingleplayerModeSelectScreen.get();
  // The click is skipped when the mode cards already show. The cards are searched only after this
  // step.
  if (single == nullptr || !single->gameObject()->activeInHierarchy())
    co_await ClickOnRect(
        hands, static_cast<const engine::RectTransform*>(title->RootButtonsContainer->Find("SingleplayerButton")));
  const engine::RectTransform* editorCard = nullptr;
  if (single != nullptr)
    for (const auto& button : single->Buttons())
      if (button && button->Data().NameOfMode == "Level editor")
        editorCard = static_cast<const engine::RectTransform*>(button->transform());
  if (editorCard == nullptr) co_return;
  // Tells only that the card was found. The wait below can also end by running out of time, so
  // EditorShown has to be asked to know whether the editor came up.
  card = true;
  co_await ClickOnRect(hands, editorCard);
  co_await WaitUntil(&EditorShown, 10.0f);
  co_await Frames(5);
}

std::string EditedLevelPath() {
  const LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  return data != nullptr ? data->GetCurrentlyEditedLevelPath() : std::string();
}

bool EditorShown() {
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  const LevelEditorUI* screen = LevelEditorUI::Current();
  // All parts must hold at once: editor mode, a placement manager with a level root, and a screen
  // that is active. The function takes no arguments so that it can be handed to WaitUntil as a
  // plain pointer.
  return GameFlowManager::IsInEditorMode() && placement != nullptr && placement->GetLevelRoot() && screen != nullptr &&
         screen->gameObject()->activeInHierarchy();
}

const engine::RectTransform* EditorToolbarButton(const char* name) {
  const LevelEditorUI* ui = LevelEditorUI::Current();
  if (ui == nullptr || !ui->TopToolbar) return nullptr;
  return static_cast<const engine::RectTransform*>(ui->TopToolbar->Find(name));
}

Routine Frames(int count) {
  for (int i = 0; i < count; ++i) co_await Wait::NextFrame();
}

Routine WaitUntil(bool (*condition)(), float seconds) {
  // The condition is tested before the first wait, so one that already holds costs no frame.
  // Nothing is returned to tell success from a timeout.
  const float until = Time::time() + seconds;
  while (!condition() && Time::time() < until) co_await Wait::NextFrame();
}

Vector3 ScreenPointOf(const Vector3& world) {
  const Camera* camera = LevelEditorObjectPlacementManager::MainCamera();
  // Without a camera the result is the zero vector, which callers cannot tell from a real screen
  // point, so the editor should be up before this is used.
  return camera != nullptr ? camera->WorldToScreenPoint(world) : Vector3::zero();
}

Vector3 ToolScreenPointOf(const Vector3& world) {
  const LevelEditorCameraManager* cameras = LevelEditorCameraManager::Instance();
  const Camera* tool = cameras != nullptr ? cameras->GetToolCamera() : nullptr;
  return tool != nullptr ? tool->WorldToScreenPoint(world) : Vector3::zero();
}

EditorCameraPose EditorCameraPoseNow() {
  const LevelEditorCameraManager* cameras = LevelEditorCameraManager::Instance();
  const LevelEditorCameraController* rig = cameras != nullptr ? cameras->GetCameraController() : nullptr;
  // Without a camera rig a default pose comes back, with zoom 0.
  if (rig == nullptr) return {};
  return {rig->transform()->position(), rig->transform()->eulerAngles(), rig->Zoom()};
}

std::string Describe(const EditorCameraPose& pose) {
  return engine::Format("({:.2f}, {:.2f}, {:.2f}), angles ({:.1f}, {:.1f}, {:.1f}), zoom {:.2f}", pose.position.x,
                        pose.position.y, pose.position.z, pose.angles.x, pose.angles.y, pose.angles.z, pose.zoom);
}

bool SamePose(const EditorCameraPose& a, const EditorCameraPose& b) {
  // Only position and zoom are compared, each strictly within 0.01; the angles play no part. Moves
  // of 0.006 along both x and y give a distance of about 0.0085 and still count as the same pose.
  return (a.position - b.position).magnitude() < 0.01f && std::fabs(a.zoom - b.zoom) < 0.01f;
}

Routine ClickAt(RoadHands& hands, const Vector3& screen) {
  // The pointer is moved a frame ahead of the press, and the button stays down for two frames, so
  // that code reading input once a frame meets the hover, the press and the release as separate
  // states.
  hands.PointAt(screen.x, screen.y);
  co_await Frames(1);
  hands.Click(true);
  co_await Frames(2);
  hands.Click(false);
  co_await Frames(2);
}

Routine DragThrough(RoadHands& hands, const Vector3& from, const std::vector<Vector3>& through) {
  hands.PointAt(from.x, from.y);
  co_await Frames(1);
  hands.Click(true);
  co_await Frames(1);
  // The button stays down while the pointer rests one frame on each point, so the number of points
  // sets the length of the drag. Both the start and the list are held by reference and must live
  // until the routine ends; an empty list leaves a press and release in place.
  for (const Vector3& point : through) {
    hands.PointAt(point.x, point.y);
    co_await Frames(1);
  }
  hands.Click(false);
  co_await Frames(2);
}

Routine TypeIntoField(RoadHands& hands, const engine::InputField& field, const std::string& text) {
  co_await ClickOnRect(hands, static_cast<const engine::RectTransform*>(field.transform()));
  // One backspace for each char of the text the field holds after the click; an empty field gets
  // none. The frames that follow let the erasing be taken in before the new text arrives.
  hands.Type(std::string(field.text().size(), '\b'));
  co_await Frames(2);
  hands.Type(text + "\n");
  co_await Frames(3);
}

Routine ClickOnRectInFrames(RoadHands& hands, const engine::RectTransform* rect) {
  if (rect == nullptr) co_return;
  co_await ClickAt(hands, middleOf(*rect));
}

Routine OpenLibraryFolder(RoadHands& hands, const std::string& folderPath, const std::string& itemPath, bool& opened) {
  opened = false;
  LevelEditorLibraryUI* panel = library();
  if (panel == nullptr) co_return;
  for (engine::Behaviour* row : panel->Rows())
    if (auto* folder = dynamic_cast<LibraryFolderDisplay*>(row);
        folder != nullptr && folder->FolderPath() == folderPath) {
      const auto* rect = static_cast<const engine::RectTransform*>(folder->transform());
      // The row has to be inside the viewport before the click, since the click goes to wherever
      // its rectangle lies on the screen.
      co_await ScrollIntoView(hands, panel->ScrollViewViewPort.get(), rect);
      co_await ClickOnRect(hands, rect);
      // Read from the folder after the click, so it reports the state reached and not merely that
      // a row was found.
      opened = folder->IsOpen();
      break;
    }
  // The item is looked up only now, because its row may not be listed until the folder is open.
  if (const LibraryListItemDisplay* item = libraryRow(itemPath))
    co_await ScrollIntoView(hands, panel->ScrollViewViewPort.get(),
                            static_cast<const engine::RectTransform*>(item->transform()));
}

Routine DragLibraryItemOnto(RoadHands& hands, const std::string& itemPath, const Vector3& floor) {
  const LibraryListItemDisplay* row = libraryRow(itemPath);
  if (row == nullptr) co_return;
  const Vector3 press = middleOf(*static_cast<const engine::RectTransform*>(row->transform()));
  const Vector3 target = ScreenPointOf(floor);
  std::vector<Vector3> path;
  // Six even steps, the last at 6/6 and so exactly on the target. From x 100 to x 700 the pointer
  // passes 200, 300, 400, 500, 600 and 700. The target was projected before the press, so the
  // camera must stay still during the drag.
  for (int step = 1; step <= 6; ++step) path.push_back(Vector3::Lerp(press, target, static_cast<float>(step) / 6.0f));
  co_await DragThrough(hands, press, path);
  co_await Frames(2);
}

Routine DragMoveArrowX(RoadHands& hands) {
  LevelEditorToolManager* tools = LevelEditorToolManager::Instance();
  auto* move = tools != nullptr ? dynamic_cast<MoveToolArrows*>(tools->GetMoveTool()) : nullptr;
  if (move == nullptr) co_return;
  for (const auto& arrow : move->Arrows) {
    if (!arrow || arrow->gameObject()->name() != "ArrowX") continue;
    // The grip lies 0.6 units out from the arrow's origin along its direction, and is projected
    // with the tool camera because that one draws the gizmos.
    const Vector3 grip = ToolScreenPointOf(arrow->transform()->position() + arrow->GetPointingDirection() * 0.6f);
    std::vector<Vector3> path;
    for (int step = 1; step <= 4; ++step) path.push_back(grip + Vector3(20.0f * static_cast<float>(step), 0.0f, 0.0f));
    co_await DragThrough(hands, grip, path);
  }
}

Routine TurnWheelY(RoadHands& hands, const ObjectPlacedInLevel& object) {
  LevelEditorToolManager* tools = LevelEditorToolManager::Instance();
  auto* rotate = tools != nullptr ? dynamic_cast<RotationTool*>(tools->GetRotationTool()) : nullptr;
  if (rotate == nullptr) co_return;
  for (const auto& wheel : rotate->RotationWheels) {
    if (!wheel || wheel->gameObject()->name() != "WheelY") continue;
    // Half way between the other wheels, which cross this one at its right and forward.
    const Vector3 across = (wheel->transform()->right() + wheel->transform()->forward()).normalized();
    // The rim point is 1.1 units from the wheel's middle, on the diagonal between its right and
    // forward axes.
    const Vector3 rim = ToolScreenPointOf(wheel->transform()->position() + across * 1.1f);
    const Vector3 centre = ScreenPointOf(object.GetCenterOfBoundsPosition());
    const Vector3 arm = rim - centre;
    std::vector<Vector3> path;
    for (int step = 1; step <= 6; ++step) {
      // Each point turns the first arm by the full angle so far, 15 to 90 degrees, so rounding
      // does not build up and the distance from the centre stays the same. An arm of (100, 0)
      // becomes about (96.6, 25.9) at step 1 and (0, 100) at step 6.
      const float a = static_cast<float>(step) * 15.0f * Mathf::Deg2Rad;
      path.push_back(
          centre + Vector3(arm.x * std::cos(a) - arm.y * std::sin(a), arm.x * std::sin(a) + arm.y * std::cos(a), 0.0f));
    }
    co_await DragThrough(hands, rim, path);
  }
}

namespace {

// Where the timeline's ruler shows the frame, on the screen.
Vector3 rulerPointOf(const LevelEditorAnimationTimeline& timeline, int frame) {
  const engine::RectTransform* holder = timeline.TimelinePositionMarkerHolder.get();
  const engine::RectTransform* ruler = timeline.HeaderScrollContent.get();
  if (holder == nullptr || ruler == nullptr || ruler->parent() == nullptr) return Vector3::zero();
  Vector3 frames[4];
  holder->GetWorldCorners(frames);
  Vector3 header[4];
  static_cast<const engine::RectTransform*>(ruler->parent())->GetWorldCorners(header);
  // The holder's world width over its own: the canvas's scale.
  const float width = holder->rect().width();
  // Anchored positions are in the holder's own units and need this factor to become screen
  // distances. A holder 800 wide that spans x 100 to 500 gives 0.5, so a frame anchored at 200
  // lands at 100 + 200 * 0.5 = 200. A holder without width falls back to 1.
  const float scale = width > 0.0f ? (frames[2].x - frames[0].x) / width : 1.0f;
  // The x comes from the marker holder, while the height is the middle of the ruler's parent.
  return {frames[0].x + timeline.GetAnchoredPositionX(frame) * scale, (header[0].y + header[2].y) * 0.5f, 0.0f};
}

}  // namespace

Routine ScrollIntoView(RoadHands& hands, const engine::RectTransform* viewport, const engine::RectTransform* rect) {
  if (viewport == nullptr || rect == nullptr) co_return;
  // The limit ends the loop even when the rectangle can never fit, for instance when it is taller
  // than the viewport.
  for (int turn = 0; turn < 60; ++turn) {
    float below = outsideBelow(*viewport, *rect);
    if (below == 0.0f) {
      // A view pushed past its end springs back: it counts once it has settled.
      co_await Frames(20);
      below = outsideBelow(*viewport, *rect);
      if (below == 0.0f) break;
    }
    const Vector3 middle = middleOf(*viewport);
    hands.PointAt(middle.x, middle.y);
    co_await Frames(1);
    // Negative wheel steps bring up what lies below the view and positive ones what lies above.
    // The offset is measured afresh each turn, so an overshoot is corrected in the other
    // direction.
    hands.Scroll(below > 0.0f ? -1.0f : 1.0f);
    co_await Frames(2);
  }
}

Routine PressPlayheadAt(RoadHands& hands, const LevelEditorAnimationTimeline& timeline, int frame) {
  const Vector3 at = rulerPointOf(timeline, frame);
  // The same point twice keeps the pointer still, so the button is down for three frames in all
  // before the release.
  const std::vector<Vector3> held(2, at);
  co_await DragThrough(hands, at, held);
}

}  // namespace vornak::headless
