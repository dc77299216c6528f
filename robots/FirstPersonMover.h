#pragma once
// The humanoid robot: the controller of the player's robot and its clones,
// story allies, enemies and every player's robot online. Once per network
// tick the controlling peer packs the robot's keys into a move command and
// the owner (the server) executes it, the controller too as prediction:
// walking, jumping and ground contact through the capsule controller,
// turning and aiming, jetpack and dash, the loadout of model, upgrades and
// weapons, and the fighting moves. Proxies follow the replicated state
// through its change callbacks.
//
// One class, split into files by concern:
//   FirstPersonMover.cpp         creation, attach, control, camera rig, input
//   FirstPersonMoverTick.cpp     the command tick, the frame and physics steps
//   FirstPersonMoverMotion.cpp   movement, jumps, ground and contacts
//   FirstPersonMoverRotation.cpp yaw, legs, torso tilt, lock-on and smoothing
//   FirstPersonMoverJetpack.cpp  jetpack and dash
//   FirstPersonMoverLoadout.cpp  model, upgrades, weapons and abilities
//   FirstPersonMoverMelee.cpp    strikes, the strike lock and the damage window
//   FirstPersonMoverBlock.cpp    blade contacts, blocks, bounces and deflections
//   FirstPersonMoverKick.cpp     kicks, falls, stun and getting up
//   FirstPersonMoverBow.cpp      bow and grenades
//   FirstPersonMoverDamage.cpp   reactions to body damage
//   FirstPersonMoverRiding.cpp   riding and being grabbed
//   FirstPersonMoverPresentation.cpp  emotes, aim points, camera-rig animations
//   FirstPersonMoverDeath.cpp    death and mind transfer
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/melee/WeaponType.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "net/schema/commands/FPMoveCommand.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "robots/AttackDirection.h"
#include "robots/BlockingDirection.h"
#include "robots/Character.h"
#include "robots/FacingDirection.h"
#include "robots/LookForPlayerState.h"
#include "robots/RecentAttackIDs.h"
#include "robots/RotationSmoothingState.h"
#include "voxels/MechBodyPartType.h"

namespace engine {
class AnimatorController;
class CharacterController;
class Collider;
class ControllerColliderHit;
class Template;
struct AnimatorStateInfo;
}  // namespace engine

class Ability;
class ArrowProjectile;
class CreateKickVFXEvent;
class DashEvent;
class SendFallingEvent;
class BlockSwordEvent;
class FireArrowEvent;
class EmoteDefinition;
class Grenade;
class WorldAudioSource;
class CharacterModel;
class ConveyorBelt;
class DashUpgrade;
class JetpackUpgrade;
class JumpPad;
class MovingPlatform;
class PlayerInputController;
class SpeedHackCommandMonitor;
class SwordBlockArea;
class UnbalanceOpponentUpgrade;
class UpgradeCollection;
class UpgradeDescription;
class WeaponModel;
struct UpgradeTypeAndLevel;

class LavaFloor;
class FirstPersonMover : public Character {
 public:
  // ---- constants

  static constexpr float MaxTimeToConsiderPartOfSameProjectileHit = 0.2f;
  static constexpr float BowAimSensitivityMultiplier = 0.4f;
  static constexpr const char* PROPERTY_IS_JUMPING = "IsJumping";
  static constexpr const char* PROPERTY_JUMP = "Jump";
  static constexpr const char* PROPERTY_FALLDOWN_INTRO = "FallDown_Intro";
  static constexpr const char* PROPERTY_IS_FALLING = "IsFalling";
  static constexpr const char* PROPERTY_IS_MOVING = "IsMoving";
  static constexpr const char* PROPERTY_HAMMER_IDLE_RIGHT = "HammerIdleRight";

  // ---- set on the robot's template

  // The visible body instantiated at initialisation.
  const engine::Template* CharacterModelTemplate = nullptr;
  float AttackSpeed = 1.0f;
  // Upper-body controller used instead of the weapon manager's default.
  std::shared_ptr<const engine::AnimatorController> OverrideDefaultUpperBodyAnimator;
  bool KillOnHeadDamage = false;
  bool IsMindSpaceCharacter = false;
  float HammerIdleRightFractionPerMoveRight = 0.0f;
  float HammerIdleRightFractionPerRotation = 0.0f;
  float BaseAnimatorRunSpeed = 2.0f;
  float OneLeggedAnimatorRunSpeedMultiplier = 1.0f;
  float HorizontalMovementRequiredForSideStrike = 0.1f;
  float RotationForSideStrike = 15.0f;
  float CrawlingMoveSpeedMultiplier = 0.5f;
  bool KillIfNoLegs = true;
  float FloorColliderOffserMultiplier = 1.0f;
  // Pitch of environment impact sounds of its weapons.
  float WeaponEnvironmentImpactPitch = 1.0f;
  // Kick probes grow with the robot's horizontal scale.
  bool ScaleKickProbesWithCharacter = false;
  // Movement and jumps.
  engine::Vector3 JumpVelocity = engine::Vector3::zero();
  float NotGroundedTimeToAllowJump = 0.0f;
  float AdditionalGroundedBuffer = 0.0f;
  engine::Vector3 CenterOfCharacterOffset = engine::Vector3::zero();
  float GravityMultiplier = 1.0f;
  float BigTargetJumpAngle = 45.0f;
  engine::Vector3 CrawlingDragJumpVelocity = engine::Vector3::zero();
  // Looking around (degrees per unit of look input) and its limits.
  float CursorRotationSpeedHorizontal = 120.0f;
  float CursorRotationSpeedVertical = 0.0f;
  float MinCameraTilt = 0.0f;
  float MinCameraTiltHammer = 0.0f;
  float MaxCameraTilt = 0.0f;
  // Seconds a kick (and a shield bash) lasts.
  float KickAnimationDuration = 0.0f;
  // Torso yaw offset of a rider's side strike.
  float RidingTorsoAttackOffset = 0.0f;
  // Mag boots hold the robot to the ground: no jumping, step effects on every foot.
  bool IsUsingMagBoots = false;
  // Riding: this robot never rides; the rider's height above the mount's seat.
  bool DisableRidingOthers = false;
  float RidingOffsetY = 0.0f;
  // Angular acceleration of the swing while dangling from a claw (degrees per second squared).
  float DanglingAcceleration = 0.0f;

  // The robot riding this one, if any.
  engine::Ref<FirstPersonMover> characterRidingUs;
  // The last command pulled the bow aim onto the locked target (read by the
  // touch controls' aim laser); cleared at the start of every command.
  bool IsBowAutoAimingLockedToCurrentTarget = false;

  FirstPersonMover();
  FirstPersonMover(const FirstPersonMover& other);
  ~FirstPersonMover() override;

