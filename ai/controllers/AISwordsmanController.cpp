/*
 * Plays a robot by pressing the same kind of keys and cursor movements a player would. Step runs
 * the frame in a fixed order: it picks what to move towards, lets jump pads, drive-bys, hazard
 * kicks and aim lead change the vector to it, turns that vector into a heading (through a path
 * where the level has one), and then moves, turns, tilts and attacks. The parts share absolute
 * times, such as _nextJetpack, and a few targets, such as _targetJumpPad and _forceNextNodeTarget,
 * whose being set changes what the later parts may do.
 */
#include "ai/controllers/AISwordsmanController.h"

#include <cmath>

#include "ai/behaviours/PathfindingManager.h"
#include "ai/controllers/AIManager.h"
#include "ai/controllers/AIPathfindingLink.h"
#include "ai/controllers/WeaponAITuningManager.h"
#include "arena/JumpPad.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "core/WorldQueries.h"
#include "core/persistence/records/EnemyCategory.h"
#include "core/persistence/records/UpgradeType.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

namespace {

float Now() { return engine::Time::time(); }

// The signed turn from angle a to angle b in degrees, in (-180, 180].
float SignedAngle(float a, float b) {
  // Subtracting whole turns brings the difference into 0 to 360 before the upper half is made
  // negative: from 350 to 10 gives 20, from 10 to 350 gives 340 and so -20. The clamp catches
  // rounding at the ends.
  float d = (b - a) - 360.0f * std::floor((b - a) / 360.0f);
  d = engine::Mathf::Clamp(d, 0.0f, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

float Yaw(const Vector3& direction) { return WorldQueries::GetRotationYFromDirection(direction); }
float Pitch(const Vector3& direction) { return WorldQueries::GetRotationXFromDirection(direction); }

bool HasRoundBeenWon() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  // Without a flow manager the round counts as not won, so the robot keeps moving.
  return flow != nullptr && flow->HasWonRound();
}

void ReadRange(const engine::TemplateValues& v, const std::string& name, MinMaxRange& range) {
  // Each bound has a key of its own, and a missing one keeps the present value, so a template may
  // change Max alone.
  range.Min = v.GetFloat(name + ".Min", range.Min);
  range.Max = v.GetFloat(name + ".Max", range.Max);
}

}  // namespace

// ---------------------------------------------------------------- tuning

void AISwordsmanController::ApplyValues(const engine::TemplateValues& v, const std::string& prefix) {
  // Each value falls back to the one the field already holds, so applying a partial set changes
  // just the fields it names. The prefix lets several sets share one template.
  MaxEnemyTargetDistance = v.GetFloat(prefix + "MaxEnemyTargetDistance", MaxEnemyTargetDistance);
  IgnoreOpposingTeam = v.GetBool(prefix + "IgnoreOpposingTeam", IgnoreOpposingTeam);
  IgnoredByOpposingTeam = v.GetBool(prefix + "IgnoredByOpposingTeam", IgnoredByOpposingTeam);
  DontUnsetAllyWhenTargetingOpponent =
      v.GetBool(prefix + "DontUnsetAllyWhenTargetingOpponent", DontUnsetAllyWhenTargetingOpponent);
// The key is the field's name as spelled in the code, odd spellings included, so renaming a field
// also renames its key in the data. With the prefix "A." the range WaitBetweenJumps is read from
// "A.WaitBetweenJumps.Min" and "A.WaitBetweenJumps.Max".
#define AI_FLOAT(name) name = v.GetFloat(prefix + #name, name)
#define AI_BOOL(name) name = v.GetBool(prefix + #name, name)
#define AI_RANGE(name) ReadRange(v, prefix + #name, name)
  AI_FLOAT(HorzinotalCursorMovementPerRelativeRotation);
  AI_RANGE(WaitBetweenJumps);
  AI_RANGE(StrafeDuration);
  AI_RANGE(WaitbetweenStrafes);
  AI_BOOL(AllowStrafing);
  AI_RANGE(WaitbetweenJetpacks);
  AI_RANGE(JetpackDuration);
  AI_BOOL(StopJetpackingOncePastTarget);
  AI_BOOL(AllowMovingTowardsPlayer);
  AI_FLOAT(AllyFollowDistance);
  AI_BOOL(AllowSwitchingWeapons);
  AI_BOOL(UsePathfinding);
  AI_FLOAT(PathfindingNodeArrivalDistance);
  AI_FLOAT(PathfindingTargetArrivalDistance);
  AI_FLOAT(TargetRotationYOffset);
  AI_FLOAT(DistanceForPerlinMovement);
  AI_FLOAT(PerlinSpeedMultiplier);
  AI_FLOAT(PerlinBufferAroundKicks);
  AI_RANGE(WaitBetweenAttacks);
  AI_FLOAT(PlayerRangeToStartMove);
  AI_FLOAT(MaxRangeToAttack);
  AI_FLOAT(RunForwardUntilRange);
  AI_FLOAT(MoveBackDistance);
  AI_FLOAT(MaxRangeToAttackRiding);
  AI_FLOAT(KeepDistanceFromAllies);
  AI_FLOAT(ClosestAllyRefreshInterval);
  AI_FLOAT(ClosestAllyMoveAwayDuration);
  AI_FLOAT(TimeToCommitToAttacks);
  AI_BOOL(DashForEachAttack);
  AI_FLOAT(MinDistanceToDashAttack);
  AI_FLOAT(MaxRangeToKick);
  AI_RANGE(WaitBetweenKicks);
  AI_RANGE(WaitBetweenFlameBreaths);
  AI_RANGE(MaxFlameBreathTime);
  AI_RANGE(InitialWaitForFlameBreath);
  AI_BOOL(AllowMovingWhileFlameBreathing);
  // The weapon is stored as the enumerator's number, so reordering WeaponType would change what
  // existing data means.
  EquippedWeapon = static_cast<WeaponType>(v.GetInt(prefix + "EquippedWeapon", static_cast<int>(EquippedWeapon)));
  AI_FLOAT(SeekJumpPadIfPlayerAbove);
  AI_FLOAT(SeekJumpPadWithinYDistance);
  AI_BOOL(TryToKickIntoHazards);
  AI_BOOL(TiltTowardsTargetWhenNotUsingBow);
  AI_BOOL(EnableMountedDriveBys);
  AI_BOOL(DriveByWithoutRider);
  AI_BOOL(DriveByUsesJetpack);
  AI_BOOL(DriveByUsesKick);
  AI_FLOAT(DriveByDistanceFromPlayer);
  AI_FLOAT(DriveByDistanceToDisengage);
  AI_FLOAT(DriveByAngleToDisengage);
  AI_FLOAT(DriveByTimeToRunAfterPassingPlayer);
  AI_RANGE(WaitBetweenDriveBys);
  AI_BOOL(GetUpForward);
  AI_BOOL(GetUpBack);
  AI_BOOL(GetUpLeft);
  AI_BOOL(GetUpRight);
  AI_BOOL(AttackOnJetpack);
  AI_BOOL(KickOnJetpack);
  AI_FLOAT(MaxRangeToAttackBow);
  AI_FLOAT(VerticalCursorMovementPerRelativeRotation);
  AI_RANGE(AttackDuration);
  AI_RANGE(AimHeightRange);
  RandomAimError = v.GetVector3(prefix + "RandomAimError", RandomAimError);
  AI_BOOL(UsePredictiveAiming);
  AI_FLOAT(WaitBetweenAimMeasurements);
  AI_BOOL(DontRequireBowForTargetDistance);
  AI_RANGE(TargetDistanceToPlayer);
  AI_RANGE(TimeToStayAtTargetDistance);
  AI_FLOAT(TargetDistanceBuffer);
  AI_FLOAT(RangeToSwitchToSwords);
  AI_FLOAT(RangeToSwitchToBow);
  AI_FLOAT(RunForwardUntilSwordDistance);
  AI_FLOAT(RunForwardUntilHammerDistance);
  AI_FLOAT(MaxAngleToFire);
  AI_RANGE(ScrollSpeedRange);
  AI_RANGE(TimeBetweenScrollSpeedSelections);
  AI_BOOL(EnableTargetHighJump);
  AI_BOOL(ShouldHighJumpAfterDroppingBombs);
  AI_RANGE(WaitBetweenHighJumps);
  AI_FLOAT(HighJumpFallbackVelocity);
  AI_BOOL(UseEnergyLaser);
  AI_RANGE(WaitBetweenEnergyLasers);
  AI_RANGE(WaitBetweenSpecialAttacks);
  AI_BOOL(UseSummonAlly);
  AI_RANGE(WaitBetweenSummonAllies);
#undef AI_FLOAT
#undef AI_BOOL
#undef AI_RANGE
}

// ---------------------------------------------------------------- queries

bool AISwordsmanController::IsFollowingAlly() const {
  // A forced node at the end of a path link counts as following too. Step therefore holds back
  // attacks and jumps while the robot walks a link, just as it does behind an ally.
  return (GetTargetAllyCharacter() != nullptr && followAllyTransform() != nullptr) || overrideMoveTarget() != nullptr ||
         static_cast<bool>(_forceNextNodeTarget);
}

bool AISwordsmanController::IsMovingTowardsNonEnemy() const {
  return IsFollowingAlly() || static_cast<bool>(_targetJumpPad);
}

bool AISwordsmanController::IsUsingBow() const {
  const FirstPersonMover* mover = robot();
  // False while the robot heads for an ally, a link's end or a jump pad, even with a bow in hand,
  // so the bow's aiming and distance keeping rest during that time.
  return !IsMovingTowardsNonEnemy() && mover != nullptr && mover->GetEquippedWeaponType() == WeaponType::Bow;
}

// UpdateMovement starts the burst in the first later frame in which the time has passed this
// value, provided JetpackDuration.Max is above 0 and the robot is heading for an enemy.
void AISwordsmanController::TriggerJetpackBurst() { _nextJetpack = Now(); }

void AISwordsmanController::OnWeaponSwitchedTo(WeaponType /*weaponType*/) {
  if (WeaponAITuningManager* tuning = WeaponAITuningManager::Instance()) tuning->UpdateConfigForCurrentWeapon(this);
}

void AISwordsmanController::OnJumpedOnJumpPad() {
  AIController::OnJumpedOnJumpPad();
  // The pad has done its work. The target is dropped, the jump time gives turnHorizontally a
  // second of faster turning, and no other pad is sought for 5 seconds.
  _targetJumpPad = nullptr;
  _lastJumpPadJumpTime = Now();
  _cooldownBeforeSeekingAnotherJumpPad = Now() + 5.0f;
}

// ---------------------------------------------------------------- enabling

void AISwordsmanController::OnEnable() {
  AIController::OnEnable();
  _firstPersonMover = GetComponent<FirstPersonMover>();
  // The waits are drawn anew at each enabling, so times left over from an earlier spell can't set
  // off several actions at once.
  const float now = Now();
  _nextAttack = now + WaitBetweenAttacks.GetRandomValue();
  _nextJump = now + WaitBetweenJumps.GetRandomValue();
  _nextHighJumpBombSequence = now + WaitBetweenHighJumps.GetRandomValue();
  _nextJetpack = now + WaitbetweenJetpacks.GetRandomValue();
  _timeToStartNextEnergyLaser = now + 2.0f;
  _timeToStartNextDriveByCharge = now + WaitBetweenDriveBys.GetRandomValue();
  _timeToStartNextFlameBreath = now + InitialWaitForFlameBreath.GetRandomValue();
  ScheduleNextKick();
  resetBowAim();
  scheduleNextStrafe();
  // The seed is the fixed second coordinate of the noise while the progress moves along the first,
  // so two robots with the same progress still wander differently.
  _horizantalPerlinSeed = engine::Random::Range(0.0f, 1.0f);
  _verticalPerlinSeed = engine::Random::Range(0.0f, 1.0f);
}

void AISwordsmanController::OnDisable() {
  AIController::OnDisable();
  FirstPersonMover* mover = robot();
  if (mover == nullptr) return;
  // The robot leaves AI control with a weapon in hand: a bow when it holds none or is tuned to
  // none, otherwise the tuned weapon, unless a player input component now drives it.
  if (mover->GetEquippedWeaponType() == WeaponType::None || EquippedWeapon == WeaponType::None) {
    mover->SetEquippedWeaponType(WeaponType::Bow, true);
  } else if (mover->GetComponent<PlayerInputController>() == nullptr) {
    mover->SetEquippedWeaponType(EquippedWeapon, true);
  }
  // No further Step will release the button, so it is let go here.
  mover->SetUseAbilityButtonHeld(false);
}

void AISwordsmanController::resetBowAim() {
  const float now = Now();
  _nextAttackKeyUp = -1.0f;
  // The offset is vertical only. Step adds it both to the move vector and to the wanted tilt, so
  // one draw fixes the height aimed at.
  _aimOffset = Vector3(0.0f, AimHeightRange.GetRandomValue(), 0.0f);
  _estimatedPlayerVelocity = Vector3::zero();
  _lastAimTime = now;
  // The three draws are separate statements because C++ leaves the order of evaluating function
  // arguments open, and the random sequence would then depend on it. Only x and z enter the
  // velocity estimate.
  const float x = engine::Random::Range(-RandomAimError.x, RandomAimError.x);
  const float y = engine::Random::Range(-RandomAimError.y, RandomAimError.y);
  const float z = engine::Random::Range(-RandomAimError.z, RandomAimError.z);
  _randomAimErrorAppliedToThisAim = Vector3(x, y, z);
  _targetDistanceToPlayer = TargetDistanceToPlayer.GetRandomValue();
  _timeToPickNewTargetDistance = now + TimeToStayAtTargetDistance.GetRandomValue();
  _timeToRefreshScrollSpeed = now + TimeBetweenScrollSpeedSelections.GetRandomValue();
  _scrollSpeed = ScrollSpeedRange.GetRandomValue();
}

void AISwordsmanController::scheduleNextStrafe() {
  _startStrafe = Now() + WaitbetweenStrafes.GetRandomValue();
  _strafeRight = engine::Random::Range(0, 2) == 0;
  // This time runs down only in frames in which the robot really strafes, so a strafe broken off
  // by a kick goes on afterwards with what was left.
  _timeLeftToStrafe = StrafeDuration.GetRandomValue();
}

// ---------------------------------------------------------------- the step

void AISwordsmanController::Step() {
  const TimeManager* time = TimeManager::Instance();
  if ((time != nullptr && time->IsGamePaused()) || LevelEditorScreenshotManager::_isScreenshotting) return;
  // The refresh may change the target, so it has to come before the queries below.
  refreshTargetCharacterOnOpposingTeam();

  FirstPersonMover* mover = robot();
  const bool following = IsFollowingAlly();
  engine::Transform* opponentTransform = targetOpponentTransform();
  Character* opponent = GetTargetOpponentCharacter();
  // A robot with something to follow goes on without an opponent, so the opponent may be null in
  // the code below.
  if (mover == nullptr || ((opponent == nullptr || opponentTransform == nullptr) && !following) || mover->IsDetached())
    return;

  // One direction is drawn per frame until a key is down. A direction whose flag is off presses
  // nothing, and the next frame draws again. The return keeps UpdateMovement from releasing the
  // key in the same frame.
  if (mover->HasFallenDown() && !mover->IsAnyMovementKeyDown()) {
    switch (engine::Random::Range(0, 4)) {
      case 0:
        if (GetUpForward) mover->SetUpKeyDown(true);
        break;
      case 1:
        if (GetUpBack) mover->SetDownKeyDown(true);
        break;
      case 2:
        if (GetUpRight) mover->SetRightKeyDown(true);
        break;
      default:
        if (GetUpLeft) mover->SetLeftKeyDown(true);
        break;
    }
    return;
  }

  measurePredictiveAim();

  // An override target goes before an ally, and an ally before the opponent. A forced node,
  // handled next, goes before all three, so that a link once entered is walked to its end.
  engine::Transform* moveTarget = overrideMoveTarget() != nullptr ? overrideMoveTarget()
                                  : following                     ? followAllyTransform()
                                                                  : opponentTransform;
  const Vector3 position = mover->transform()->position();
  if (engine::Transform* forced = _forceNextNodeTarget.get()) {
    // The link's end is reached within 3 units. The stored corners belong to the way before the
    // link, so they are dropped and the path is asked for afresh.
    if (Vector3::Distance(position, forced->position()) <= 3.0f) {
      _forceNextNodeTarget = nullptr;
      ResetPathInfo();
      return;
    }
    moveTarget = forced;
  }
  if (moveTarget == nullptr) return;

  // The opponent is aimed at through its own aim point, which depends on whether the bow is in
  // use. Other targets are simply walked to.
  const Vector3 aimPoint = moveTarget == opponentTransform && opponent != nullptr
                               ? opponent->GetPositionForAIToAimAt(IsUsingBow())
                               : moveTarget->position();
  // From here diff is the vector from the robot to where it wants to go. Each call returns it
  // unchanged or replaces it, so the order matters: a pad chosen first keeps a new charge from
  // starting, and a charge in progress rules out the hazard kick.
  Vector3 diff = aimPoint + _aimOffset - position;
  diff = TryUpdateJumpPadTarget(diff);
  diff = TryUpdateDriveByCharge(diff);
  if (!following && TryToKickIntoHazards && !_isDoingDriveByCharge)
    diff = TryWaitForPlayerToGetUpToKickIntoHazard(diff);
  diff = predictiveLead(diff);
  // The distance is taken along the straight line. A path changes the heading alone, so the range
  // checks below still measure to the real goal and not to the next corner.
  const float distanceToTarget = diff.magnitude();
  const bool followsPath = UsePathfinding && PathfindingManager::LevelUsesPathfinding();
  const float rotationToTarget = Yaw(followsPath ? PathfindTowardsPosition(diff, distanceToTarget) : diff);

  float facing = mover->transform()->eulerAngles().y;
  // A rider looks where its torso points, not where its body does, so the torso's turn is part of
  // its facing.
  if (mover->IsRidingOtherCharacter()) facing += mover->GetTorsoRotationY();

  UpdateWeaponBasedOnDistanceAndTimer(distanceToTarget);
  float relativeRotation = TargetRotationYOffset + SignedAngle(facing, rotationToTarget);
  const float horizontal = std::sqrt(diff.x * diff.x + diff.z * diff.z);
  UpdateMovement(rotationToTarget, distanceToTarget, horizontal, relativeRotation);

  // Called after UpdateMovement, which still needs the true rotation. During the run past the
  // opponent the result is 0, so the robot stops turning.
  relativeRotation = UpdateDriveByChargeAfterPassingPlayer(relativeRotation, distanceToTarget);
  turnHorizontally(relativeRotation);

  float wantedPitch = 0.0f;
  if (opponent != nullptr && (IsUsingBow() || TiltTowardsTargetWhenNotUsingBow))
    wantedPitch = Pitch(opponent->GetPositionForAIToAimAt(true) - mover->GetPositionForAIToAimAt(false) + _aimOffset);
  const float tiltGain = opponent != nullptr && opponent->CharacterCategory == EnemyCategory::Spidertrons ? 5.0f : 1.0f;
  // The movement is proportional to the remaining tilt error and fades out as it is reached.
  // SignedAngle takes the short way round: a tilt of 350 with a wanted pitch of 5 gives 15, not
  // -345.
  mover->SetVerticalCursorMovement(tiltGain * VerticalCursorMovementPerRelativeRotation *
                                   SignedAngle(mover->GetTotalTilt(), wantedPitch));

  // Keys held from an earlier frame are let go here, otherwise an attack would stay pressed while
  // the robot walks on. The return also skips both jump updates.
  if (following || _isTravelingToPathfindingNode) {
    mover->SetAttackKeyDown(false);
    mover->SetAttackKeyUp(false);
    mover->SetAttackKeyHeld(false);
    mover->SetUseAbilityButtonHeld(false);
    return;
  }
  // Past the return above, the case held back here is a jump pad target. Such a robot doesn't
  // attack but can still jump.
  if (!IsMovingTowardsNonEnemy()) {
    UpdateKick(distanceToTarget, relativeRotation);
    if (IsUsingBow()) {
      BowUpdateAttack(distanceToTarget, relativeRotation);
    } else {
      MeleeUpdateAttack(distanceToTarget);
    }
    UpdateFlameBreath();
    UpdateEnergyLaser();
    UpdateSummonAlly();
  }
  UpdateJump();
  UpdateHighJump();
}

void AISwordsmanController::measurePredictiveAim() {
  const Character* opponent = GetTargetOpponentCharacter();
  if (!UsePredictiveAiming || IsMovingTowardsNonEnemy() || opponent == nullptr) return;
  const float now = Now();
  // Sampling at intervals evens out single frames and keeps dt above zero for the division.
  if (now <= _lastAimTime + WaitBetweenAimMeasurements) return;
  const float dt = now - _lastAimTime;
  const Vector3 p = opponent->transform()->position();
  // A move of 1 unit along x with an error of 0.1 over 0.25 seconds gives 4.4 units per second.
  // Height is left at 0, so a jumping target isn't led upwards.
  _estimatedPlayerVelocity = Vector3((p.x - _lastPlayerPosition.x + _randomAimErrorAppliedToThisAim.x) / dt, 0.0f,
                                     (p.z - _lastPlayerPosition.z + _randomAimErrorAppliedToThisAim.z) / dt);
  _lastPlayerPosition = p;
  _lastAimTime = now;
}

Vector3 AISwordsmanController::predictiveLead(const Vector3& diff) const {
  if (!UsePredictiveAiming) return diff;
  // The flight is taken as a straight line at constant speed, and the lead isn't fed back into the
  // time. At 30 units and an arrow speed of 60 the time is 0.5 seconds, so a target moving at 4 is
  // led by 2 units. ArrowSpeed must not be zero.
  const float t = diff.magnitude() / ArrowSpeed();
  return diff + _estimatedPlayerVelocity * t;
}

// ---------------------------------------------------------------- movement

void AISwordsmanController::UpdateMovement(float rotationToTarget, float distanceToTarget,
                                           float distanceToTargetHorizontal, float relativeRotation) {
  // The keys start each frame released, so an early return below means standing still, and no
  // direction survives from the frame before.
  FirstPersonMover* mover = robot();
  mover->SetRightKeyDown(false);
  mover->SetLeftKeyDown(false);
  mover->SetUpKeyDown(false);
  mover->SetDownKeyDown(false);

  // A range of 0 or less turns this wait off. Once the flag is set, a target that moves away again
  // no longer stops the robot.
  if (PlayerRangeToStartMove > 0.0f && !_hasPlayerReachedMoveRange) {
    if (distanceToTarget > PlayerRangeToStartMove) return;
    _hasPlayerReachedMoveRange = true;
  }

  // Keeping clear of an ally takes the whole frame: the keys it set would otherwise mix with those
  // for strafing and advancing.
  if (tryMoveAwayFromClosestAlly()) return;

  if (mover->IsRidingOtherCharacter()) {
    // A rider presses the side key towards the target in each frame; an angle of exactly 0 counts
    // as left.
    if (SignedAngle(mover->transform()->eulerAngles().y, rotationToTarget) > 0.0f) {
      mover->SetRightKeyDown(true);
    } else {
      mover->SetLeftKeyDown(true);
    }
  }

  if (!IsMovingTowardsNonEnemy()) {
    if (isPerlinWanderDue(distanceToTarget)) {
      _horizontalPerlinProgress += engine::Time::deltaTime() * PerlinSpeedMultiplier;
      // Noise between 0 and 1 becomes movement between 5 and -5: 0.25 gives 2.5 and 0.5 gives
      // none.
      mover->SetHorizontalMovement(
          (1.0f - 2.0f * engine::Mathf::PerlinNoise(_horizontalPerlinProgress, _horizantalPerlinSeed)) * 5.0f);
    } else if (isStrafingAllowed()) {
      if (_strafeRight) {
        mover->SetRightKeyDown(true);
      } else {
        mover->SetLeftKeyDown(true);
      }
      if (_timeLeftToStrafe < 0.0f) {
        scheduleNextStrafe();
      } else {
        _timeLeftToStrafe -= engine::Time::deltaTime();
      }
    }
  }

  const float now = Now();
  if (StopJetpackingOncePastTarget && std::fabs(relativeRotation) < 90.0f && mover->IsJetpackEngaged())
    _timeToStopjetpacking = now;
  // Pushing the time ahead in each frame keeps a burst from starting while the robot gets into
  // place behind a floored opponent.
  if (TryToKickIntoHazards && opponentLiesAfterKick()) _nextJetpack = now + WaitbetweenJetpacks.GetRandomValue();
  if (JetpackDuration.Max > 0.0f && now > _nextJetpack && !IsMovingTowardsNonEnemy()) {
    // The wait counts from the start of the burst, not its end: a wait of 5 with a duration of 2
    // leaves 3 seconds on the ground. A wait shorter than the duration makes the bursts run into
    // each other.
    _nextJetpack = now + WaitbetweenJetpacks.GetRandomValue();
    _timeToStopjetpacking = now + JetpackDuration.GetRandomValue();
  }
  // Has to follow the changes above: a stop time set to now releases the key in this same frame.
  refreshJetpackKey();

  UpdateMoveForward(distanceToTarget, distanceToTargetHorizontal, relativeRotation);
  // Behind the floored target: wait there for it to get up, then kick.
  if (_targetHazard && distanceToTarget <= RunForwardUntilRange) {
    // Dropping the hazard ends the steering to the spot behind the opponent. The flag keeps a new
    // hazard from being picked and makes shouldMoveForward hold still until the opponent is up.
    _targetHazard = nullptr;
    _isWaitingOnPlayerToGetUp = true;
  }
}

bool AISwordsmanController::opponentLiesAfterKick() const {
  const Character* opponent = GetTargetOpponentCharacter();
  return opponent != nullptr && opponent->IsOnFloorFromKick();
}

bool AISwordsmanController::tryMoveAwayFromClosestAlly() {
  const float now = Now();
  // Moving away alternates with a rest. If it starts at 10 with a duration of 1, the robot moves
  // until 11, and this line then returns false until 11.5, so a robot in a crowd still gets on
  // with its fight.
  if (now >= _timeToStopMovingAwayFromClosestAlly && now <= _timeToStartMovingAwayFromClosestAlly) return false;
  FirstPersonMover* mover = robot();
  if (KeepDistanceFromAllies <= 0.0f || mover->IsRidingOtherCharacter()) return false;
  // The search goes over the tracked characters, so its result is kept for
  // ClosestAllyRefreshInterval seconds. The ally may die in the meantime, hence the check below.
  if (now > _timeToRefreshClosestAlly) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    _closestAlly =
        tracker != nullptr ? tracker->GetClosestLivingAllyTo(mover, EnemyType::None, EnemyType::None) : nullptr;
    _timeToRefreshClosestAlly = now + ClosestAllyRefreshInterval;
  }
  const Character* ally = _closestAlly.get();
  if (ally == nullptr || !ally->IsAlive()) return false;
  // The vector runs from the robot to the ally, so r below is the ally's bearing and the keys
  // point the other way: an ally 60 degrees to the right presses left, one straight ahead presses
  // back, one behind presses forward.
  const Vector3 away = ally->transform()->position() - mover->transform()->position();
  if (now > _timeToStopMovingAwayFromClosestAlly && away.magnitude() < KeepDistanceFromAllies) {
    _timeToStopMovingAwayFromClosestAlly = now + ClosestAllyMoveAwayDuration;
    _timeToStartMovingAwayFromClosestAlly = _timeToStopMovingAwayFromClosestAlly + 0.5f;
  }
  if (now >= _timeToStopMovingAwayFromClosestAlly || IsMovingTowardsNonEnemy()) return false;
  const float r = SignedAngle(mover->transform()->eulerAngles().y, Yaw(away));
  if (r > 30.0f && r < 120.0f) mover->SetLeftKeyDown(true);
  if (r < -30.0f && r > -120.0f) mover->SetRightKeyDown(true);
  if (std::fabs(r) < 20.0f) mover->SetDownKeyDown(true);
  if (std::fabs(r) > 120.0f) mover->SetUpKeyDown(true);
  return true;
}

