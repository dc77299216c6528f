/*
 * Steers and strikes one frame at a time: Strike aims with a lead, lets SwordStrikes time the
 * button and counts the swings started. NextLeadDegrees uses that count to step through the table
 * of leads, starting over at its end.
 */
#include "RoadStriker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "OnlineRoadSteps.h"
#include "RoadFighter.h"
#include "engine/Prelude.h"

namespace vornak::headless {

bool RoadStriker::SteerTowards(const Vector3& target, float within, bool walk, float yawOffset) {
  return SteerOnTheSpot(_hands, _steering, target, within, walk, yawOffset, kWalkAim, _aimError);
}

Routine RoadStriker::LockOnOff() { co_await SwitchLockOnOff(_hands, _lockOnSwitchedOff); }

float RoadStriker::LeadDegrees(float metres, float distance) {
  return -std::atan2(metres, std::max(distance, 0.5f)) * Mathf::Rad2Deg;
}

float RoadStriker::NextLeadDegrees(float distance) const {
  return LeadDegrees(kStrikeLeads[static_cast<std::size_t>(_swings) % std::size(kStrikeLeads)], distance);
}

bool RoadStriker::Strike(SwordStrikes& swings, const Vector3& target, float leadDegrees, float reach, float aim,
                         bool clear) {
  const bool close = SteerTowards(target, reach, true, leadDegrees);
  // Step runs on frames that are not ready too, since it also releases the button; the aim error
  // it is given was set by the steering just above.
  if (!swings.Step(_hands, close && clear && std::fabs(_aimError) < aim, Time::time())) return false;
  ++_swings;
  return true;
}

Routine RoadStriker::StepBackAfterStrike(SwordStrikes& swings) {
  co_await Wait::Seconds(0.3f);
  // Ends a press that no Step has released during the wait, before the robot backs away.
  swings.Release(_hands);
  _hands.LetGo();
  co_await HoldKey(KeyCode::S, 0.35f);
}

Routine RoadStriker::HoldKey(KeyCode key, float seconds) {
  _hands.Key(key, true);
  co_await Wait::Seconds(seconds);
  _hands.Key(key, false);
}

bool RoadStriker::HeldUp(const Vector3& at, float distance, float reach, float now) {
  // Measured from the last point of progress, not the last frame, so slow but steady walking still
  // resets the clock.
  if (FlatDistance(at, _lastProgressAt) > 0.3f || distance < reach) {
    _lastProgressAt = at;
    _lastProgressTime = now;
    return false;
  }
  return now - _lastProgressTime > 1.0f;
}

}  // namespace vornak::headless
