#pragma once
// The shrinking final zone of a last-bot-standing match. Its
// BattleRoyaleFinalZoneState holds how long the border takes to close, its
// starting scales along X and Z and the server time closing began; every peer
// shrinks the border the same way.
//
// What is here so far: the border's scale for a server time; the border
// object, damage outside it and the spawner's copy come with the mode code.

#include "engine/math/Vector3.h"
#include "net/schema/states/BattleRoyaleFinalZoneState.h"

class BattleRoyaleFinalZone {
 public:
  // Whether the border is closing now: closing has begun (a start time above
  // 1), the closing time is above 0 and the match is not settled.
  static bool IsClosing(const IBattleRoyaleFinalZoneState& s, bool matchSettled) {
    return s.ClosingStartTime() > 1.0f && s.TotalTimeToClose() > 0.0f && !matchSettled;
  }
  // The border's scale at server time now, shrinking linearly from the start
  // scales to 1; closed (and 1 on all axes) once the closing time has passed.
  static engine::Vector3 BorderScale(const IBattleRoyaleFinalZoneState& s, float serverTime, bool& closed) {
    const float p = (serverTime - s.ClosingStartTime()) / s.TotalTimeToClose();
    closed = p >= 1.0f;
    if (closed) return engine::Vector3::one();
    return {(1.0f - p) * (s.BorderStartScaleX() - 1.0f) + 1.0f, 1.0f,
            (1.0f - p) * (s.BorderStartScaleZ() - 1.0f) + 1.0f};
  }
};
