#pragma once
// The combat AI of the humanoid robots that fight with sword, hammer, spear or
// bow, on either side. Every physics step it chooses the point to head for and
// aim at, moves the robot there (approach, keep distance, strafe, wander,
// back off, keep clear of allies, jetpack), turns it, and then decides on
// attacks, kicks, abilities and jumps, all by writing the robot's keys. The
// tuning fields come from the robot's template; the per-weapon tuning may
// overwrite some of them when the robot changes weapon.

#include <string>
#include <vector>

#include "ai/controllers/AIController.h"
#include "combat/melee/WeaponType.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMesh.h"

namespace engine {
class TemplateValues;
class Transform;
}  // namespace engine
class BombDropper;
class Character;
class LevelHazard;
class FirstPersonMover;

class AISwordsmanController : public AIController {
 public:
  // ---- tuning (set by the robot's template)

  float HorzinotalCursorMovementPerRelativeRotation = 0.0f;
  MinMaxRange WaitBetweenJumps;
  MinMaxRange StrafeDuration;
  MinMaxRange WaitbetweenStrafes;
  bool AllowStrafing = false;
  MinMaxRange WaitbetweenJetpacks;
  // A Max not above 0: no jetpack bursts of its own.
  MinMaxRange JetpackDuration;
  bool StopJetpackingOncePastTarget = false;
  // False: the robot never walks forward or back on its own (a stationary archer).
  bool AllowMovingTowardsPlayer = true;
  float AllyFollowDistance = 4.7f;
  bool AllowSwitchingWeapons = false;
  bool UsePathfinding = false;
  float PathfindingNodeArrivalDistance = 2.0f;
  float PathfindingTargetArrivalDistance = 5.0f;
  float TargetRotationYOffset = 0.0f;
  float DistanceForPerlinMovement = 0.0f;
  float PerlinSpeedMultiplier = 0.0f;
  float PerlinBufferAroundKicks = 0.0f;
  MinMaxRange WaitBetweenAttacks;
  // Above 0: the robot stands still until its focus point first comes this close.
  float PlayerRangeToStartMove = -1.0f;
  float MaxRangeToAttack = 5.0f;
  float RunForwardUntilRange = 3.0f;
  float MoveBackDistance = 2.0f;
  float MaxRangeToAttackRiding = 0.0f;
  // Not above 0: off.
  float KeepDistanceFromAllies = -1.0f;
  float ClosestAllyRefreshInterval = 0.0f;
  float ClosestAllyMoveAwayDuration = 0.0f;
  float TimeToCommitToAttacks = 0.0f;
  bool DashForEachAttack = false;
  float MinDistanceToDashAttack = 0.0f;
  float MaxRangeToKick = 0.0f;
  // A Max not above 0: no timed kicks.
  MinMaxRange WaitBetweenKicks;
  MinMaxRange WaitBetweenFlameBreaths;
  MinMaxRange MaxFlameBreathTime;
  MinMaxRange InitialWaitForFlameBreath;
  bool AllowMovingWhileFlameBreathing = false;
  // The weapon given back when the AI is switched off.
  WeaponType EquippedWeapon = WeaponType::None;
  float SeekJumpPadIfPlayerAbove = 0.0f;
  float SeekJumpPadWithinYDistance = 0.0f;
  bool TryToKickIntoHazards = false;
  bool TiltTowardsTargetWhenNotUsingBow = false;
  bool EnableMountedDriveBys = false;
  bool DriveByWithoutRider = false;
  bool DriveByUsesJetpack = false;
  bool DriveByUsesKick = false;
  float DriveByDistanceFromPlayer = 0.0f;
  float DriveByDistanceToDisengage = 0.0f;
  float DriveByAngleToDisengage = 70.0f;
  float DriveByTimeToRunAfterPassingPlayer = 0.0f;
  MinMaxRange WaitBetweenDriveBys;
  bool GetUpForward = true;
  bool GetUpBack = true;
  bool GetUpLeft = true;
  bool GetUpRight = true;
  bool AttackOnJetpack = false;
  bool KickOnJetpack = false;
  float MaxRangeToAttackBow = 5.0f;
  float VerticalCursorMovementPerRelativeRotation = 0.0f;
  MinMaxRange AttackDuration;
  MinMaxRange AimHeightRange;
  engine::Vector3 RandomAimError;
  bool UsePredictiveAiming = false;
  float WaitBetweenAimMeasurements = 0.0f;
  bool DontRequireBowForTargetDistance = false;
  MinMaxRange TargetDistanceToPlayer;
  MinMaxRange TimeToStayAtTargetDistance;
  float TargetDistanceBuffer = 1.0f;
  float RangeToSwitchToSwords = 0.0f;
  float RangeToSwitchToBow = 0.0f;
  float RunForwardUntilSwordDistance = 0.0f;
  float RunForwardUntilHammerDistance = 0.0f;
  // Below 0: a drawn bow is released at any angle.
  float MaxAngleToFire = -1.0f;
  MinMaxRange ScrollSpeedRange;
  MinMaxRange TimeBetweenScrollSpeedSelections;
  bool EnableTargetHighJump = false;
  bool ShouldHighJumpAfterDroppingBombs = false;
  MinMaxRange WaitBetweenHighJumps;
  float HighJumpFallbackVelocity = 0.0f;
  bool UseEnergyLaser = false;
  MinMaxRange WaitBetweenEnergyLasers;
  MinMaxRange WaitBetweenSpecialAttacks;
  bool UseSummonAlly = false;
  MinMaxRange WaitBetweenSummonAllies;