bool AISwordsmanController::isPerlinWanderDue(float distanceToTarget) const {
  // Wandering pauses both shortly before and shortly after the planned kick time, so the sway
  // doesn't spoil the kick's approach. A buffer of 0 turns the pause off.
  const bool nearKick = PerlinBufferAroundKicks > 0.0f && std::fabs(_nextKickAttempt - Now()) < PerlinBufferAroundKicks;
  return !nearKick && distanceToTarget < DistanceForPerlinMovement;
}

bool AISwordsmanController::isStrafingAllowed() const {
  const FirstPersonMover* mover = robot();
  if (!AllowStrafing || Now() <= _startStrafe || IsUsingSpecialAbility() || _isDoingDriveByCharge ||
      mover->IsKicking() || mover->IsRidingOtherCharacter())
    return false;
  if (UsePathfinding) {
    const Character* opponent = GetTargetOpponentCharacter();
    // With pathfinding on, a height difference of more than 5 units rules out strafing, so side
    // steps don't push the robot off its route to another level.
    if (opponent != nullptr && std::fabs(opponent->transform()->position().y - mover->transform()->position().y) > 5.0f)
      return false;
  }
  return true;
}

void AISwordsmanController::refreshJetpackKey() {
  // The key follows from the stop time alone, so the rest of the code steers the jetpack by that
  // value: now ends a burst, a time far ahead holds it.
  robot()->SetJetPackKeyHeld(!HasRoundBeenWon() && Now() < _timeToStopjetpacking && !IsMovingTowardsNonEnemy());
}

