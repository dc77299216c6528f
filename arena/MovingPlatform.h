#pragma once
// A level platform that moves back and forth between two ends. Its motion is
// not streamed: the server writes a few numbers into the platform's
// MovingPlatformState (the ends, the time of one pass, the server times at
// which the motion began and stops) and every peer computes the same position
// for the same server time.
//
// What is here so far: the position for a time and the server's operations
// that rewrite the motion; the holder entity, the physics step and the
// stop-at-end options come with the hazard code.

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "net/schema/states/MovingPlatformState.h"

class MovingPlatform : public engine::Behaviour {
 public:
  // Quadratic ease in and out of a fraction of a pass.
  static float EaseInOut(float f) {
    return f < 0.5f ? 2.0f * f * f : 1.0f - (2.0f - 2.0f * f) * (2.0f - 2.0f * f) / 2.0f;
  }

  // Where the state puts the platform at server time t. A stopped platform
  // (t at or past a non-negative EndTime) rounds its pass count, so it rests
  // exactly at an end; a pass time of 0 or less keeps it at its start.
  static engine::Vector3 GetPositionForTime(const IMovingPlatformState& s, float t, bool easeInOut) {
    if (!(s.TimeToTravel() > 0.0f)) return s.StartPosition();
    const Phase phase = PhaseAt(s, t);
    const float f = easeInOut ? EaseInOut(phase.fraction) : phase.fraction;
    const engine::Vector3 path = s.EndPosition() - s.StartPosition();
    return IsOdd(phase.passes) ? s.EndPosition() - path * f : s.StartPosition() + path * f;
  }
  // The number of whole passes completed at server time t (its parity tells the direction).
  static long PassCount(const IMovingPlatformState& s, float t) {
    if (!(s.TimeToTravel() > 0.0f)) return 0;
    return static_cast<long>(PhaseAt(s, t).passes);
  }

  // ---- server: the motion changes only by rewriting the state, relative to server time now
  static void SnapToStart(IMovingPlatformState& s, float now) {
    s.SetStartTime(now);
    s.SetEndTime(now);
  }
  static void SnapToEnd(IMovingPlatformState& s, float now) {
    s.SetEndTime(now);
    s.SetStartTime(now - s.TimeToTravel());
  }
  // Back and forth without end, from where the platform is and in the direction it last went.
  static void StartMovingBackAndForth(IMovingPlatformState& s, float now) {
    const float travel = s.TimeToTravel();
    float intoCycle = 0.0f;
    if (travel > 0.0f) {
      const Phase phase = PhaseAt(s, now);
      intoCycle = (IsOdd(phase.passes) ? travel : 0.0f) + phase.fraction * travel;
    }
    s.SetStartTime(now - intoCycle);
    s.SetEndTime(-1.0f);
  }
  static void OverrideTimeAndMoveStartToEndAndStop(IMovingPlatformState& s, float travelTime, float now) {
    s.SetStartTime(now);
    s.SetTimeToTravel(travelTime);
    s.SetEndTime(now + travelTime);
  }
  static void OverrideTimeAndStartMoving(IMovingPlatformState& s, float travelTime, float now, bool easeInOut) {
    const engine::Vector3 at = GetPositionForTime(s, now, easeInOut);
    s.SetTimeToTravel(travelTime);
    if (engine::Vector3::Distance(at, s.EndPosition()) < engine::Vector3::Distance(at, s.StartPosition()))
      SnapToEnd(s, now);
    else
      SnapToStart(s, now);
    StartMovingBackAndForth(s, now);
  }

 private:
  // Whole passes done at server time t and the fraction of the current one; a
  // stopped platform (t at or past a non-negative EndTime) rounds its pass
  // count so it rests exactly at an end. Needs a positive pass time.
  struct Phase {
    float passes;
    float fraction;
  };
  static Phase PhaseAt(const IMovingPlatformState& s, float t) {
    const float travel = s.TimeToTravel();
    const bool stopped = s.EndTime() >= 0.0f && t >= s.EndTime();
    if (stopped) t = s.EndTime();
    const float e = t - s.StartTime();
    const float q = e / travel;
    const float n = stopped ? std::nearbyint(q) : std::floor(q);
    return {n, std::clamp((e - n * travel) / travel, 0.0f, 1.0f)};
  }
  static bool IsOdd(float n) { return std::fmod(std::fabs(n), 2.0f) == 1.0f; }
};
