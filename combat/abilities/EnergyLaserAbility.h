#pragma once
// The energy laser: a beam from the chest that warms up, blinks, then sweeps
// its robot's aim from one vertical angle to another while it cuts what it
// touches. The whole schedule is derived from the activating command's server
// frame, so every peer that runs the command agrees on it.
#include "combat/abilities/Ability.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class EnergyLaser;
class EnergyLaserUpgrade;

class EnergyLaserAbility : public Ability {
 public:
  float LaserWarmupTime = 1.0f;
  float TimeBeforeWarmupBlink = 0.3f;
  float TotalLaserTime = 2.0f;
  engine::Template LaserTemplate;
  float CursorHorizontalSpeedDuring = 30.0f;
  float VerticalStartAngle = 340.0f;
  float VerticalEndAngle = 20.0f;
  float TimeToStayFlat = 0.3f;
  float RadiusMultiplier = 1.0f;
  bool RequiresRightArm = false;

  void Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner) override;
  void TryActivateAbility(int serverFrame) override;
  void OnStartedUsingAbility(int serverFrame) override;
  void OnStoppedUsingAbility() override;
  // In use, the owner attached and alive, the server time inside the firing
  // window and the beam's area firing.
  bool IsBeingFiredAfterWarmup() const;

  float GetStartLaserWarmupTime() const { return _startLaserWarmupTime; }
  float GetStartLaserTime() const { return _startLaserTime; }
  float GetEndLaserTime() const { return _endLaserTime; }
  EnergyLaser* GetCurrentLaserEffect() const { return _currentLaserEffect.get(); }
  // The vertical aim at server time `now` of a sweep scheduled as now.
  float GetAngleTargetAt(float now) const;
  // The angle from `from` to `to` by t (0..1), the short way round.
  static float LerpAngle(float from, float to, float t);

 protected:
  void Update() override;

  float _startLaserWarmupTime = 0.0f;
  float _startLaserTime = 0.0f;
  float _endLaserTime = 0.0f;
  engine::Ref<EnergyLaser> _currentLaserEffect;
  float _originalCursorSpeed = 0.0f;
  float _originalStartAngle = 0.0f;
  bool _hasStartedPostWarmup = false;
  bool _hasStartedBlinking = false;
  engine::Ref<EnergyLaserUpgrade> _laserUpgrade;
};
