#pragma once
// Screen elements that follow the lock-on switch and mode: refreshed on
// "LockingOnTargetEnabled", "LockingOnTargetDisabled" and
// "LockedTargetChanged".
//
//   AutoAimStateEnableObject  shows an object while aim assist works, or
//                             while a manual lock (or tap targeting without
//                             lock-on) applies
//   AutoAimTextLabel          "Auto" for an automatic lock while aim assist
//                             works, "Locked" for a manual one, "Off" while
//                             it does not work

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class AutoAimController;

class AutoAimStateOnUI : public engine::Behaviour {
 public:
  static bool GetAutoAimState(const AutoAimController& c);
  static bool GetLockedTargetState(const AutoAimController& c);
  static std::string GetAutoAimStateString(const AutoAimController& c);

  virtual void onLockingEnabledOrDisabled(AutoAimController* autoAimController) = 0;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _listening = false;
};

class AutoAimStateEnableObject : public AutoAimStateOnUI {
 public:
  bool _enableOnAutoAim = false;
  bool _enableOnLockedTarget = false;
  engine::Ref<engine::GameObject> _objectToEnable;

  void onLockingEnabledOrDisabled(AutoAimController* autoAimController) override;

 protected:
  void Start() override;
};

class AutoAimTextLabel : public AutoAimStateOnUI {
 public:
  engine::Ref<engine::Text> text;

  void onLockingEnabledOrDisabled(AutoAimController* autoAimController) override;
};
