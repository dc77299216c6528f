#pragma once
// The smash jump: the robot leaps onto its nearest opponent, its feet break
// what they touch on the way down, and every robot near the landing point is
// knocked over.
#include "combat/abilities/EnemyLeapAbility.h"

class SmashJumpAbility : public EnemyLeapAbility {
 public:
  void OnStartedUsingAbility(int serverFrame) override;
  void OnStoppedUsingAbility() override;

  bool HasSentCharactersFlying() const { return _hasSentCharactersFlying; }
  bool HasActivatedFootDamage() const { return _hasActivatedFootDamage; }

 protected:
  float landingOffsetDistance() const override { return 0.0f; }
  void onLanded() override;
  void whileFalling() override;
  void onSettled() override;
  void clearLandedFlag() override { _hasSentCharactersFlying = false; }
  bool landedFlag() const override { return _hasSentCharactersFlying; }
  void setLandedFlag() override;

  bool _hasSentCharactersFlying = false;
  bool _hasActivatedFootDamage = false;
};
