#pragma once
// Creates the editor's camera rig when the editor starts, focuses it on
// request, and hides the arena walls that stand between the camera and the
// arena, by the signs of the view direction.

#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}
class HideFromLevelEditor;
class LevelEditorCameraController;

class LevelEditorCameraManager : public Singleton<LevelEditorCameraManager> {
 public:
  // The rig created when the editor starts (none: the shipped rig).
  const engine::Template* CameraTemplate = nullptr;
  // Below this absolute value a component of the view direction counts as zero.
  float WallHidingZeroTolerance = 0.01f;

  // The scene's manager, tuned by data/templates/editor/LevelEditorCameraManager.json.
  static engine::Template MakeTemplate();

  void CreateCamera();
  void FocusOnPosition(const engine::Vector3& position);
  void TrackHideableArenaObject(HideFromLevelEditor* marker);
  void OnLevelEditorCameraRotationChanged();

  // The layers the editor's clicks and drags cast against: the default ones
  // but the gizmos' own.
  static int SceneRaycastMask();

  LevelEditorCameraController* GetCameraController() const { return _cameraController.get(); }
  // The rig's rendering camera, or null before the rig exists.
  engine::Camera* GetMainCamera() const;
  engine::Camera* GetToolCamera() const;

 private:
  engine::Ref<LevelEditorCameraController> _cameraController;
  std::vector<engine::Ref<HideFromLevelEditor>> _hideableArenaObjects;
};
