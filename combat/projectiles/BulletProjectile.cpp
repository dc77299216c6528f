/*
 * Flies a bullet that gathers contacts and settles them later. onTriggerEnter only lists the body
 * parts touched; the next bulletStep moves the bullet and lets resolveHits try the listed parts in
 * order until one takes the hit. That hit ends the bullet. Two remembered positions give the stab
 * a path to follow, so StartFlying has to reset them, along with the list, before each flight.
 */
#include "combat/projectiles/BulletProjectile.h"

#include <optional>

#include "arena/GlobalFireParticleSystem.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/NetworkRole.h"
#include "combat/melee/SwordHitArea.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/CacheManager.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "online/MultiplayerDamageManager.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "robots/SwordBlockArea.h"
#include "voxels/Chunk.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {
engine::Vector3 NormalisedOrZero(const engine::Vector3& v) {
  const float length = v.magnitude();
  // Lengths near zero give the zero vector instead of a division by almost nothing.
  return length <= 1e-5f ? engine::Vector3::zero() : v / length;
}

void Append(std::vector<engine::Ref<BaseBodyPart>>& list, BaseBodyPart* part) { list.emplace_back(part); }
}  // namespace

void BulletProjectile::StartFlying(const engine::Vector3& startPosition, const engine::Vector3& flyDirection,
                                   bool makeFlyBySound, Character* owner) {
  Projectile::StartFlying(startPosition, flyDirection, makeFlyBySound, owner);
  // The old trail is cleared after the bullet has been placed, so a reused one draws no streak
  // from its previous end point.
  if (engine::TrailRenderer* trail = TrailRenderer.get()) trail->Clear();
  _lastPosition1 = _lastPosition2 = transform()->position();
  _bodyPartsHit.clear();
}

::DamageSourceType BulletProjectile::GetDamageSourceType() const {
  // The member DamageSourceType hides the enum of that name inside this class, hence the leading
  // colons. An override other than None takes precedence.
  return _damageSourceTypeOverride != ::DamageSourceType::None ? _damageSourceTypeOverride : DamageSourceType;
}

bool BulletProjectile::shouldBeDeflectedBySwordBlockArea(SwordBlockArea* blockArea) {
  const SwordHitArea* sword = blockArea != nullptr ? blockArea->SwordHitArea.get() : nullptr;
  // A block area without a sword deflects every bullet; one with a sword lets its own holder's
  // shots through.
  if (sword == nullptr) return true;
  return sword->Owner() != _owner.get();
}

void BulletProjectile::OnProjectileDeflected(bool deflectionIsFromCharacter) {
  // Only flame breath turned by something other than a character changes its damage type here; the
  // rest keep theirs.
  if (!deflectionIsFromCharacter && DamageSourceType == ::DamageSourceType::FlameBreath)
    _damageSourceTypeOverride = ::DamageSourceType::SpawnCampDeflectedFlameBreath;
}

void BulletProjectile::PlayGroundImpactAudioClip() {
  AudioManager* audio = AudioManager::Instance();
  if (audio == nullptr || !audio->ShouldPlayLowPrioritySound()) return;
  if (FireType == ::FireType::None) {
    Projectile::PlayGroundImpactAudioClip();
    return;
  }
  if (const AudioLibrary* library = AudioLibrary::Instance())
    audio->PlayClipAtPosition(&library->FireBowGroundImpacts, transform()->position());
}

void BulletProjectile::PlayGroundImpactVFX() {
  if (FireType != ::FireType::None) {
    GlobalFireParticleSystem::CreateGroundImpactVFX(transform()->position());
  } else if (CreateEnvironmentImpactVFX) {
    if (ProjectileManager* projectiles = ProjectileManager::Instance())
      projectiles->CreateArrowGroundImpactVFX(transform()->position(), _velocity, false);
  }
}

int BulletProjectile::GetStabRadius(int voxelDestructionRadius, bool hasFireType, int fireResistanceVoxelSpread,
                                    bool victimHasFireResistance) {
  // A resistance spread of -1 means no special radius. With a normal radius of 3, a spread of 1
  // gives 1 and a spread of -1 gives 3; the spread replaces the radius even when it is larger.
  if (hasFireType && victimHasFireResistance && fireResistanceVoxelSpread != -1) return fireResistanceVoxelSpread;
  return voxelDestructionRadius;
}

