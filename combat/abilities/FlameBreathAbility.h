#pragma once
// Flame breath: after a short wind-up a cone of fire shots pours from the
// mouth while the key is held and energy lasts; once fire flows it lasts at
// least as long as MinEnergy takes to drain. Frame counts come from the
// network server frames, so the shots agree between peers.
#include "combat/abilities/Ability.h"
#include "engine/core/Ref.h"

class FlameBreathUpgrade;

class FlameBreathAbility : public Ability {
 public:
  float ParticleRotationOffsetX = 0.0f;
  float TimeUntilProjectiles = 0.3f;

  void Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner) override;
  void TryActivateAbility(int serverFrame) override;
  void OnStartedUsingAbility(int serverFrame) override;
  void OnStoppedUsingAbility() override;
  using Ability::ExecuteCommand;
  void ExecuteCommand(const AbilityCommand& command) override;

  int GetMinServerFrameToStartProjectiles() const { return _minServerFrameToStartProjectiles; }
  int GetMinServerFrameBeforeStopping() const { return _minServerFrameBerforeStopping; }
  int GetNumProjectilesCreated() const { return _numProjectilesCreated; }
  // The particles due at a new server frame (what the first execution of a command emits).
  void spawnProjectiles(int newServerFrame);

 protected:
  void Update() override;
  void createParticle();

  engine::Ref<FlameBreathUpgrade> _upgrade;
  int _startedOnServerFrame = 0;
  int _minServerFrameToStartProjectiles = 0;
  int _minServerFrameBerforeStopping = 0;
  int _lastServerFrameCreatedProjectilesFor = -1;
  float _serverFrameProjectileSum = 0.0f;
  int _numProjectilesCreated = 0;
};
