#pragma once
// The mortar walkers: a body on four spider legs with a head that turns on
// its own, fires volleys of mortar shells (or shockwave grenades) from its
// launch tubes in turn, and a machine gun that warms up before it fires. Its
// AI drives it through the keys like a player: attack fires a volley, the
// held second attack runs the gun. Power crystals can be its weak point. It
// is simulated where its entity is owned (the server); other peers follow the
// replicated rotations and play the launch effect on each volley.

#include <vector>

#include "ai/enemies/ExplodeWhenCut.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "robots/Character.h"

class IMortarWalkerState;
class SpiderBodyBalancer;
class WorldAudioSource;

namespace engine {
class CharacterController;
class ParticleSystem;
}  // namespace engine

class MortarWalker : public Character {
 public:
  engine::Ref<engine::Transform> Head;
  engine::Ref<engine::Transform> ProjectileSpawnPoint;
  float HeadRotationSpeed = 0.0f;
  float HeadRotationRestoreSpeed = 0.0f;
  engine::Ref<engine::ParticleSystem> FireVFX;
  engine::Ref<engine::ParticleSystem> MachineGunFireVFX;
  engine::Ref<engine::ParticleSystem> MachineGunWarmupVFX;
  float MachineGunWarmupTime = 0.0f;
  bool ResetRotation = true;
  float TimeBetweenRotations = 0.0f;
  float TimeToRotate = 0.0f;
  int NumProjectiles = 1;
  int NumProjectilesBeforeNextFireLocation = 0;
  float WaitBetweenProjectiles = 0.0f;
  float VelocityOffset = 0.0f;
  float DefaultVelocity = 0.0f;
  engine::Ref<BaseBodyPart> HeadBodyPart;
  engine::Ref<BaseBodyPart> CentralBodyPartForExplosion;
  float FireYVelocity = 0.0f;
  engine::Vector3 MachineGunRotationSpeed = engine::Vector3::zero();
  engine::Ref<engine::Transform> MachineGunBarrel;
  engine::Ref<engine::Transform> RootBodyTransform;
  std::vector<engine::Ref<ExplodeWhenCut>> EnergyCrystals;
  bool KillOnAllEnergyCrystalsDestroyed = false;
  float WaitBetweenMachineGunBullets = 0.0f;
  bool CreateExplosionOnDeath = false;
  engine::Ref<engine::Transform> ExplosionSpawnPoint;
  std::vector<engine::Ref<BaseBodyPart>> BodyPartsToFireGrenadesFrom;
  bool UseMindSpaceGrenade = false;

  // The AI's head control: each call closes the gap to the asked angles by
  // frame time x HeadRotationSpeed.
  void RotateHeadTowards(float relativeRotationX, float relativeRotationY);
  engine::Vector3 GetFireDirection() const;
  engine::Vector3 GetFirePosition() const;
  void SetProjectileVelocity(float velocity) { _projectileVelocity = velocity; }
  float GetProjectileVelocity() const { return _projectileVelocity; }
  float GetRelativeHeadRotationX() const { return _relativeHeadRotationX; }
  float GetRelativeHeadRotationY() const { return _relativeHeadRotationY; }
  bool IsFiringGrenades() const { return _isFiringGrenades; }
  bool HasDamagedMachineGun() const { return _hasDamagedMachineGun; }
  bool IsMachineGunOn() const { return _startMachineGunFireTime >= 0.0f; }
  int GetBodyPartGrenadeFireIndex() const { return _bodyPartGrenadeFireIndex; }
  bool IsHeadOnGround() const;
  float GetHeadDistanceToGround() const;
  SpiderBodyBalancer* GetBodyBalancer() const { return _bodyBalancer.get(); }

  void SetMovementSimulationDisabled(bool disabled) override;
  void SetVelocity(const engine::Vector3& velocity) override;
  void AddVelocity(const engine::Vector3& velocity) override;
  engine::Vector3 GetVelocity() const override;
  void SendFalling(const engine::Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                   float verticalForceAddition, Character* characterWhoKickedUs) override;
  BaseBodyPart* GetCentralBodyPartForExplosion() override { return CentralBodyPartForExplosion.get(); }
  engine::Vector3 GetPositionForAIToAimAt(bool isRangedAttack) const override;
  engine::Vector3 GetPositionForAIToAimAt(bool isRangedAttack, const engine::Vector3& closestToPostion) const override;
  engine::Vector3 GetPositionToDeflectArrowsAt() const override { return GetPositionForAIToAimAt(true); }
  engine::Vector3 GetPositionForCharacterCollisionRadiusCheck(const Character* askingCharacter) const override;
  void OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart, const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                          const engine::Vector3& impactDirection, int attackID, bool knockbackOnImpact,
                          Character* damageOrigin, DamageSourceType damageSourceType) override;

  void Attached() override;
  void SimulateOwner() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) override;

 private:
  IMortarWalkerState* walkerState() const;
  void onRootRotationChanged();
  void onHeadRotationChanged();
  void onFiredProjectileCountChanged();
  void playFireVFX();
  void stopMachineGunSound();
  void advanceFireLocation();
  void launchShell(const engine::Vector3& velocity);
  engine::Routine fireGrenades();
  engine::Routine sendGarbageFlyingLater(engine::Vector3 position);
  // The crystals' aim points that still stand, else the power-crystal parts.
  void aimCandidates(std::vector<engine::Vector3>& out, bool firstOnly) const;
  void stepMachineGun(float now, float dt);
  bool hasAttachedPart(MechBodyPartType type, const std::vector<BaseBodyPart*>& justCut);

  float _relativeHeadRotationY = 0.0f;
  float _relativeHeadRotationX = 0.0f;
  float _projectileVelocity = 0.0f;
  float _lastRotationTime = -1000.0f;
  float _rotationSpeed = 0.0f;
  engine::Ref<SpiderBodyBalancer> _bodyBalancer;
  float _lastHeadMinLocalYDistance = 0.0f;
  bool _hasHeadMinLocalY = false;
  engine::Ref<engine::CharacterController> _characterController;
  float _lastMachineGunFireTime = -1000.0f;
  engine::Ref<WorldAudioSource> _machineGunAudioSource;
  bool _hasDamagedMachineGun = false;
  int _bodyPartGrenadeFireIndex = 0;
  int _projectileFireCount = 0;
  float _startMachineGunFireTime = -1.0f;
  bool _isFiringGrenades = false;
};
