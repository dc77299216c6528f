/*
 * Steers a robot by setting its movement and jump keys one step at a time, so callers repeat
 * walkTowardsPosition or turnTowardsPosition until the callback runs. A walking step picks a
 * heading, handles arrival, then turns, walks or sidesteps, and last checks whether the robot is
 * stuck. Obstacle probes run at intervals and leave their result in the strafe direction, facing
 * and end time, which the following steps obey. The timers and measurements are members, so they
 * carry over from one call, and one goal, to the next.
 */
#include "ai/behaviours/RobotAIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ai/behaviours/AIComposableBehaviourController.h"
#include "core/PhysicsManager.h"
#include "core/WorldQueries.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "flow/levels/LevelManager.h"
#include "robots/FirstPersonMover.h"

using engine::Vector3;

namespace {
float Now() { return engine::Time::time(); }

bool EnvironmentRay(const Vector3& start, const Vector3& direction, float maxDistance, engine::RaycastHit& hit) {
  return engine::Physics::Raycast(start, direction, hit, maxDistance, PhysicsManager::GetEnvironmentLayerMask(),
                                  engine::QueryTriggerInteraction::Ignore);
}

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }
}  // namespace

void RobotAIBehaviour::Initialize(AIController* controller) {
  AIBehaviour::Initialize(controller);
  _composableController = dynamic_cast<AIComposableBehaviourController*>(controller);
  _firstPersonMover = dynamic_cast<FirstPersonMover*>(_character.get());
}

bool RobotAIBehaviour::IsStrafingAroundObstacle() const { return Now() < _timeToStopStrafingAroundObstacle; }

float RobotAIBehaviour::robotYaw() const {
  const Character* robot = character();
  return robot != nullptr ? robot->transform()->eulerAngles().y : 0.0f;
}

void RobotAIBehaviour::rotate(float relativeRotationY) {
  if (AIComposableBehaviourController* ai = composable()) ai->RotateTowardsTarget(0.0f, relativeRotationY);
}

