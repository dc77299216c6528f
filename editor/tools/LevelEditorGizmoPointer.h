#pragma once
// The pointer of the editor's gizmos. Every frame it casts a ray from the
// tool camera through the pointer against the gizmos' own layer and tells
// the nearest handle hit that the pointer entered, is over, left or pressed
// it. The main camera never sees that layer, so level clicks and gizmo
// clicks never meet.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
}
class LevelEditorGizmoHandle;

class LevelEditorGizmoPointer : public engine::Behaviour {
 public:
  // The layer mask of the gizmos.
  static int GizmoLayerMask();
  // The nearest handle under a screen point seen by the camera, or null.
  LevelEditorGizmoHandle* HandleAt(const engine::Camera& toolCamera, const engine::Vector3& screenPoint);
  LevelEditorGizmoHandle* GetHoveredHandle() const { return _hovered.get(); }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void leave();

  engine::Ref<LevelEditorGizmoHandle> _hovered;
  std::array<engine::RaycastHit, 16> _hits{};
};
