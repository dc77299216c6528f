#pragma once
// Jumping at an enemy: the robot leaps to a point just past its nearest
// opponent and blows loose garbage away where it lands.
#include "combat/abilities/EnemyLeapAbility.h"

class JumpAtEnemyAbility : public EnemyLeapAbility {
 public:
  // Metres the landing point lies beyond the opponent.
  float TargetOffsetDistance = 2.0f;

  bool HasLanded() const { return _hasLanded; }

 protected:
  float landingOffsetDistance() const override { return TargetOffsetDistance; }
  void clearLandedFlag() override { _hasLanded = false; }
  bool landedFlag() const override { return _hasLanded; }
  void setLandedFlag() override { _hasLanded = true; }

  bool _hasLanded = false;
};
