#pragma once
// The scale tool: a box drawn by the tool camera around the selection, with
// a handle on each side and one at its centre. A side handle stretches the
// one selected object along its axis while the opposite face stays put; the
// centre handle scales every selected object by one factor while each keeps
// its bottom centre. With several objects selected only the centre handle
// shows. Objects whose template forbids scaling are left alone.

#include <memory>
#include <vector>

#include "editor/tools/LevelEditorGizmoHandle.h"
#include "editor/workspace/LevelEditorTool.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine
class ScaleToolControlCube;
class ScaleToolLine;

class ScaleTool : public LevelEditorTool {
 public:
  std::vector<engine::Ref<ScaleToolLine>> ScaleToolLines;
  std::vector<engine::Ref<ScaleToolControlCube>> ControlCubes;
  std::shared_ptr<engine::Material> MouseOverMaterial;
  float UniformScaleMultiplier = 1.0f;

  // The gizmo: a unit box of twelve lines, six side handles and a centre
  // handle, tuned by data/templates/editor/ScaleTool.json.
  static engine::Template MakeTemplate();

  void StartScaling(const engine::Vector3& directionFromCenter);
  bool IsScaling() const { return _isScaling; }
  bool IsMouseOverTool() const override;
  bool IsToolAtWork() const override { return _isScaling; }
  // The world position of the centre handle; zero without one.
  engine::Vector3 getCenterPositionOfAllSelectedObjects() const;
  // The plane an axis drag projects the pointer on: through the first
  // selected object's bounds centre, facing along the gizmo axis not being
  // scaled that is closest to the camera's forward.
  engine::Plane getPlaneForScaling() const;

  void Show() override;
  void synchPositionToSelectedItems() override;
  void stopToolDragging() override;
  void onToolDisabled() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void resetHandles();
  void uniformStep();
  void axisStep();
  // Puts the kept point back where it was before the scale changed.
  static void settle(ObjectPlacedInLevel& placed, const engine::Vector3& before, const engine::Vector3& after);

  bool _isScaling = false;
  engine::Vector3 _localScaleDirectionFromCenter = engine::Vector3::zero();
  bool _isUniformScale = false;
  std::vector<engine::Vector3> _uniformStartScales;
  std::vector<float> _objectStartCrossSectionLengths;
  std::vector<ObjectPlacedInLevel*> selectedSceneObjects;
};

// A handle of the scale box: a side handle, or the centre handle, whose
// direction from the centre is zero.
class ScaleToolControlCube : public LevelEditorGizmoHandle {
 public:
  engine::Ref<::ScaleTool> ScaleTool;

  void Initialize();
  void Enable();
  void Disable();
  void ResetMaterials();
  // Hidden while it lies within 3 degrees of the view axis from the box's
  // centre; the centre handle always shows.
  void RefreshVisibility();
  // Keeps the handle's size on screen whatever the box's scale.
  void UpdateScale(const engine::Vector3& parentScale);
  bool IsMouseOverArrow() const { return _isMouseOverObject; }
  bool IsDisabled() const { return _isDisabled; }
  const engine::Vector3& GetDirectionFromCenter() const { return _directionFromCenter; }
  bool IsCenterHandle() const { return _directionFromCenter.sqrMagnitude() < 9.9999994e-11f; }

  void OnMouseOver() override;
  void OnMouseExit() override;
  void OnMouseDown() override;

 private:
  bool _isMouseOverObject = false;
  bool _isDisabled = false;
  float _targetScaleX = 1.0f;
  float _targetScaleY = 1.0f;
  float _targetScaleZ = 1.0f;
  engine::Vector3 _directionFromCenter = engine::Vector3::zero();
};

// An edge of the scale box: stretches with the box along its length and
// keeps its thickness on screen.
class ScaleToolLine : public engine::Behaviour {
 public:
  void Initialize();
  void UpdateScale(const engine::Vector3& parentScale);

 private:
  bool _shouldScaleX = true;
  bool _shouldScaleY = true;
  bool _shouldScaleZ = true;
  float _targetScaleX = 1.0f;
  float _targetScaleY = 1.0f;
  float _targetScaleZ = 1.0f;
};
