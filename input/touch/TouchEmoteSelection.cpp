/*
 * Runs the emote wheel from a touch pad. Start hands the wheel its managers and subscribes to the
 * pad; Show and Hide switch wheel and pad together and keep _isShowing, without which Update and
 * ActOnWheelEmote do nothing. While a finger is on the pad, Update turns its direction from the
 * first touch into an angle for the wheel, and the end of the touch leads to ActOnWheelEmote,
 * which plays, announces and closes.
 */
#include "input/touch/TouchEmoteSelection.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/RectTransform.h"
#include "input/InputManager.h"
#include "input/TouchControlsUI.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionWheelUI.h"
#include "ui/root/GameUIRoot.h"

using engine::mapping::TouchPadInteractionState;
using StateCallback = engine::Delegate<void(TouchPadInteractionState)>;

void TouchEmoteSelection::Awake() {
  // A centre that was set beforehand is kept.
  if (!_selectionWheelCenter && _emoteSelectionWheel)
    _selectionWheelCenter = _emoteSelectionWheel->GetComponent<engine::RectTransform>();
}

void TouchEmoteSelection::Start() {
  if (_emoteSelectionWheel) {
    const GameUIRoot* root = GameUIRoot::Instance();
    _emoteSelectionWheel->Initialize(InputManager::Instance(), EmoteManager::Instance(),
                                     root != nullptr ? root->TouchControlsUI.get() : nullptr);
  }
  // The flag keeps a second subscription out and tells OnDestroy whether there is one to remove.
  if (_emoteSelectionPad && !_listening) {
    _emoteSelectionPad->onInteractionStateChange().AddListener(
        StateCallback::Bind(this, &TouchEmoteSelection::onPadStateChanged));
    _listening = true;
  }
}

void TouchEmoteSelection::OnDestroy() {
  if (_listening && _emoteSelectionPad)
    _emoteSelectionPad->onInteractionStateChange().RemoveListener(
        StateCallback::Bind(this, &TouchEmoteSelection::onPadStateChanged));
  _listening = false;
}

void TouchEmoteSelection::Show() {
  if (_emoteSelectionWheel) _emoteSelectionWheel->Show();
  if (_emoteSelectionPad) {
    // The pad's object is made active before the pad is made interactable; Hide undoes the two in
    // reverse order.
    _emoteSelectionPad->gameObject()->SetActive(true);
    _emoteSelectionPad->SetInteractable(true);
  }
  _isShowing = true;
}

void TouchEmoteSelection::Hide() {
  if (_emoteSelectionWheel) _emoteSelectionWheel->Hide();
  if (_emoteSelectionPad) {
    _emoteSelectionPad->SetInteractable(false);
    _emoteSelectionPad->gameObject()->SetActive(false);
  }
  _isShowing = false;
}

void TouchEmoteSelection::Update() {
  if (!_isShowing || !_emoteSelectionPad) return;
  // The pad's touch position reads zero while no finger is on it.
  const engine::Vector2 t = _emoteSelectionPad->isPressed() ? _emoteSelectionPad->touchPosition() : engine::Vector2();
  if (t.sqrMagnitude() < 1e-10f) {
    if (_prevTouchPosition.sqrMagnitude() >= 1e-10f) {
      ActOnWheelEmote();
      _prevTouchPosition = {};
    }
    return;
  }
  _prevTouchPosition = t;
  const engine::Vector2 s = _emoteSelectionPad->touchStartPosition();
  // The angle is in radians, counted from the right: a first touch at (100, 100) and a finger now
  // at (100, 150) give atan2(50, 0), a quarter turn upwards.
  const float angle = std::atan2(t.y - s.y, t.x - s.x);
  if (EmoteSelectionWheelUI* wheel = _emoteSelectionWheel.get()) {
    wheel->SetSelectionArrow(angle);
    wheel->SetSelectionBG(angle);
    wheel->SetItemToSelect(angle);
  }
}

void TouchEmoteSelection::ActOnWheelEmote() {
  if (!_isShowing) return;
  // The wheel plays its emote before Hide closes it, and listeners of OnEmoteSelected still find
  // IsShowing true.
  if (_emoteSelectionWheel) _emoteSelectionWheel->OnLocalEmoteKeyUp(true);
  OnEmoteSelected.Invoke();
  Hide();
}

void TouchEmoteSelection::onPadStateChanged(TouchPadInteractionState state) {
  // A lifted finger plays the emote; the editor's highlighted state does not exist on a device.
  if (state == TouchPadInteractionState::Normal) ActOnWheelEmote();
}
