#pragma once
// The bow crosshair: shown while the aim assist is in its bow state, on the
// bow target's aim point; the image hides while there is no living target,
// and the animation plays again whenever the target changes.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Image;
}  // namespace engine
class AssistBowAimingState;
class AutoAimController;
class Character;
class FollowWorldPosition;

class LockOnBowAimCrosshair : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _image;
  engine::Ref<FollowWorldPosition> _followWorldPosition;
  engine::Ref<engine::Animation> _animation;

  void Reset();
  void OnBowStateEntered(AssistBowAimingState* state);
  void OnBowStateExited(AssistBowAimingState* state);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void updatePosition();
  // The bow state adopted from the first that announces itself, reached
  // through its controller (which owns it).
  AssistBowAimingState* bowAssistState() const;
  engine::Ref<AutoAimController> _bowAssistOwner;
  engine::Ref<Character> _lastEnemyTarget;
  bool _listening = false;
};
