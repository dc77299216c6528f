#pragma once
// Keeps the robot circling the ally it follows: each escort takes its own
// slot on a ring around the ally, and the ring turns over time. It claims the
// movement while there is an ally to circle.
#include "ai/behaviours/AIBehaviour.h"

class CircleAroundAllyBehaviour : public AIBehaviour {
 public:
  float FollowRadius = 0.0f;
  float RotationSpeedRad = 0.0f;
  float DistanceToScaleVelocity = 0.0f;

  void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherMovementInputThisFrame() const override { return _hasAlly; }

 private:
  float _currentRotationAroundCharacter = 0.0f;
  bool _hasAlly = false;
};