void RobotAIBehaviour::walkTowardsPosition(const Vector3& targetPosition,
                                           const engine::Delegate<void()>& arrivedCallback) {
  Character* robot = character();
  if (robot == nullptr) return;
  const float now = Now();
  const Vector3 position = robot->transform()->position();

  // A goal high above is reached by way of the nearest jump pad below.
  if (targetPosition.y - position.y <= SeekJumpPadIfTargetAboveY) {
    _targetJumpPad = nullptr;
  } else if (now > _timeToRefreshClosestJumpPad) {
    // Looked up at most once every 2 s; in between the walk keeps the pad it has. Without a level
    // manager there is no pad and the robot heads straight for the goal.
    const LevelManager* levels = LevelManager::Instance();
    _targetJumpPad = levels != nullptr ? levels->GetClosestJumppadTransformsBelowY(transform()->position(),
                                                                                   transform()->position().y + 2.0f)
                                       : nullptr;
    _timeToRefreshClosestJumpPad = now + 2.0f;
  }

  const Vector3 heading = _targetJumpPad ? _targetJumpPad->position() : targetPosition;
  const Vector3 flatDiff(heading.x - position.x, 0.0f, heading.z - position.z);
  const float relYaw = NormalizeRelativeAngle(WorldQueries::GetRotationYFromDirection(flatDiff) - robotYaw());

  if (flatDiff.magnitude() < RangeToStopWalking) {
    robot->SetVerticalMovement(0.0f);
    const float toFacing = NormalizeRelativeAngle(_walkTargetFinalRotationY - robotYaw());
    if (_hasWalkTargetFinalRotationY && std::fabs(toFacing) >= 10.0f) {
      rotate(toFacing);
      // The result is dropped because a robot turning on the spot is not stuck; the call still
      // keeps the measured position and window current.
      updateGettingStuckDetection();
      return;
    }
    _targetJumpPad = nullptr;
    arrivedCallback();
    return;
  }

  // A running sidestep is exempt, since it faces the obstacle and not the goal and would otherwise
  // be stopped by this turn.
  if (MaxRelativeRotationYToMoveForward > 0.0f && std::fabs(relYaw) > MaxRelativeRotationYToMoveForward &&
      now > _timeToStopStrafingAroundObstacle) {
    robot->SetVerticalMovement(0.0f);
    rotate(relYaw);
  } else {
    if (now > _timeToDetectObstacles && std::fabs(relYaw) < 20.0f && now > _timeToStopStrafingAroundObstacle) {
      _timeToDetectObstacles = now + TimeToWaitBetweenObstacleDetection.GetRandomValue();
      const int previous = _horizontalStrafeDirection;
      checkForObstaclesAndUpdateStrafing(flatDiff, targetPosition);
      // Forward is added only when two probes in a row found a sidestep; the first sidestep goes
      // purely sideways.
      _verticalStrafeDirection = previous != 0 && _horizontalStrafeDirection != 0 ? 1 : 0;
    }
    // For 1 s after a jump the robot pushes straight ahead, even if a sidestep is still running,
    // so that the jump can carry it forward.
    if (now < _timeToStopStrafingAroundObstacle && now - _lastJumpTime > 1.0f) {
      robot->SetHorizontalMovement(static_cast<float>(_horizontalStrafeDirection));
      robot->SetVerticalMovement(static_cast<float>(_verticalStrafeDirection));
      rotate(NormalizeRelativeAngle(_strafingAbsoluteRotationTargetY - robotYaw()));
    } else {
      robot->SetHorizontalMovement(0.0f);
      robot->SetVerticalMovement(1.0f);
      rotate(relYaw);
    }
  }

  // The detection stands first in the condition because it must measure on every step; behind the
  // angle test, travel during turns would go uncounted.
  if (updateGettingStuckDetection() && std::fabs(relYaw) < 10.0f) {
    // A stuck window lasts just over 1 s, so a robot that jumped at 10.0 and is found stuck again
    // at about 11.0 gives up. Jumps over low obstacles count too, as they set the same time.
    if (now - _lastJumpTime > 2.0f) {
      _lastJumpTime = now;
      robot->SetJumpKeyDown(true);
    } else {
      // Still stuck after the jump: give up and let the caller move on.
      _targetJumpPad = nullptr;
      robot->SetVerticalMovement(0.0f);
      arrivedCallback();
    }
  }
}

void RobotAIBehaviour::turnTowardsPosition(const Vector3& targetPosition,
                                           const engine::Delegate<void()>& arrivedCallback) {
  Character* robot = character();
  if (robot == nullptr) return;
  const Vector3 diff = Flat(targetPosition - robot->transform()->position());
  const float relYaw = NormalizeRelativeAngle(WorldQueries::GetRotationYFromDirection(diff) - robotYaw());
  robot->SetVerticalMovement(0.0f);
  if (std::fabs(relYaw) >= 10.0f) {
    rotate(relYaw);
  } else {
    arrivedCallback();
  }
}

bool RobotAIBehaviour::updateGettingStuckDetection() {
  const Character* robot = character();
  if (robot == nullptr) return false;
  const float now = Now();
  const Vector3 position = Flat(robot->transform()->position());
  // A window older than 2 s means the calls had stopped, so it restarts and the idle time is not
  // taken for being stuck.
  if (_deltaPositionTimeStart <= 0.0f || now - _deltaPositionTimeStart > 2.0f) _deltaPositionTimeStart = now;
  // The first measurement starts from where the robot stands.
  if (!_hasMeasuredPosition) {
    _lastPositionOfCharacter = position;
    _hasMeasuredPosition = true;
  }
  _deltaPositionSum += Vector3::Distance(position, _lastPositionOfCharacter);
  _lastPositionOfCharacter = position;
  if (now - _deltaPositionTimeStart <= 1.0f) return false;
  // This compares path length, not net displacement: swaying 0.3 to each side and back adds up to
  // 1.2, which is above a threshold of 0.5. Height is left out, so jumping on the spot still
  // counts as stuck.
  const bool stuck = _deltaPositionSum <= StuckThreshold;
  _deltaPositionSum = 0.0f;
  _deltaPositionTimeStart = now;
  return stuck;
}