void AISwordsmanController::UpdateMoveForward(float distanceToTarget, float distanceToTargetHorizontal,
                                              float relativeRotation) {
  FirstPersonMover* mover = robot();
  if (!AllowMovingTowardsPlayer) {
    // In Twitch mode a robot that otherwise holds its place is set moving once Bowman1 is the sole
    // enemy type left and no spawn is pending. The field itself is changed, so movement begins in
    // the next frame and goes on from there.
    if (GameModeManager::IsTwitchMode()) {
      const CharacterTracker* tracker = CharacterTracker::Instance();
      if (tracker != nullptr && tracker->OnlyEnemiesOfTypeRemains(EnemyType::Bowman1) && !IsTwitchSpawnPending())
        AllowMovingTowardsPlayer = true;
    }
    return;
  }
  // Flame breath is the one ability here that may allow movement, and it also leaves the distance
  // keeping below, so a robot breathing fire closes in as in melee.
  const bool flameBreathing = mover->IsUsingAbility(UpgradeType::FlameBreath);
  if ((flameBreathing && !AllowMovingWhileFlameBreathing) || mover->IsUsingAbility(UpgradeType::SummonAlly) ||
      (EnableTargetHighJump && (_isHighJumpPreparing || mover->IsJumping())) ||
      mover->IsUsingAbility(UpgradeType::EnergyLaser) || HasRoundBeenWon())
    return;

  if ((IsUsingBow() || DontRequireBowForTargetDistance) && !flameBreathing) {
    // With a wanted distance of 20 and a buffer of 2 the robot advances beyond 22 and otherwise
    // stays. The buffer stops it from starting and stopping at the edge. This branch doesn't back
    // away.
    if (distanceToTarget > _targetDistanceToPlayer + TargetDistanceBuffer) moveForward();
    if (Now() > _timeToPickNewTargetDistance) {
      _targetDistanceToPlayer = TargetDistanceToPlayer.GetRandomValue();
      _timeToPickNewTargetDistance = Now() + TimeToStayAtTargetDistance.GetRandomValue();
    }
    return;
  }

  if (shouldMoveForward(relativeRotation)) {
    if (isPerlinWanderDue(distanceToTarget)) {
      _verticalPerlinProgress += engine::Time::deltaTime() * PerlinSpeedMultiplier;
      // The factor 1.5 tips the sway forward: noise of 0 gives 5, 0.5 gives 1.25 and 1 gives -2.5,
      // so the robot drifts towards its target on the whole.
      mover->SetVerticalMovement(
          (1.0f - 1.5f * engine::Mathf::PerlinNoise(_verticalPerlinProgress, _verticalPerlinSeed)) * 5.0f);
    } else {
      moveForward();
    }
    return;
  }
  mover->SetUpKeyDown(false);
  if (shouldMoveBack(distanceToTargetHorizontal)) {
    moveBack();
    return;
  }
  mover->SetDownKeyDown(false);
  // The value -1 means not backing away. It also keeps the 0.7 second tests false at time 0, since
  // 0 - (-1) is already 1.
  _timeMoveBackStarted = -1.0f;
}

