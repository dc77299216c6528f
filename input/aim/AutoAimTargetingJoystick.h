#pragma once
// The targeting stick of the touch controls: held, it slows time; pushed
// past the threshold to a side it switches the lock to the next enemy that
// way (no faster than the wait between switches); held over a second with
// nothing locked it locks the robot nearest the centre of view; a short tap
// with no pick or switch toggles lock-on.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::mapping {
class TouchJoystick;
}
class AutoAimController;
class Character;

class AutoAimTargetingJoystick : public engine::Behaviour {
 public:
  engine::Ref<::AutoAimController> AutoAimController;
  engine::Ref<engine::mapping::TouchJoystick> Joystick;
  // Seconds between two side switches, and the deflection one needs (0 to 1).
  float WaitBetweenTargetSwitches = 0.35f;
  float TargetSwitchThreshold = 0.6f;

  void OnJoystickButtonDown();
  void OnJoystickButtonUp();

  // A touch choice: lock-on on, a manual lock on the robot and the locked state.
  static void LockOnPickedTarget(::AutoAimController& aim, Character* robot);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool _isSwitchingTargets = false;
  float _lastTimeSwitchedTargets = -1000.0f;
  float _timeOfButtonDown = 0.0f;
  bool _triedToSwitchTargetsThisTouch = false;
  // Time is restored only when this stick slowed it.
  bool _slowedTime = false;
};
