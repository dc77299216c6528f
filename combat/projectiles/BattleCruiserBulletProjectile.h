#pragma once
// A gun shot of the space-combat chapter: a bullet that also wears down the
// shields of ships other than its shooter's.
#include "combat/projectiles/BulletProjectile.h"

class BattleCruiserBulletProjectile : public BulletProjectile {
 public:
  float BattleCruiserShieldDamage = 0.01f;

 protected:
  void onTriggerEnter(engine::Collider& other) override;
  void onDamagedBodyPart() override;
};
