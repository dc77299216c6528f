#pragma once
// The base of every robot: a networked entity with a replicated character
// state, a team, a life that ends once, an optional AI, the key state that
// input and AI write alike, the damage and death bookkeeping around its body
// parts, and the first-person camera a player looks through.
//
// Whoever drives a robot writes its key state through the setters below; the
// robot's controller reads it once per network tick and clears the one-shot
// keys. A robot reacts to each attack id once and dies once, in the fixed
// order of onDeath. The humanoid controller (FirstPersonMover) and the other
// robot kinds override the virtual operations.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/EnemyCategory.h"
#include "core/persistence/records/EnemyType.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetworkId.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/CharacterState.h"
#include "online/FireSpreadToken.h"
#include "voxels/MechBodyPartType.h"

namespace engine {
class Animator;
class Camera;
class Rigidbody;
class Sprite;
class Template;
class Transform;
namespace net {
class NetConnection;
}
}  // namespace engine

class AIController;
class AllArmorDestroyedFromEMPEvent;
class ArmorOverride;
class ArmorPiece;
class BaseBodyPart;
class BodyPartDamageEvent;
class CameraShaker;
class EnergySource;
class EscortSlotTracker;
class HammerImpactEvent;
class MechBodyPart;
class PlayerCameraMover;
enum class DamageSourceType : int;

class Character : public EntityEventListener<ICharacterState> {
 public:
  // ---- set on the robot's template

  EnemyType CharacterType = EnemyType::None;
  EnemyCategory CharacterCategory = EnemyCategory::None;
  std::string CharacterName;
  std::shared_ptr<const engine::Sprite> CharacterPortraitSprite;
  // On the player's side; a player-team neutral robot is a clone waiting for the player's mind.
  bool IsPlayerTeam = false;
  bool IsNeutral = false;
  float MaxSpeed = 0.0f;
  // Largest turn of the legs against the body, degrees.
  float MaxLegsRotation = 0.0f;
  // Robot-against-robot separation and the push-down ground probe; 0 takes no part.
  float CollisionRadius = 0.0f;
  // The audience's name and price for spawning this robot (negative: not spawnable).
  std::string SpawnID;
  int SpawnCost = -1;
  DifficultyTier MinTwitchAutoSpawnTier = DifficultyTier::None;
  DifficultyTier MaxTwitchAutoSpawnTier = DifficultyTier::None;
  int EliteBitsCost = 0;
  engine::Ref<engine::Transform> NameTagAttachOverride;
  // Speed of a robot sent falling, per unit of power.
  float KickedVelocityMagnitude = 0.0f;
  bool DisableMindTransfers = false;
  bool DisableMindTransfersIfInactive = false;
  bool CanBeEscorted = false;
  // Movement axes are used as given instead of normalised.
  bool SupportPartialMoveSpeed = false;
  // Raised with a body part that has been fully repaired.
  engine::Event<MechBodyPart*> BodyPartFullyRepaired;

  // An axis pushed further than this counts as a movement key held.
  static constexpr float MovementConsideredDirectionThreshold = 0.5f;

  Character();
  Character(const Character& other);

  // ---- key state (written by input handlers and AI)

