#pragma once
// A homing missile of the space combat. It rides loaded on its launcher until
// fired, coasts, then accelerates and homes on the nearest enemy cruiser
// ahead of it (or a marked asteroid), turning at a constant rate; it loses
// its lock when the target passes beside it, explodes at its target through
// its proximity fuse, when shot down, or after searching too long, and goes
// back to its pool. While it is locked on the player's cruiser an on-screen
// lock indicator follows it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Asteroid;
class BattleCruiserController;
class Character;
class PooledTemplateReference;

namespace engine {
class TrailRenderer;
class Transform;
}  // namespace engine

class BattleCruiserMissile : public engine::Behaviour {
 public:
  static constexpr float SeekConeDegrees = 45.0f;
  static constexpr float AsteroidConeDegrees = 60.0f;
  static constexpr float SearchInterval = 0.5f;

  float ForwardAcceleration = 60.0f;
  float MaxSpeed = 70.0f;
  float SeekTargetSpeed = 70.0f;
  float SeekTargetSpeedPlayer = 110.0f;
  float DistanceToDetonate = 4.0f;
  float AutoDetonateAfterSeconds = 4.0f;
  float StartDownVelocity = 4.0f;
  float StartForwardVelocity = 6.0f;
  engine::Ref<engine::TrailRenderer> TrailEnemy;
  engine::Ref<engine::TrailRenderer> TrailPlayer;
  float TimeBeforeAcceleration = 0.3f;

  void Initialize(BattleCruiserController* owner, engine::Transform* spawnTransform);
  void LaunchMissile();
  bool HasBeenLaunched() const { return _hasBeenLaunched; }
  // Shot down by a laser or an anti-missile bullet: the player's cruiser is
  // hit when it is within twice the fuse; then the missile explodes.
  virtual void DetonateFromWeaponContact();
  void DestroyOrReturnToPool();
  engine::Vector3 GetVelocity() const { return _velocity; }
  Character* GetOwner() const;
  BattleCruiserController* GetOwnerCruiser() const { return _owner.get(); }
  bool IsFiredByPlayerTeam() const;
  BattleCruiserController* GetTargetCharacter() const { return _targetCharacter.get(); }
  Asteroid* GetTargetAsteroid() const { return _targetAsteroid.get(); }
  bool HasLockIndicator() const { return static_cast<bool>(_inidcatorTransform); }
  bool IsAccelerating() const { return _isAccelerating; }

 protected:
  void FixedUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void updateSeekingTarget(float stepTime);
  void createExplosionVFXAndDestroy();
  void destroyIndicatorIfPresent();
  void dropTargets();
  bool isOwnerMainPlayer() const;

  engine::Vector3 _velocity = engine::Vector3::zero();
  engine::Ref<BattleCruiserController> _owner;
  engine::Ref<BattleCruiserController> _targetCharacter;
  engine::Ref<Asteroid> _targetAsteroid;
  float _timeToTryToFindNextTarget = 0.0f;
  float _timeLookingForTarget = 0.0f;
  float _missileLaunchTime = 0.0f;
  bool _isAccelerating = false;
  bool _hasBeenLaunched = false;
  engine::Ref<engine::Transform> _inidcatorTransform;
  engine::Ref<PooledTemplateReference> _poolReference;
  bool _hasLookedUpPoolReference = false;
};