  // ---- replicated state and identity

  // The robot's replicated state; null when detached.
  IFirstPersonMoverState* GetState() const;
  bool IsInitialized() const override { return _hasInitializedCharacter; }
  bool HasConstructionFinished() const;
  // Being built at a spawn point.
  virtual bool IsBeingConstructed() const;
  bool CanUseGyro() const override { return true; }

  // ---- network entity callbacks

  void Attached() override;
  void ControlGained() override;
  // Controller, once per tick: packs the keys into a queued move command.
  void SimulateController() override;
  // Owner and controller: runs a command; resetState restores the owner's result.
  void ExecuteCommand(engine::net::NetCommand& command, bool resetState) override;

  // ---- the tick (command queries used by several steps)

  static bool IsUp(const IFPMoveCommandInput& command) { return command.VerticalMovement() > 0.5f; }
  static bool IsDown(const IFPMoveCommandInput& command) { return command.VerticalMovement() < -0.5f; }
  static bool IsRight(const IFPMoveCommandInput& command) { return command.HorizontalMovement() > 0.5f; }
  static bool IsLeft(const IFPMoveCommandInput& command) { return command.HorizontalMovement() < -0.5f; }
  float GetSecondsSinceLastInputReceived() const;
  void SetIsMovingBools(bool isMoving);
  void SetMovementSimulationDisabled(bool disabled) override { _movementSimulationDisabled = disabled; }
  // The last command input this robot packed (controller side; null before).
  IFPMoveCommandInput* GetLastMoveCommandInput() const { return _moveCommandInput; }

  // ---- camera rig and player input

  void SetCameraHolderEnabled(bool isEnabled);
  void EnableMainPlayerInput(bool addPlayerControllerIfMissing);
  void DisableMainPlayerInput();
  PlayerInputController* GetPlayerInputController();
  const engine::Template* GetCameraHolderTemplate() const override;

  // ---- movement, jumps and ground

  virtual void TriggerJump(const engine::Vector3& jumpVelocity);
  // Ballistic jump to a point at the launch angle (<= 0: BigTargetJumpAngle).
  virtual void TriggerJumpTargetPoint(const engine::Vector3& worldTargetPoint, float jumpAngleOverride);
  void SetIsJumpingBools(bool isJumping);
  void SetVelocity(const engine::Vector3& velocity) override;
  void AddVelocity(const engine::Vector3& velocityToAdd) override;
  engine::Vector3 GetVelocity() const override { return _velocity; }
  // At most once per 2 s of server time: slides with the horizontal velocity
  // until the distance is used up (clamped to what a command result carries).
  virtual void KnockBackCharacter(const engine::Vector3& velocity, float distance);
  void MoveXAndZToPosition(const engine::Vector3& newPosition);
  virtual void OnClawCrawlingDragJumpImpulse();
  virtual bool IsJumping() const { return _isJumping; }
  virtual bool IsOnGround() const { return isOnGround; }
  bool IsOnGroundServer() const { return _isOnGroundServer; }
  bool WasOnGroundLastMove() const { return _wasOnGroundLastMove; }
  bool IsFreeFallingWithNoGroundInSight() const;
  void PushUpIfUnderGround();
  void PushDownIfAboveGround();
  void SetMovingPlatformCollidedWithThisFrame(MovingPlatform* movingPlatform);
  bool HasActivatedJumpPadRecently(int jumpPadSceneID) const;
  void SetJumpPadTriggeredData(int serverFrame, int jumpPadSceneID);
  engine::CharacterController* GetCharacterController() const { return _characterController.get(); }
  const engine::Vector3& GetTemporaryKnockBackVelocity() const { return _temporaryKnockBackVelocity; }
  float GetDistanceLeftToKnockBack() const { return _distanceLeftToKnockBack; }
  // Sets the burst of a dash or knock-back directly (clamped to what a
  // command result carries).
  void SetTemporaryKnockBack(const engine::Vector3& velocity, float distance);

  // ---- rotation and aiming

  void PauseRotationSmoothing();
  void ResumeRotationSmoothing();
  void ExecuteAutoAimRotationDefault(Character* targetCharacter);
  void ExecuteAutoAimRotationBowEquipped(IFPMoveCommandInput& moveCommand, Character* targetCharacter,
                                         bool isFirstExecution, bool isOwner);
  void ResetArrowWasNocked();
  void InstantlyOrientTowardsWithLerp(const engine::Vector3& targetPosition, float t, float tx, bool rotateInX,
                                      float rotationXOffset);
  void InstantlyOrientTowards(const engine::Vector3& targetPosition);
  void InstantlySetTorsoTiltX(float value, bool isOwner);
  void InstantlySetTorsoTiltX(float value) { InstantlySetTorsoTiltX(value, IsEntityOwner()); }
  float GetLookMultiplierHorizontal() const override;
  float GetLookMultiplierVertical() const override;
  float GetVerticalCameraTilt() const;
  float GetTotalTilt() const;
  float GetTorsoRotationX() const;
  float GetTorsoRotationY() const;
  engine::Vector3 GetArrowHolderPosition() const;
  void SetVerticalAngleTarget(float target) { _cameraVerticalAngleTarget = target; }
  void ClearVerticalAngleTarget() { _cameraVerticalAngleTarget = 0.0f; }
  float GetVerticalAngleTarget() const { return _cameraVerticalAngleTarget; }
  void SetCameraCinematicRotationSpeed(float rotationSpeed);
  void DisableCinematicCameraRotation();
  void SetCinematicCameraRotation(float rotationY);
  void ForceTorsoTiltXRefresh();
  bool hasRotatedMoreThanAllowedAmountWithMeleeWeapon() const;
  Character* GetLockedTarget() const { return _lockedTarget.get(); }
  bool HasRestrictedRotationForMeleeAttack() const { return _hasRestrictedRotationForMeleeAttack; }

  // ---- jetpack and dash

  void SetJetpackEngaged(bool engaged, JetpackUpgrade* jetpackUpgrade = nullptr);
  virtual bool IsJetpackEngaged() const { return _isJetpackEngaged; }
  void ResetHasDashedForThisKeyHeld() { _hasDashedForThisKeyHeld = false; }
  virtual void OnHeavyAttackExtraDash();
  void OnEvent(DashEvent& dashEvent) override;

  // ---- loadout: model, upgrades, weapons and abilities

