#pragma once
// A level magnet that pulses: robots within its range are pulled towards it
// (a positive acceleration) or pushed away (a negative one). Its MagnetState
// carries whether it is active, its range and acceleration, and whether a
// pulse replaces a robot's velocity or adds to it.
//
// What is here so far: which particles show and what one pulse does to a
// robot's velocity; the pulse timing, the particle systems and the robot scan
// come with the hazard code.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "net/schema/states/MagnetState.h"

class Magnet : public engine::Behaviour {
 public:
  static bool ShowsAttraction(const IMagnetState& s) { return s.IsActive() && s.Acceleration() > 0.0f; }
  static bool ShowsRepulsion(const IMagnetState& s) { return s.IsActive() && s.Acceleration() < 0.0f; }

  // A robot's velocity after one pulse of the server (unchanged outside the
  // range or while the magnet is off). The pulse is the direction from the
  // robot to the magnet, or nothing for a robot at its centre, times the
  // acceleration per pulse.
  static engine::Vector3 VelocityAfterPulse(const IMagnetState& s, const engine::Vector3& magnet,
                                            const engine::Vector3& robot, const engine::Vector3& velocity,
                                            float accelerationPerPulse) {
    if (!s.IsActive()) return velocity;
    const float d = engine::Vector3::Distance(robot, magnet);
    if (d > s.Range()) return velocity;
    const engine::Vector3 direction = d > 0.00001f ? (magnet - robot) / d : engine::Vector3::zero();
    const engine::Vector3 pulse = direction * accelerationPerPulse;
    return s.OverrideVelocityEachPulse() ? pulse : velocity + pulse;
  }
};
