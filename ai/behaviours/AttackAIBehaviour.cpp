/*
 * Runs one attack as a small state machine stepped by UpdateBehaviour. An idle step tests the
 * start conditions and returns if one fails; the step that passes goes straight on to aim, watch
 * the weapon's damage phase, move and then act. The timing is measured from _lastActivationTime,
 * and the virtual tryPerformAction and isNoLongerPerformingAction let a subclass swap the action
 * and its end without touching the rest.
 */
#include "ai/behaviours/AttackAIBehaviour.h"

#include <string>

#include "ai/behaviours/AIComposableBehaviourController.h"
#include "ai/controllers/AIController.h"
#include "core/WorldQueries.h"
#include "engine/core/Time.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

AttackDirection AttackAIBehaviour::GetAttackDirection(FacingDirection direction) {
  switch (direction) {
    case FacingDirection::Forward: return AttackDirection::Forward;
    case FacingDirection::Back: return AttackDirection::Back;
    case FacingDirection::Left: return AttackDirection::Right;
    case FacingDirection::Right: return AttackDirection::Left;
    // A diagonal step takes the strike of its sideways part, so ForwardRight and BackRight both
    // give Left, just as Right does.
    case FacingDirection::ForwardRight: return AttackDirection::Left;
    case FacingDirection::ForwardLeft: return AttackDirection::Right;
    case FacingDirection::BackRight: return AttackDirection::Left;
    case FacingDirection::BackLeft: return AttackDirection::Right;
  }
  throw std::logic_error("Can't get AttackDirection from: " + std::to_string(static_cast<int>(direction)));
}

void AttackAIBehaviour::moveInDirection(FacingDirection direction) {
  Character* robot = character();
  if (robot == nullptr) return;
  float horizontal = 0.0f;
  float vertical = 0.0f;
  switch (direction) {
    case FacingDirection::Forward: vertical = 1.0f; break;
    case FacingDirection::Back: vertical = -1.0f; break;
    case FacingDirection::Left: horizontal = -1.0f; break;
    case FacingDirection::Right: horizontal = 1.0f; break;
    case FacingDirection::ForwardRight: horizontal = 1.0f, vertical = 1.0f; break;
    case FacingDirection::ForwardLeft: horizontal = -1.0f, vertical = 1.0f; break;
    case FacingDirection::BackRight: horizontal = 1.0f, vertical = -1.0f; break;
    case FacingDirection::BackLeft: horizontal = -1.0f, vertical = -1.0f; break;
  }
  robot->SetHorizontalMovement(horizontal);
  robot->SetVerticalMovement(vertical);
}

void AttackAIBehaviour::keepRangeToTarget(float rangeToTarget) {
  Character* robot = character();
  if (robot == nullptr) return;
  float vertical = 0.0f;
  // A limit of zero or less switches its half off, and backing away is tested first. With limits 3
  // and 8, a range of 2 gives -1, 5 gives 0 and exactly 8 already gives 1.
  if (MoveBackIfRangeLessThan > 0.0f && rangeToTarget < MoveBackIfRangeLessThan)
    vertical = -1.0f;
  else if (MoveForwardIfRangeMoreThan > 0.0f && rangeToTarget >= MoveForwardIfRangeMoreThan)
    vertical = 1.0f;
  robot->SetVerticalMovement(vertical);
  // Clears the sideways input that a sideways first step may have left set.
  robot->SetHorizontalMovement(0.0f);
}

bool AttackAIBehaviour::tryPerformAction() {
  if (Character* robot = character()) robot->SetAttackKeyDown(true);
  return true;
}

bool AttackAIBehaviour::isNoLongerPerformingAction() {
  const FirstPersonMover* robot = mover();
  return robot == nullptr || !robot->IsSwingingMeleeWeapon(-1);
}