  void CreateCharacterModel(const engine::Template* characterModelTemplate);
  CharacterModel* GetCharacterModel() const { return _characterModel.get(); }
  bool HasCharacterModel() const { return static_cast<bool>(_characterModel); }
  void HideBodyArmorAndWeapons();
  void RefreshUpgrades();
  void RefreshSizeUpgrades();
  void SetUpgradesNeedsRefreshing() { _upgradesNeedsRefreshing = true; }
  virtual bool HasUpgrade(UpgradeType upgradeType) const;
  std::vector<UpgradeTypeAndLevel> GetUpgradeTypesAndLevels() const;
  UpgradeCollection* GetUpgradeCollection() const { return _upgradeCollection.get(); }
  void SetEquippedWeaponType(WeaponType weaponType, bool checkForWeaponAttackCooldown);
  WeaponType GetEquippedWeaponType() const { return _currentWeapon; }
  WeaponType GetLastNotNoneEquippedWeaponType() const { return _lastNotNoneEquippedWeapon; }
  bool IsWaitingToSwitchWeapon() const { return _currentWeaponToSwitchToAfterWait != WeaponType::None; }
  bool HasWeapon(WeaponType weaponType) const;
  const std::vector<WeaponType>& GetEquippedWeapons() const;
  bool HasBowEquiped() const { return _currentWeapon == WeaponType::Bow; }
  bool HasMeleeWeaponEquipped() const;
  WeaponModel* GetCurrentWeaponModel() const { return _currentWeaponModel.get(); }
  void TemporarilyHideWeaponModels();
  void ShowTemporarilyHiddenWeaponModels();
  void RefreshWeaponAnimatorProperties();
  float GetAttackSpeed() const;
  void OnAttemptedToAddArmorPieces() override;
  std::vector<ArmorPiece*> GetArmorTemplatesUsed() const override;
  bool HasAbility(UpgradeType upgradeType) const;
  bool CurrentAbilityIs(UpgradeType upgradeType) const;
  bool IsUsingAbility(UpgradeType upgradeType) const;
  bool IsUsingAnyAbility() const;
  bool IsUsingSpecialAttackAbility() const;
  EnergySource* GetEnergySource() const;

  // The first ability of kind T; null before the robot has its ability list
  // or when none is a T.
  template <class T>
  T* GetAbility() const {
    if (!_abilities) return nullptr;
    for (const engine::Ref<Ability>& ability : *_abilities)
      if (T* match = dynamic_cast<T*>(ability.get())) return match;
    return nullptr;
  }
  // The robot's upgrade-collection entry of that type, as T (null when not owned).
  template <class T, class Collection = UpgradeCollection>
  T* GetUpgrade(UpgradeType upgradeType) const {
    const Collection* upgrades = static_cast<const Collection*>(_upgradeCollection.get());
    if (upgrades == nullptr) upgrades = GetComponent<Collection>();
    return upgrades != nullptr ? upgrades->template GetUpgrade<T>(upgradeType) : nullptr;
  }
  Ability* GetCurrentAbility() const { return _currentAbility.get(); }

  // ---- riding (the links other parts of the robot and the registry ask)

  bool IsRidingOtherCharacter() const { return static_cast<bool>(_characterWeAreRiding); }
  FirstPersonMover* GetCharacterWeAreRiding() const { return _characterWeAreRiding.get(); }
  bool HasCharacterRiding() const { return static_cast<bool>(characterRidingUs); }
  // The rider holds a sword or a hammer.
  bool HasMountedMeleeCharacter() const {
    const FirstPersonMover* rider = characterRidingUs.get();
    return rider != nullptr &&
           (rider->_currentWeapon == WeaponType::Sword || rider->_currentWeapon == WeaponType::Hammer);
  }
  FirstPersonMover* GetCharacterRidingUs() const { return characterRidingUs.get(); }
  // The last mount still exists, is attached and alive.
  bool IsLastCharacterWeRodeStillAlive() const;
  // Neither barred by its template nor a mount itself.
  bool CanRideOthers() const;
  bool IsGrabbedByGarbageBot() const override { return _isGrabbedByGarbageBot; }
  bool IsGrabbedForUpgrade() const { return _isGrabbedForUpgrade; }
  void StartRiding(FirstPersonMover* characterToRide);
  void StopRiding();
  // Throws a rider off this robot, and this robot off its mount.
  void DisengageFromRidingPartners();
  // The mount's movement, use-ability and jump keys cleared.
  void ResetRidingCharacterInputs();
  void DestroyRidingCharacter();
  // A developer's shortcut: a fresh fire raptor spawned where this robot
  // stands, mounted at once with its AI off and this robot's keys going to it.
  // Nothing happens when the enemy table has no raptor.
  void StartDebugRidingNewRaptor();

  // ---- dangling from the garbage robot's claw, flung by the repair

  void SetGrabbedByGarbageBot();
  void UnSetGrabbedByGarbageBot();
  float GetDanglingRotationX() const { return _danglingRotationX; }
  float GetDanglingRotationZ() const { return _danglingRotationZ; }
  float GetDanglingSpeedX() const { return _danglingSpeedX; }
  float GetDanglingSpeedZ() const { return _danglingSpeedZ; }
  void renderDanglingRotation(float danglingRotationX, float danglingRotationZ);
  void ResetKnockbackVelocity();
  // Flies up and over towards the target and lands there 1.8 s later.
  void RepairSendFlyingTowards(const engine::Vector3& targetLocation);

  // ---- what the upgrade station asks

  // The grabbed animations, immune to damage; the stop reverses it.
  void PlayGrabbedForUpgradeAnimation() {
    _isPlayingGrabbedForUpgradeAnimation = true;
    MakeImmuneToDamage();
  }
  void StopGrabbedForUpgradeAnimation() {
    _isPlayingGrabbedForUpgradeAnimation = false;
    MakeNotImmuneToDamage();
  }
  bool IsPlayingGrabbedForUpgradeAnimation() const { return _isPlayingGrabbedForUpgradeAnimation; }
  bool IsMovementSimulationDisabled() const { return _movementSimulationDisabled; }
  void PlayGrabbedForUpgradeCameraAnimation() { PlayCameraAnimation("GrabbedForUpgrade"); }
  // Plays "SpinKickForward" and knocks the robot back a short way.
  void RollbackAsIfKicked();
  // Puts the drawn arrow away and refunds its energy.
  void CancelArrowDrawn();

  // ---- the bow and the grenade throw (FirstPersonMoverBow.cpp)