void AISwordsmanController::moveForward() {
  // A robot on the ground stops at a ledge over nothing rather than walk off it.
  robot()->SetUpKeyDown(hasFloorAhead(kLedgeProbeAhead));
  robot()->SetDownKeyDown(false);
  _timeMoveBackStarted = -1.0f;
}

// The floor a little ahead along the robot's facing must lie at most
// kMaxSafeDrop below its feet. A robot in the air, or standing on nothing
// the physics knows (a scene without a floor), is never held back.
bool AISwordsmanController::hasFloorAhead(float distanceAhead) const {
  const FirstPersonMover* mover = robot();
  if (mover == nullptr || !mover->IsOnGround()) return true;
  Vector3 forward = mover->transform()->forward();
  // Flattened, so that a leaning robot still probes the full distance ahead. A facing that is
  // almost vertical has no usable direction left, and the robot isn't held back.
  forward.y = 0.0f;
  if (forward.sqrMagnitude() < 1e-6f) return true;
  // The ray starts 1 unit above the feet and is 1 unit longer than the allowed drop, so it ends
  // exactly kMaxSafeDrop below them. Starting higher also lets it find ground that rises a little
  // ahead.
  const Vector3 origin = mover->transform()->position() + forward.normalized() * distanceAhead + Vector3(0, 1, 0);
  return engine::Physics::Raycast(origin, Vector3::down(), 1.0f + kMaxSafeDrop,
                                  PhysicsManager::GetEnvironmentLayerMask(), engine::QueryTriggerInteraction::Ignore);
}

