#pragma once
// An arrow: a projectile that carries a blade, on for the whole flight, so it
// cuts the parts it passes through like a sword. Arrows can burn, seek the
// enemy nearest their heading and widen their blade; armour stops them.
#include <vector>

#include "combat/projectiles/Projectile.h"
#include "engine/core/GameObject.h"
#include "voxels/bodyparts/DamageSourceType.h"

class ArrowCutArea;
class BaseBodyPart;

class ArrowProjectile : public Projectile {
 public:
  // Seeking gives up on a target this far off the heading, in degrees.
  static constexpr float kSeekConeDegrees = 45.0f;
  static constexpr float kSeekSearchInterval = 0.5f;

  engine::Ref<engine::GameObject> NormalVisuals;
  engine::Ref<engine::GameObject> FlamingVisuals;
  engine::Ref<ArrowCutArea> BladeCutArea;
  std::vector<engine::Ref<engine::Transform>> BladeScaleTransforms;

  // The projectile's start, then the blade is armed for the flight.
  void StartFlying(const engine::Vector3& startPosition, const engine::Vector3& flyDirection, bool makeFlyBySound,
                   Character* owner, bool isFlaming, int serverFrame, float rotationZ);
  using Projectile::StartFlying;
  void SetInactive() override;
  int GetAttackID() const override;
  FireType GetFireType() const override;
  void SetOnFire(const FireSpreadDefinition* fireSpreadDefinition);
  void OnFlamingDeflection(const FireSpreadDefinition* fireSpreadDefinition) override {
    SetOnFire(fireSpreadDefinition);
  }
  void SetFlamingVisuals(bool isOnFire);
  bool IsFlaming() const { return _isFlaming; }
  void SetDamageTypeOverride(DamageSourceType damageSourceType);
  void SetBladeWidth(float scale);
  void SetSeekTargetAtSpeed(float seekSpeed);
  bool IsSeekingTarget() const { return _isSeekingTarget; }
  Character* GetTargetCharacter() const { return _targetCharacter.get(); }
  engine::TrailRenderer* GetTrailRenderer() override;
  const AudioLibrary::Clips* GetFlyByAudioClips() override;
  void PlayExtraGroundImpactAudioClips() override;
  void PlayGroundImpactVFX() override;
  void OnProjectileDeflected(bool deflectionIsFromCharacter) override;

  // The blade cut a part: a part that destroys arrows ends the flight.
  void OnDamagedBodyPart(BaseBodyPart* bodyPart);
  // The blade met armour: the arrow ends (a networked server tells the clients).
  void OnArrowCollidedWithArmor();

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void seekStep();

  bool _isSeekingTarget = false;
  float _seekTargetSpeed = 0.0f;
  engine::Ref<Character> _targetCharacter;
  float _timeToTryToFindNextTarget = 0.0f;
  bool _isFlaming = false;
  bool _hasAddedDamageListener = false;
};
