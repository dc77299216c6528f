/*
 * Turns a pose and a target into one frame of mouse motion and a walk flag. The gain is learnt
 * from the yaw change since the previous call, so an instance has to follow one robot, frame by
 * frame.
 */
#include "RoadSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace vornak::headless {

float YawTowards(const engine::Vector3& from, const engine::Vector3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
}

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

RoadSteering::Step RoadSteering::Toward(const engine::Vector3& at, float yaw, const engine::Vector3& target,
                                        float within, bool walk, float yawOffset) {
  Step step;
  const float error = engine::Mathf::DeltaAngle(yaw, YawTowards(at, target) + yawOffset);
  step.aimError = error;
  // Degrees of yaw one unit of mouse motion gives, learnt from what the last motion did.
  if (std::fabs(_lastTurn) > 0.5f) {
    const float turned = engine::Mathf::DeltaAngle(_lastYaw, yaw);
    // Tiny or contrary motion teaches nothing. With gain 1, a turn of 10 that gave 5 degrees makes
    // it 0.85.
    if (std::fabs(turned) > 0.05f && turned * _lastTurn > 0.0f)
      _degreesPerUnit = std::clamp(0.7f * _degreesPerUnit + 0.3f * turned / _lastTurn, 0.02f, 20.0f);
  }
  _lastYaw = yaw;
  // At gain 1 an error of 30 degrees sends 18 units; within 2 degrees none is sent.
  _lastTurn = std::fabs(error) > 2.0f ? std::clamp(0.6f * error / _degreesPerUnit, -60.0f, 60.0f) : 0.0f;
  step.turn = _lastTurn;
  step.arrived = FlatDistance(at, target) < within;
  step.walk = walk && !step.arrived && std::fabs(error) < 50.0f;
  return step;
}

}  // namespace vornak::headless
