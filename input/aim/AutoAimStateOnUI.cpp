/*
 * Turns lock-on events into what the screen shows, without polling. The base class binds one
 * virtual handler to three global events, and each subclass's handler reads the controller sent
 * with the event, asks a static helper for the state and applies it to its object or label. An
 * element therefore keeps its last look until the next event. A null controller leaves it
 * unchanged.
 */
#include "input/aim/AutoAimStateOnUI.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/core/Delegate.h"
#include "engine/ui/Text.h"
#include "input/aim/AutoAimController.h"
#include "ui/text/LocalizationManager.h"

namespace {
constexpr const char* kRefreshEvents[] = {GlobalEvents::LockingOnTargetEnabled, GlobalEvents::LockingOnTargetDisabled,
                                          GlobalEvents::LockedTargetChanged};
}

bool AutoAimStateOnUI::GetAutoAimState(const AutoAimController& c) { return c.HaveAutoTargetingWorking(); }

// With lock-on enabled this is true exactly when a lock would survive leaving range, the mode the
// label calls "Locked"; with lock-on off the tuning flag alone decides.
bool AutoAimStateOnUI::GetLockedTargetState(const AutoAimController& c) {
  return c.AutoLockingEnabled() ? !c.BreakLockIfOutOfRange() : c.GetGameVarData().AutoTarOff_ActiveTapTargeting;
}

std::string AutoAimStateOnUI::GetAutoAimStateString(const AutoAimController& c) {
  // With aim assist not working at all the label says so, rather than
  // claiming a lock that does not exist.
  if (!c.HaveAutoTargetingWorking()) return LocalizationManager::GetTranslatedString("Off", -1);
  return LocalizationManager::GetTranslatedString(c.BreakLockIfOutOfRange() ? "Auto" : "Locked", -1);
}

void AutoAimStateOnUI::Start() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  for (const char* name : kRefreshEvents)
    events->AddEventListener<AutoAimController*>(
        name, engine::Delegate<void(AutoAimController*)>::Bind(this, &AutoAimStateOnUI::onLockingEnabledOrDisabled));
  // Stays false when there is no event manager, so OnDestroy removes nothing that was not added.
  _listening = true;
}

void AutoAimStateOnUI::OnDestroy() {
  if (!_listening) return;
  _listening = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    for (const char* name : kRefreshEvents)
      events->RemoveEventListener<AutoAimController*>(
          name, engine::Delegate<void(AutoAimController*)>::Bind(this, &AutoAimStateOnUI::onLockingEnabledOrDisabled));
}

void AutoAimStateEnableObject::Start() {
  AutoAimStateOnUI::Start();
  // Hidden until the first event brings a controller to judge by.
  if (_objectToEnable) _objectToEnable->SetActive(false);
}

void AutoAimStateEnableObject::onLockingEnabledOrDisabled(AutoAimController* autoAimController) {
  if (autoAimController == nullptr || !_objectToEnable) return;
  // The aim-assist flag wins when both are set; with neither set the object stays as Start left
  // it, hidden.
  if (_enableOnAutoAim)
    _objectToEnable->SetActive(GetAutoAimState(*autoAimController));
  else if (_enableOnLockedTarget)
    _objectToEnable->SetActive(GetLockedTargetState(*autoAimController));
}

void AutoAimTextLabel::onLockingEnabledOrDisabled(AutoAimController* autoAimController) {
  if (autoAimController != nullptr && text) text->SetText(GetAutoAimStateString(*autoAimController));
}
