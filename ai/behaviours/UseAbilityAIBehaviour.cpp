/*
 * Gets the robot to the wanted ability and then works its button, a little on each call:
 * tryPerformAction answers false while it is still cycling or holding and true once the press is
 * complete.
 */
#include "ai/behaviours/UseAbilityAIBehaviour.h"

#include "engine/core/Time.h"
#include "robots/FirstPersonMover.h"

bool UseAbilityAIBehaviour::tryPerformAction() {
  FirstPersonMover* robot = mover();
  if (robot == nullptr) return false;
  if (!robot->CurrentAbilityIs(AbilityToUse)) {
    robot->SetNextAbilityButtonDown(true);
    return false;
  }
  const float now = engine::Time::time();
  // A negative stop time means no hold is running, so the button goes down once per use.
  if (_timeToStopHoldingAbiliyButton < 0.0f) {
    robot->SetUseAbilityButtonDown(true);
    if (HeldDuration.Max > 0.0f) _timeToStopHoldingAbiliyButton = now + HeldDuration.GetRandomValue();
  }
  if (HeldDuration.Max <= 0.0f) return true;
  robot->SetUseAbilityButtonHeld(true);
  if (now < _timeToStopHoldingAbiliyButton) return false;
  _timeToStopHoldingAbiliyButton = -1.0f;
  robot->SetUseAbilityButtonHeld(false);
  return true;
}

bool UseAbilityAIBehaviour::isNoLongerPerformingAction() {
  const FirstPersonMover* robot = mover();
  return robot == nullptr || !robot->IsUsingAnyAbility();
}
