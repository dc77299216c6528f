#pragma once
// A battle cruiser of the space combat of the last story chapter: the player's
// ship and every enemy and allied ship alike. It is a robot (tracked, teamed,
// killed and cracked like any other) driven by the same key state, which
// input or the cruiser AI writes. It adds a flight model with inertia and no
// drag in zero gravity, dashing on energy, ship-to-ship bounces and rams,
// push-back from planets, weapon fire through its ship model, missile hits, a
// repair robot, an on-screen marker with the captain's portrait, and the
// player's camera and controller aim assist.
//
// Steering runs every frame; flight, collisions and weapons every physics
// step, which consumes the axes and one-shot keys written since the last one.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "robots/Character.h"
#include "story/space/BattleCruiserWeaponType.h"
#include "story/speech/SpeechAudioManager.h"

class BattleCruiserCharacterModel;
class BattleCruiserLocationUIMarker;
class BattleCruiserMissile;
class SpaceRepairRobot;

namespace engine {
class GameObject;
class PhysicsWorld;
class Sprite;
}  // namespace engine

class BattleCruiserController : public Character {
 public:
  static constexpr float MissileControlLossSeconds = 3.0f;
  static constexpr float RamCollisionIgnoreSeconds = 0.2f;
  static constexpr float NeighbourSearchInterval = 0.1f;
  static constexpr float AimAssistSearchInterval = 0.15f;
  static constexpr float TemporaryMaxVelocityDuration = 1.0f;

  std::shared_ptr<engine::Sprite> PortraitSprite;
  SpeakerNames SpeakerName{};
  std::vector<BattleCruiserWeaponType> EquippedWeapons;
  const engine::Template* CharacterModelTemplate = nullptr;
  const engine::Template* CharacterModelTemplatePC = nullptr;
  const engine::Template* LocationUIMarkerTemplate = nullptr;
  float RotationPerCursorMovement = 1.0f;
  float RotationPerControllerMovement = 1.5f;
  float ForwardAcceleration = 12.0f;
  float SidewaysAcceleration = 8.0f;
  float RollSpeed = 60.0f;
  float MaxVelocity = 20.0f;
  float MinVelocityForRamDamage = 10.0f;
  float InsaneMaxVelocityMultiplier = 1.2f;
  float DashMaxVelocity = 45.0f;
  float DashAcceleration = 40.0f;
  float DashEnergyDrain = 0.6f;
  float MinEnergyToDash = 0.3f;
  float StartEnergy = 3.0f;
  engine::Ref<engine::Transform> BattlecruiserGarbagePusher;
  float WaitBeforeReplacingRepairRobot = 8.0f;

  void Attached() override;
  bool HasShields() const;
  BattleCruiserCharacterModel* GetCharacterModel() const { return _characterModel.get(); }
  bool HasInitializedCharacterModel() const { return _hasInitializedCharacterModel; }
  bool HasEquippedWeapon(BattleCruiserWeaponType type) const;
  engine::Vector3 GetVelocity() const override { return _velocity; }
  void SetVelocity(const engine::Vector3& velocity) override { _velocity = velocity; }
  void AddVelocity(const engine::Vector3& velocity) override { _velocity = _velocity + velocity; }
  void SetMovementSimulationDisabled(bool disabled) override;
  bool IsMovementSimulationDisabled() const { return _isMovementSimulationDisabled; }
  bool CanAffordEnergyCost(float cost) const;
  void ConsumeEnergy(float cost);
  void DealShieldDamage(float amount);
  void DealShieldDamageFromLaser(float multiplier);
  void OverrideShieldPower(float power);
  void OnHitByMissile(BattleCruiserMissile* missile);
  void TakeDamageFromRamming(BattleCruiserController* other);
  void OnRepairRobotReturnedToShip();
  void OnRepairRobotDestroyed();
  void PlaySpeechSequence(const std::string& sequenceID, engine::GameObject* sender);
  void PlayCameraBridgeIntroAnimation();
  void PlayCameraBackToShipAnimation();
  bool IsAimAssistOn() const { return _usingAimAssist; }
  float GetAimAssistMultiplier() const { return _currentAimAssistMultiplier; }
  bool CanUseGyro() const override { return true; }
  const engine::Template* GetCameraHolderTemplate() const override;
  bool IsDashing() const { return _isDashing; }
  // The speed cap of this step: the dash cap, a decaying cap after a bounce, else MaxVelocity.
  float getMaxVeclocity() const;
  SpaceRepairRobot* GetRepairRobot() const { return _spaceRepairRobot.get(); }
  BattleCruiserLocationUIMarker* GetLocationMarker() const { return _locationMarker.get(); }
  BattleCruiserController* GetNearestCharacter() const { return _nearestCharacter.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  void onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) override;
  bool isChildTransformSeparateEntity(const engine::Transform* child) const override;

 private:
  void initializeCharacterModel();
  void releasePhysicsWorld();
  void updateSteering(float deltaTime);
  float turnRate();
  void updateAimAssist(float deltaTime);
  void updateDashing(float stepTime);
  void updateEngineRotationFromMovement(float stepTime);
  void updateShipCollisionsAndRamming(float stepTime);
  void updateCollisionWithPlanets();
  void updateFireWeapons();
  bool tryFireAllWeapons(bool primary, bool keyHeld);
  void trySpawnRepairRobot();
  void trySetTemporaryMaxVelocityFromCollision();
  void trySetTemporaryMaxVelocityAndPlayAnimationFromShipCollison();
  void tryCreateLocationMarker();
  void destroyLocationMarker();
  void onSpeechSequenceStarted(engine::GameObject* sender);
  void setCameraFlag(const char* name, bool value);
  bool isInsaneDifficulty() const;

  bool _hasInitializedCharacterModel = false;
  engine::Ref<BattleCruiserCharacterModel> _characterModel;
  float _lastTimeHitByMissile = -1000.0f;
  engine::Vector3 _velocity = engine::Vector3::zero();
  bool _isDashing = false;
  float _shipRotationXSinceLastEngineRotation = 0.0f;
  float _lastRamCollisionTime = -1000.0f;
  float _pushBackCheckTimer = 0.0f;
  engine::Ref<BattleCruiserController> _nearestCharacter;
  engine::Ref<BattleCruiserLocationUIMarker> _locationMarker;
  engine::Ref<SpaceRepairRobot> _spaceRepairRobot;
  float _tempMaxVelocityStartValue = 0.0f;
  float _startTimeForTempMaxVelocity = 0.0f;
  float _tempMaxVelocityDuration = 0.0f;
  bool _isMovementSimulationDisabled = false;
  bool _hasAddedEventListeners = false;
  // The world asked, while this cruiser is on, to search pairs once a step:
  // a cruiser's hull chunks, shields and pusher are triggers that move with
  // it every frame.
  engine::PhysicsWorld* _physicsWorld = nullptr;
  float _timeOfRepairRobotDeath = 0.0f;
  float _lastPlanetCollisionSoundTime = -1000.0f;
  engine::Ref<Character> _enemyCharacterClosestToCenterView;
  float _timeToRefreshCenterViewCharacter = 0.0f;
  float _currentAimAssistMultiplier = 1.0f;
  bool _usingAimAssist = false;
};
