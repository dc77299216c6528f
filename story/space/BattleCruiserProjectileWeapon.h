#pragma once
// A cruiser weapon that fires a stream of projectiles while its key is held
// and the ship's energy lasts, at an exact rate whatever the frame rate, with
// a looping fire sound; an optional auto-aim root turns toward the nearest
// opponent. The gatling gun fires bullets through the player's reticule; the
// anti-missile turret shoots at the nearest enemy missile.

#include "core/util/MinMaxRange.h"
#include "engine/core/Ref.h"
#include "story/space/BattleCruiserMountedWeapon.h"

struct AudioClipDefinition;
class BattleCruiserMissile;
class WorldAudioSource;

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class BattleCruiserProjectileWeapon : public BattleCruiserMountedWeapon {
 public:
  float ProjectilesPerSecond = 10.0f;
  engine::Ref<engine::Transform> AutoAimRoot;
  float AutoAimTrackingSpeed = 2.0f;
  MinMaxRange AutoAimXBounds{-30.0f, 30.0f};

  void SetDamaged() override;
  void StopFiringWeapon();
  int GetProjectilesFired() const { return _projectilesFired; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void onFireWeaponStarted(const std::vector<BattleCruiserWeaponType>& alreadyFired) override;
  virtual void createProjectile() {}
  virtual void updateTargeting() {}
  virtual const AudioClipDefinition* GetLoopingFireClip() const { return nullptr; }

 private:
  void updateAutoAim(float deltaTime);
  void stopLoopAndAnimation();

  float _fireTimeToTurnIntoProjectiles = 0.0f;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<WorldAudioSource> _fireAudioSource;
  engine::Ref<Character> _autoAimTargetCharacter;
  int _projectilesFired = 0;
};

class BattleCruiserGatlingGun : public BattleCruiserProjectileWeapon {
 protected:
  void createProjectile() override;
  void updateTargeting() override { updateForwardDirectionFromReticuleTarget(); }
  const AudioClipDefinition* GetLoopingFireClip() const override;
};

class BattleCruiserAntiMissileTurret : public BattleCruiserProjectileWeapon {
 public:
  float TargetingRange = 120.0f;

  bool CanFireWeapon() const override;
  BattleCruiserMissile* GetTargetMissile() const { return _targetMissile.get(); }

 protected:
  void createProjectile() override;
  void updateTargeting() override;
  const AudioClipDefinition* GetLoopingFireClip() const override;

 private:
  engine::Ref<BattleCruiserMissile> _targetMissile;
};
