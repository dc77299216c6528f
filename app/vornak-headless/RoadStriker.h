#pragma once
// A player of the online roads with his sword: his hands, the steering of his
// networked robot (turned on the spot, then walked straight), lock-on
// switched off, his strikes led to the left of the one he strikes and
// counted, the step back after a strike, and a watch on his way in that
// tells when something holds him up.

#include "RoadHands.h"
#include "RoadSteering.h"
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace vornak::headless {

// The sword's aim the online roads found against a moving robot: the leads left of the target (m) the strikes take
// in turn, the distance a strike starts at (m), the aim it needs and the aim a walk needs (degrees).
inline constexpr float kStrikeLeads[] = {1.0f, 0.7f, 1.3f, 0.5f, 1.5f};
inline constexpr float kStrikeDistance = 2.0f;
inline constexpr float kStrikeAim = 10.0f;
inline constexpr float kWalkAim = 8.0f;

class RoadStriker {
 public:
  RoadHands& Hands() { return _hands; }
  // Degrees between the robot's yaw and its aim at the last steering step.
  float AimError() const { return _aimError; }
  // The strikes started so far.
  int Swings() const { return _swings; }
  float DegreesPerUnit() const { return _steering.degreesPerUnit(); }

  // One frame of steering towards `target`, turned by `yawOffset` degrees, as SteerOnTheSpot does; true once
  // within `within`.
  bool SteerTowards(const engine::Vector3& target, float within, bool walk, float yawOffset);
  // V, once: lock-on keeps the robot square to the robot it locked, which defeats the sword's aim.
  engine::Routine LockOnOff();

  // The aim `metres` to the left of a target `distance` away, in degrees (negative: to the left).
  static float LeadDegrees(float metres, float distance);
  // The lead of the next strike, from kStrikeLeads in turn.
  float NextLeadDegrees(float distance) const;
  // One frame of the way in: steers towards `target` with `leadDegrees` and, within `reach`, aimed within `aim`
  // and with `clear` (nobody else in the blade's way), presses the button. True when a strike starts.
  bool Strike(SwordStrikes& swings, const engine::Vector3& target, float leadDegrees, float reach, float aim,
              bool clear = true);
  // Pressed against the one he struck the chop passes over him: a moment after the strike the player lets go and
  // steps back, so the next one falls from further away.
  engine::Routine StepBackAfterStrike(SwordStrikes& swings);
  // `key` held for `seconds`, then let go.
  engine::Routine HoldKey(engine::KeyCode key, float seconds);

  // Whether the player, standing at `at` and `distance` away from the one he goes for, is held up on his way: out
  // of `reach`, he has moved less than 0.3 m in the last second.
  bool HeldUp(const engine::Vector3& at, float distance, float reach, float now);
  // The watch starts again, after a detour.
  void WatchAgain(float now) { _lastProgressTime = now; }

 private:
  RoadHands _hands;
  RoadSteering _steering;
  float _aimError = 0.0f;
  int _swings = 0;
  bool _lockOnSwitchedOff = false;
  engine::Vector3 _lastProgressAt = engine::Vector3::zero();
  float _lastProgressTime = 0.0f;
};

}  // namespace vornak::headless
