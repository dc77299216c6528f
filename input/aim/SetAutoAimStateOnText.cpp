/*
 * Keeps a label in step with the auto-aim state by listening to global events instead of polling.
 * Events that carry a controller go straight to SetTextFrom, while the pad events go through
 * OnCameraLook, which supplies the stored controller. Start writes no text itself, so the label
 * keeps its content until the first event.
 */
#include "input/aim/SetAutoAimStateOnText.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Delegate.h"
#include "engine/ui/Text.h"
#include "input/aim/AutoAimController.h"

namespace {
// Start and OnDestroy both loop over these lists, so an event added here is subscribed and removed
// alike. The lists are split by the type of argument the event carries, which must match the
// callback type.
constexpr const char* kControllerEvents[] = {GlobalEvents::LockingOnTargetEnabled,
                                             GlobalEvents::LockingOnTargetDisabled, GlobalEvents::LockedTargetChanged,
                                             GlobalEvents::OnTargetLocked, GlobalEvents::OnTargetLost};
constexpr const char* kPadEvents[] = {GlobalEvents::AutoAimCameraLookEntered, GlobalEvents::AutoAimCameraLookExited};
using ControllerCallback = engine::Delegate<void(AutoAimController*)>;
using PadCallback = engine::Delegate<void(CameraAimTargetingRightPad*)>;
}  // namespace

void SetAutoAimStateOnText::Reset() { _text = GetComponent<engine::Text>(); }

void SetAutoAimStateOnText::Start() {
  if (!_text) Reset();
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  for (const char* name : kControllerEvents)
    events->AddEventListener<AutoAimController*>(name,
                                                 ControllerCallback::Bind(this, &SetAutoAimStateOnText::SetTextFrom));
  for (const char* name : kPadEvents)
    events->AddEventListener<CameraAimTargetingRightPad*>(
        name, PadCallback::Bind(this, &SetAutoAimStateOnText::OnCameraLook));
  // Reached only once the listeners are in place; OnDestroy relies on it to know there is
  // something to remove.
  _listening = true;
}

void SetAutoAimStateOnText::OnDestroy() {
  if (!_listening) return;
  _listening = false;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  for (const char* name : kControllerEvents)
    events->RemoveEventListener<AutoAimController*>(
        name, ControllerCallback::Bind(this, &SetAutoAimStateOnText::SetTextFrom));
  for (const char* name : kPadEvents)
    events->RemoveEventListener<CameraAimTargetingRightPad*>(
        name, PadCallback::Bind(this, &SetAutoAimStateOnText::OnCameraLook));
}

// Reads the state from the controller passed in, which need not be the stored one. A null
// controller leaves the current text untouched.
void SetAutoAimStateOnText::SetTextFrom(AutoAimController* controller) {
  if (controller != nullptr && _text) _text->SetText(controller->GetAutoAimStateString());
}

// The pad event brings no controller, so the stored reference is used; if that is unset the text
// stays as it is.
void SetAutoAimStateOnText::OnCameraLook(CameraAimTargetingRightPad* /*pad*/) { SetTextFrom(_autoAimController.get()); }
