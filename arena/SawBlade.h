#pragma once
// A saw blade that runs back and forth along a line. Its SawBladeState holds
// the two ends, the time of one pass, its starting place on the path and the
// server time its motion began; every peer computes the same position for the
// same server time.
//
// What is here so far: the starting placement and the position and direction
// for a time; the cutting areas, spinning and section membership come with the
// hazard code.

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "net/schema/states/SawBladeState.h"

class SawBlade : public engine::Behaviour {
 public:
  struct Placement {
    engine::Vector3 position;
    bool movingBack = false;
  };

  // Where the spawner places the blade: StartOffsetFraction along the path.
  static engine::Vector3 GetStartingPosition(const ISawBladeState& s) {
    return s.StartPosition() + (s.EndPosition() - s.StartPosition()) * s.StartOffsetFraction();
  }
  // The blade at server time now (plus the network frame's delta); a move time
  // of 0 keeps it where it was placed.
  static Placement GetPlacementForTime(const ISawBladeState& s, float serverTime, float deltaTime) {
    const float moveTime = s.MoveTime();
    if (moveTime == 0.0f) return {GetStartingPosition(s), false};
    const float t = moveTime * s.StartOffsetFraction() + (serverTime - s.StartServerTime() + deltaTime);
    const bool back = std::fmod(std::fabs(std::floor(t / moveTime)), 2.0f) == 1.0f;
    const float r = t - std::floor(t / moveTime) * moveTime;
    const engine::Vector3 p = (s.EndPosition() - s.StartPosition()) / moveTime * r;
    return {back ? s.EndPosition() - p : s.StartPosition() + p, back};
  }
};
