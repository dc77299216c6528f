#pragma once
// One frame of a player steering a robot towards a point with the mouse and
// W, as the road's director does: the mouse turns the robot to face the point
// (how far one unit of motion turns it is learnt from what the last motion
// did) and W walks while the robot roughly faces it, until it is within reach.

#include "engine/math/Vector3.h"

namespace vornak::headless {

class RoadSteering {
 public:
  struct Step {
    float turn = 0.0f;      // mouse motion along x to send
    bool walk = false;      // W held
    bool arrived = false;   // within reach of the point
    float aimError = 0.0f;  // degrees between the robot's yaw and the aim
  };

  // The robot stands at `at` facing `yaw`; the aim is the point turned by `yawOffset` degrees.
  Step Toward(const engine::Vector3& at, float yaw, const engine::Vector3& target, float within, bool walk,
              float yawOffset);
  float degreesPerUnit() const { return _degreesPerUnit; }

 private:
  float _degreesPerUnit = 1.0f;
  float _lastTurn = 0.0f;
  float _lastYaw = 0.0f;
};

// Flat (x and z) helpers of the road's steering.
float YawTowards(const engine::Vector3& from, const engine::Vector3& to);
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b);

}  // namespace vornak::headless
