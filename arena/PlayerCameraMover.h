#pragma once
// The boom of the player camera, on the camera object: while the camera's
// trigger volume touches level geometry it pulls the camera in along its line
// of sight so that nothing stands between it and the robot, and snaps it home
// once the way is clear. It also flies the camera over from another robot's
// camera when the mind moves to this robot. The robot disables it while the
// camera sits anywhere but in its holder.

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class CameraShaker;
class TweenMover;

class PlayerCameraMover : public engine::Behaviour {
 public:
  // A point on the robot's vertical centre line (only its horizontal place counts).
  engine::Ref<engine::Transform> CenteredCameraRoot;
  // The top of the camera's pitch chain.
  engine::Ref<engine::Transform> CameraRoot;
  float ShortenedDistanceAddition = 0.2f;
  float PositionYChangePerDistance = 0.1f;
  float MinDistanceFromCenter = 0.5f;
  engine::Ref<::TweenMover> TweenMover;

  // Flies this camera from the other camera's pose to its own place over one
  // second of real time, then calls onComplete.
  void FlyFrom(PlayerCameraMover* flyFromCamera, const engine::Delegate<void()>& onComplete);
  ::TweenMover* GetTweenMover();

  bool HasCollidedWithEnvironment() const { return _hasCollidedWithEnvironment; }
  bool IsConsciousnessTransferInProgress() const { return _isConsciousnessTransferInProgress; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  float getTotalCameraXAngle() const;
  void onGrabbedForUpgrade() { _isPlayerHeldForUpgrade = true; }
  void onReleasedFromUpgradeGrip() { _isPlayerHeldForUpgrade = false; }
  void onFlyStep(float u);
  void onFlyComplete();

  bool _hasCollidedWithEnvironment = false;
  bool _isPlayerHeldForUpgrade = false;
  bool _isConsciousnessTransferInProgress = false;
  engine::Ref<CameraShaker> _cameraShaker;
  bool _hasAddedListeners = false;

  // The fly-over in progress.
  engine::Vector3 _flyFromPosition;
  engine::Quaternion _flyFromRotation;
  engine::Vector3 _homeLocalPosition;
  engine::Quaternion _homeLocalRotation;
  engine::Delegate<void()> _flyComplete;
};
