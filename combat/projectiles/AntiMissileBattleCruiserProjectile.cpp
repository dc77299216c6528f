/*
 * Runs the ordinary bullet step, then detonates the chosen missile and ends itself when the two
 * are within DetonateMissileAtDistance.
 */
#include "combat/projectiles/AntiMissileBattleCruiserProjectile.h"

#include "engine/core/GameObject.h"
#include "story/space/BattleCruiserMissile.h"

void AntiMissileBattleCruiserProjectile::SetTarget(BattleCruiserMissile* missile) { _targetMissile = missile; }

void AntiMissileBattleCruiserProjectile::FixedUpdate() {
  bulletStep();
  if (!_isFlying) return;
  BattleCruiserMissile* missile = _targetMissile.get();
  // With its target gone or inactive the shot simply flies on as a plain bullet.
  if (missile == nullptr || !missile->gameObject()->activeInHierarchy()) return;
  if ((missile->transform()->position() - transform()->position()).magnitude() > DetonateMissileAtDistance) return;
  missile->DetonateFromWeaponContact();
  DestroyProjectile();
}
