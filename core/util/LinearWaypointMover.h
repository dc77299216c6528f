#pragma once
// Added by code: moves its object at one constant speed through a list of
// points in a given total time, then removes itself.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class LinearWaypointMover : public engine::Behaviour {
 public:
  void StartMoving(const std::vector<engine::Vector3>& wayPoints, float totalMoveTime);

 protected:
  void Update() override;

 private:
  void calculateSpeedAndTimeToNextWayPoint();

  std::vector<engine::Vector3> _waypoints;
  float _totalMoveTime = 0.0f;
  float _moveSpeed = 0.0f;
  float _timeToNextWayPoint = 0.0f;
  int _targetWayPointIndex = -1;
  engine::Vector3 _moveDirection;
};
