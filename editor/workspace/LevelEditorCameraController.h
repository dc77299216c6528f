#pragma once
// The editor camera rig's pivot. The rendering camera sits behind the pivot
// on its local back axis, so turning the pivot orbits the camera around the
// pivot point; "zoom" is the camera's orthographic size (for a perspective
// camera it only sets the distance). Pans with keys and mouse, orbits with
// the right button, zooms with the wheel, focuses with F, keeps the view
// cube in the viewport's upper right corner, and keeps its last pose in the
// editor settings so the view comes back after a playtest.

#include <vector>

#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class LevelEditorCameraController : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Camera;
  engine::Ref<engine::Camera> ToolCamera;
  bool UseOrtographicView = true;
  engine::Vector3 StartRotation{35.0f, 45.0f, 0.0f};
  float MoveSpeedPerOrthoSize = 1.0f;
  float SprintSpeedMultiplier = 3.0f;
  float CursorRotationSpeedHorizontal = 0.25f;
  float CursorRotationSpeedVertical = 0.25f;
  float MinCameraTilt = -10.0f;
  float MaxCameraTilt = 89.0f;
  float MinOrthographicSize = 2.0f;
  float MaxOrthographicSize = 80.0f;
  float OrthographicSizeMultiplierPerScollDelta = -0.1f;
  float CameraZDistancePerOrthoSize = 4.0f;
  engine::Ref<engine::Transform> SceneViewRotator;
  float SceneViewRotatorScalePerOrthSize = 0.08f;
  float RotatorViewportTarget = 0.85f;
  TweenHash SceneViewRotationHash;
  TweenHash CenterMoveHash;
  const engine::Template* CenterVFXTemplate = nullptr;

  // The shipped rig: pivot, rendering camera and tool camera, tuned by
  // data/templates/editor/LevelEditorCamera.json.
  static const engine::Template& ShippedTemplate();

  // The rendering camera's orthographic size.
  float Zoom() const;
  void SetZoom(float zoom);
  void FocusOnPosition(const engine::Vector3& position);
  void AnimateRotationTo(const engine::Vector3& eulerAngles);
  void AnimateRotationToClosest(const std::vector<engine::Vector3>& alternatives);
  // The alternative nearest to the current angles (summed per-axis angle
  // distance; the first on ties); zero with none.
  static engine::Vector3 ClosestRotation(const engine::Vector3& current,
                                         const std::vector<engine::Vector3>& alternatives);
  bool IsAnimatingRotation() const { return _isAnimatingRotation; }
  static bool MouseIsOverAnyUIElement();
  void refreshCameraViewportArea();

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void keyboardPan(float zoom);
  void mousePan(float zoom);
  void focusKey();
  void orbit();
  void scrollZoom();
  void placeViewCube(float zoom);
  void onAnimatedRotationDone() { _isAnimatingRotation = false; }
  // Writes the pose into the editor settings and saves them.
  void saveSnapshot();
  void addListeners();
  void removeListeners();

  engine::Vector3 _lastMousePosition = engine::Vector3::zero();
  // The zoom last set: the rendering camera, a child, can be gone first
  // when the rig ends with the scene.
  float _zoom = 0.0f;
  bool _isAnimatingRotation = false;
  bool _hasListeners = false;
};
