/*
 * Equips an editor camera rig with its gizmo pointer and gizmos. AddTo makes one template per
 * gizmo and places an instance under the tool camera; placeTool also tells the tool which camera
 * to work with. The view cube takes its own path because it is wired to the rig in both
 * directions.
 */
#include "editor/tools/LevelEditorToolGizmos.h"

#include "editor/tools/LevelEditorGizmoPointer.h"
#include "editor/tools/MoveToolArrows.h"
#include "editor/tools/RotationTool.h"
#include "editor/tools/ScaleTool.h"
#include "editor/tools/SceneViewRotator.h"
#include "editor/tools/SelectTool.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace LevelEditorToolGizmos {

namespace {

// Parenting to the tool camera with a fixed local pose makes the gizmo start straight ahead of it,
// turned the same way. Returns null when nothing was instantiated, which both callers check.
engine::GameObject* place(const engine::Template& gizmo, engine::Camera& toolCamera) {
  engine::GameObject* object = engine::Instantiate(gizmo, toolCamera.transform());
  if (object == nullptr) return nullptr;
  object->transform()->SetLocalPosition({0.0f, 0.0f, kGizmoDistance});
  object->transform()->SetLocalRotation(engine::Quaternion::identity());
  return object;
}

// The parent camera and the camera stored in the tool are separate arguments because they differ
// for the select tool.
template <class Tool>
Tool* placeTool(const engine::Template& gizmo, engine::Camera& toolCamera, engine::Camera& drawnBy) {
  engine::GameObject* object = place(gizmo, toolCamera);
  Tool* tool = object != nullptr ? object->GetComponent<Tool>() : nullptr;
  if (tool != nullptr) tool->ToolCamera = &drawnBy;
  return tool;
}

}  // namespace

void AddTo(LevelEditorCameraController& rig) {
  engine::Camera* toolCamera = rig.ToolCamera.get();
  engine::Camera* main = rig.Camera.get();
  // Both cameras are needed, so without either one the rig is left untouched.
  if (toolCamera == nullptr || main == nullptr) return;
  // Before the gizmos, so they hear of the pointer in the frame it moves.
  toolCamera->gameObject()->AddComponent<LevelEditorGizmoPointer>();
  // Function statics: the templates are built on the first call that gets this far and reused for
  // further rigs.
  static const engine::Template move = MoveToolArrows::MakeTemplate();
  static const engine::Template rotate = RotationTool::MakeTemplate();
  static const engine::Template scale = ScaleTool::MakeTemplate();
  static const engine::Template select = SelectTool::MakeTemplate();
  static const engine::Template cube = SceneViewRotator::MakeTemplate();
  placeTool<MoveToolArrows>(move, *toolCamera, *toolCamera);
  placeTool<RotationTool>(rotate, *toolCamera, *toolCamera);
  placeTool<ScaleTool>(scale, *toolCamera, *toolCamera);
  // The band measures the level as the main camera shows it.
  placeTool<SelectTool>(select, *toolCamera, *main);
  if (engine::GameObject* object = place(cube, *toolCamera)) {
    if (auto* rotator = object->GetComponent<SceneViewRotator>()) rotator->CameraController = &rig;
    rig.SceneViewRotator = object->transform();
  }
}

}  // namespace LevelEditorToolGizmos
