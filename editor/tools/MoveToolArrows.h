#pragma once
// The move tool: arrows drawn by the tool camera over the selection. Pressing
// an arrow drags every selected object along the arrow's axis by the same
// offset, measured so that the first selected object's move centre follows
// the pointer's projection on the plane that faces the camera best. Each
// moved object is told before and after, so a selected animation records a
// keyframe.

#include <memory>
#include <vector>

#include "editor/tools/LevelEditorGizmoHandle.h"
#include "editor/workspace/LevelEditorTool.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Material;
class Renderer;
}  // namespace engine
class MoveToolArrow;

class MoveToolArrows : public LevelEditorTool {
 public:
  std::shared_ptr<engine::Material> MouseOverArrowMaterial;
  std::vector<engine::Ref<MoveToolArrow>> Arrows;

  // The gizmo: three arrows along x, y and z, tuned by data/templates/editor/MoveToolArrows.json.
  static engine::Template MakeTemplate();

  void StartDraggingInDirection(const engine::Vector3& dragDirection);
  bool IsDragging() const { return _isDragging; }
  const engine::Vector3& GetDragDirection() const { return _dragDirection; }
  bool IsMouseOverTool() const override;
  bool IsToolAtWork() const override { return _isDragging; }
  // The directions of the arrows the pointer is not over, in arrow order.
  std::vector<engine::Vector3> GetNonSelectedMoveToolDirections() const override;
  // The plane the pointer is projected on while dragging: through the
  // object's move centre, facing along the non-hovered arrow closest to the
  // camera's forward (a zero normal, which no ray meets, when there is none).
  engine::Plane getPlaneForDirectionalDragging(const ObjectPlacedInLevel& selectedObject) const;
  void onDraggingStopped();

  void onSelectionChanged() override { refreshVisibility(); }
  void Show() override;
  void stopToolDragging() override { _isDragging = false; }
  void onToolDisabled() override;

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void resetArrows();
  void dragStep();

  engine::Vector3 _draggingMouseOffset = engine::Vector3::zero();
  engine::Vector3 _dragDirection = engine::Vector3::zero();
  bool _isDragging = false;
  std::vector<ObjectPlacedInLevel*> _draggedObjects;
  engine::Ref<engine::Camera> _mainCamera;
  bool _listensForDragStop = false;
};

// One arrow: its axis is its local minus X.
class MoveToolArrow : public LevelEditorGizmoHandle {
 public:
  engine::Ref<MoveToolArrows> MoveTool;

  engine::Vector3 GetPointingDirection() const;
  void ResetMouseOverMaterial();
  bool IsMouseOverArrow() const { return _isMouseOverArrow; }
  // Hidden while it points within 3 degrees into or out of the screen.
  void RefreshVisibility();

  void OnMouseOver() override;
  void OnMouseExit() override;
  void OnMouseDown() override;

 protected:
  void Start() override;

 private:
  bool _isMouseOverArrow = false;
};
