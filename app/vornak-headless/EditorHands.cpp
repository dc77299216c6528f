#include "EditorHands.h"

#include <cmath>

#include "editor/tools/MoveToolArrows.h"
#include "editor/tools/RotationTool.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/Format.h"
#include "engine/render/Camera.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace vornak::headless {

Routine Frames(int count) {
  for (int i = 0; i < count; ++i) co_await Wait::NextFrame();
}

Routine WaitUntil(bool (*condition)(), float seconds) {
  const float until = Time::time() + seconds;
  while (!condition() && Time::time() < until) co_await Wait::NextFrame();
}

Vector3 ScreenPointOf(const Vector3& world) {
  const Camera* camera = LevelEditorObjectPlacementManager::MainCamera();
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
  if (rig == nullptr) return {};
  return {rig->transform()->position(), rig->transform()->eulerAngles(), rig->Zoom()};
}

std::string Describe(const EditorCameraPose& pose) {
  return engine::Format("({:.2f}, {:.2f}, {:.2f}), angles ({:.1f}, {:.1f}, {:.1f}), zoom {:.2f}", pose.position.x,
                        pose.position.y, pose.position.z, pose.angles.x, pose.angles.y, pose.angles.z, pose.zoom);
}

bool SamePose(const EditorCameraPose& a, const EditorCameraPose& b) {
  return (a.position - b.position).magnitude() < 0.01f && std::fabs(a.zoom - b.zoom) < 0.01f;
}

Routine ClickAt(RoadHands& hands, const Vector3& screen) {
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
  for (const Vector3& point : through) {
    hands.PointAt(point.x, point.y);
    co_await Frames(1);
  }
  hands.Click(false);
  co_await Frames(2);
}

Routine DragMoveArrowX(RoadHands& hands) {
  LevelEditorToolManager* tools = LevelEditorToolManager::Instance();
  auto* move = tools != nullptr ? dynamic_cast<MoveToolArrows*>(tools->GetMoveTool()) : nullptr;
  if (move == nullptr) co_return;
  for (const auto& arrow : move->Arrows) {
    if (!arrow || arrow->gameObject()->name() != "ArrowX") continue;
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
    const Vector3 rim = ToolScreenPointOf(wheel->transform()->position() + across * 1.1f);
    const Vector3 centre = ScreenPointOf(object.GetCenterOfBoundsPosition());
    const Vector3 arm = rim - centre;
    std::vector<Vector3> path;
    for (int step = 1; step <= 6; ++step) {
      const float a = static_cast<float>(step) * 15.0f * Mathf::Deg2Rad;
      path.push_back(
          centre + Vector3(arm.x * std::cos(a) - arm.y * std::sin(a), arm.x * std::sin(a) + arm.y * std::cos(a), 0.0f));
    }
    co_await DragThrough(hands, rim, path);
  }
}

}  // namespace vornak::headless