void AISwordsmanController::moveBack() {
  // Stamped in the first frame alone, so the 0.7 seconds count from the start of the retreat and
  // not from its latest frame.
  if (_timeMoveBackStarted <= 0.0f) _timeMoveBackStarted = Now();
  robot()->SetDownKeyDown(true);
}

float AISwordsmanController::opponentDistance() const {
  const engine::Transform* opponent = targetOpponentTransform();
  // Infinity makes a missing opponent count as out of range.
  if (opponent == nullptr) return INFINITY;
  return Vector3::Distance(robot()->transform()->position(), opponent->position());
}

bool AISwordsmanController::shouldMoveForward(float relativeRotation) const {
  const float now = Now();
  // Together with the last line of shouldMoveBack this holds a retreat for at least 0.7 seconds:
  // one begun at 10.0 can't turn into an advance before 10.7, which prevents jitter at the edge of
  // the range.
  if (now - _timeMoveBackStarted < 0.7f) return false;
  // Comes before the waiting test, so a kick or a charge carries the robot forward even then.
  if (robot()->IsKicking() || _isDoingDriveByCharge) return true;
  if (_isWaitingOnPlayerToGetUp) return false;
  const Vector3 position = robot()->transform()->position();
  // The 3 units match the distance at which Step takes a forced node as reached, so the robot
  // keeps walking until that test can succeed.
  if (const engine::Transform* target = overrideMoveTarget();
      target != nullptr && Vector3::Distance(position, target->position()) > 3.0f)
    return true;
  if (const engine::Transform* forced = _forceNextNodeTarget.get();
      forced != nullptr && Vector3::Distance(position, forced->position()) > 3.0f)
    return true;
  const bool following = IsFollowingAlly();
  if (!_forceNextNodeTarget && overrideMoveTarget() == nullptr && following) {
    const engine::Transform* ally = followAllyTransform();
    const float allyDistance = ally != nullptr ? Vector3::Distance(position, ally->position()) : INFINITY;
    if (allyDistance > AllyFollowDistance) return true;
  }
  if (!following && opponentDistance() > RunForwardUntilRange) return true;
  // The robot runs for a pad once it roughly faces it. Running while still turned away would carry
  // it round the pad in a curve.
  return _targetJumpPad && std::fabs(relativeRotation) < 50.0f;
}

