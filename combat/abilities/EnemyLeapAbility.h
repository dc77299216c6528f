#pragma once
// A leap at the nearest opponent, the shared part of the jump at an enemy and
// the smash jump: the take-off towards a landing point at an angle chosen by
// the distance, the landing (not within the first second), the push of loose
// garbage 0.2 s after it and the stop some time later. No energy is paid; a
// leap that never lands stays in use until the robot dies.
#include <vector>

#include "combat/abilities/Ability.h"
#include "engine/math/Vector3.h"

class GarbageTarget;

class EnemyLeapAbility : public Ability {
 public:
  // Seconds in use after landing.
  float WaitAfterLanding = 0.5f;
  float GarbagePushRange = 8.0f;
  // Degrees above the horizon.
  float FarJumpAngle = 30.0f;
  float NearJumpAngle = 60.0f;
  float FarDistance = 20.0f;
  float NearDistance = 5.0f;
  // Robots closer than this to the landing robot fall over (smash jump only).
  float FallDownRange = 6.0f;

  struct Leap {
    engine::Vector3 LandingPoint;
    float JumpAngle = 0.0f;
  };

  void TryActivateAbility(int serverFrame) override;
  void OnStartedUsingAbility(int serverFrame) override;
  void OnStoppedUsingAbility() override;
  void OnJumpedOnJumpPad() override { SetIsUsingAbility(false, currentServerFrame()); }

  // The landing point and jump angle of a leap from `from` at an opponent at `to`.
  Leap GetLeap(const engine::Vector3& from, const engine::Vector3& to) const;
  float GetLandedTime() const { return _landedTime; }

  // The velocity a loose piece at `garbagePosition` is given by a landing at
  // `landingPosition`: up and out, faster the nearer it lies.
  static engine::Vector3 GetGarbagePushVelocity(const engine::Vector3& landingPosition,
                                                const engine::Vector3& garbagePosition, float pushRange);

 protected:
  void Update() override;

  // How far beyond the opponent the landing point lies (none: on the opponent).
  virtual float landingOffsetDistance() const = 0;
  virtual void onLanded() {}
  virtual void whileFalling() {}
  // Once, more than 0.2 s after landing, before the garbage is pushed.
  virtual void onSettled() {}
  virtual void clearLandedFlag() = 0;
  virtual bool landedFlag() const = 0;
  virtual void setLandedFlag() = 0;

  float _startedAbilityTime = 0.0f;
  float _landedTime = -1.0f;
  std::vector<GarbageTarget*> _garbage;
};
