#pragma once
// Two helpers of the touch attack button.
//   AttackButtonInteractableFlasher  with the bow drawn, a press makes the
//       button jump off screen for 0.2 s (real time), which ends the touch, so
//       every arrow needs a fresh press
//   AttackButtonLimiter  while the attack stick is held the button may slide
//       sideways at most _maxOffset from its base, never up or down; at rest
//       it sits on its base

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
namespace mapping {
class TouchJoystick;
}
}  // namespace engine

class TouchAttackVector;

class AttackButtonInteractableFlasher : public engine::Behaviour {
 public:
  static constexpr float OffScreenJump = 2000.0f;
  static constexpr float AwaySeconds = 0.2f;

  void OnButtonPressed();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float _timeToEnableInteractabilityAgain = 0.0f;
  engine::Ref<engine::mapping::TouchJoystick> _touchButton;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vector2 _startPosition;
};

class AttackButtonLimiter : public engine::Behaviour {
 public:
  engine::Ref<TouchAttackVector> _touchAttackVector;
  engine::Ref<engine::RectTransform> _baseAttack;
  engine::Ref<engine::RectTransform> _attackButton;
  float _maxOffset = 140.0f;

 protected:
  void Awake() override;
  void LateUpdate() override;
};
