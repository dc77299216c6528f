/*
 * Each update either does nothing, because another behaviour has claimed input or there is no
 * route, or takes one walking step towards the stored way point. An update without a target takes
 * the closest way point of the route; after that onArrivedAtWayPoint, run by the walk, sets the
 * wait and chooses the next one. The target survives interrupted updates, so the patrol resumes
 * where it was heading.
 */
#include "ai/behaviours/PatrolAIBehaviour.h"

#include "ai/behaviours/StealthAIManager.h"
#include "ai/behaviours/StealthGameEnemyAIController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "levels/objects/PatrolWayPoint.h"
#include "robots/Character.h"

void PatrolAIBehaviour::Initialize(AIController* controller) {
  RobotAIBehaviour::Initialize(controller);
  _stealthController = dynamic_cast<StealthGameEnemyAIController*>(controller);
  _isFollowingWaypointsForward = true;
  _timeToStartWalking = engine::Time::time();
}

void PatrolAIBehaviour::UpdateBehaviour(Character*, const engine::Vector3&, float, float) {
  const StealthGameEnemyAIController* stealth = _stealthController.get();
  if (stealth == nullptr || stealth->IsMovementInputDisabledByAnyAIBehaviour() ||
      stealth->IsTurningInputDisabledByAnyAIBehaviour() || stealth->GetPatrolRouteName().empty())
    return;
  const Character* robot = character();
  if (robot == nullptr) return;
  if (!_targetWayPoint) {
    if (const StealthAIManager* manager = StealthAIManager::Instance())
      _targetWayPoint = manager->GetClosestWayPoint(robot->transform()->position(), stealth->GetPatrolRouteName());
  }
  const PatrolWayPoint* target = _targetWayPoint.get();
  if (target == nullptr) return;
  // Set before the wait check, so a waiting robot keeps its claim; set after it, other behaviours
  // could turn or move the robot during the wait.
  _movedThisFrame = true;
  if (engine::Time::time() < _timeToStartWalking) return;
  walkTowardsPosition(target->transform()->position(),
                      engine::Delegate<void()>::Bind(this, &PatrolAIBehaviour::onArrivedAtWayPoint));
}

void PatrolAIBehaviour::onArrivedAtWayPoint() {
  const PatrolWayPoint* reached = _targetWayPoint.get();
  if (reached == nullptr) return;
  _timeToStartWalking = engine::Time::time() + reached->TimeToWaitHere;
  // The direction flips only when there is a way point on the other side. Going forward at the
  // last of three, the robot turns back to the second; a lone way point leaves the direction
  // unchanged.
  if (reached->ReverseDirection) {
    if (_isFollowingWaypointsForward && reached->GetPreviousWaypoint(true) != nullptr)
      _isFollowingWaypointsForward = false;
    else if (!_isFollowingWaypointsForward && reached->GetNextWaypoint(true) != nullptr)
      _isFollowingWaypointsForward = true;
  }
  PatrolWayPoint* next =
      _isFollowingWaypointsForward ? reached->GetNextWaypoint(true) : reached->GetPreviousWaypoint(true);
  // Null here makes the next update search for the closest way point again.
  _targetWayPoint = next;
  if (next != nullptr && next->MatchRotationY)
    SetWalkTargetFinalRotationY(next->transform()->localEulerAngles().y);
  else
    ClearWalkTargetFinalRotationY();
}
