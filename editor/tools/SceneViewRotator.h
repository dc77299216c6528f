#pragma once
// The view cube in the upper right corner of the level view: it keeps the
// world's orientation whatever the camera does; pressing one of its spokes
// turns the editor camera to look along that axis, and Space turns it to the
// nearest of all the spokes' views.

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
class LevelEditorCameraController;
class SceneViewRotatorSpoke;

class SceneViewRotator : public LevelEditorGizmo {
 public:
  engine::Ref<LevelEditorCameraController> CameraController;
  std::shared_ptr<engine::Material> MouseOverSpokeMaterial;
  std::vector<engine::Ref<SceneViewRotatorSpoke>> Spokes;

  // Six spokes along the world axes, tuned by data/templates/editor/SceneViewRotator.json.
  static engine::Template MakeTemplate();

  bool IsMouseOverTool() const override;
  // Every spoke's views, spoke by spoke: its alternatives, else its target.
  std::vector<engine::Vector3> AllSpokeRotations() const;

 protected:
  void Start() override;
  void Update() override;
};

class SceneViewRotatorSpoke : public LevelEditorGizmoHandle {
 public:
  engine::Ref<SceneViewRotator> ViewRotator;
  engine::Vector3 TargetRotation = engine::Vector3::zero();
  std::vector<engine::Vector3> TargetRotationAlternatives;

  bool IsMouseOverTool() const { return _isMouseOverTool; }

  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnMouseDown() override;

 protected:
  void Start() override;

 private:
  bool _isMouseOverTool = false;
};