  // Nocks an arrow (-1: a new local one; else the id the server gave it).
  virtual void CreateArrowAndDrawBow(int arrowID);
  void ReleaseNockedArrow(int serverFrame, const engine::Vector3& startPosition,
                          const engine::Vector3& startFlyDirection, float rotationZ);
  virtual void ProcessFireArrowEvent(const FireArrowEvent& fireArrowEvent);
  // The nocked arrow's roll in degrees (0 without one).
  float GetNockedArrowRotation() const;
  ArrowProjectile* GetNockedArrow() const { return _nockedArrow.get(); }
  bool IsSlowMoAiming() const { return _isSlowMoAiming; }
  // The robot has a player camera that is active in the scene.
  bool IsPlayerCameraActive() const;
  virtual bool IsAimingGrenade() const { return static_cast<bool>(_aimingGrendade); }
  Grenade* GetAimingGrenade() const { return _aimingGrendade.get(); }
  // The throw: along (4 x forward + up) at 30 - 25 x min(torso tilt / 30, 1),
  // or 80 when the tilt is below -60 degrees.
  engine::Vector3 GetGrenadeLaunchVelocity() const {
    const float tilt = GetTorsoRotationX() / 30.0f;
    const engine::Vector3 direction = (transform()->forward() * 4.0f + transform()->up()).normalized();
    const float speed = tilt < -2.0f ? 80.0f : 30.0f - 25.0f * (tilt < 1.0f ? tilt : 1.0f);
    return direction * speed;
  }

  // ---- fighting state the motion reads

  // Lying after a kick or falling.
  virtual bool HasFallenDown() const { return _isOnFloorFromKick || _isFalling; }
  bool IsOnFloorFromKick() const override { return _isOnFloorFromKick; }

  // ---- kicks, falls and stun (FirstPersonMoverKick.cpp)

  // A damaged leg or tail cannot kick.
  bool KickDisabledDueToBodyDamage() const;
  // Server: knocks the robot over; every peer hears of the new velocity.
  void SendFalling(const engine::Vector3& direction, float powerMultiplier, float stayDownMultiplier,
                   float verticalForceAddition, Character* characterWhoKickedUs) override;
  void OnEvent(SendFallingEvent& sendFallingEvent) override;
  void OnEvent(CreateKickVFXEvent& createKickVFXEvent) override;
  void SetFallingBools(bool value);
  bool IsGettingUpFromKick() const { return _isGettingUpFromKick; }
  // Lying, falling or getting up after another robot kicked it.
  bool IsDownFromKickByOtherCharacter() const;
  void SetStunned(float stunDuration) override;
  // Animator flags and the sparks circling a stunned robot's chest, on every
  // peer from the replicated flag.
  void SetIsStunnedBools(bool value);
  // The stun sparks, while the robot shows them.
  engine::Transform* GetStunnedIdleParticles() const { return _stunnedIdleParticles.get(); }
  float KickVelocityMagnitude = 0.0f;
  float KickedTimeToStayDown = 1.5f;
  float KickedTimeToStayDownMultiplayer = 1.0f;
  bool CannotFallOver = false;
  bool IsFalling() const { return _isFalling; }
  bool IsKicking() const { return _isKicking; }
  bool IsUnbalanced() const { return _isUnbalanced; }
  bool IsAirCleaving() const { return _isAirCleaving; }
  virtual bool IsAimingBow() const { return static_cast<bool>(_nockedArrow); }
  bool IsArrowNocked() const { return IsAimingBow(); }
  // Held at the weapon's damage or its strike lock (serverFrame < 0: the current frame).
  virtual bool IsSwingingMeleeWeapon(int serverFrame = -1) const;
  virtual bool IsSwingingMeleeWeaponHorizontally() const;
  bool IsWeaponDamageActive() const;
  bool WasLastMeleeWeaponAttackHeavy() const;
  bool HasLegDamageInBothLegs() const;
  bool HasLegDamage() const;
  // An arm, a leg or the shield is damaged.
  bool HasLimbDamage() const;
  engine::AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  void SetPlayerStartedAttack(bool value);
  // ---- melee strikes (FirstPersonMoverMelee.cpp)

  // Aims the strike being charged and decides whether it is heavy.
  void SetPlayerAttackDirection(float holdAttackDirection, bool attackHold, bool isOwner);
  // Seconds the current charge has been held (0 when not charging or detached).
  float GetMeleeAttackHoldDuration() const;
  void SetHeavyAttacksDisabled(bool disabled);
  bool AreHeavyAttacksDisabled() const { return _areHeavyAttacksDisabled; }
  // Strikes rendered on this peer so far.
  int GetAttackCount() const { return _numAttacksRendered; }
  // A dual weapon or claw with the arm of that side damaged cannot strike there.
  bool CantAttackInDirectionDueToLimbDamage(AttackDirection attackDirection) const;
  AttackDirection GetJetpackAttackDirection(const IFPMoveCommandInput& moveCommand) const;
  AttackDirection GetLastRenderedAttackDirection() const { return _lastRenderedAttackDirection; }
  // Where blasts and arrows aim at the robot's chest.
  virtual engine::Vector3 GetCenterOfChestPosition() const;

  // ---- stealth search (replicated)

  // Writes the search state while the robot is attached and alive.
  void SetLookForPlayerState(LookForPlayerState state);
  // The replicated search state; Inactive while detached.
  LookForPlayerState GetLookForPlayerState() const;
  // Writes the spotted meter (0..1) unless detached.
  void SetLookForPlayerSpottedFillAmount(float fillAmount);
  // The suspicion marker went back to its pool by itself: forget it, so a
  // marker handed to another robot is never taken for this one's.
  void OnStealthStateUIIndicatorDestroyed() { _stealthSuspiciousIndicator = nullptr; }

  // ---- presentation helpers

  engine::Vector3 GetPositionForAIToAimAt(bool isRangedAttack) const override;
  engine::Vector3 GetPositionForAIToAimAt(bool isRangedAttack, const engine::Vector3& closestToPostion) const override;
  engine::Vector3 GetPositionToRaycastFromEyes() const override;
  engine::Transform* GetNameTagAttachOverride() const override;
  void SetCameraAnimatorEnabled(bool value) override;
  void PlayCameraAnimation(const std::string& animationName);
  void RestoreCameraAnimation();
  // The winner's pose: the named state on the upper body, and on the legs
  // unless the robot rides another; level camera and torso; no jetpack.
  void PlayVictoryAnimation(const std::string& animationName);
  bool IsPlayingVictoryAnimation() const { return _isPlayingVictoryAnimation; }
  void PlayCloneActivationAnimation();
  // The upper body back to "Idle_Sword" (at once, or cross-faded over 0.5 s)
  // and the legs to "Idle"; nothing without the model.
  void RestoreUpperAnimationToIdle();
  void CrossfadeUpperAnimationToIdle();
  void RestoreLowerAnimationToIdle();
  void SetCharacterBeingSummoned(FirstPersonMover* summonedCharacter);

  // ---- body damage (FirstPersonMoverDamage.cpp)

