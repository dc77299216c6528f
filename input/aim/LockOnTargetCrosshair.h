#pragma once
// The crosshair on the locked target: shown and animated when a lock is
// announced while both the target and the player's robot are attached and
// alive, kept on the target's aim point every frame, and hidden as soon as
// the lock stops being valid or the target is lost.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Image;
}  // namespace engine
class AutoAimController;
class FollowWorldPosition;

class LockOnTargetCrosshair : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _image;
  engine::Ref<FollowWorldPosition> _followWorldPosition;
  engine::Ref<engine::Animation> _animation;
  // Set on the object, or adopted from the first lock announced.
  engine::Ref<AutoAimController> _autoAimController;

  // Takes its own image, follower and animation.
  void Reset();
  bool IsLockValid() const;
  void OnTargetLocked(AutoAimController* controller);
  void OnTargetLost(AutoAimController* controller);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void moveToTarget();
  bool _listening = false;
};