  // Forwarding setters write this robot and every robot along the forwarding
  // chain (a rider's keys reach its mount), each robot at most once.
  void SetHorizontalMovement(float value);
  void SetVerticalMovement(float value);
  void SetAttackDirection(float value);
  void SetJumpKeyDown(bool value);
  void SetSecondAttackKeyDown(bool value);
  void SetSecondAttackKeyUp(bool value);
  void SetSecondAttackKeyHeld(bool value);
  void SetUseKeyDown(bool value);
  void SetUseAbilityButtonDown(bool value);
  void SetUseAbilityButtonHeld(bool value);
  void SetResetLookButtonDown(bool value);
  void SetEmoteKeyHeld(bool value);
  // Look movement adds up (on this robot and along the chain) until the
  // controller packs it into its next command.
  void SetHorizontalCursorMovement(float value);
  void SetVerticalCursorMovement(float value);
  // Plain setters: this robot only.
  void SetAttackKeyDown(bool value) { _attackKeyDown = value; }
  void SetAttackKeyUp(bool value) { _attackKeyUp = value; }
  void SetAttackKeyHeld(bool value) { _attackKeyHeld = value; }
  void SetJetPackKeyHeld(bool value) { _jetpackKeyDown = value; }
  void SetScrollWheelDelta(float value) { _scrollWheelDelta = value; }
  void SetNextAbilityButtonDown(bool value) { _isNextAbilityKeyDown = value; }
  void SetNextWeaponButtonDown(bool value) { _isNextWeaponKeyDown = value; }
  void GoToNextWeapon() { _isNextWeaponKeyDown = true; }
  void SetTransferConciousnessButtonDown(bool value) { _isTransferConciousnessKeyDown = value; }
  void SetWeapon1ButtonDown(bool value) { _isWeapon1Down = value; }
  void SetWeapon2ButtonDown(bool value) { _isWeapon2Down = value; }
  void SetWeapon3ButtonDown(bool value) { _isWeapon3Down = value; }
  void SetWeapon4ButtonDown(bool value) { _isWeapon4Down = value; }
  void SetWeapon5ButtonDown(bool value) { _isWeapon5Down = value; }
  void SetHaveCameraTarget(bool value) { _haveCameraTarget = value; }
  void SetCameraTargetRotationX(float value) { _cameraTargetRotationX = value; }
  void SetCameraTargetRotationY(float value) { _cameraTargetRotationY = value; }
  void SetLockedTargetNetworkID(engine::net::NetworkId value) { _lockedTargetNetworkID = value; }
  void SetShipRollRightHeld(bool value) { _isShipRollRightHeld = value; }
  void SetShipRollLeftHeld(bool value) { _isShipRollLeftHeld = value; }
  void SetAttackShipLaserKeyDown(bool value) { _attackShipLaserDown = value; }
  void SetAttackShipLaserKeyUp(bool value) { _attackShipLaserUp = value; }
  void SetAttackShipLaserKeyHeld(bool value) { _attackShipLaserHold = value; }
  void SetAttackShipRocketKeyDown(bool value) { _attackShipRocketDown = value; }
  void SetAttackShipRocketKeyUp(bool value) { _attackShipRocketUp = value; }
  void SetAttackShipRocketKeyHeld(bool value) { _attackShipRocketHold = value; }
  // Digital direction keys: the flag stays on this robot, the axis they make
  // (up wins over down, right over left) goes through the forwarding setter.
  void SetUpKeyDown(bool value);
  void SetDownKeyDown(bool value);
  void SetRightKeyDown(bool value);
  void SetLeftKeyDown(bool value);
  void UpdateVerticalMovementFromKeys();
  void UpdateHorizontalMovementFromKeys();
  // The combined jetpack-and-kick key: never lowers a held jetpack, and holds
  // the second attack while either source holds it.
  void SetJetPackKickKeyHeld(bool value);
  // Clears every key except scroll, attack direction, camera target, locked
  // target and the direction flags; does not forward.
  void ResetInputKeys();
  // One line per member, "name value".
  std::string GetVariablesAsString() const;

  bool GetIsUseKeyDown() const { return _isUseKeyDown; }
  bool IsUseAbilityButtonHeld() const { return _isUseAbilityKeyHeld; }
  bool IsAnyMovementKeyDown() const;
  virtual float GetLookMultiplierVertical() const { return 1.0f; }
  virtual float GetLookMultiplierHorizontal() const { return 1.0f; }
  virtual bool CanUseGyro() const { return false; }

  // ---- lifecycle and network