bool AISwordsmanController::shouldMoveBack(float distanceToTargetHorizontal) const {
  const Character* opponent = GetTargetOpponentCharacter();
  // The main player is left out, so the robot doesn't give ground to them on distance alone.
  if (opponent != nullptr && !opponent->IsMainPlayer() && distanceToTargetHorizontal <= MoveBackDistance) return true;
  return Now() - _timeMoveBackStarted < 0.7f;
}

// ---------------------------------------------------------------- turning

void AISwordsmanController::turnHorizontally(float relativeRotation) {
  FirstPersonMover* mover = robot();
  const bool jetpack = mover->IsJetpackEngaged();
  // On a jetpack or during a charge the robot turns only towards a target less than 90 degrees
  // off, so after flying past it keeps going instead of swinging round. A charge with a kick may
  // turn at any angle, and a bow on a jetpack doesn't turn at all.
  const bool allowed = (!_isDoingDriveByCharge && !jetpack) ||
                       (std::fabs(relativeRotation) < 90.0f && !mover->IsKicking()) ||
                       (_isDoingDriveByCharge && DriveByUsesKick);
  if (!allowed || (jetpack && mover->GetEquippedWeaponType() == WeaponType::Bow)) return;
  float gain = mover->IsUsingAbility(UpgradeType::FlameBreath) ? 0.3f : 1.0f;
  if (Now() - _lastJumpPadJumpTime < 1.0f) gain *= 5.0f;
  // Scaling by the frame's time makes the turning rate independent of the frame rate. The movement
  // is also proportional to the angle left, so the turn slows as the robot lines up.
  mover->SetHorizontalCursorMovement(gain * engine::Time::deltaTime() * NORMALIZE_ROTATION_TO_FPS *
                                     HorzinotalCursorMovementPerRelativeRotation * relativeRotation);
}

