#pragma once
// Lock-on and aim assist of the local player's robot. What is here so far:
// the locking switch the UI root and the settings turn, what the input
// handler asks of it (the melee lock, the current state, switching target to
// a side) and whether a strike slows time; targeting comes with the
// aim-assist code.

#include "core/Singleton.h"

class AutoTargetLockedState;

class AutoAimController : public Singleton<AutoAimController> {
 public:
  bool AutoLockingEnabled() const { return _lockingEnabled; }
  void SetAutoLockingEnabled(bool enabled) { _lockingEnabled = enabled; }
  // Lock-on is on, a living target is locked and the robot holds a melee weapon.
  bool IsLockedInMelee() const { return false; }
  // The current aim-assist state is exactly T.
  template <class T>
  bool IsCurrentState() const {
    return false;
  }
  // A manual lock on the next enemy to that side (counted until targeting exists).
  void TrySwitchTargetToSide(bool directionIsRight) {
    ++_sideSwitches;
    _lastSwitchWasRight = directionIsRight;
  }
  int SideSwitchCount() const { return _sideSwitches; }
  bool LastSwitchWasRight() const { return _lastSwitchWasRight; }
  // Once the round has started: the tuning's slow motion on attack for play
  // locked in melee or not.
  bool ShouldSlowTimeOnAttack() const;

 private:
  bool _lockingEnabled = false;
  int _sideSwitches = 0;
  bool _lastSwitchWasRight = false;
};
