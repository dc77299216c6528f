/*
 * Knocks down whoever is within KnockbackRange, then shows and sounds the blast; without an
 * AttackManager only the visual effect is left out.
 */
#include "combat/projectiles/ShockwaveGrenade.h"

#include "combat/melee/AttackManager.h"
#include "combat/projectiles/GrenadeBlast.h"

void ShockwaveGrenade::CreateDetonationEffect() {
  const engine::Vector3 position = transform()->position();
  GrenadeBlast::KnockDownAround(position, KnockbackRange, ForceMultiplier);
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateEmperorWeaponEnvironmentImpactVFX(position);
  GrenadeBlast::PlayExplosionSound(position);
}
