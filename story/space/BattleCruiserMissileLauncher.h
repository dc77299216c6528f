#pragma once
// A cruiser's missile launcher: it holds one loaded missile from the shared
// pool, launches it at once on activation (kicking its wing), and loads the
// next once its cooldown has passed and the mount is intact. A damaged or
// destroyed launcher gives its loaded missile back to the pool.

#include "engine/core/Ref.h"
#include "story/space/BattleCruiserMountedWeapon.h"

class BattleCruiserMissile;

// A launcher wing that wobbles on a spring around its rest roll, kicked by each launch.
class BattleCruiserMissileWing : public engine::Behaviour {
 public:
  float IdleRotationZ = 0.0f;
  float AccelerationToNormal = 400.0f;
  float RotationSpeedZFromMissileFire = 300.0f;
  float MaxDistanceFromIdle = 40.0f;
  float DampenRange = 10.0f;
  float DampenAmount = 4.0f;

  void OnMissileFired() { _angularVelocityZ += RotationSpeedZFromMissileFire; }
  float GetAngularVelocityZ() const { return _angularVelocityZ; }

 protected:
  void FixedUpdate() override;

 private:
  float _angularVelocityZ = 0.0f;
};

class BattleCruiserMissileLauncher : public BattleCruiserMountedWeapon {
 public:
  engine::Ref<BattleCruiserMissileWing> Wing;

  void Initialize(BattleCruiserController* owner) override;
  void SetDamaged() override;
  BattleCruiserMissile* GetLoadedMissile() const { return _missile.get(); }

 protected:
  void Update() override;
  void OnDestroy() override;
  void onFireWeaponStarted(const std::vector<BattleCruiserWeaponType>& alreadyFired) override;

 private:
  void loadMissile();
  void returnLoadedMissile();

  engine::Ref<BattleCruiserMissile> _missile;
};
