/*
 * Implements two draggable controls that map a pointer position to a value and show that value by
 * moving anchors. Input from presses, drags and navigation moves ends in a Set method, which
 * limits the value, updates the visuals and then notifies if asked and if the value changed.
 * Slider keeps a value in its own range and converts it to a fraction for display; Scrollbar keeps
 * a raw fraction and snaps it when read. Reversed directions are handled at the edges, by flipping
 * the fraction on the way in and out, so the stored value does not depend on direction.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const Camera* EventCamera(const Component& c) {
  const Canvas* canvas = c.GetComponentInParent<Canvas>();
  return canvas != nullptr ? canvas->eventCamera() : nullptr;
}

// The pointer's place along `axis` of `area` as 0..1; false when it cannot be mapped.
bool PointerFraction(const RectTransform& area, const PointerEventData& data, const Camera* camera, int axis,
                     float& fraction) {
  // The fraction is written only on success. With a rect starting at x = -100 and 200 wide, a
  // local x of 50 gives 150 / 200 = 0.75; a pointer beyond either end clamps to 0 or 1.
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, data.position, camera, local)) return false;
  const Rect r = area.rect();
  const float size = axis == 0 ? r.width() : r.height();
  if (size <= 0) return false;
  fraction = Mathf::Clamp01((local[axis] - (axis == 0 ? r.x() : r.y())) / size);
  return true;
}

// Stretches `rect` over its parent from `from` to `to` along `axis`.
void SetAnchorsAlong(RectTransform& rect, int axis, float from, float to) {
  // The anchors of the other axis are read and written back unchanged.
  Vector2 min = rect.anchorMin(), max = rect.anchorMax();
  min[axis] = from;
  max[axis] = to;
  rect.SetAnchors(min, max);
}

}  // namespace

// --- Slider ------------------------------------------------------------------------

float Slider::ClampValue(float v) const {
  // The limits are sorted first, so a range whose minimum is above its maximum still clamps
  // properly.
  float c = Mathf::Clamp(v, std::min(_min, _max), std::max(_min, _max));
  if (_whole) c = Mathf::Round(c);
  return c;
}

// An empty range has no meaningful fraction, so it shows as 0.
float Slider::normalizedValue() const { return _min == _max ? 0.0f : Mathf::InverseLerp(_min, _max, _value); }

// Also works for a descending range: with minimum 10 and maximum 0, a fraction of 0.25 gives 7.5.
void Slider::SetNormalizedValue(float v) { SetValue(_min + (_max - _min) * Mathf::Clamp01(v)); }

void Slider::Set(float v, bool notify) {
  const float clamped = ClampValue(v);
  if (clamped == _value) {
    // The visuals are redone even for an equal value because the range may have changed. A value
    // of 5 stays 5 when the maximum goes from 10 to 20, yet its handle must move from 0.5 to 0.25.
    UpdateVisuals();
    return;
  }
  _value = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Applies the limits and places the rects without an event, as enabling is not a change by the
  // user.
  Set(_value, false);
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = _fill.get()) {
    // The fill grows from the end where the value starts. At a fraction of 0.25 a reversed slider
    // fills 0.75 to 1 and puts its handle at 0.75.
    if (reversed())
      SetAnchorsAlong(*fill, a, 1 - n, 1);
    else
      SetAnchorsAlong(*fill, a, 0, n);
  }
  if (RectTransform* handle = _handle.get()) {
    const float at = reversed() ? 1 - n : n;
    SetAnchorsAlong(*handle, a, at, at);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // Measures in the parent of the handle, or else of the fill, because their anchors are fractions
  // of that parent. Measuring in another rect would put the handle away from the pointer.
  RectTransform* area = _handle.get() != nullptr ? _handle->parentRectTransform()
                        : _fill.get() != nullptr ? _fill->parentRectTransform()
                                                 : nullptr;
  if (area == nullptr) area = rectTransform();
  float f = 0;
  if (!PointerFraction(*area, eventData, EventCamera(*this), axis(), f)) return;
  SetNormalizedValue(reversed() ? 1 - f : f);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
  // The base runs first to take the selection and the pressed state; the value then jumps to the
  // pointer.
  Selectable::OnPointerDown(eventData);
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(eventData);
}

void Slider::OnMove(AxisEventData& eventData) {
  if (!IsActive() || !IsInteractable()) {
    Selectable::OnMove(eventData);
    return;
  }
  const int a = axis();
  const float step = stepSize();
  const float sign = reversed() ? -1.0f : 1.0f;
  switch (eventData.moveDir) {
    case MoveDirection::Left:
      // Along its axis the slider steps only if there is no neighbour that way. The overridden
      // finders report none in Automatic mode, so it steps there, whereas an explicit neighbour
      // takes the move. A reversed slider flips the sign, so the handle still goes the way that
      // was pressed.
      if (a == 0 && FindSelectableOnLeft() == nullptr)
        SetValue(_value - sign * step);
      else
        Selectable::OnMove(eventData);
      break;
    case MoveDirection::Right:
      if (a == 0 && FindSelectableOnRight() == nullptr)
        SetValue(_value + sign * step);
      else
        Selectable::OnMove(eventData);
      break;
    case MoveDirection::Up:
      if (a == 1 && FindSelectableOnUp() == nullptr)
        SetValue(_value + sign * step);
      else
        Selectable::OnMove(eventData);
      break;
    case MoveDirection::Down:
      if (a == 1 && FindSelectableOnDown() == nullptr)
        SetValue(_value - sign * step);
      else
        Selectable::OnMove(eventData);
      break;
    case MoveDirection::None: break;
  }
}

// Along its own axis an automatic slider keeps the moves for itself.
Selectable* Slider::FindSelectableOnLeft() const {
  if (navigation().mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
  return Selectable::FindSelectableOnLeft();
}
Selectable* Slider::FindSelectableOnRight() const {
  if (navigation().mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
  return Selectable::FindSelectableOnRight();
}
Selectable* Slider::FindSelectableOnUp() const {
  if (navigation().mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
  return Selectable::FindSelectableOnUp();
}
Selectable* Slider::FindSelectableOnDown() const {
  if (navigation().mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
  return Selectable::FindSelectableOnDown();
}

// --- Scrollbar -----------------------------------------------------------------------

float Scrollbar::value() const {
  // Snaps to evenly spaced stops that include both ends. With 5 steps a raw 0.6 becomes round(2.4)
  // / 4 = 0.5. Counts of 0 and 1 mean no snapping, which also keeps the divisor above zero.
  if (_steps > 1) return Mathf::Round(_value * static_cast<float>(_steps - 1)) / static_cast<float>(_steps - 1);
  return _value;
}

void Scrollbar::SetSize(float size) {
  _size = Mathf::Clamp01(size);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  // Compares snapped values, so a drag inside one step moves the raw value without raising an
  // event.
  const float before = value();
  _value = Mathf::Clamp01(v);
  UpdateVisuals();
  if (notify && value() != before) onValueChanged.Invoke(value());
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  Set(_value, false);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = _handle.get();
  if (handle == nullptr) return;
  float steps = value();
  // The handle can travel only over what its size leaves free. Value 0.5 with size 0.2 spans 0.4
  // to 0.6; reversed, value 0 spans 0.8 to 1.
  float from = steps * (1 - _size);
  if (reversed()) from = 1 - from - _size;
  SetAnchorsAlong(*handle, axis(), from, from + _size);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* handle = _handle.get();
  RectTransform* area = handle != nullptr ? handle->parentRectTransform() : nullptr;
  if (area == nullptr) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, EventCamera(*this), local))
    return;
  const Rect r = area->rect();
  const int a = axis();
  const float track = (a == 0 ? r.width() : r.height()) * (1 - _size);
  // A handle that fills the track has nowhere to go, so the value becomes 0 and the division below
  // is avoided.
  if (track <= 0) {
    Set(0, true);
    return;
  }
  // Finds the handle's lower corner relative to the track, leaving out any size added through
  // sizeDelta. On a track from -100, 200 wide, a 40 wide handle with no sizeDelta and no offset,
  // pointed at 0, gives 0 + 100 - 20 = 80, and 80 / 160 is 0.5.
  const Vector2 corner =
      local - _offset - Vector2{r.x(), r.y()} -
      Vector2{handle->rect().width() - handle->sizeDelta().x, handle->rect().height() - handle->sizeDelta().y} * 0.5f;
  float f = corner[a] / track;
  if (reversed()) f = 1 - f;
  Set(f, true);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  _offset = Vector2::zero();
  RectTransform* handle = _handle.get();
  if (handle == nullptr) return;
  Vector2 local;
  if (RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, EventCamera(*this)) &&
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, EventCamera(*this), local))
    _offset = local - handle->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(eventData);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsActive() || !IsInteractable()) return;
  // A press on the track jumps the handle there.
  RectTransform* handle = _handle.get();
  if (handle != nullptr &&
      !RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, EventCamera(*this))) {
    // A leftover offset from an earlier drag would shift the jump, so it is cleared to centre the
    // handle on the pointer.
    _offset = Vector2::zero();
    UpdateDrag(eventData);
  }
}

void Scrollbar::OnMove(AxisEventData& eventData) {
  if (!IsActive() || !IsInteractable()) {
    Selectable::OnMove(eventData);
    return;
  }
  // One step reaches the next stop: 5 steps give 0.25. It is added to the raw value, so from 0.6,
  // read as 0.5, a move gives 0.85, read as 0.75.
  const float step = _steps > 1 ? 1.0f / static_cast<float>(_steps - 1) : 0.1f;
  const float sign = reversed() ? -1.0f : 1.0f;
  const int a = axis();
  // Moves along the bar's axis are kept even at the end of the track; only moves across it
  // navigate away.
  if (a == 0 && eventData.moveDir == MoveDirection::Left)
    Set(_value - sign * step, true);
  else if (a == 0 && eventData.moveDir == MoveDirection::Right)
    Set(_value + sign * step, true);
  else if (a == 1 && eventData.moveDir == MoveDirection::Up)
    Set(_value + sign * step, true);
  else if (a == 1 && eventData.moveDir == MoveDirection::Down)
    Set(_value - sign * step, true);
  else
    Selectable::OnMove(eventData);
}

}  // namespace engine