void AttackAIBehaviour::UpdateBehaviour(Character* targetOpponentCharacter, const Vector3& positionDiff,
                                        float relativeRotationX, float relativeRotationY) {
  FirstPersonMover* robot = mover();
  if (robot == nullptr || !hasAliveCharacter()) return;
  const float distance = positionDiff.magnitude();
  const float now = engine::Time::time();

  if (!_isBehaviourActive) {
    const AIComposableBehaviourController* owner = composable();
    const AIController* ai = controller();
    const bool weaponsFree = owner == nullptr || !owner->IsWeaponInputDisabledByAnyAIBehaviour();
    // The cooldown counts from the start of the last attack, not from its end. As that time begins
    // at 0, the first attack also waits until the clock has passed Cooldown.
    const bool rested = now > _lastActivationTime + Cooldown;
    const bool warmedUp = ai == nullptr || ai->GetTimeSinceControllerEnabled() >= WaitBeforeFirstUse;
    // A negative limit means no limit, and both bounds are exclusive: with 2 and 5, a distance of
    // 3 passes while 2 and 5 fail.
    const bool inRange = (MinRange < 0.0f || distance > MinRange) && (MaxRange < 0.0f || distance < MaxRange);
    const float pitch = NormalizeRelativeAngle(relativeRotationX);
    // Negative pitch means the target is above the aim. With MinRotationX at 20, a pitch of -30
    // passes, while -10 is too low and -95 lies beyond the vertical.
    const bool highEnough = !HasMinRotationX || (pitch > -90.0f && pitch < -MinRotationX);
    if (weaponsFree && rested && warmedUp && inRange && highEnough &&
        !robot->CantAttackInDirectionDueToLimbDamage(GetAttackDirection(InitialMoveDirection))) {
      _isBehaviourActive = true;
      _hasPerformedAction = false;
      _lastActivationTime = now;
      // The damage record must be reset for each attack, or the end of the previous swing would
      // set off this attack's pause.
      _timeDamageStopped = -1.0f;
      _hasDamageStarted = false;
    }
    if (!_isBehaviourActive) return;
  }

  // Aim.
  const float yaw = DisableTurning ? 0.0f : relativeRotationY;
  if (AIComposableBehaviourController* owner = composable()) {
    if (ResetTiltToZero) {
      // Levelling asks for the opposite of the present tilt: a tilt of 15 requests a pitch change
      // of -15.
      owner->RotateTowardsTarget(NormalizeRelativeAngle(0.0f - robot->GetTotalTilt()), yaw);
    } else if (OverrideTilt && targetOpponentCharacter != nullptr) {
      const float offset = robot->HasLegDamageInBothLegs() ? OverrideTiltYOffset_LegsCutOff : OverrideTiltYOffset;
      const Vector3 from = robot->GetPositionForAIToAimAt(false);
      const Vector3 to = targetOpponentCharacter->GetPositionForAIToAimAt(IsRangedAttack) + Vector3{0, offset, 0};
      // The direction gives an absolute pitch, so the robot's own tilt is taken off to get the
      // remaining turn that RotateTowardsTarget expects.
      owner->RotateTowardsTarget(
          NormalizeRelativeAngle(WorldQueries::GetRotationXFromDirection(to - from) - robot->GetTotalTilt()), yaw);
    }
  }

  // The weapon's damage phase.
  const bool damageActive = robot->IsWeaponDamageActive();
  // This latch separates a swing that has not yet begun to do damage from one that has finished,
  // as damageActive is false in both. The stop time is taken once, while it is still -1.
  if (damageActive) _hasDamageStarted = true;
  if (_hasDamageStarted && !damageActive && _timeDamageStopped < 0.0f) _timeDamageStopped = now;

  // Movement.
  if (now < _lastActivationTime + InitialMoveDuration) {
    moveInDirection(InitialMoveDirection);
  } else if (PauseInPlaceAfterDamageStopped > 0.0f && _timeDamageStopped > 0.0f && now > _timeDamageStopped &&
             now < _timeDamageStopped + PauseInPlaceAfterDamageStopped) {
    robot->SetHorizontalMovement(0.0f);
    robot->SetVerticalMovement(0.0f);
  } else if (KeepRangeToTarget) {
    keepRangeToTarget(distance);
  }

  // The action, then its end.
  if (!_hasPerformedAction) {
    // The comparison is strict, so the step that activates the attack never presses the key, even
    // with no delay. A false result from tryPerformAction makes the next step try again.
    if (now > _lastActivationTime + DelayBeforeAttack) _hasPerformedAction = tryPerformAction();
  } else if (isNoLongerPerformingAction() && now > _lastActivationTime + DelayBeforeAttack + 0.3f) {
    _isBehaviourActive = false;
  }
}