  static constexpr float NORMALIZE_ROTATION_TO_FPS = 50.0f;

  // Reads the tuning fields of a preset (data/templates/AIPresets/...): every
  // key named as its field after the prefix, ranges as "Name.Min" and "Name.Max".
  void ApplyValues(const engine::TemplateValues& values, const std::string& prefix = {});

  // ---- queries and notifications

  // An ally (or an override target or a forced path node) is followed.
  bool IsFollowingAlly() const;
  // Following, or heading for a jump pad.
  bool IsMovingTowardsNonEnemy() const;
  bool IsUsingBow() const;
  // The next step that allows it starts a jetpack burst.
  void TriggerJetpackBurst();
  // The robot has switched to this weapon: the weapon's tuning applies.
  virtual void OnWeaponSwitchedTo(WeaponType weaponType);
  void OnJumpedOnJumpPad() override;

  // ---- decisions (called from the step, in this order)

  void UpdateWeaponBasedOnDistanceAndTimer(float distanceToTarget);
  void UpdateKick(float distanceToTarget, float relativeRotation);
  void BowUpdateAttack(float distanceToTarget, float relativeRotationY);
  void MeleeUpdateAttack(float distanceToTarget);
  void UpdateFlameBreath();
  void UpdateEnergyLaser();
  void UpdateSummonAlly();
  void UpdateJump();
  void UpdateHighJump();
  void ScheduleNextKick();
  bool IsUsingSpecialAbility() const;
  bool CanUseSpecialAbility() const;
  bool CanUseMainAttack() const;

  // ---- route choices

  engine::Vector3 TryUpdateJumpPadTarget(const engine::Vector3& positionDiff);
  engine::Transform* GetTargetJumpPad() const { return _targetJumpPad.get(); }
  engine::Vector3 TryUpdateDriveByCharge(const engine::Vector3& positionDiff);
  // Heads for the far side of a floored target from the nearest hazard, so the next kick throws it in.
  engine::Vector3 TryWaitForPlayerToGetUpToKickIntoHazard(const engine::Vector3& positionDiff);
  bool IsWaitingOnPlayerToGetUp() const { return _isWaitingOnPlayerToGetUp; }
  float UpdateDriveByChargeAfterPassingPlayer(float relativeRotation, float distanceToTarget);
  void ResetPathInfo();
  // The direction along the computed path towards the point `positionDiff` away.
  engine::Vector3 PathfindTowardsPosition(const engine::Vector3& positionDiff, float distanceToTarget);
  const std::vector<engine::navigation::PathCorner>& GetPathCorners() const { return _pathCorners; }
  int GetCurrentPathIndex() const { return _currentPathIndex; }

  // ---- the step (every physics step; public for the fixed-step driver and tests)

  void Step();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override { Step(); }

