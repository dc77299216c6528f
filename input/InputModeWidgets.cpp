/*
 * Adapts interface objects to the current input mode by changing button colours, canvas alpha or
 * the object's active state. The three components share one pattern: Start applies the current
 * mode once, then registers the same method through listenToModeChanges to run on later changes.
 * Each keeps a flag with the result of that registration, and OnDestroy removes the listener only
 * if the flag is set.
 */
#include "input/InputModeWidgets.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/NotImplementedException.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// Adds or removes one listener of the mode event; false without an event bus.
template <class T>
bool listenToModeChanges(T* self, void (T::*method)(), bool listen) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return false;
  // The callback is rebuilt for adding and for removing, so both calls must pass the same object
  // and method for the removal to find its match.
  const auto callback = GlobalEventManager::Callback::Bind(self, method);
  if (listen) {
    events->AddEventListener(GlobalEvents::InterfaceInputModeChanged, callback);
  } else {
    events->RemoveEventListener(GlobalEvents::InterfaceInputModeChanged, callback);
  }
  return true;
}

}  // namespace

// ---- ButtonColorsForControllerMode -------------------------------------------

void ButtonColorsForControllerMode::UpdateColors() {
  engine::Button* button = GetComponent<engine::Button>();
  if (button == nullptr) return;
  const InputManager* input = InputManager::Instance();
  // Without an input manager the button gets the non-controller colours.
  button->SetColors(input != nullptr && input->IsControllerActive() ? ControllerColors : NonControllerColors);
}

void ButtonColorsForControllerMode::Start() {
  UpdateColors();
  // Stays false when there is no event bus; the colours set just above then remain until
  // UpdateColors is called again.
  if (!_hasAddedEventListeners)
    _hasAddedEventListeners = listenToModeChanges(this, &ButtonColorsForControllerMode::UpdateColors, true);
}

void ButtonColorsForControllerMode::OnDestroy() {
  if (_hasAddedEventListeners) listenToModeChanges(this, &ButtonColorsForControllerMode::UpdateColors, false);
  _hasAddedEventListeners = false;
}

// ---- HideWithAlphaIfInputMode --------------------------------------------------

bool HideWithAlphaIfInputMode::ShouldHide(InterfaceInputMode mode) const {
  // There is no default case, so compilers that check enum switches can point out a mode added
  // later; at run time such a value reaches the throw below.
  switch (mode) {
    case InterfaceInputMode::TouchControls: return hideIfTouch;
    case InterfaceInputMode::Controller: return hideIfController;
    case InterfaceInputMode::KeyboardMouse:
      // While touch controls are forced on for debugging, keyboard mode does not hide the object
      // even if hideIfKeyboard is set.
      return hideIfKeyboard && !InputManager::EditorDebug_ForceShowTouchControls();
  }
  throw NotImplementedException("HideWithAlphaIfInputMode.ShouldHide");
}

void HideWithAlphaIfInputMode::updateVisibility() {
  const InputManager* input = InputManager::Instance();
  if (input == nullptr) {
    engine::Debug::LogWarning("updateVisibility failed due to inputManager being null");
    return;
  }
  // Only the alpha changes and the object stays active. With the default flags, controller and
  // keyboard modes give 0 and touch gives 1.
  if (canvasGroup) canvasGroup->SetAlpha(ShouldHide(input->GetInterfaceMode()) ? 0.0f : 1.0f);
}

void HideWithAlphaIfInputMode::Awake() {
  // A canvas group assigned beforehand is kept; the one on this object is just the fallback.
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void HideWithAlphaIfInputMode::Start() {
  // The event reports changes only, so the mode in force at start has to be applied by hand.
  updateVisibility();
  _listening = listenToModeChanges(this, &HideWithAlphaIfInputMode::updateVisibility, true);
  if (!_listening)
    engine::Debug::LogWarning(
        "HideWithAlphaIfInputMode. HideWithAlphaIfInputMode is null, did you run game from gameplay scene?");
}

void HideWithAlphaIfInputMode::OnDestroy() {
  if (_listening) listenToModeChanges(this, &HideWithAlphaIfInputMode::updateVisibility, false);
  _listening = false;
}

// ---- ShowIfKeyboardOrController --------------------------------------------------

void ShowIfKeyboardOrController::refresh() {
  const InterfaceInputMode mode = InputManager::CurrentInterfaceMode();
  // This can switch off the component's own object. The listener is removed in OnDestroy and not
  // on deactivation, so a later mode change can switch the object on again. With ShowOnMode at
  // KeyboardMouse and AlsoShowOnTouchControls set, touch keeps it active and a controller hides
  // it.
  gameObject()->SetActive(mode == ShowOnMode || (AlsoShowOnTouchControls && mode == InterfaceInputMode::TouchControls));
}

void ShowIfKeyboardOrController::Start() {
  refresh();
  if (!_hasAddedEventListeners)
    _hasAddedEventListeners = listenToModeChanges(this, &ShowIfKeyboardOrController::refresh, true);
}

void ShowIfKeyboardOrController::OnDestroy() {
  if (_hasAddedEventListeners) listenToModeChanges(this, &ShowIfKeyboardOrController::refresh, false);
  _hasAddedEventListeners = false;
}
