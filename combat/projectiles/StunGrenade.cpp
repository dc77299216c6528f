/*
 * Strips, stuns and pushes each robot in range along a direction worked out per robot.
 */
#include "combat/projectiles/StunGrenade.h"

#include "combat/melee/AttackManager.h"
#include "combat/projectiles/GrenadeBlast.h"
#include "robots/FirstPersonMover.h"

engine::Vector3 StunGrenade::GetPushDirection(const engine::Vector3& position, const engine::Vector3& chest) {
  engine::Vector3 d = chest - position;
  const float length = d.magnitude();
  // A chest right at the blast has no direction; zero avoids a division by nearly nothing.
  d = length > 1e-5f ? d / length : engine::Vector3::zero();
  // An offset of (3, 4, 0) becomes (0.6, 0.8, 0), then (0.6, 0, 0), so height differences weaken
  // the push.
  d.y = 0.0f;
  return d;
}

void StunGrenade::CreateDetonationEffect() {
  const engine::Vector3 position = transform()->position();
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateEMPExplosionVFX(position);
  for (FirstPersonMover* robot : GrenadeBlast::RobotsAround(position, Range)) {
    const engine::Vector3 d = GetPushDirection(position, robot->GetCenterOfChestPosition());
    robot->DestroyAllArmor(d);
    robot->SetStunned(StunDuration);
    robot->KnockBackCharacter(d * KnockbackVelocity, KnockbackDistance);
  }
}
