#pragma once
// Lock-on and aim assist of the local player's robot. What is here so far:
// the locking switch the UI root and the settings turn; targeting comes with
// the aim-assist code.

#include "core/Singleton.h"

class AutoAimController : public Singleton<AutoAimController> {
 public:
  bool AutoLockingEnabled() const { return _lockingEnabled; }
  void SetAutoLockingEnabled(bool enabled) { _lockingEnabled = enabled; }

 private:
  bool _lockingEnabled = false;
};
