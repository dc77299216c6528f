#pragma once
// The anti-missile turret's shot: a battle-cruiser bullet that detonates the
// missile it was fired at once it comes close enough.
#include "combat/projectiles/BattleCruiserBulletProjectile.h"
#include "engine/core/Ref.h"

class BattleCruiserMissile;

class AntiMissileBattleCruiserProjectile : public BattleCruiserBulletProjectile {
 public:
  float DetonateMissileAtDistance = 2.0f;

  void SetTarget(BattleCruiserMissile* missile);
  BattleCruiserMissile* GetTarget() const { return _targetMissile.get(); }

 protected:
  void FixedUpdate() override;

  engine::Ref<BattleCruiserMissile> _targetMissile;
};
