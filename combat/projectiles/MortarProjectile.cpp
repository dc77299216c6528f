/*
 * Sets off the shell in order: visual effect, sound, shrapnel, then the knockdown. Without a
 * projectile manager the sound and the knockdown still happen.
 */
#include "combat/projectiles/MortarProjectile.h"

#include "combat/projectiles/GrenadeBlast.h"
#include "combat/projectiles/ProjectileManager.h"
#include "engine/math/Random.h"

void MortarProjectile::CreateDetonationEffect() {
  const engine::Vector3 position = transform()->position();
  ProjectileManager* projectiles = ProjectileManager::Instance();
  if (projectiles != nullptr) projectiles->CreateMortarExplodeVFX(position);
  GrenadeBlast::PlayExplosionSound(position);
  if (projectiles != nullptr) {
    for (int i = 0; i < NumShrapnelsToCreate; ++i) {
      // The vertical part stays between 0.05 and 0.3, so shrapnel leaves at a low upward slant.
      // The direction is not normalised, so its length varies.
      const engine::Vector3 direction(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(0.05f, 0.3f),
                                      engine::Random::Range(-1.0f, 1.0f));
      projectiles->CreateMortarShrapnel(position, direction, _owner.get());
    }
  }
  GrenadeBlast::KnockDownAround(position, KnockbackRange, 1.0f);
}