  bool IsAlive() const { return _isAlive; }
  bool IsAttachedAndAlive() const { return _isAlive && !IsDetached(); }
  // Detached, or the network is not running or connected, or the entity is
  // not attached, or there is no replicated state.
  bool IsDetached() const;
  bool HasLocalControl() const { return _hasLocalControl; }
  bool HasEverHadLocalControl() const { return _hasEverHadLocalControl; }
  // The server owns every robot.
  bool IsEntityOwner() const;
  // The entity's id; the empty id when detached.
  engine::net::NetworkId GetNetworkID() const;
  bool HasNetworkID(engine::net::NetworkId id) const { return !IsDetached() && GetNetworkID() == id; }
  // Server: the connection that controls the robot; null when detached.
  engine::net::NetConnection* GetControllerConnectionServer() const;
  // The replicated backend id of the robot's player; empty when detached.
  std::string GetPlayFabID() const;
  bool IsBeingSpectated() const;
  int GetMultiplayerTeamIndex() const;
  // A living, attached robot is destroyed (network-destroyed outside single player).
  void DestroyIfAlive();
  float GetTimeSinceCreation() const;
  virtual bool IsInitialized() const { return true; }

  // Entity callbacks.
  void Attached() override;
  void Detached() override;
  void ControlGained() override;
  void ControlLost() override;

  // ---- who the robot is

  bool IsPlayer() const;
  bool IsAliveAndNotAIControlled() const;
  bool IsAlivePlayer() const;
  bool IsClone() const { return IsPlayerTeam && IsNeutral; }
  bool IsMainPlayer() const;
  bool IsAIControlled() const;
  bool IsAIEnabled() const;
  // In duels and last-bot-standing every robot is a team mate unless aim
  // assist may target players there; elsewhere the same IsPlayerTeam flag.
  bool IsOnSameTeam(const Character* other) const;
  bool IsOnSameTeamAndNeutrality(const Character* other) const;

  // ---- AI and input switches

  void DisableAI();
  void ActivateAI();
  void WaitThenActivateAI(float waitTime);
  void DisableInput();
  void EnablePlayerInput();

  // ---- other services

  bool IsValidMindTransferTarget() const;
  bool HasEscortSlotOpen() const;
  EscortSlotTracker* GetEscortSlotTracker();
  // AI target order: fewer AI robots targeting first, then nearer to this robot.
  int CompareByTargetCountAndDistanceToThis(const Character* a, const Character* b) const;
  void OverrideBaseMoveSpeed(float speed) { _moveSpeedOverride = speed; }
  float GetBaseMoveSpeed() const { return _moveSpeedOverride > 0.0f ? _moveSpeedOverride : MaxSpeed; }
  void SetSpawnPosition(const engine::Vector3& position) { _spawnPosition = position; }
  const engine::Vector3& GetSpawnPosition() const { return _spawnPosition; }
  void SetHasNameTag(bool hasNameTag) { _hasNameTag = hasNameTag; }
  bool HasNameTag() const { return _hasNameTag; }
  void SetIsSpeaking(bool speaking) { _isSpeaking = speaking; }
  bool IsSpeaking() const { return _isSpeaking; }
  void SetIgnoreForVictoryCount(bool ignore) { _ignoreForVictoryCount = ignore; }
  bool ShouldIgnoreForVictoryCount() const { return _ignoreForVictoryCount; }
  void SetHasArtificialBodyPartRoot() { _hasArtificialBodyPartRoot = true; }
  bool HasArtificialBodyPartRoot() const { return _hasArtificialBodyPartRoot; }
  EnergySource* GetEnergySource() const;
  Character* GetCharacterWhoKickedUsServer() const { return _characterWhoKickedUsServer.get(); }

  // ---- virtual operations the robot kinds replace

