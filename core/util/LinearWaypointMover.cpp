/*
 * Walks an object along straight legs. StartMoving turns the whole path length into one speed,
 * then Update steps along the current leg until its time runs out, snaps to the point and sets up
 * the next leg. A target index of -1 means idle, and the component destroys itself after the last
 * point.
 */
#include "core/util/LinearWaypointMover.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void LinearWaypointMover::StartMoving(const std::vector<engine::Vector3>& wayPoints, float totalMoveTime) {
  _waypoints = wayPoints;
  _totalMoveTime = totalMoveTime;
  if (_waypoints.empty()) {
    _targetWayPointIndex = -1;
    engine::Destroy(this);
    return;
  }
  // The way to the first point counts too: from 0 through points at 3 and 5 the length is 5, so 2
  // seconds give speed 2.5.
  float length = (_waypoints.front() - transform()->position()).magnitude();
  for (std::size_t i = 1; i < _waypoints.size(); ++i) length += (_waypoints[i] - _waypoints[i - 1]).magnitude();
  _moveSpeed = totalMoveTime > 0.0f ? length / totalMoveTime : 0.0f;
  _targetWayPointIndex = 0;
  calculateSpeedAndTimeToNextWayPoint();
}

void LinearWaypointMover::calculateSpeedAndTimeToNextWayPoint() {
  const engine::Vector3 toTarget = _waypoints[static_cast<std::size_t>(_targetWayPointIndex)] - transform()->position();
  const float distance = toTarget.magnitude();
  // Without speed (no time given) every point is reached at the next frame.
  _timeToNextWayPoint = _moveSpeed > 0.0f ? distance / _moveSpeed : 0.0f;
  _moveDirection = distance > 1e-5f ? toTarget / distance : engine::Vector3::zero();
}

void LinearWaypointMover::Update() {
  if (_targetWayPointIndex < 0) return;
  const float dt = engine::Time::deltaTime();
  if (_timeToNextWayPoint > 0.0f) {
    transform()->SetPosition(transform()->position() + _moveDirection * (_moveSpeed * dt));
    _timeToNextWayPoint -= dt;
    return;
  }
  // The last step may overshoot, so the exact point is set before the next leg is measured from
  // it.
  transform()->SetPosition(_waypoints[static_cast<std::size_t>(_targetWayPointIndex)]);
  if (++_targetWayPointIndex >= static_cast<int>(_waypoints.size())) {
    _targetWayPointIndex = -1;
    engine::Destroy(this);
    return;
  }
  calculateSpeedAndTimeToNextWayPoint();
}
