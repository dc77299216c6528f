/*
 * Creates the camera rig from a template and keeps only a handle to its controller, through which
 * the focus request and both camera getters go. Until CreateCamera has run, or once the rig is
 * gone, those calls do nothing or return null. Arena objects are registered separately and are
 * shown or hidden when the rotation handler runs, from the signs of the view direction.
 */
#include "editor/workspace/LevelEditorCameraManager.h"

#include <cmath>

#include "editor/tools/LevelEditorToolGizmos.h"
#include "editor/workspace/HideFromLevelEditor.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

engine::Template LevelEditorCameraManager::MakeTemplate() {
  return engine::Template(
      "editor/LevelEditorCameraManager", [](engine::GameObject& root, const engine::TemplateValues& values) {
        auto* manager = root.AddComponent<LevelEditorCameraManager>();
        manager->WallHidingZeroTolerance = values.GetFloat("WallHidingZeroTolerance", manager->WallHidingZeroTolerance);
      });
}

int LevelEditorCameraManager::SceneRaycastMask() {
  // Clears one bit of the default mask: were the layer's index 8, bit 256 would go and the other
  // layers would stay.
  return engine::Physics::kDefaultRaycastLayers & ~(1 << engine::LayerMask::NameToLayer("LevelEditorTools"));
}

void LevelEditorCameraManager::CreateCamera() {
  const engine::Template& rig =
      CameraTemplate != nullptr ? *CameraTemplate : LevelEditorCameraController::ShippedTemplate();
  engine::GameObject* object = engine::Instantiate(rig);
  _cameraController = object != nullptr ? object->GetComponent<LevelEditorCameraController>() : nullptr;
  if (LevelEditorCameraController* controller = _cameraController.get()) LevelEditorToolGizmos::AddTo(*controller);
}

void LevelEditorCameraManager::FocusOnPosition(const engine::Vector3& position) {
  if (LevelEditorCameraController* controller = _cameraController.get()) controller->FocusOnPosition(position);
}

void LevelEditorCameraManager::TrackHideableArenaObject(HideFromLevelEditor* marker) {
  if (marker != nullptr) _hideableArenaObjects.emplace_back(marker);
}

void LevelEditorCameraManager::OnLevelEditorCameraRotationChanged() {
  const LevelEditorCameraController* controller = _cameraController.get();
  if (controller == nullptr) return;
  const engine::Vector3 forward = controller->transform()->forward();
  const auto sign = [this](float component) {
    // With the default tolerance, 0.005 gives 0, while 0.01 and 0.58 give 1 and -0.58 gives -1.
    if (std::fabs(component) < WallHidingZeroTolerance) return 0;
    return component > 0.0f ? 1 : -1;
  };
  const int sx = sign(forward.x);
  const int sz = sign(forward.z);
  for (const auto& handle : _hideableArenaObjects) {
    HideFromLevelEditor* marker = handle.get();
    if (marker == nullptr) continue;
    // A marker value of 0 means that axis never hides the object, so a view component of 0 matches
    // nothing. A marker with Z = 1 and X = 0 is hidden while the view has sz = 1, whatever sx is.
    // One matching axis is enough.
    const bool hide = (marker->HideForViewDirectionZ != 0 && marker->HideForViewDirectionZ == sz) ||
                      (marker->HideForViewDirectionX != 0 && marker->HideForViewDirectionX == sx);
    marker->gameObject()->SetActive(!hide);
  }
}

engine::Camera* LevelEditorCameraManager::GetMainCamera() const {
  const LevelEditorCameraController* controller = _cameraController.get();
  return controller != nullptr ? controller->Camera.get() : nullptr;
}

engine::Camera* LevelEditorCameraManager::GetToolCamera() const {
  const LevelEditorCameraController* controller = _cameraController.get();
  return controller != nullptr ? controller->ToolCamera.get() : nullptr;
}
