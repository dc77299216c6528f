#pragma once
// Makes the robot jump now and then: the jump key is held for exactly one
// step, and the next jump comes a random cooldown later (never while an
// ability is in use).
#include "ai/behaviours/AIBehaviour.h"
#include "core/util/MinMaxRange.h"

class JumpOccasionallyBehaviour : public ComposableFirstPersonMoverBehaviour {
 public:
  MinMaxRange CooldownRange;

  void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;

 private:
  float _nextJump = 0.0f;
  bool _isKeyDown = false;
};
