#include "engine/input/mapping/TouchControls.h"

#include "engine/input/mapping/InputMapping.h"
#include "engine/ui/EventData.h"

namespace engine::mapping {

namespace {
void writeAxis(int element, float value) {
  if (element >= 0 && InputMapping::custom() != nullptr) InputMapping::custom()->SetCustomAxis(element, value);
}
}  // namespace

void TouchControl::SetVisible(bool visible) {
  _visible = visible;
  if (!visible) OnLostTouches();
}

void TouchControl::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable) OnLostTouches();
}

// ---- joystick -----------------------------------------------------------

void TouchJoystick::OnPointerDown(PointerEventData& eventData) {
  if (!takesTouches() || _pressed) return;
  _pressed = true;
  _pointerId = eventData.pointerId;
  _origin = eventData.position;
  _value = Vector2();
  write();
  _down.Invoke();
}

void TouchJoystick::OnDrag(PointerEventData& eventData) {
  if (!_pressed || eventData.pointerId != _pointerId) return;
  if (_range <= 0.0f) {
    _value = Vector2();
  } else {
    Vector2 v = (eventData.position - _origin) / _range;
    const float length = v.magnitude();
    if (length > 1.0f) v = v / length;
    _value = v;
  }
  write();
}

void TouchJoystick::OnPointerUp(PointerEventData& eventData) {
  if (!_pressed || eventData.pointerId != _pointerId) return;
  OnLostTouches();
}

void TouchJoystick::OnLostTouches() {
  if (!_pressed) return;
  _pressed = false;
  _pointerId = -1;
  _value = Vector2();
  write();
  _up.Invoke();
}

void TouchJoystick::write() {
  writeAxis(horizontalElement, _value.x);
  writeAxis(verticalElement, _value.y);
}

// ---- button -------------------------------------------------------------

void TouchButton::Press() {
  if (_pressed) return;
  _pressed = true;
  writeAxis(element, 1.0f);
  _press.Invoke();
}

void TouchButton::Release() {
  if (!_pressed) return;
  _pressed = false;
  writeAxis(element, 0.0f);
  _release.Invoke();
}

void TouchButton::OnPointerDown(PointerEventData& /*eventData*/) {
  if (takesTouches()) Press();
}

void TouchButton::OnPointerUp(PointerEventData& /*eventData*/) { Release(); }

void TouchButton::OnPointerExit(PointerEventData& /*eventData*/) {
  if (!stayActiveOnSwipeOut) Release();
}

// ---- pad ----------------------------------------------------------------

void TouchPad::OnPointerDown(PointerEventData& eventData) {
  if (!takesTouches() || _pressed) return;
  _pressed = true;
  _pointerId = eventData.pointerId;
  _start = _position = eventData.position;
  _pressDown.Invoke();
  _state.Invoke(TouchPadInteractionState::Pressed);
}

void TouchPad::OnDrag(PointerEventData& eventData) {
  if (!_pressed || eventData.pointerId != _pointerId) return;
  const Vector2 delta = eventData.position - _position;
  _position = eventData.position;
  if (Controller* custom = InputMapping::custom()) {
    if (horizontalElement >= 0) custom->AddCustomDelta(horizontalElement, delta.x * MousePixelsToAxis);
    if (verticalElement >= 0) custom->AddCustomDelta(verticalElement, delta.y * MousePixelsToAxis);
  }
  _valueChange.Invoke(delta);
}

void TouchPad::OnPointerUp(PointerEventData& eventData) {
  if (!_pressed || eventData.pointerId != _pointerId) return;
  OnLostTouches();
}

void TouchPad::OnLostTouches() {
  if (!_pressed) return;
  _pressed = false;
  _pointerId = -1;
  _pressUp.Invoke();
  _state.Invoke(TouchPadInteractionState::Normal);
}

// ---- region -------------------------------------------------------------

void TouchRegion::OnPointerDown(PointerEventData& eventData) {
  if (takesTouches()) _pointerDown.Invoke(eventData.position);
}
void TouchRegion::OnBeginDrag(PointerEventData& eventData) {
  if (takesTouches()) _beginDrag.Invoke(eventData.position);
}
void TouchRegion::OnDrag(PointerEventData& eventData) {
  if (takesTouches()) _drag.Invoke(eventData.position);
}
void TouchRegion::OnEndDrag(PointerEventData& eventData) { _endDrag.Invoke(eventData.position); }
void TouchRegion::OnPointerUp(PointerEventData& eventData) { _pointerUp.Invoke(eventData.position); }

}  // namespace engine::mapping