  virtual void SetMovementSimulationDisabled(bool /*disabled*/) {}
  virtual bool WasAttackIDJustDeflected(int /*attackID*/) { return false; }
  virtual void SetStunned(float /*stunDuration*/) {}
  virtual void PlayArmorShatteredAnimation(const engine::Vector3& /*impactDirection*/) {}
  virtual void OnAttemptedToAddArmorPieces() {}
  virtual void SetVelocity(const engine::Vector3& velocity);
  virtual void AddVelocity(const engine::Vector3& velocity);
  virtual engine::Vector3 GetVelocity() const;
  virtual bool IsImmuneToDamage() const { return _isImmuneToDamage; }
  virtual BaseBodyPart* GetCentralBodyPartForExplosion();
  virtual bool IsOnFloorFromKick() const { return false; }
  virtual engine::Vector3 GetPositionToRaycastFromEyes() const { return GetPositionForAIToAimAt(true); }
  virtual engine::Vector3 GetPositionForAIToAimAt(bool isRangedAttack) const;
  virtual engine::Vector3 GetPositionForAIToAimAt(bool isRangedAttack,
                                                  const engine::Vector3& /*closestToPostion*/) const {
    return GetPositionForAIToAimAt(isRangedAttack);
  }
  virtual engine::Vector3 GetPositionToDeflectArrowsAt() const;
  virtual bool IsGrabbedByGarbageBot() const { return false; }
  virtual engine::Transform* GetNameTagAttachOverride() const { return NameTagAttachOverride.get(); }
  virtual engine::Vector3 GetPositionForCharacterCollisionRadiusCheck(const Character* /*askingCharacter*/) const;

  // ---- damage intake

