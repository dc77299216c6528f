#pragma once
// The mortar walker's artillery AI: now and then it aims its launch tubes on
// a ballistic arc at the target (leading it when told to) and fires a volley
// through the attack key; between volleys it fires its machine gun in bursts.
// Runs every frame on the machine that owns the walker.

#include "ai/controllers/AIController.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class MortarWalker;

class AIMortarWalkerController : public AIController {
 public:
  MinMaxRange WaitBetweenAttacks{4.0f, 6.0f};
  MinMaxRange AimTimeBeforeAttack{1.0f, 1.5f};
  MinMaxRange WaitBetweenSecondaryAttacks{2.0f, 4.0f};
  engine::Vector3 RandomAimError;
  bool ThrowBombsAtTarget = true;
  bool AimGrenadesAtPlayer = true;
  bool UseMachineGunAtTarget = false;
  bool UsePredictiveAiming = false;
  float WaitBetweenAimMeasurements = 0.25f;
  float AimOffsetY = 0.0f;
  MinMaxRange MachineGunFireDuration{1.0f, 2.0f};

  // The launch speed that carries a shell from the fire position through a
  // point `offset` away at the walker's fire angle.
  float GetLaunchSpeed(const engine::Vector3& offset) const;
  const engine::Vector3& GetEstimatedPlayerVelocity() const { return _estimatedPlayerVelocity; }
  float GetNextAttackTime() const { return _nextAttack; }
  float GetNextStartAimTime() const { return _nextStartAim; }

  // The frame's step (public for tests).
  void Step();

 protected:
  void OnEnable() override;
  void Update() override { Step(); }

 private:
  void updateBombVolley(engine::Vector3 offset, float relativeRotationY);
  void updateMachineGun(const engine::Vector3& offset, float relativeRotationY);
  void drawAimError();

  engine::Ref<MortarWalker> _mortarWalker;
  float _nextAttack = 0.0f;
  float _nextStartAim = 0.0f;
  float _nextSecondaryAttack = 0.0f;
  float _lastAimTime = 0.0f;
  engine::Vector3 _lastPlayerPosition;
  engine::Vector3 _estimatedPlayerVelocity;
  engine::Vector3 _randomAimErrorAppliedToThisAim;
  float _machineGunStopFireTime = 0.0f;
};
