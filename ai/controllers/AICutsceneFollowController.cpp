/*
 * Turns the distance and heading to a target transform into the forward key and a horizontal
 * cursor movement, afresh on each step; a paused game or a missing target leaves the keys as they
 * were.
 */
#include "ai/controllers/AICutsceneFollowController.h"

#include <cmath>

#include "core/TimeManager.h"
#include "core/WorldQueries.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "robots/FirstPersonMover.h"

namespace {
// The signed turn from angle a to angle b in degrees, in (-180, 180].
float SignedAngle(float a, float b) {
  // Wraps the difference into 0 to 360 first: from 350 to 10 it is -340, which becomes 20; from 10
  // to 350 it is 340, which the last line turns into -20. The clamp absorbs rounding at the ends.
  float d = (b - a) - 360.0f * std::floor((b - a) / 360.0f);
  d = engine::Mathf::Clamp(d, 0.0f, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
}  // namespace

void AICutsceneFollowController::OnEnable() {
  AIController::OnEnable();
  _firstPersonMover = GetComponent<FirstPersonMover>();
}

void AICutsceneFollowController::Step() {
  FirstPersonMover* robot = _firstPersonMover.get();
  const engine::Transform* target = _targetTransform.get();
  const TimeManager* time = TimeManager::Instance();
  if (robot == nullptr || target == nullptr || (time != nullptr && time->IsGamePaused())) return;
  const engine::Vector3 toTarget = target->position() - robot->transform()->position();
  float aimYaw = target->eulerAngles().y;
  if (toTarget.magnitude() > RunForwardUntilRange) {
    robot->SetUpKeyDown(true);
    _isRunningForward = true;
    aimYaw = WorldQueries::GetRotationYFromDirection(toTarget);
  } else if (_isRunningForward) {
    // Arrived: let go of forward once, so the robot stops beside its target.
    robot->SetUpKeyDown(false);
    _isRunningForward = false;
  }
  // Proportional steering: at the default factor a gap of 90 degrees gives 1.8, and the movement
  // shrinks as the robot lines up.
  robot->SetHorizontalCursorMovement(SignedAngle(robot->transform()->eulerAngles().y, aimYaw) *
                                     HorzinotalCursorMovementPerRelativeRotation);
}
