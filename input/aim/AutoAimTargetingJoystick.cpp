/*
 * Turns one touch of the stick into a lock, a side switch or a lock-on toggle. Button-down arms
 * the touch and notes its time, Update acts on it while it is held, and button-up restores time
 * and decides whether it was a tap. _triedToSwitchTargetsThisTouch links the three: once a pick
 * has been attempted, the release no longer toggles lock-on. Durations use real time, so the slow
 * motion does not stretch them.
 */
#include "input/aim/AutoAimTargetingJoystick.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/core/Delegate.h"
#include "engine/core/Time.h"
#include "engine/input/mapping/TouchControls.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimState.h"
#include "robots/CharacterTracker.h"

namespace {
bool mainPlayerAlive() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr && tracker->IsMainPlayerAlive();
}
}  // namespace

void AutoAimTargetingJoystick::LockOnPickedTarget(::AutoAimController& aim, Character* robot) {
  // Checked first so that a search that found nobody leaves lock-on, the current lock and the
  // state untouched.
  if (robot == nullptr) return;
  aim.SetAutoLockingEnabled(true);
  aim.LockOnEnemy(robot, false);
  aim.SwitchAimingState<AutoTargetLockedState>();
}

void AutoAimTargetingJoystick::OnEnable() {
  if (!Joystick) return;
  Joystick->onTouchDown().AddListener(
      engine::Delegate<void()>::Bind(this, &AutoAimTargetingJoystick::OnJoystickButtonDown));
  Joystick->onTouchUp().AddListener(
      engine::Delegate<void()>::Bind(this, &AutoAimTargetingJoystick::OnJoystickButtonUp));
}

void AutoAimTargetingJoystick::OnDisable() {
  if (!Joystick) return;
  Joystick->onTouchDown().RemoveListener(
      engine::Delegate<void()>::Bind(this, &AutoAimTargetingJoystick::OnJoystickButtonDown));
  Joystick->onTouchUp().RemoveListener(
      engine::Delegate<void()>::Bind(this, &AutoAimTargetingJoystick::OnJoystickButtonUp));
}

void AutoAimTargetingJoystick::OnJoystickButtonDown() {
  if (mainPlayerAlive()) {
    _isSwitchingTargets = true;
    if (TimeManager* time = TimeManager::Instance()) {
      time->SetBaseTimeScale(0.25f);
      _slowedTime = true;
    }
  }
  _triedToSwitchTargetsThisTouch = false;
  _timeOfButtonDown = engine::Time::realtimeSinceStartup();
}

void AutoAimTargetingJoystick::Update() {
  ::AutoAimController* aim = AutoAimController.get();
  if (!_isSwitchingTargets || aim == nullptr || !mainPlayerAlive()) return;
  const float now = engine::Time::realtimeSinceStartup();
  if (!_triedToSwitchTargetsThisTouch && now - _timeOfButtonDown > 1.0f && aim->LockedTarget() == nullptr) {
    // Set before the result is known: the search runs once per touch even if it finds no robot.
    _triedToSwitchTargetsThisTouch = true;
    LockOnPickedTarget(*aim, aim->GetCharacterClosestToPlayerCenterRotation());
  }
  const float x = Joystick ? Joystick->rawValue().x : 0.0f;
  // A stick held over repeats the switch. At 0.8 with the default settings, a switch at 10.0 s
  // allows the next one just after 10.35 s. The large negative starting time lets the first switch
  // through at once.
  if (std::fabs(x) > TargetSwitchThreshold && now > _lastTimeSwitchedTargets + WaitBetweenTargetSwitches) {
    _lastTimeSwitchedTargets = now;
    _triedToSwitchTargetsThisTouch = true;
    LockOnPickedTarget(*aim, aim->GetCharacterToTheSideOfPlayerRotation(x > 0.0f));
  }
}

void AutoAimTargetingJoystick::OnJoystickButtonUp() {
  _isSwitchingTargets = false;
  if (_slowedTime) {
    if (TimeManager* time = TimeManager::Instance()) time->SetBaseTimeScale(1.0f);
    _slowedTime = false;
  }
  const float held = engine::Time::realtimeSinceStartup() - _timeOfButtonDown;
  // A release after 0.15 s with no attempt toggles lock-on; one after 0.5 s does nothing more.
  if (!_triedToSwitchTargetsThisTouch && held < 0.2f) {
    if (::AutoAimController* aim = AutoAimController.get()) aim->SetAutoLockingEnabled(!aim->AutoLockingEnabled());
  }
}
