/*
 * Keeps the jetpack button and the thumbstick trigger in line with two values, the enabled flag
 * and the current style. Every change of either goes through updateControls, which leaves at most
 * one of the two controls on; the tilt is passed straight on to the trigger.
 */
#include "input/touch/TouchJetpackManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/mapping/TouchControls.h"
#include "input/touch/TouchControlsJetpackThumbstickTrigger.h"

// Each control is on when the jetpack is enabled and the style is its own, so while disabled both
// are off and the chosen style is kept for later. Code that writes CurrentStyle directly must see
// to it that this runs.
void TouchJetpackManager::updateControls() {
  if (_jetpackTouchButton)
    _jetpackTouchButton->gameObject()->SetActive(_isJetpackEnabled && CurrentStyle == TouchJetpackStyle::BUTTON);
  if (_touchControlsJetpackThumbstickTrigger)
    _touchControlsJetpackThumbstickTrigger->SetTriggerEnabled(_isJetpackEnabled &&
                                                              CurrentStyle == TouchJetpackStyle::THUMBSTICK);
}

void TouchJetpackManager::SetJetpackEnabled(bool enabled) {
  _isJetpackEnabled = enabled;
  updateControls();
}

void TouchJetpackManager::SetStyle(TouchJetpackStyle style) {
  CurrentStyle = style;
  updateControls();
}

TouchJetpackManager::TouchJetpackStyle TouchJetpackManager::SwitchStyle() {
  SetStyle(CurrentStyle == TouchJetpackStyle::BUTTON ? TouchJetpackStyle::THUMBSTICK : TouchJetpackStyle::BUTTON);
  return CurrentStyle;
}

float TouchJetpackManager::GetMinTiltToTrigger() const {
  // Without a trigger the tilt reads as 0, and setting it has no effect.
  return _touchControlsJetpackThumbstickTrigger ? _touchControlsJetpackThumbstickTrigger->GetMinTiltToTrigger() : 0.0f;
}

void TouchJetpackManager::SetMinTiltToTrigger(float tilt) {
  if (_touchControlsJetpackThumbstickTrigger) _touchControlsJetpackThumbstickTrigger->SetMinTiltToTrigger(tilt);
}
