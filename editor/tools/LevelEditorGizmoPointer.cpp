/*
 * Finds the gizmo handle under the pointer each frame and turns changes into enter, over, exit and
 * press calls. Update asks HandleAt for the nearest handle and compares it with the one remembered
 * in _hovered. The old handle gets its exit before the new one gets its enter, and over comes
 * before a press within a frame.
 */
#include "editor/tools/LevelEditorGizmoPointer.h"

#include <limits>
#include <span>

#include "editor/tools/LevelEditorGizmoHandle.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

int LevelEditorGizmoPointer::GizmoLayerMask() {
  static const int mask = 1 << engine::LayerMask::NameToLayer("LevelEditorTools");
  return mask;
}

LevelEditorGizmoHandle* LevelEditorGizmoPointer::HandleAt(const engine::Camera& toolCamera,
                                                          const engine::Vector3& screenPoint) {
  // The hits land in the fixed _hits array, so at most 16 colliders are considered. The loop below
  // compares distances and does not rely on their order.
  const int count = engine::Physics::RaycastNonAlloc(toolCamera.ScreenPointToRay(screenPoint), std::span(_hits),
                                                     engine::Physics::kInfinity, GizmoLayerMask(),
                                                     engine::QueryTriggerInteraction::Collide);
  LevelEditorGizmoHandle* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = _hits[static_cast<std::size_t>(i)];
    // Farther hits are dropped before the parent search; at equal distance the earlier hit stays.
    if (hit.collider() == nullptr || !(hit.distance() < best)) continue;
    LevelEditorGizmoHandle* handle = hit.collider()->GetComponentInParent<LevelEditorGizmoHandle>();
    if (handle == nullptr) continue;
    // Moves on only when a handle was found, so a collider without one does not hide a handle
    // behind it.
    best = hit.distance();
    nearest = handle;
  }
  return nearest;
}

void LevelEditorGizmoPointer::leave() {
  LevelEditorGizmoHandle* previous = _hovered.get();
  // Cleared before the call, so GetHoveredHandle already returns null while the old handle handles
  // its exit.
  _hovered = nullptr;
  // Told even when it was hidden under the pointer, so its hover ends.
  if (previous != nullptr) previous->OnMouseExit();
}

void LevelEditorGizmoPointer::OnDisable() { leave(); }

void LevelEditorGizmoPointer::Update() {
  const LevelEditorCameraManager* cameras = LevelEditorCameraManager::Instance();
  const engine::Camera* toolCamera = cameras != nullptr ? cameras->GetToolCamera() : nullptr;
  LevelEditorGizmoHandle* handle =
      toolCamera != nullptr ? HandleAt(*toolCamera, engine::Input::mousePosition()) : nullptr;
  if (handle != _hovered.get()) {
    leave();
    _hovered = handle;
    if (handle != nullptr) handle->OnMouseEnter();
  }
  // A handle may hide itself while it is told.
  if (LevelEditorGizmoHandle* over = _hovered.get()) over->OnMouseOver();
  if (LevelEditorGizmoHandle* over = _hovered.get(); over != nullptr && engine::Input::GetMouseButtonDown(0))
    over->OnMouseDown();
}