void BulletProjectile::onTriggerEnter(engine::Collider& other) {
  // Deflection is tried before the contact is recorded, and a bullet no longer in flight
  // afterwards records nothing.
  TryDeflectOnTriggerEnter(other);
  if (!_isFlying) return;
  if (CheckForHitboxCollision && other.gameObject()->name() == "Hitbox") {
    // The body part is looked up on the hitbox's parent, as the collider sits on a child object.
    engine::Transform* parent = other.transform()->parent();
    MechBodyPart* part = parent != nullptr ? CacheManager::GetMechBodyPart(parent) : nullptr;
    if (part != nullptr && part->CanBeDamaged) Append(_bodyPartsHit, part);
    return;
  }
  if (!CheckForChunkCollision) return;
  if (CacheManager::GetChunk(other.transform()) != nullptr) {
    // A chunk's body part is looked up three levels above it; a shorter chain of parents ends in
    // null and lists nothing.
    engine::Transform* up = other.transform()->parent();
    if (up != nullptr) up = up->parent();
    if (up != nullptr) up = up->parent();
    MechBodyPart* part = up != nullptr ? CacheManager::GetMechBodyPart(up) : nullptr;
    if (part != nullptr && part->CanBeDamaged) Append(_bodyPartsHit, part);
    return;
  }
  BaseBodyPart* part = CacheManager::GetBaseBodyPart(other.transform());
  if (part == nullptr) return;
  // A part with several trigger contacts is listed once here.
  for (const engine::Ref<BaseBodyPart>& listed : _bodyPartsHit)
    if (listed.get() == part) return;
  Append(_bodyPartsHit, part);
}

void BulletProjectile::FixedUpdate() { bulletStep(); }

void BulletProjectile::bulletStep() {
  flightStep();
  if (!_isFlying) return;
  // A resolved hit has ended the bullet, so the positions are not moved on.
  if (resolveHits()) return;
  // The stab starts two steps back: with positions 0, 1 and 2 on successive steps, the check at 2
  // runs from 0 to 2. The overlap covers a contact that was reported a step after the part was
  // entered.
  _lastPosition1 = _lastPosition2;
  _lastPosition2 = transform()->position();
}

bool BulletProjectile::resolveHits() {
  if (_bodyPartsHit.empty()) return false;
  Character* owner = _owner.get();
  FirstPersonMover* attacker = dynamic_cast<FirstPersonMover*>(owner);
  const engine::Vector3 unitVelocity = NormalisedOrZero(_velocity);
  for (std::size_t i = 0; i < _bodyPartsHit.size(); ++i) {
    BaseBodyPart* part = _bodyPartsHit[i].get();
    // A listed part may have gone since it was touched. Parts passed over by any continue stay
    // listed and are tried again next step while the bullet flies.
    if (part == nullptr) continue;
    Character* robot = part->GetOwner();
    FirstPersonMover* victim = nullptr;
    if (robot != nullptr) {
      // The shooter's own parts are passed over; a part behind them is still hit.
      if (OwnerImmuneToDamage && robot == owner) continue;
      // The victim stays null for parts without an owner, which skips fire resistance and
      // knockdown.
      victim = CacheManager::GetFirstPersonMover(robot->transform());
    }
    if (!part->IsAllowedToCalculateDamage(attacker, false)) continue;
    // Armour takes the whole shot: it is destroyed, the part behind it is not stabbed, and the
    // bullet ends. A networked server sends the event before the armour is removed locally.
    if (part->IsProtectedByArmor()) {
      if (NetworkRole::IsNetworkedServer())
        MultiplayerDamageManager::DispatchMultiplayerDestroyArmorEvent(part, robot, unitVelocity, nullptr, false);
      part->DestroyArmor(unitVelocity, true, true);
      _bodyPartsHit.clear();
      DestroyProjectile();
      return true;
    }
    int radius = VoxelDestructionRadius;
    if (victim != nullptr && FireType != ::FireType::None) {
      if (const auto* resistance = victim->GetUpgrade<FireResistanceUpgrade>(UpgradeType::FireResistance))
        radius = GetStabRadius(VoxelDestructionRadius, true, resistance->FlameBreathVoxelSpread, true);
    }
    // Each part tried gets a fresh attack ID, so one attempt is not mistaken for a repeat of
    // another.
    _attackId = AttackManager::TakeNextAttackID();
    bool hit = false;
    // Cracking counts as a hit without a result to check, whereas a stab may miss the volume and
    // leave the bullet to the next part.
    if (IsMindSpaceBullet) {
      part->CrackVolumeAround(transform()->position(), transform()->forward(), _attackId, owner, 3, nullptr, -1,
                              ::DamageSourceType::SpidertronBullet, std::nullopt);
      hit = true;
    } else {
      hit = part->TryStabVolume(_lastPosition1, transform()->position(), _attackId, radius, owner, FireType,
                                !NoKnockBackOnImpact, GetDamageSourceType());
    }
    if (!hit) continue;
    if (ApplyKnockDown && victim != nullptr)
      victim->SendFalling(unitVelocity, KnockdownMultiplier, 1.0f, 0.5f, nullptr);
    if (IsMindSpaceBullet) {
      AudioManager* audio = AudioManager::Instance();
      const AudioLibrary* library = AudioLibrary::Instance();
      if (audio != nullptr && library != nullptr)
        audio->PlayClipAtPosition(library->MindSpaceBulletHit, transform()->position());
      if (AttackManager* attacks = AttackManager::Instance())
        attacks->CreateMindspaceBulletExplosionVFX(transform()->position());
    }
    // The hook runs before the bullet is destroyed, so an override can still place its effect at
    // the impact point.
    onDamagedBodyPart();
    _bodyPartsHit.clear();
    DestroyProjectile();
    return true;
  }
  return false;
}
