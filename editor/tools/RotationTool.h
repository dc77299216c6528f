#pragma once
// The rotate tool: one wheel per axis drawn by the tool camera over the
// selection. Pressing a wheel turns the selection about the wheel's axis,
// around the selection's pivot, by the change of the pointer's angle around
// the pivot from frame to frame. Objects whose template forbids rotating are
// carried around the pivot without turning and record nothing.

#include <memory>
#include <vector>

#include "editor/tools/LevelEditorGizmoHandle.h"
#include "editor/workspace/LevelEditorTool.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine
class RotationAxisWheel;

class RotationTool : public LevelEditorTool {
 public:
  std::shared_ptr<engine::Material> MouseOverMaterial;
  std::vector<engine::Ref<RotationAxisWheel>> RotationWheels;

  // The gizmo: three wheels about x, y and z, tuned by data/templates/editor/RotationTool.json.
  static engine::Template MakeTemplate();

  void StartRotation(const engine::Vector3& rotationAxis, const engine::Vector3& rotationPlaneRightDirection,
                     const engine::Vector3& rotationPlaneForwardDirection);
  bool IsRotating() const { return _isRotating; }
  bool IsMouseOverTool() const override;
  bool IsToolAtWork() const override { return _isRotating; }
  // The pointer's angle in degrees around the pivot in the wheel's plane,
  // from the wheel's right axis, negative on its forward side; 0 when the
  // pointer's ray misses the plane or nothing is selected.
  float getMouseRotation() const;

  void stopToolDragging() override;
  void onToolDisabled() override;

  // A turn in degrees taken into [-180, 180].
  static float WrapDelta(float degrees);

 protected:
  void Start() override;
  void Update() override;

 private:
  void resetWheels();

  bool _isRotating = false;
  engine::Vector3 _rotationAxis = engine::Vector3::up();
  engine::Vector3 _rotationPlaneRightDirection = engine::Vector3::right();
  engine::Vector3 _rotationPlaneForwardDirection = engine::Vector3::forward();
  float _lastMouseRotation = 0.0f;
};

// One wheel: it turns about its up axis and lies in the plane of its right
// and forward axes.
class RotationAxisWheel : public LevelEditorGizmoHandle {
 public:
  engine::Ref<::RotationTool> RotationTool;
  engine::Ref<engine::Renderer> Renderer;

  bool IsMouseOverTool() const { return _isMouseOverWheel; }
  void ResetMaterials();

  void OnMouseOver() override;
  void OnMouseExit() override;
  void OnMouseDown() override;

 protected:
  void Awake() override;

 private:
  bool _isMouseOverWheel = false;
};
