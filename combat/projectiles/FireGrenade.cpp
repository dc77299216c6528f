/*
 * Stages the detonation by playing the beam explosion, then the shared blast sound, and last
 * releasing the inherited ring of arrows.
 */
#include "combat/projectiles/FireGrenade.h"

#include "combat/melee/AttackManager.h"
#include "combat/projectiles/GrenadeBlast.h"

void FireGrenade::CreateDetonationEffect() {
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateEnergyBeamExplosionVFX(transform()->position(), true);
  GrenadeBlast::PlayExplosionSound(transform()->position());
  fireArrowsAround();
}
