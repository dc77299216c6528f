#pragma once
// A projectile that damages the first body part it enters: it stabs a short
// tunnel of voxels along its last stretch of flight, breaks armour instead
// when the part is armoured, or (a mind-space bullet) cracks the part; it may
// knock the struck robot down, and it ends on the first part it damages.
// Guns, flame shots, repair flames and the space-combat guns use it.
#include <vector>

#include "combat/projectiles/Projectile.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace engine {
class TrailRenderer;
}
class BaseBodyPart;

class BulletProjectile : public Projectile {
 public:
  int VoxelDestructionRadius = 1;
  bool ApplyKnockDown = false;
  float KnockdownMultiplier = 1.0f;
  bool OwnerImmuneToDamage = false;
  bool NoKnockBackOnImpact = false;
  ::FireType FireType = ::FireType::None;
  ::DamageSourceType DamageSourceType = ::DamageSourceType::None;
  bool CreateEnvironmentImpactVFX = false;
  bool CheckForChunkCollision = true;
  bool CheckForHitboxCollision = false;
  engine::Ref<engine::TrailRenderer> TrailRenderer;
  bool IsMindSpaceBullet = false;

  BulletProjectile() { CanBeDeflected = true; }

  void StartFlying(const engine::Vector3& startPosition, const engine::Vector3& flyDirection, bool makeFlyBySound,
                   Character* owner) override;
  using Projectile::StartFlying;
  int GetAttackID() const override { return _attackId; }
  ::FireType GetFireType() const override { return FireType; }
  ::DamageSourceType GetDamageSourceType() const;
  bool shouldBeDeflectedBySwordBlockArea(SwordBlockArea* blockArea) override;
  void OnProjectileDeflected(bool deflectionIsFromCharacter) override;
  void PlayGroundImpactAudioClip() override;
  void PlayGroundImpactVFX() override;
  const std::vector<engine::Ref<BaseBodyPart>>& GetBodyPartsHit() const { return _bodyPartsHit; }

  // The radius a stab of this bullet cuts in a robot of that fire resistance:
  // the spread unless it is -1.
  static int GetStabRadius(int voxelDestructionRadius, bool hasFireType, int fireResistanceVoxelSpread,
                           bool victimHasFireResistance);

 protected:
  void OnEnable() override { _damageSourceTypeOverride = ::DamageSourceType::None; }
  void FixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;
  virtual void onDamagedBodyPart() {}

  // The flight step, then the hit resolution.
  void bulletStep();
  // Resolves the listed parts; true when the bullet ended.
  bool resolveHits();

  engine::Vector3 _lastPosition1;
  engine::Vector3 _lastPosition2;
  ::DamageSourceType _damageSourceTypeOverride = ::DamageSourceType::None;
  std::vector<engine::Ref<BaseBodyPart>> _bodyPartsHit;
  int _attackId = -1;
};