  // Called by a body part after it took damage. While alive: keeps the
  // origin, and on the first hit of an attack id slows time near the player,
  // shakes the camera, calls the damaged listeners and dispatches
  // "CharacterDamaged". The cached body-part lists are dropped in every case.
  virtual void OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart,
                                  const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                                  const engine::Vector3& impactDirection, int attackID, bool knockbackOnImpact,
                                  Character* damageOrigin, DamageSourceType damageSourceType);
  bool HasTakenDamage() const { return !_damagedByAttackIDs.empty(); }
  bool IsDamaged(MechBodyPartType partType) const { return _damagedBodyParts.count(partType) != 0; }
  // The killer once dead, else whoever damaged the robot last.
  Character* GetLastCharacterWhoDamagedUs() const;
  void MakeImmuneToDamage() { _isImmuneToDamage = true; }
  void MakeNotImmuneToDamage() { _isImmuneToDamage = false; }

  // ---- death

  // When alive: the robot is marked dead and its death sequence runs; else nothing.
  void Kill(Character* killer, DamageSourceType damageSourceType, int attackID);
  // The stored killer, or the player riding it when the killer is a ridden
  // humanoid mount whose rider has a backend id.
  Character* GetKiller() const;
  DamageSourceType GetKilledByDamageSourceType() const { return _killedByDamageSourceType; }
  int GetKilledByAttackID() const { return _killedByAttackID; }
  // True while alive, or when fewer than `seconds` have passed since death.
  bool HasBeenDeadLessThan(float seconds) const;
  bool WasKickedByCharacter() const { return static_cast<bool>(_characterWhoKickedUsServer); }

  // ---- listeners

  using DeathListener = engine::Delegate<void()>;
  using DamagedListener = engine::Delegate<void(const std::vector<BaseBodyPart*>&)>;
  void AddDeathListener(const DeathListener& deathListener) { _deathListeners.push_back(deathListener); }
  void RemoveDeathListener(const DeathListener& deathListener);
  void AddDamagedListener(const DamagedListener& listener) { _damagedListeners.push_back(listener); }
  void RemoveDamagedListener(const DamagedListener& listener);
  // Raises BodyPartFullyRepaired when it has listeners.
  void OnBodyPartFullyRepaired(MechBodyPart* bodyPart);

  // ---- body parts

  // The robot's own parts, depth first from its transform, not descending into
  // a child that is another robot. Cached until damage or a new part drops them.
  const std::vector<MechBodyPart*>& GetAllBodyParts();
  const std::vector<BaseBodyPart*>& GetAllBaseBodyParts();
  MechBodyPart* GetBodyPart(const MechBodyPartID& partID);
  MechBodyPart* GetBodyPart(const std::string& bodyPartName, MechBodyPartType bodyPartType);
  // The first transform of that name in the robot's tree, the robot's own first.
  engine::Transform* GetBodyPartParent(const std::string& name) const;
  bool HasAttachedBodyPart(MechBodyPartType partType);
  void OnNewBodyPartCreated();

  // ---- network damage events (called by the damage authority on receipt)

  void ProcessDamageEvent(const BodyPartDamageEvent& damageEvent);
  void ProcessHammerImpactEvent(const HammerImpactEvent& hammerImpactEvent);
  void ProcessDestroyArmorEvent(const std::string& bodyPartName, MechBodyPartType bodyPartType,
                                const engine::Vector3& impactDirection);
  void ProcessDestroyAllArmorFromEMPEvent(const AllArmorDestroyedFromEMPEvent& allArmorDestroyedEvent);
  void ProcessFireSpreadEvent(const FireSpreadToken::PartMap& bodyPartOnFireDictionary);

  // ---- armour

  void TrackArmorPiece(ArmorPiece* armorPiece);
  // Forgets the piece and remembers that the robot lost armour.
  void OnArmorPieceDestroyed(ArmorPiece* armorPiece);
  bool HasLostAnyArmor() const { return _hasLostAnyArmor; }
  std::set<MechBodyPartType> GetBodyPartTypesCoveredByArmor() const;
  std::vector<ArmorPiece*> GetArmorPiecesShieldingPart(MechBodyPartType shieldingBodyPart) const;
  // Every armoured part sheds its armour without sound or effect.
  void DestroyAllArmor(const engine::Vector3& impactDirection);
  // The armour templates that apply to this robot: its ArmorOverride's, else
  // none; a humanoid robot's model falls back to the armour manager's defaults.
  virtual std::vector<ArmorPiece*> GetArmorTemplatesUsed() const;
  // The armour override of the robot's model: on a humanoid robot the one on
  // its model beneath it, else the one on the robot itself; none without.
  ArmorOverride* GetArmorOverride() const;

  // ---- scripted destruction (nothing for a dead or detached robot)

  // Every joint burns through with non-spreading fire, so the limbs fall off.
  void ExplodeCharacter();
  // Every active part cracks in two under one new attack id.
  void ExplodeAllBodyParts();

  // Knocks the robot over: remembers the kicker and sets its velocity to the
  // unit (direction + up x verticalForceAddition) times KickedVelocityMagnitude
  // x powerMultiplier (zero when that sum is 0.00001 or shorter).
  virtual void SendFalling(const engine::Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                           float verticalForceAddition, Character* characterWhoKickedUs);

  // ---- player camera

  // The camera-holder template; the base raises "Override GetCameraHolderTemplate in subclasses!".
  virtual const engine::Template* GetCameraHolderTemplate() const;
  void SetPlayerCameraEnabled(bool enabled);
  virtual void SetCameraAnimatorEnabled(bool enabled);
  engine::Camera* GetPlayerCamera() const { return _playerCamera.get(); }
  PlayerCameraMover* GetCameraMover() const { return _cameraMover.get(); }
  CameraShaker* GetCameraShaker() const { return _cameraShaker.get(); }
  engine::Transform* GetCameraHolder() const { return _cameraHolderTransform.get(); }
  engine::Animator* GetCameraHolderAnimator() const { return _cameraHolderAnimator.get(); }
  // Where the camera holder sits on the robot when nothing has moved it.
  const engine::Vector3& GetCameraHolderDefaultPosition() const { return _cameraHolderDefaultPosition; }
  // A cinematic turn of the camera holder is under way (the holder does not ease back).
  void SetCameraRotationOverridden(bool overridden) { _hasCameraRotationBeenOverridden = overridden; }
  bool IsCameraChildOf(const engine::Transform* parent) const;
  bool IsTheSameCamera(const engine::Camera* camera) const;
  using CameraMoveCallback = engine::Delegate<void()>;
  void ReparentCamera(engine::Transform* newCameraParent, float moveTime, bool updateRotation,
                      const CameraMoveCallback& completeCallback);
  void MovePlayerCameraBack(float moveTime);
  void MovePlayerCameraBackNextFrame(float moveTime);
  void DisableAnyMainCameraAndMovePlayerCameraBack(float moveTime);
  void SetCameraLookAtTarget(engine::Transform* target);
  void ClearCameraLookAtTarget() { _cameraLookAtTarget = nullptr; }
  engine::Transform* GetCameraLookAtTarget() const { return _cameraLookAtTarget.get(); }
  void SetCameraLookAtSpeedMultiplier(float multiplier) { _cameraLookAtSpeedMultiplier = multiplier; }
  // The death view: the holder stays in the level turning slowly, or facing
  // the killer; false in the modes that keep the camera in the robot.
  virtual bool ReparentCameraAndAnimateForDeath(Character* killerToLookAt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // The death sequence; callers mark the robot dead first.
  virtual void onDeath(Character* killer, DamageSourceType damageSourceType, int attackID);
  // Detaches the robot unless gone or detached already.
  virtual void serverDestroyOrDetachCharacterAfterDeath();
  // The robot no longer counts as damaged (its body has been rebuilt).
  void forgetDamagingAttacks() { _damagedByAttackIDs.clear(); }
  // Whether `child` carries a robot other than this one.
  virtual bool isChildTransformSeparateEntity(const engine::Transform* child) const;
  // The legs' turn against the move direction, clamped to MaxLegsRotation.
  float getRotationDiffFromMove(bool movedThisFrame, bool isMovingBack, bool isMovingForward, bool isMovingLeft,
                                bool isMovingRight, const engine::Vector3& moveDirection) const;
  // Builds the camera holder from GetCameraHolderTemplate.
  void createPlayerCamera(bool startEnabled);
  // Eases the holder toward the look-at target or back to rest (every frame).
  void updateCameraRotation();

  // The key state: subclasses read it directly.
  float _horizontalMovement = 0.0f;
  float _verticalMovement = 0.0f;
  float _horizontalCursorMovement = 0.0f;
  float _verticalCursorMovement = 0.0f;
  bool _jumpKeyDown = false;
  bool _attackKeyDown = false;
  bool _attackKeyUp = false;
  bool _attackKeyHeld = false;
  bool _secondAttackKeyDown = false;
  bool _secondAttackKeyUp = false;
  bool _secondAttackKeyHeld = false;
  bool _jetpackKeyDown = false;
  float _scrollWheelDelta = 0.0f;
  bool _isUseKeyDown = false;
  bool _isUseAbilityKeyDown = false;
  bool _isUseAbilityKeyHeld = false;
  bool _isNextAbilityKeyDown = false;
  bool _isNextWeaponKeyDown = false;
  bool _isTransferConciousnessKeyDown = false;
  bool _isWeapon1Down = false;
  bool _isWeapon2Down = false;
  bool _isWeapon3Down = false;
  bool _isWeapon4Down = false;
  bool _isWeapon5Down = false;
  bool _IsEmoteKeyHeld = false;
  bool _isResetLookKeyDown = false;
  float _attackDirection = 0.0f;
  bool _haveCameraTarget = false;
  float _cameraTargetRotationX = 0.0f;
  float _cameraTargetRotationY = 0.0f;
  engine::net::NetworkId _lockedTargetNetworkID;
  bool _isShipRollRightHeld = false;
  bool _isShipRollLeftHeld = false;
  bool _attackShipLaserDown = false;
  bool _attackShipLaserUp = false;
  bool _attackShipLaserHold = false;
  bool _attackShipRocketDown = false;
  bool _attackShipRocketUp = false;
  bool _attackShipRocketHold = false;
  bool _upKeyDown = false;
  bool _downKeyDown = false;
  bool _rightKeyDown = false;
  bool _leftKeyDown = false;
  // The robot this one's keys are passed on to (rider to mount); set by riding.
  engine::Ref<Character> _forwardKeysToCharacter;

  // Body-part types marked damaged (written by the humanoid controller).
  std::map<MechBodyPartType, bool> _damagedBodyParts;

  // Camera values the humanoid controller and cutscenes write.
  float _cameraLookAtSpeedMultiplier = 0.0f;
  float _cameraRotationOffsetY = 0.0f;
  float _cameraCinematicRotationSpeed = 0.0f;

  bool _isAlive = true;

 private:
  template <class Setter>
  void forwardAlongChain(Setter&& set);
  void onHasBeenKilledChanged();
  engine::Routine waitThenActivateAI(float waitTime);
  engine::Routine waitThenDestroyOrDetachAfterDeath();
  engine::Routine movePlayerCameraBackNextFrame(float moveTime);
  void onPlayerCameraBackHome();
  engine::Rigidbody* rigidBody() const;
  AIController* aiController() const;
  void detachFromNetwork();
  void collectBodyParts();
  // Records an attack that damaged the robot; false when it had already.
  bool rememberDamagingAttack(int attackID);
  static constexpr std::size_t kAttacksRemembered = 64;  // room made at wake-up

  bool _isDetached = false;
  float _timeKilledByServer = -1.0f;
  bool _hasLocalControl = false;
  bool _hasEverHadLocalControl = false;
  bool _hasNameTag = false;
  float _moveSpeedOverride = -1.0f;
  float _timeCreated = 0.0f;
  mutable engine::Ref<engine::Rigidbody> _rigidBody;
  mutable engine::Ref<AIController> _aiController;
  mutable engine::Ref<EnergySource> _energySource;
  bool _isSpeaking = false;
  bool _ignoreForVictoryCount = false;
  bool _hasArtificialBodyPartRoot = false;
  engine::Ref<EscortSlotTracker> _escortSlotTracker;
  engine::Vector3 _spawnPosition = engine::Vector3::zero();
  // The network template of the entity the robot last had (for re-attaching).
  int _networkTemplateId = 0;
  // Stamp of the last forwarding call that wrote this robot.
  unsigned _forwardStamp = 0;

  // The attacks that have damaged the robot, in increasing order (attack ids
  // only grow), with room made when the robot wakes.
  std::vector<int> _damagedByAttackIDs;
  engine::Ref<Character> _lastDamagedByCharacter;
  engine::Ref<Character> _killer;
  DamageSourceType _killedByDamageSourceType{};
  int _killedByAttackID = -1;
  float _timeOfDeath = 0.0f;
  engine::Ref<Character> _characterWhoKickedUsServer;
  std::vector<DeathListener> _deathListeners;
  std::vector<DamagedListener> _damagedListeners;
  std::vector<engine::Ref<ArmorPiece>> _armorPieces;
  bool _hasLostAnyArmor = false;
  bool _isImmuneToDamage = false;
  // The robot's parts, found again after a change into the same lists.
  std::vector<MechBodyPart*> _cachedBodyParts;
  std::vector<BaseBodyPart*> _cachedBaseBodyParts;
  bool _bodyPartsKnown = false;

  engine::Ref<engine::Transform> _cameraHolderTransform;
  engine::Ref<engine::Animator> _cameraHolderAnimator;
  engine::Vector3 _cameraHolderDefaultPosition = engine::Vector3::zero();
  engine::Ref<engine::Camera> _playerCamera;
  engine::Ref<engine::Transform> _playerCameraParent;
  engine::Ref<PlayerCameraMover> _cameraMover;
  engine::Ref<CameraShaker> _cameraShaker;
  bool _disablePlayerCameraWhenCreated = false;
  engine::Ref<engine::Transform> _cameraLookAtTarget;
  bool _hasCameraRotationBeenOverridden = false;
};
