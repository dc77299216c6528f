/*
 * Adds shield hits to the bullet's trigger handling. A charged shield of another ship takes damage
 * and ends the shot at once, without waiting for the bullet step; any other contact goes on to the
 * base handler.
 */
#include "combat/projectiles/BattleCruiserBulletProjectile.h"

#include "arena/GlobalBattleCruiserParticleSystem.h"
#include "combat/melee/AttackManager.h"
#include "core/CacheManager.h"
#include "core/PhysicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserShields.h"

void BattleCruiserBulletProjectile::onTriggerEnter(engine::Collider& other) {
  if (_isFlying && other.gameObject()->layer() == PhysicsManager::GetBattleCruiserShieldLayer()) {
    BattleCruiserShields* shields = CacheManager::GetBattleCruiserShields(other.transform());
    // The shooter's own shield and a shield without power do not stop the shot here.
    if (shields != nullptr && static_cast<Character*>(shields->GetOwner()) != _owner.get() &&
        shields->HasShieldPower()) {
      shields->DealDamageToShield(BattleCruiserShieldDamage);
      const engine::Vector3 forward = transform()->forward();
      GlobalBattleCruiserParticleSystem::EmitSingle(transform()->position(), forward);
      // A second burst is emitted backwards, so the impact shows on both sides of the shield.
      GlobalBattleCruiserParticleSystem::EmitSingle(transform()->position(), forward * -1.0f);
      DestroyProjectile();
      return;
    }
  }
  BulletProjectile::onTriggerEnter(other);
}

void BattleCruiserBulletProjectile::onDamagedBodyPart() {
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateBattleCruiserGatlingImpactVFX(transform()->position());
}
