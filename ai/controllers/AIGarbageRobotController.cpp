/*
 * Alternates between a timer and an arrival callback: Step starts a flight when the timer runs
 * out, and onArrived presses the attack key to grab or release and sets the timer again.
 * _flyingToGarbage flips with each flight and tells both halves which leg is being flown.
 */
#include "ai/controllers/AIGarbageRobotController.h"

#include <optional>

#include "ai/enemies/GarbageRobot.h"
#include "arena/GarbageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using engine::Vector3;

void AIGarbageRobotController::OnEnable() {
  AIController::OnEnable();
  _garbageRobot = GetComponent<GarbageRobot>();
  _timeToSwitchTarget = engine::Time::time() + WaitAfterPickingUpGarbage;
}

void AIGarbageRobotController::Step() {
  GarbageRobot* robot = _garbageRobot.get();
  GarbageManager* garbage = GarbageManager::Instance();
  if (robot == nullptr || garbage == nullptr) return;
  // A time not above 0 means a flight is under way, so no second one starts before onArrived sets
  // the timer again.
  if (_timeToSwitchTarget <= 0.0f || engine::Time::time() <= _timeToSwitchTarget ||
      !garbage->HasServerCollectedGarbageInfoFromAllClients())
    return;
  _timeToSwitchTarget = -1.0f;
  const bool wasFlyingToGarbage = _flyingToGarbage;
  _flyingToGarbage = !_flyingToGarbage;
  const auto arrived = GarbageRobot::ArrivedCallback::Bind(this, &AIGarbageRobotController::onArrived);
  if (wasFlyingToGarbage) {
    if (const engine::Transform* drop = garbage->GetTargetGarbageDropTransform())
      robot->SetTargetMovePosition(drop->position() + TargetOffset, arrived);
    return;
  }
  if (const std::optional<Vector3> next = garbage->GetNextAvailableGarbageTarget()) {
    // The robot searches around the piece it chose, before the offset.
    robot->SetGarbageTargetLocation(*next);
    robot->SetTargetMovePosition(*next + TargetOffset, arrived);
    return;
  }
  // No piece is left: the flip above is undone, and since the timer stays at -1, Step starts
  // nothing more while the robot flies home.
  _flyingToGarbage = false;
  _isFlyingBack = true;
  if (const engine::Transform* back = garbage->GetFlyBackTarget())
    robot->SetTargetMovePosition(back->position(), arrived);
}

void AIGarbageRobotController::onArrived() {
  GarbageRobot* robot = _garbageRobot.get();
  if (robot == nullptr) return;
  if (_isFlyingBack) {
    if (GarbageManager* garbage = GarbageManager::Instance()) garbage->OnRobotArrivedBack();
    engine::Destroy(gameObject());
    return;
  }
  const bool holding = robot->IsHoldingGarbage();
  // The key is pressed only with empty hands at the garbage or with a load at the drop point.
  if ((_flyingToGarbage && !holding) || (!_flyingToGarbage && holding)) {
    robot->SetAttackKeyDown(true);
    _timeToSwitchTarget = engine::Time::time() + WaitAfterPickingUpGarbage;
  }
}