 private:
  FirstPersonMover* robot() const { return _firstPersonMover.get(); }
  void resetBowAim();
  void scheduleNextStrafe();
  void measurePredictiveAim();
  engine::Vector3 predictiveLead(const engine::Vector3& diff) const;
  void UpdateMovement(float rotationToTarget, float distanceToTarget, float distanceToTargetHorizontal,
                      float relativeRotation);
  bool tryMoveAwayFromClosestAlly();
  bool isPerlinWanderDue(float distanceToTarget) const;
  bool isStrafingAllowed() const;
  void refreshJetpackKey();
  void UpdateMoveForward(float distanceToTarget, float distanceToTargetHorizontal, float relativeRotation);
  bool shouldMoveForward(float relativeRotation) const;
  bool shouldMoveBack(float distanceToTargetHorizontal) const;
  void moveForward();
  void moveBack();
  // How far ahead of a robot on the ground there must be floor before it
  // walks on or jumps, and the deepest drop it still walks or jumps into.
  static constexpr float kLedgeProbeAhead = 1.5f;
  static constexpr float kJumpLandingAhead = 3.0f;
  static constexpr float kMaxSafeDrop = 6.0f;
  bool hasFloorAhead(float distanceAhead) const;
  void turnHorizontally(float relativeRotation);
  void TryKickPlayer(float relativeRotation);
  void onBombsDropped();
  void startHighJump();
  float opponentDistance() const;
  bool opponentLiesAfterKick() const;
  static float ArrowSpeed();
  static bool IsTwitchSpawnPending();

  engine::Ref<FirstPersonMover> _firstPersonMover;
  float _nextAttack = 0.0f;
  float _nextAttackDirection = 0.0f;
  bool _previousFrameWasHeldAttack = false;
  float _nextChargeAttackEnds = 0.0f;
  float _nextJump = 0.0f;
  float _nextHighJumpBombSequence = 0.0f;
  float _nextKickAttempt = -1.0f;
  float _nextJetpack = 0.0f;
  float _startStrafe = 0.0f;
  bool _strafeRight = false;
  float _timeToStopjetpacking = 0.0f;
  bool _hasPlayerReachedMoveRange = false;
  float _horizontalPerlinProgress = 0.0f;
  float _verticalPerlinProgress = 0.0f;
  float _horizantalPerlinSeed = 0.0f;
  float _verticalPerlinSeed = 0.0f;
  float _timeMoveBackStarted = -1.0f;
  engine::Ref<engine::Transform> _targetJumpPad;
  float _cooldownBeforeSeekingAnotherJumpPad = 0.0f;
  float _lastJumpPadJumpTime = -1000.0f;
  engine::Ref<Character> _closestAlly;
  float _timeToRefreshClosestAlly = 0.0f;
  float _timeToStopMovingAwayFromClosestAlly = 0.0f;
  float _timeToStartMovingAwayFromClosestAlly = 0.0f;
  float _timeToRefreshClosestJumpPad = 0.0f;
  float _timeToStartNavigatingToJumpPad = 0.0f;
  float _timeToStartNextFlameBreath = 0.0f;
  float _timeToStopCurrentFlameBreath = 0.0f;
  float _timeToStartNextDriveByCharge = 0.0f;
  float _timeLeftToDriveByAfterPassingPlayer = 0.0f;
  bool _isDoingDriveByCharge = false;
  int _driveByOffsetMultiplier = 1;
  float _timeLeftToStrafe = 0.0f;
  bool _isWaitingOnPlayerToGetUp = false;
  engine::Ref<LevelHazard> _targetHazard;
  float _nextAttackKeyUp = -1.0f;
  engine::Vector3 _aimOffset;
  float _lastAimTime = 0.0f;
  engine::Vector3 _lastPlayerPosition;
  engine::Vector3 _estimatedPlayerVelocity;
  engine::Vector3 _randomAimErrorAppliedToThisAim;
  float _targetDistanceToPlayer = 0.0f;
  float _timeToPickNewTargetDistance = 0.0f;
  float _timeToSwitchBackToBow = -1.0f;
  int _currentPathIndex = 0;
  engine::Vector3 _nextPathLocation;
  bool _isTravelingToPathfindingNode = false;
  engine::Ref<engine::Transform> _forceNextNodeTarget;
  std::vector<engine::navigation::PathCorner> _pathCorners;
  bool _hasPath = false;
  bool _pathComplete = false;
  float _timeToRepath = 0.0f;
  int _pathAgentId = NextPathAgentId();
  static int NextPathAgentId() {
    static int next = 0;
    return ++next;
  }
  float _scrollSpeed = 0.0f;
  float _timeToRefreshScrollSpeed = 0.0f;
  bool _isHighJumpPreparing = false;
  float _timeToStartNextEnergyLaser = 0.0f;
  float _timeToAllowNextSpecialAttack = 0.0f;
  float _nextSummonAllyTime = 0.0f;
  engine::Ref<BombDropper> _bombDropper;
};