  // A kick with the jetpack engaged dipped into lava: the right leg catches fire.
  void OnProbeTouchedLavaFloor(LavaFloor* lavaFloor);
  // A body part of this robot lost voxels or was cut: weapons drop, the robot
  // limps, crawls, flinches or dies.
  void OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart, const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                          const engine::Vector3& impactDirection, int attackID, bool knockbackOnImpact,
                          Character* damageOrigin, DamageSourceType damageSourceType) override;
  // Marks the part kind damaged with its weapon consequences; restored saved
  // damage calls it at spawn.
  virtual void SetBodyPartDamaged(MechBodyPartType bodyPartType);
  void SetRunAnimationSpeedMultiplier(float value);
  // Exactly one part kind is damaged, and it is this one.
  bool HasDamageOnlyTo(MechBodyPartType bodyPartType) const;
  engine::Transform* GetHeadTransform();
  BaseBodyPart* GetCentralBodyPartForExplosion() override;
  bool IsAnyVoxelWaitingToBeDestroyed();
  int MinHeadVoxelsDamagedForDeath = 0;
  int MinSpineVoxelsDamagedForDeath = 0;
  float VelocityKnockbackOnImpact = 0.0f;
  float DistanceToKnockback = 0.0f;

  // ---- death and the player's mind (FirstPersonMoverDeath.cpp)

  void StopJetpackingAndAimingBow();
  // Gives the stun sparks back to their pool and forgets them.
  void destroyStunnedIdleParticles();
  // The killer when it can take a mind, else the nearest living enemy that can.
  FirstPersonMover* getMindTransferTarget(Character* killer) const;
  void TransferConsciousnessTo(FirstPersonMover* transferTarget, bool isAlly);
  void OnMindTransferFinished(bool isAlly);
  void MatchSpeedAndUpgradesToPlayerAfterTransfer(bool isAlly);
  void SetToBeMainPlayer();
  void SetToNotBeMainPlayer(bool skipAIDisable);
  // The story ally's mind enters this robot: it joins the player's team as
  // the second human, takes the player's speed and upgrades 0.1 s later,
  // leaves its level (world placement kept), the level's sections and any
  // robot it rode, and gets the ally's name tag.
  void MindTransferSecondHumanIntoCharacter();
  // The eyes take the player's (or the enemies') colour, with a flash when asked.
  void ReplaceEyeColorWithPlayerColor(bool flashEyes);
  void ReplaceEyeColorWithEnemyColor(bool flashEyes);
  bool IsPlayerInputEnabled() const;
  void EnableAI();
  // Empties the robot's level-section membership, so no section hides it.
  void RemoveFromAllSections();
  void MaxOutCurrentEnergy();
  // Immune for 1.5 s; a call while immune changes nothing.
  void SetImmuneToDamageForASecond();
  bool IsImmuneToDamage() const override;

  // ---- hooks of the model's animation events

  // The strike animation opens and closes the weapon's damage window.
  virtual void OnSwordSwingStarted();
  virtual void OnSwordCutFinished();
  virtual void OnAirCleaveIntroFinished();
  virtual void OnDualWieldingSwingStarted();
  virtual void OnSecondaryWeaponSwingStarted();
  // The level editor's animation player holds the damage window open or shut.
  void SetMeleeWeaponDamageForcedActiveFromAnimation(bool value);
  // An animation was started on the upper body or the legs (ends an emote there).
  virtual void OnPlayUpperAnimationCalled(const std::string& animationName);
  virtual void OnPlayLegsAnimationCalled(const std::string& animationName);

  // ---- emotes (FirstPersonMoverPresentation.cpp)

  // Asks for an emote: the server sets it, a client asks the server.
  void SetActiveEmoteIndex(int emoteIndex);
  bool IsEmoting() const { return _isPlayingUpperEmoteAnimation; }
  bool IsPlayingLegsEmote() const { return _isPlayingLegsEmoteAnimation; }
  // The emote of the replicated index (null when detached or none).
  const EmoteDefinition* GetEmotePlaying() const;
  // Something stops this robot from emoting now.
  bool IsEmoteBlocked() const;
  // Calls exactly one of the two: whether the local player blocked the
  // owner of that backend id (never outside the multiplayer modes).
  static void isOwnerBlocked(const std::string& ownerPlayfabId, const std::function<void()>& isBlocked,
                             const std::function<void()>& isNotBlocked);

  // ---- hooks of the kick probes, block areas and weapons

  // Server: a kick probe touched a collider with a rigid body.
  virtual void OnKickProbeCollidedWith(engine::Collider* collider, bool sendFlyingRelativeProbePos,
                                       bool disableKickingGarbage);
  // Its blade met the opponent's (the event is absent in single player; the
  // owner of the touched block area is player 1).
  virtual void OnSwordHitSword(FirstPersonMover* opponent, BlockSwordEvent* blockEvent, bool localIsPlayer1);
  // Clients: the server's outcome of a blade contact.
  virtual void ProcessBlockEvent(BlockSwordEvent& blockEvent, bool isPlayer1);
  virtual void OnWeaponCollidedWithEnvironment();
  virtual void OnWeaponCollidedWithSwordBlockArea();
  // Its weapon struck armour (the blow's direction given).
  virtual void OnWeaponCollidedWithArmor(const engine::Vector3& impactDirection);
  void PlayArmorShatteredAnimation(const engine::Vector3& impactDirection) override;
  virtual void OnStruckOpponent(Character* opponent, int attackID);
  // Attack ids that landed on this robot or that it deflected, remembered
  // for 0.2 s after the last record of each kind.
  virtual void TrackAttackIDDeflected(int attackID);
  virtual void TrackAttackIDLanded(int attackID);
  virtual bool AlreadyRecentlyHitLastByProjectile(int attackID) const;
  bool WasAttackIDJustDeflected(int attackID) override;
  virtual void PlayBlockProjectileAnimation();
  engine::Vector3 GetPositionToDeflectArrowsAt() const override;
  // The unbalance upgrade of the weapon in hand at the robot's level (none without it).
  UnbalanceOpponentUpgrade* GetUnbalanceUpgradeForCurrentWeapon() const;
  void FallFromOpponentSwordSwing(FirstPersonMover* opponent);
  // Flinches towards the side the blow came from ("Armor" for armour hits).
  void PlayImpactReactAnimation(const engine::Vector3& impactDirection, const std::string& animationNameSuffix);
  bool DisableArmorShatterReaction = false;
  // Plays the current weapon's impact sound for the attack at the body part.
  virtual void TryPlayImpactSoundForCurrentWeapon(int attackID, BaseBodyPart* soundOrigin);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  // ---- the tick (FirstPersonMoverTick.cpp)

  // The network's ticks a second and the duration of one (60 without a network).
  static int networkTickRate();
  static float networkTickDuration() { return 1.0f / static_cast<float>(networkTickRate()); }
  bool isMovementSimulationAllowed() const;
  bool isImmobilized() const;
  void executeAttackCommands(const engine::Vector3& moveDirection, IFPMoveCommandInput& moveCommand, bool isImmobile,
                             bool isFirstExecution, bool isOwner);
  void writePoseResult(IFPMoveCommandResult& result) const;
  void writeResult(IFPMoveCommandResult& result, float tilt) const;
  void resetFromResult(const IFPMoveCommandResult& result);
  void updateFreeFallEvaluation();

  // ---- life cycle and state callbacks (FirstPersonMover.cpp)

  bool isReadyToInitializeCharacter() const;
  void registerStateCallbacks(IFirstPersonMoverState& moverState);
  void onWaitingForConstructionChanged();
  void onIsMovingChanged();
  void onIsJumpingChanged();
  void onIsMovingBackChanged();
  void onIsAirCleavingChanged();
  void onPlayFabIDChanged();
  void refreshCameraWeaponBools();
  // Online: one more try, 1 s on, to build a player robot that found no spawn point.
  engine::Routine trySpawningPlayerWhoCouldNotFindSpawnPoint();

  // ---- movement (FirstPersonMoverMotion.cpp)

  void applyMovement(bool movedThisFrame, const engine::Vector3& moveDirection, IFPMoveCommandInput& moveCommand,
                     bool isImmobile, bool isOwner, bool isFirstExecution);
  bool tryEnableJump(IFPMoveCommandInput& moveCommand, const engine::Vector3& platformVelocity, float frameDeltaTime,
                     bool isImmobile, bool isFirstExecution);
  bool tryCascadeKnockBackOtherCharacter(Character* targetCharacter, bool isOwner);
  MovingPlatform* tryRewindArenaLiftToCommandTime(IFPMoveCommandInput& moveCommand);
  void keepProxyOnMovingLiftFloor();
  void probeGround(bool isOwner, bool isFirstExecution);
  engine::Routine waitThenPushDownIfAboveGround();

  // ---- rotation (FirstPersonMoverRotation.cpp)

  float executeRotationCommands(IFPMoveCommandInput& moveCommand, bool movedThisFrame,
                                const engine::Vector3& moveDirection, bool isFirstExecution, bool isOwner);
  float rotateForMovement(float inputHorizontalCursorMovement, float inputVerticalCursorMovement,
                          bool inputIsResetLookPressed, float frameDeltaTime, bool isFirstExecution, bool isOwner,
                          bool isEmoteKeyHeld);
  void setVerticalTiltOfCameraAndTorso(float targetTorsoTiltX);
  bool shouldSmoothMouseRotation() const;
  void recordLastPostCommandRotationState();
  void resetToLastPostCommandRotationState();
  void updateRotationSmoothingFromCursor();
  float getNextTorsoTiltXTarget(float verticalCursorMovement, bool isFirstExecution);
  float getRotationDiffFromMove(bool movedThisFrame, const engine::Vector3& moveDirection,
                                bool& resetCharModelLocalEulerAngles) const;
  bool lockedTargetIsRotationInXAllowed(const Character* lockedTarget) const;
  engine::Vector3 lockedTargetGetPosition(const Character* lockedTarget);
  float lockedTargetGetRotationXOffset(bool isRotationXAllowed) const;
  bool shouldUseBowRotation() const;
  void onRotationYChanged();
  void onTorsoTiltXChanged();
  void onCharacterModelRotationYChanged();
  void onHasRestrictedYRotationForMeleeAttackChanged();
  void onLockedTorsoAngleYForMeleeAttackChanged();
  bool isProxyForCallbacks() const;

  // ---- jetpack and dash (FirstPersonMoverJetpack.cpp)

  void tryEnableJetpackOrDash(const engine::Vector3& moveDirection, IFPMoveCommandInput& moveCommand,
                              bool isFirstExecution, bool isOwner);
  void applyJetpackTravel(const engine::Vector3& moveDirection, IFPMoveCommandInput& moveCommand);
  bool tryDash(const engine::Vector3& moveDirection, IFPMoveCommandInput& moveCommand, DashUpgrade* dashUpgrade,
               bool isFirstExecution, bool isOwner);
  bool isDashOnCooldown(IFPMoveCommandInput& moveCommand, DashUpgrade* dashUpgrade) const;
  bool isDashOnCooldown(IFPMoveCommandInput& moveCommand) const;
  void playDashAnimation(bool isShieldBash);
  void onJetpackEngagedChanged();

  // ---- loadout (FirstPersonMoverLoadout.cpp)

  void initializeCharacterModelAndUpgrades();
  const engine::Template* getMultiplayerCharacterModel() const;
  void tryChangeEquippedWeapon(IFPMoveCommandInput& moveCommand, bool isFirstExecution);
  void setNextEquippedWeapon();
  void dispatchAttemptedChangeToDroppedWeapon(WeaponType weaponType);
  void refreshAnimatorAttackSpeed();
  void refreshAdditionalWeaponModels();
  void applyFireAndEmpToWeaponModel(WeaponModel* weaponModel, UpgradeType fireUpgrade,
                                    std::optional<UpgradeType> empUpgrade);
  void setIdleHammerRight(float value, bool isOwner);
  void increaseIdleHammerRight(float delta, bool isOwner);
  void updateHammerIdleRight(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner);
  void stopUsingCurrentAbility();
  void onEquippedWeaponTypeChanged();
  void onHammerIdleRightChanged();
  void onCurrentAbilityIndexChanged();
  // Client: the replicated ability use changed; the abilities follow it at the end of the frame.
  void onUsingCurrentAbilityChanged();
  void onIsUsingCurrentAbilityChanged() { onUsingCurrentAbilityChanged(); }
  engine::Routine waitAndUpdateUsingAbility();
  // "UpgradeCompleted" carries the upgrade; any upgrade refreshes the loadout.
  void onUpgradeCompleted(UpgradeDescription* upgrade);

  // ---- the fighting moves the tick hands on to, and their state callbacks
  //      (FirstPersonMoverMelee/Kick/Bow/Damage/Riding/Presentation/Death.cpp)

  void tryTransferConsciousness(IFPMoveCommandInput& moveCommand, bool isFirstExecution);
  void tryUseThingsOrDismountCurrentMount(IFPMoveCommandInput& moveCommand, bool isFirstExecution);
  void executeGrabbedByGarbageBotCommands(IFPMoveCommandInput& moveCommand, bool isFirstExecution);
  void tryGetUpFromFall(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner);
  void tryKick(const engine::Vector3& moveDirection, IFPMoveCommandInput& moveCommand, bool isFirstExecution,
               bool isOwner);
  void TryPerfromJetpackAttackOrKick(IFPMoveCommandInput& moveCommand, bool isOwner);
  void executeMeleeAttacks(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner);
  void MainPlayerExecuteMeleeAttack(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner);
  void NPCExecuteMeleeAttack(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner);
  AttackDirection getPlayerStrikeDirection(float aim);
  AttackDirection getNPCStrikeDirection(const IFPMoveCommandInput& moveCommand);
  // Left or right; a rider also offsets its torso to that side.
  AttackDirection riderStrikeDirection(bool toTheLeft);
  bool hasTwoDualWieldingWeaponsEquipped() const;
  float getAttackSkipDuration(int attackServerFrame) const;
  // Plays the strike once per server frame on every peer.
  void tryRenderAttack(int attackServerFrame, AttackDirection attackDirection, float additionalSkipDuration);
  void swingStarted(WeaponModel* weaponModel, bool playSound);
  void playSwordSwingSound(WeaponModel* weaponModel);
  void onKickDirectionChanged(int attackDirection);
  void tryRenderKick(int kickServerFrame, FacingDirection kickDirection);
  engine::Vector3 getKickVector() const;
  void playGetUpAnimation(FacingDirection direction);
  void dropWeapon(WeaponType weaponType);
  void refreshOneLeggedness();
  bool hasHeadTakenLethalDamage();
  void dropWeaponsOrKillPlayerFromDamagedBodyPart(BaseBodyPart* bodyPart, bool& playNormalHitReaction);
  void playLeftHandHitReactionThenSwitchTo(WeaponType weaponType, bool& playNormalHitReaction);
  // Equips the weapon after the wait if the robot is then alive and empty-handed.
  engine::Routine equipIfEmptyHandedAfter(WeaponType weaponType, float seconds);
  engine::Routine dispatchSurvivedDamageAfter(bool droppedAllWeapons, bool lostLeg, float seconds);
  void onDeath(Character* killer, DamageSourceType damageSourceType, int attackID) override;
  void finishMindTransfer(FirstPersonMover* oldBody, bool isAlly, bool oldBodyHadPlayerInput);
  void transferStoryAllyMind(Character* killer);
  void transferPlayerMindOnDeath(Character* killer);
  void flyMindTo(FirstPersonMover* transferTarget, bool isAlly, bool enableOldBodyAI, engine::Transform* activator,
                 bool showPlayerHUD);
  void replaceEyeColor(const engine::Color& color, bool flashEyes);
  engine::Routine makeNotImmuneToDamageAfter(float seconds);
  engine::Routine matchSpeedAndUpgradesToPlayerAfter(float seconds);
  void playBlockAnimation(BlockingDirection direction);
  void setUnbalanced(float recoveryMultiplier, float waitBeforeRestore);
  void restoreUnbalancedRecoverSpeed();
  engine::Routine restoreUnbalancedRecoverSpeedAfter(float seconds);
  void beginBounceSword();
  void resetSwordBounce();
  engine::Routine resetSwordBounceAfter(float seconds);
  bool shouldCurrentWeaponBounceOffEnvironment() const;
  void tryExecuteBowCommands(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner);
  void tryDrawBow(IFPMoveCommandInput& moveCommand);
  void tryReleaseNockedArrow(IFPMoveCommandInput& moveCommand);
  void tryEnageAimTime();
  void tryExecuteGrenadeCommands(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner);
  void tryAimGrenade();
  void tryThrowGrenade();
  void stopBowDrawSound();
  void playEmoteVoice(const EmoteDefinition& emote);
  void tryShowEmoteMenu(IFPMoveCommandInput& moveCommand);
  void stopCurrentEmote();
  void stopSlowMoAiming();
  void unequipNockedArrow();
  void stopAirCleavingIfActive();
  void stopFallingFromGroundCollision(bool isOwner);
  void turnMeleeWeaponDamageOff();
  void disableWeaponDamageAndKickProbes();
  bool isWaitingForMeleeStrikeToFinish(int serverFrame) const;
  float getWeaponDisabledTimeAfterCut() const;
  void onLatestAttackServerFrameChanged();
  void onPlayerStartedAttackChanged();
  void OnPlayerHoldAttackDirectionChanged();
  void onAttackDirectionChanged();
  void onLatestKickServerFrameChanged();
  void onIsFallingChanged();
  void onIsStunnedChanged();
  void onGetUpCountChanged();
  void onIsOnFloorFromKickChanged();
  void onNockedArrowRotationChanged();
  void onCharacterWeAreRidingIDChanged();
  void onDanglingChanged();
  void onActiveEmoteIndexChanged();
  void onLookForPlayerStateChanged();
  void refreshBeingSummonedByLink();
  void refreshPlayerGarbagePusher();
  void destroyGarbagePusher();
  void onPlayerPushesGarbageSettingUpdated();

  // ---- state shared by the concerns

  IFirstPersonMoverState* _state = nullptr;
  engine::Ref<CharacterModel> _characterModel;
  engine::Ref<engine::CharacterController> _characterController;
  engine::Ref<UpgradeCollection> _upgradeCollection;
  engine::Ref<PlayerInputController> _playerInputController;
  bool _hasInitializedCharacter = false;
  bool _hasAddedEventListeners = false;
  bool _hasAddedUpgradeListener = false;

  // Tick.
  IFPMoveCommandInput* _moveCommandInput = nullptr;
  bool _movedLastFrame = false;
  float _lastInputReceivedTime = 0.0f;
  bool _isMovingForward = false;
  bool _isMovingBack = false;
  bool _isMovingRight = false;
  bool _isMovingLeft = false;
  bool _simulationWaitingForLevelToSpawn = false;
  bool _movementSimulationDisabled = false;
  std::unique_ptr<SpeedHackCommandMonitor> _speedHackCommandMonitor;

  // Movement.
  engine::Vector3 _velocity = engine::Vector3::zero();
  engine::Vector3 _distanceToMove = engine::Vector3::zero();
  engine::Vector3 _temporaryKnockBackVelocity = engine::Vector3::zero();
  float _distanceLeftToKnockBack = 0.0f;
  float _timeToEngageTemporaryVelocity = 0.0f;
  float _lastKnockBackTime = -1000.0f;
  bool isOnGround = false;
  bool _isOnGroundServer = false;
  bool _wasOnGroundLastMove = false;
  int _lastServerFrameTouchedGround = 0;
  float _distanceAboveGroundY = -1.0f;
  std::array<engine::RaycastHit, 16> _groundRayHits{};
  float _rayCastCollisionRadius = 0.0f;
  bool _collidedWithWallLastMove = false;
  bool _collidedAtKneeHeightLastMove = false;
  engine::Ref<MovingPlatform> _movingPlatform;
  engine::Ref<ConveyorBelt> _conveyorBelt;
  engine::Ref<JumpPad> _jumpPad;
  engine::Ref<MovingPlatform> _movingPlatformCollidedThisFrame;
  float _timeToUnsetMovingPlatform = 0.0f;
  int _lastJumpPadIDTriggered = -1;
  int _lastJumpPadServerFrame = -1000;
  engine::Ref<Character> _nearestCharacter;
  float _pushBackCheckTimer = 0.0f;
  bool _isFreeFallingWithNoGroundInSight = false;
  float _lastFreeFallingEvaluationTime = -1000.0f;
  float _moveSpeedMultiplier = 1.0f;
  bool _isJumping = false;
  float _characterModelTargetX = 0.0f;
  float _startFloorColliderY = 0.0f;

  // Rotation.
  std::optional<RotationSmoothingState> _rotationSmoothingState;
  bool _rotationSmoothingDisabled = false;
  int _lastServerFrameRotated = 0;
  bool _lastServerFrameMoved = false;
  engine::Vector3 _lastServerFrameMoveDirection = engine::Vector3::zero();
  float _cameraVerticalAngleTarget = 0.0f;
  bool _hasRestrictedRotationForMeleeAttack = false;
  float _lockedCharacterAngleForMeleeAttack = 0.0f;
  float _lockedTorsoAngleYForMeleeAttack = 0.0f;
  float _lockedTorsoAngleXForMeleeAttack = 0.0f;
  float _rotationXPerformedWhileSwingingMeleeWeapon = 0.0f;
  float _rotationYPerformedWhileSwingingMeleeWeapon = 0.0f;
  bool _rotationXWasPositiveWhileSwingingMeleeWeapon = false;
  bool _rotationYWasPositiveWhileSwingingMeleeWeapon = false;
  bool _hasChagnedRotationDirectionWhileSwingingMeleeWeapon = false;
  float _timeRecoveredFromRotationLock = 0.0f;
  float _ridingTorsoRotationOffset = 0.0f;
  engine::Ref<Character> _lockedTarget;
  engine::Ref<engine::Transform> _stealthSuspiciousIndicator;
  engine::Ref<engine::Transform> _stunnedIdleParticles;
  float _lastLockedTargetChange = 0.0f;
  float _lockedTargetLastJetpackSwingTime = -1000.0f;
  bool _arrowWasNockedPreviousFrame = false;
  int _serverFrameBowDrawStartedOrTargetChanged = 0;
  engine::Vector3 _totalCameraMovementWhileBowAimingAutoTargeting = engine::Vector3::zero();
  bool _isPlayingVictoryAnimation = false;

  // Jetpack and dash.
  bool _isJetpackEngaged = false;
  engine::Vector3 _jetPackCurrentDirection = engine::Vector3::forward();
  float _jetpackDirectonChange = 6.0f;
  float _minJetpackEnergyLeftToDrain = 0.0f;
  bool _hasDashedForThisKeyHeld = false;
  int _lastServerFrameDashed = -1000000;

  // Loadout.
  std::optional<std::vector<WeaponType>> _equippedWeapons;
  std::vector<WeaponType> _droppedWeapons;
  WeaponType _currentWeapon = WeaponType::None;
  WeaponType _lastNotNoneEquippedWeapon = WeaponType::None;
  WeaponType _currentWeaponToInitialize = WeaponType::None;
  WeaponType _currentWeaponToSwitchToAfterWait = WeaponType::None;
  engine::Ref<WeaponModel> _currentWeaponModel;
  engine::Ref<WeaponModel> _secondaryWeaponModel;
  float _lastWeaponSwitchTime = 0.0f;
  engine::Ref<SwordBlockArea> _swordBlockArea;
  float _originalSwordBlockAreaScale = 1.0f;
  std::optional<std::vector<engine::Ref<Ability>>> _abilities;
  engine::Ref<Ability> _currentAbility;
  bool _upgradesNeedsRefreshing = false;
  bool _hasAppliedArmorOnSpawnOrRefresh = false;
  float _hammerIdleRight = 0.5f;
  std::vector<int> _headArrayPositionsForLethalDamage;

  // Fighting state (the combat files own it; motion and rotation read it).
  bool _isKicking = false;
  float _timeToStopKicking = 0.0f;
  FacingDirection _kickDirection = FacingDirection::Forward;
  bool _isFalling = false;
  bool _isOnFloorFromKick = false;
  bool _isGettingUpFromKick = false;
  float _timeToStopBeingKnockedOver = -1.0f;
  int _latestServerFrameWithKickGarbageSoundPlayed = -1;
  int _latestKickServerFrameRendered = -1000000;
  bool _isAirCleaving = false;
  bool _isUnbalanced = false;
  bool _playerStartedAttack = false;
  bool _wasHoldingLastFrame = false;
  AttackDirection _lastRenderedAttackDirection = AttackDirection::Forward;
  int _latestAttackServerFrameRendered = -1000000;
  int _numAttacksRendered = 0;
  bool _areHeavyAttacksDisabled = false;
  float _lastSwordBounceTime = -1000.0f;
  int _lastestArrowReleasedServerFrame = -1000000;
  bool _isGrabbedByGarbageBot = false;
  bool _isGrabbedForUpgrade = false;
  bool _isPlayingGrabbedForUpgradeAnimation = false;
  engine::Ref<FirstPersonMover> _characterWeAreRiding;
  engine::Ref<FirstPersonMover> _lastCharacterWeRode;
  float _danglingRotationX = 0.0f;
  float _danglingRotationZ = 0.0f;
  float _danglingSpeedX = 0.0f;
  float _danglingSpeedZ = 0.0f;
  engine::Ref<ArrowProjectile> _nockedArrow;
  // The main player's garbage pusher (none while the setting is off).
  engine::Ref<engine::GameObject> _garbagePusher;
  engine::Ref<WorldAudioSource> _bowDrawSound;
  unsigned _bowDrawSoundPlayCount = 0;
  float _lastArrowRotationTime = -1000.0f;
  engine::Ref<Grenade> _aimingGrendade;
  bool _isSlowMoAiming = false;
  float _slowMoAimEnergyDrain = 0.0f;
  float _lastEmoteTime = -1000.0f;
  float _secondToLastEmoteTime = -1000.0f;
  bool _isPlayingUpperEmoteAnimation = false;
  bool _isPlayingLegsEmoteAnimation = false;
  bool _shouldInterruptEmoteOnMove = false;
  RecentAttackIDs _lastAttackIDsLanded;
  RecentAttackIDs _lastAttackIDsDeflected;
  float _hitReactionsDisabledUntil = 0.0f;
  std::string _hitReactionName;  // the hit reaction's state name, room made at wake-up
};