void RobotAIBehaviour::checkForObstaclesAndUpdateStrafing(const Vector3& positionDiffToTarget,
                                                          const Vector3& targetPosition) {
  _horizontalStrafeDirection = 0;
  Character* robot = character();
  if (robot == nullptr) return;
  const Vector3 aim = robot->GetPositionForAIToAimAt(true);
  const Vector3 forward = robot->transform()->forward();
  const float checkLength = std::min(positionDiffToTarget.magnitude(), 5.0f);
  engine::RaycastHit hit;
  if (!EnvironmentRay(aim, forward, checkLength, hit)) return;
  // The normal points out of the surface, so its negative faces the robot into it and the sidestep
  // runs along the obstacle.
  const Vector3 into = Flat(-hit.normal());
  _strafingAbsoluteRotationTargetY = WorldQueries::GetRotationYFromDirection(into);

  const Vector3 position = robot->transform()->position();
  engine::RaycastHit low;
  engine::RaycastHit high;
  const bool lowHit = EnvironmentRay(position + Vector3(0.0f, 0.5f, 0.0f), forward, 20.0f, low);
  const bool highHit = EnvironmentRay(aim + Vector3(0.0f, 3.0f, 0.0f), forward, 20.0f, high);
  // An obstacle counts as low when the upper ray gets more than 1 further than the one near the
  // feet: hits at 2 and 3.5 call for a jump, hits at 2 and 2.5 for a sidestep.
  if (lowHit && (!highHit || high.distance() > low.distance() + 1.0f)) {
    const Vector3 previous = _lastPositionWeJumped;
    _lastPositionWeJumped = position;
    // A second try within 1 of the last place goes on to the sidestep instead of jumping at the
    // same obstacle again.
    if (Vector3::Distance(Flat(position), Flat(previous)) > 1.0f) {
      robot->SetJumpKeyDown(true);
      _lastJumpTime = Now();
      return;
    }
  }

  const Vector3 right = WorldQueries::GetDirectionFromYRotation(_strafingAbsoluteRotationTargetY + 90.0f);
  engine::RaycastHit side;
  const float rightFree = EnvironmentRay(aim, right, 20.0f, side) ? side.distance() : 20.0f;
  const float leftFree = EnvironmentRay(aim, -right, 20.0f, side) ? side.distance() : 20.0f;
  const Vector3 intoDirection = into.normalized();
  float best = -1.0f;
  // Candidates lie 3, 6, 9 and so on to each side, as far as that side is free. With 7 free on the
  // right and 2 on the left, only 3 and 6 on the right are tried.
  for (float k = 3.0f; std::max(leftFree, rightFree) > k; k += 3.0f) {
    for (const int direction : {-1, 1}) {
      const float free = direction < 0 ? leftFree : rightFree;
      const Vector3 candidate = aim + right * (k * static_cast<float>(direction));
      if (free <= k || isPathObstructed(candidate, intoDirection, checkLength)) continue;
      const float distance = Vector3::Distance(candidate, targetPosition);
      if (best < 0.0f || distance < best) {
        best = distance;
        _horizontalStrafeDirection = direction;
        // Farther candidates get more time: 0.7 s for 3 and 1.2 s for 6.
        _timeToStopStrafingAroundObstacle = Now() + 0.2f + k / 6.0f;
      }
    }
  }
}

bool RobotAIBehaviour::isPathObstructed(const Vector3& raycastStart, const Vector3& forwardDirection,
                                        float maxDistance) {
  engine::RaycastHit hit;
  return EnvironmentRay(raycastStart, forwardDirection, maxDistance, hit);
}

float RobotAIBehaviour::getEnvironmentCollisionDistance(const Vector3& raycastStart, float offsetRight,
                                                        float maxDistance) const {
  const Character* owner = character();
  if (owner == nullptr) return -1.0f;
  const engine::Transform* robot = owner->transform();
  engine::RaycastHit hit;
  return EnvironmentRay(raycastStart + robot->right() * offsetRight, robot->forward(), maxDistance, hit)
             ? hit.distance()
             : -1.0f;
}
