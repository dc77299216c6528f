/*
 * Turns pointer events into elements of the custom controller and into events for listeners. The
 * stick writes absolute axis values, the button writes 1 or 0, the pad adds motion, and the region
 * only forwards positions. Stick, button and pad open a press with beginPress and close it through
 * endPress, whether the finger lifts or the control is hidden, made non-interactable or disabled,
 * so each press is released once.
 */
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
  // The flag is stored before the press is dropped, so a listener called by the release already
  // sees the control hidden.
  _visible = visible;
  if (!visible) OnLostTouches();
}

void TouchControl::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable) OnLostTouches();
}

bool TouchControl::beginPress(int pointerId) {
  // A second press is refused while one is held, and the first holder's pointer id stays in place.
  if (_pressed) return false;
  _pressed = true;
  _pointerId = pointerId;
  return true;
}

bool TouchControl::endPress() {
  if (!_pressed) return false;
  _pressed = false;
  _pointerId = -1;
  return true;
}

bool TouchControl::isPressingPointer(const PointerEventData& eventData) const {
  return _pressed && eventData.pointerId == _pointerId;
}

// ---- joystick -----------------------------------------------------------

void TouchJoystick::OnPointerDown(PointerEventData& eventData) {
  if (!takesTouches() || !beginPress(eventData.pointerId)) return;
  _origin = eventData.position;
  _value = Vector2();
  write();
  _down.Invoke();
}

void TouchJoystick::OnDrag(PointerEventData& eventData) {
  if (!isPressingPointer(eventData)) return;
  // Avoids dividing by zero: the stick stays centred but still raises its down and up events.
  if (_range <= 0.0f) {
    _value = Vector2();
  } else {
    // With a range of 100, a finger 150 pixels to the right gives (1.5, 0), cut to (1, 0); an
    // offset of (30, 40) gives (0.3, 0.4) and is kept.
    Vector2 v = (eventData.position - _origin) / _range;
    const float length = v.magnitude();
    if (length > 1.0f) v = v / length;
    _value = v;
  }
  write();
}

void TouchJoystick::OnPointerUp(PointerEventData& eventData) {
  if (isPressingPointer(eventData)) OnLostTouches();
}

void TouchJoystick::OnLostTouches() {
  if (!endPress()) return;
  // The axes go back to 0 before the up event, so its listeners find the stick centred.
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
  if (!beginPress(-1)) return;
  writeAxis(element, 1.0f);
  _press.Invoke();
}

void TouchButton::Release() {
  if (!endPress()) return;
  writeAxis(element, 0.0f);
  _release.Invoke();
}

void TouchButton::OnPointerDown(PointerEventData& /*eventData*/) {
  if (takesTouches()) Press();
}

void TouchButton::OnPointerUp(PointerEventData& /*eventData*/) { Release(); }

void TouchButton::OnPointerExit(PointerEventData& /*eventData*/) {
  // After a release here, the later pointer up finds no press and does nothing.
  if (!stayActiveOnSwipeOut) Release();
}

// ---- pad ----------------------------------------------------------------

void TouchPad::OnPointerDown(PointerEventData& eventData) {
  if (!takesTouches() || !beginPress(eventData.pointerId)) return;
  _start = _position = eventData.position;
  _pressDown.Invoke();
  _state.Invoke(TouchPadInteractionState::Pressed);
}

void TouchPad::OnDrag(PointerEventData& eventData) {
  if (!isPressingPointer(eventData)) return;
  // Measured from the previous event, not the start: drags of 30 and 10 pixels add 3 and 1 to the
  // axis, while listeners get the pixels.
  const Vector2 delta = eventData.position - _position;
  _position = eventData.position;
  if (Controller* custom = InputMapping::custom()) {
    if (horizontalElement >= 0) custom->AddCustomDelta(horizontalElement, delta.x * MousePixelsToAxis);
    if (verticalElement >= 0) custom->AddCustomDelta(verticalElement, delta.y * MousePixelsToAxis);
  }
  _valueChange.Invoke(delta);
}

void TouchPad::OnPointerUp(PointerEventData& eventData) {
  if (isPressingPointer(eventData)) OnLostTouches();
}

void TouchPad::OnLostTouches() {
  if (!endPress()) return;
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
// Not gated by takesTouches, so a drag begun before the region was switched off can still report
// its end.
void TouchRegion::OnEndDrag(PointerEventData& eventData) { _endDrag.Invoke(eventData.position); }
void TouchRegion::OnPointerUp(PointerEventData& eventData) { _pointerUp.Invoke(eventData.position); }

}  // namespace engine::mapping