// ---------------------------------------------------------------- jump pads

Vector3 AISwordsmanController::TryUpdateJumpPadTarget(const Vector3& positionDiff) {
  const float now = Now();
  // The height difference is that of the move target, and a threshold of 0 or less turns pads off.
  // Dropping the pad here also ends IsMovingTowardsNonEnemy, so attacks resume once the target is
  // no longer far above.
  if (!GameModeManager::UsesJumpPadRule() || SeekJumpPadIfPlayerAbove <= 0.0f ||
      positionDiff.y <= SeekJumpPadIfPlayerAbove || now <= _cooldownBeforeSeekingAnotherJumpPad) {
    _targetJumpPad = nullptr;
    return positionDiff;
  }
  const Character* robot = _character.get();
  if (robot == nullptr) return positionDiff;
  const Vector3 position = robot->transform()->position();
  if (!_targetJumpPad || now > _timeToRefreshClosestJumpPad) {
    // The 2 second delay starts anew as long as no pad is held, so it runs from the moment one is
    // found. The later searches, every 2 seconds, may switch to a closer pad without restarting
    // it.
    if (!_targetJumpPad) _timeToStartNavigatingToJumpPad = now + 2.0f;
    const LevelManager* levels = LevelManager::Instance();
    _targetJumpPad = levels != nullptr
                         ? levels->GetClosestJumppadTransformsBelowY(position, position.y + SeekJumpPadWithinYDistance)
                         : nullptr;
    _timeToRefreshClosestJumpPad = now + 2.0f;
  }
  const engine::Transform* pad = _targetJumpPad.get();
  // A pad that is inactive stays the target but isn't steered to, and the robot heads for its
  // first goal until the next search.
  if (pad != nullptr && pad->gameObject()->activeInHierarchy() && now > _timeToStartNavigatingToJumpPad)
    return pad->position() - position;
  return positionDiff;
}

// ---------------------------------------------------------------- hazard kicks

Vector3 AISwordsmanController::TryWaitForPlayerToGetUpToKickIntoHazard(const Vector3& positionDiff) {
  const Character* opponent = GetTargetOpponentCharacter();
  // Both states belong to one fall, so they are cleared when the opponent is up or gone.
  if (opponent == nullptr || !opponent->IsOnFloorFromKick()) {
    _targetHazard = nullptr;
    _isWaitingOnPlayerToGetUp = false;
    return positionDiff;
  }
  if (_isWaitingOnPlayerToGetUp) return positionDiff;
  const Vector3 opponentPosition = opponent->transform()->position();
  // The hazard is picked once per fall, so the goal doesn't jump between two hazards that are
  // about equally near.
  if (!_targetHazard) {
    const LevelManager* levels = LevelManager::Instance();
    _targetHazard = levels != nullptr ? levels->GetClosestLevelHazard(opponentPosition) : nullptr;
  }
  const LevelHazard* hazard = _targetHazard.get();
  if (hazard == nullptr) return positionDiff;
  Vector3 away = opponentPosition - hazard->transform()->position();
  const float length = away.magnitude();
  away = length > 0.00001f ? away / length : Vector3::zero();
  // The spot lies beyond the opponent as seen from the hazard, so a kick from there drives it
  // towards the hazard. With the hazard at 0, the opponent at 4 and a kick range of 2 along one
  // axis, the spot is at 7. If both stand on one point, it is the opponent's own position.
  return opponentPosition + away * (MaxRangeToKick * 1.5f) - _character->transform()->position();
}

// ---------------------------------------------------------------- drive-bys

