/*
 * On detonation plays the explosion sound and launches one flaming arrow at each robot that
 * GrenadeBlast finds within the radius.
 */
#include "combat/projectiles/ArrowGrenade.h"

#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/GrenadeBlast.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "robots/FirstPersonMover.h"

void ArrowGrenade::CreateDetonationEffect() {
  GrenadeBlast::PlayExplosionSound(transform()->position());
  fireArrowsAround();
}

void ArrowGrenade::fireArrowsAround() {
  ProjectileManager* projectiles = ProjectileManager::Instance();
  if (projectiles == nullptr) return;
  // Arrows start one unit above the grenade, and each direction is measured from that raised
  // point, so the line still passes through the chest.
  const engine::Vector3 from = transform()->position() + engine::Vector3(0, 1, 0);
  for (FirstPersonMover* robot : GrenadeBlast::RobotsAround(transform()->position(), ExplosionRadius)) {
    ArrowProjectile* arrow = projectiles->CreateInactiveArrow(true);
    if (arrow == nullptr) continue;
    const engine::Vector3 toward = (robot->GetCenterOfChestPosition() - from).normalized();
    arrow->StartFlying(from, toward, true, _owner.get(), true, Projectile::GetCurrentFrame(), 0.0f);
  }
}