Vector3 AISwordsmanController::TryUpdateDriveByCharge(const Vector3& positionDiff) {
  const engine::Transform* opponent = targetOpponentTransform();
  if (opponent == nullptr || (PlayerRangeToStartMove > 0.0f && !_hasPlayerReachedMoveRange)) {
    _isDoingDriveByCharge = false;
    return positionDiff;
  }
  FirstPersonMover* mover = robot();
  const float now = Now();
  if (EnableMountedDriveBys && !_isDoingDriveByCharge && !_targetJumpPad &&
      (mover->HasMountedMeleeCharacter() || DriveByWithoutRider) && now > _timeToStartNextDriveByCharge &&
      !IsUsingSpecialAbility()) {
    _isDoingDriveByCharge = true;
    _timeLeftToDriveByAfterPassingPlayer = DriveByTimeToRunAfterPassingPlayer;
    // The side is drawn once per charge; a new draw in each frame would make the robot swerve.
    _driveByOffsetMultiplier = engine::Random::Range(0.0f, 1.0f) > 0.5f ? 1 : -1;
    if (DriveByUsesJetpack) {
      // Far enough ahead to hold the jetpack for the whole charge.
      // UpdateDriveByChargeAfterPassingPlayer sets the time back to now at the end.
      _timeToStopjetpacking = now + 10000.0f;
      refreshJetpackKey();
    }
    if (DriveByUsesKick) {
      _nextKickAttempt = now + 0.1f;
      mover->SetSecondAttackKeyDown(true);
    }
  }
  if (!_isDoingDriveByCharge) return positionDiff;
  // The goal lies beside the opponent, measured along the robot's own right, so the robot runs
  // past instead of into it. A distance of 3 with the multiplier -1 aims 3 units to the left.
  return opponent->position() +
         mover->transform()->right() * (DriveByDistanceFromPlayer * static_cast<float>(_driveByOffsetMultiplier)) -
         mover->transform()->position();
}

float AISwordsmanController::UpdateDriveByChargeAfterPassingPlayer(float relativeRotation, float distanceToTarget) {
  if (!_isDoingDriveByCharge ||
      !(std::fabs(relativeRotation) > DriveByAngleToDisengage || distanceToTarget < DriveByDistanceToDisengage))
    return relativeRotation;
  // Time runs down only in frames in which the opponent is close or far enough off to the side.
  // Returning 0 keeps the robot running straight on instead of turning back after it.
  _timeLeftToDriveByAfterPassingPlayer -= engine::Time::deltaTime();
  if (_timeLeftToDriveByAfterPassingPlayer < 0.0f) {
    _isDoingDriveByCharge = false;
    _timeToStartNextDriveByCharge = Now() + WaitBetweenDriveBys.GetRandomValue();
    if (DriveByUsesJetpack) _timeToStopjetpacking = Now();
  }
  return 0.0f;
}

void AISwordsmanController::ResetPathInfo() {
  // With _hasPath cleared, the next call to PathfindTowardsPosition asks for a new path at once,
  // whatever _timeToRepath says. A forced node is left alone.
  _currentPathIndex = 0;
  _nextPathLocation = Vector3::zero();
  _isTravelingToPathfindingNode = false;
  _hasPath = false;
  _pathComplete = false;
  _pathCorners.clear();
}

// ---------------------------------------------------------------- path following

Vector3 AISwordsmanController::PathfindTowardsPosition(const Vector3& positionDiff, float distanceToTarget) {
  // Set again only when a corner is being walked to, so each return before that means heading
  // straight for the target, with attacks allowed.
  _isTravelingToPathfindingNode = false;
  PathfindingManager* pathfinding = PathfindingManager::Instance();
  const Character* self = _character.get();
  if (pathfinding == nullptr || self == nullptr) return positionDiff;
  if (distanceToTarget < PathfindingTargetArrivalDistance) {
    ResetPathInfo();
    return positionDiff;
  }
  const Vector3 position = self->transform()->position();
  const float now = Now();
  if (!_hasPath || now > _timeToRepath) {
    // The interval of 1 to 2 seconds is random so that robots which started together spread their
    // requests over different frames.
    _timeToRepath = now + 1.0f + engine::Random::Range(0.0f, 1.0f);
    pathfinding->GetPathRequests().Request(_pathAgentId, position, position + positionDiff);
    _hasPath = true;
    _pathComplete = false;
    _currentPathIndex = 0;
  }
  if (!_pathComplete) {
    bool found = false;
    // The result may come some frames later. Until then the robot heads straight for its target,
    // and the old corners aren't used because _pathComplete is false.
    if (!pathfinding->GetPathRequests().TryTakeResult(_pathAgentId, _pathCorners, found)) return positionDiff;
    _pathComplete = true;
    // An empty path falls through to the reset at the end, so the next call makes a new request.
    if (!found) _pathCorners.clear();
  }
  const int count = static_cast<int>(_pathCorners.size());
  if (_currentPathIndex < count) {
    const Vector3 point = _pathCorners[static_cast<std::size_t>(_currentPathIndex)].position;
    // Height is left out, since the robot's origin and the corner may differ in height when the
    // robot stands right at it.
    const float horizontal = Vector3::Distance(Vector3(point.x, 0.0f, point.z), Vector3(position.x, 0.0f, position.z));
    // The last corner ends the path here, so the step to the next one below can't run past the
    // end: with 3 corners the index never exceeds 2.
    if (horizontal < PathfindingNodeArrivalDistance && _currentPathIndex == count - 1) {
      ResetPathInfo();
      return positionDiff;
    }
    if (horizontal < PathfindingNodeArrivalDistance) ++_currentPathIndex;
    const engine::navigation::PathCorner& next = _pathCorners[static_cast<std::size_t>(_currentPathIndex)];
    _nextPathLocation = next.position;
    // A corner where a level link starts: the robot walks along the link to its end.
    if (next.linkId >= 0 && _currentPathIndex + 1 < count)
      if (AIPathfindingLink* link = pathfinding->GetLink(next.linkId))
        _forceNextNodeTarget = link->EndNode ? link->EndNode.get() : link->transform();
    // Tells Step to release the attack keys and skip jumping for this frame, since the heading now
    // points at a corner and not at the opponent.
    _isTravelingToPathfindingNode = true;
    return _nextPathLocation - position;
  }
  ResetPathInfo();
  return positionDiff;
}
