/*
 * Scrolls by moving the content's anchored position within a view. Dragging, the wheel and the
 * scrollbars move it directly; LateUpdate then adds spring-back and inertia, measures the drag's
 * speed, and passes movement on to the scrollbars and listeners. The calculations share view and
 * content bounds, both in the view's local space, that UpdateBounds fills in. CalculateOffset
 * reads them as they stand, so they must be refreshed after the content moves and before it is
 * called.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Turns a pull past the edge into the smaller distance shown, which approaches the view size but
// does not reach it. A pull of 100 in a view of 200 shows about 43. The sign is kept.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

const Camera* EventCamera(const Component& c) {
  const Canvas* canvas = c.GetComponentInParent<Canvas>();
  return canvas != nullptr ? canvas->eventCamera() : nullptr;
}

}  // namespace

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  // The old bar must let go first, or it would go on scrolling this content.
  if (Scrollbar* old = _hBar.get())
    old->onValueChanged.RemoveListener(Delegate<void(float)>::Bind(this, &ScrollRect::SetHorizontalNormalizedPosition));
  _hBar = bar;
  if (bar != nullptr)
    bar->onValueChanged.AddListener(Delegate<void(float)>::Bind(this, &ScrollRect::SetHorizontalNormalizedPosition));
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  if (Scrollbar* old = _vBar.get())
    old->onValueChanged.RemoveListener(Delegate<void(float)>::Bind(this, &ScrollRect::SetVerticalNormalizedPosition));
  _vBar = bar;
  if (bar != nullptr)
    bar->onValueChanged.AddListener(Delegate<void(float)>::Bind(this, &ScrollRect::SetVerticalNormalizedPosition));
}

void ScrollRect::OnEnable() {
  // Starts from the present place, so a position set while disabled does not count as movement in
  // the next LateUpdate.
  _previousPosition = _content.get() != nullptr ? _content->anchoredPosition() : Vector2::zero();
}
void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = Vector2::zero();
}

void ScrollRect::UpdateBounds() const {
  const RectTransform* v = view();
  const Rect vr = v->rect();
  _viewMin = {vr.xMin(), vr.yMin()};
  _viewMax = {vr.xMax(), vr.yMax()};
  const RectTransform* c = _content.get();
  // Without content the bounds equal the view's, so there is nothing to scroll.
  if (c == nullptr) {
    _contentMin = _viewMin;
    _contentMax = _viewMax;
    return;
  }
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Vector2 min{Mathf::Infinity, Mathf::Infinity}, max{-Mathf::Infinity, -Mathf::Infinity};
  for (const Vector3& corner : corners) {
    const Vector3 p = v->transform()->InverseTransformPoint(corner);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  // Content smaller than the view grows to it around the content's pivot.
  const Vector2 pivot = c->pivot();
  // In a view 300 high, content 100 high with pivot 1 has an excess of 200: the lower bound drops
  // by 200 and the upper one stays, so such content rests at the top.
  for (int a = 0; a < 2; ++a) {
    const float excess = (_viewMax[a] - _viewMin[a]) - (max[a] - min[a]);
    if (excess > 0) {
      min[a] -= excess * pivot[a];
      max[a] += excess * (1 - pivot[a]);
    }
  }
  _contentMin = min;
  _contentMax = max;
}

// Returns the correction that closes a gap between content and view edges once the content has
// moved by delta. For a view from 0 to 100, content from 20 to 220 gives -20, and content from
// -150 to 50 gives 50. An axis that does not scroll gives 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (_movement == MovementType::Unrestricted) return offset;
  const bool axes[2] = {_horizontal, _vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    const float min = _contentMin[a] + delta[a], max = _contentMax[a] + delta[a];
    const float maxOffset = _viewMax[a] - max;
    const float minOffset = _viewMin[a] - min;
    if (minOffset < -0.001f)
      offset[a] = minOffset;
    else if (maxOffset > 0.001f)
      offset[a] = maxOffset;
  }
  return offset;
}

// The share of the hidden length lying before the view's lower or left edge. With view 100,
// content 300 and 50 hidden there, it is 50 / 200 = 0.25. Content that fits has no hidden length
// to divide by, hence the early return.
float ScrollRect::Normalized(int axis) const {
  UpdateBounds();
  const float contentSize = _contentMax[axis] - _contentMin[axis];
  const float viewSize = _viewMax[axis] - _viewMin[axis];
  if (contentSize <= viewSize + 0.001f) return _viewMin[axis] > _contentMin[axis] + 0.001f ? 1.0f : 0.0f;
  return (_viewMin[axis] - _contentMin[axis]) / (contentSize - viewSize);
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = _content.get();
  if (c == nullptr) return;
  UpdateBounds();
  const float hidden = (_contentMax[axis] - _contentMin[axis]) - (_viewMax[axis] - _viewMin[axis]);
  // The inverse of Normalized: 0.25 of a hidden 200 puts the content's minimum 50 before the
  // view's.
  const float targetMin = _viewMin[axis] - value * hidden;
  const float shift = targetMin - _contentMin[axis];
  if (std::fabs(shift) <= 0.001f) return;
  Vector2 p = c->anchoredPosition();
  p[axis] += shift;
  c->SetAnchoredPosition(p);
  // Stops leftover inertia from carrying the content off the position just set.
  _velocity[axis] = 0;
  UpdateScrollbars();
  Changed();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = _content.get();
  if (c == nullptr) return;
  const Vector2 current = c->anchoredPosition();
  // An axis that is switched off keeps its current position, whatever the caller worked out.
  if (!_horizontal) position.x = current.x;
  if (!_vertical) position.y = current.y;
  if (position == current) return;
  c->SetAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || _content.get() == nullptr) return;
  UpdateBounds();
  // Measured in the view's space, which stays still while the content moves under the pointer.
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*view(), eventData.position, EventCamera(*this),
                                                           _pointerStart);
  _contentStart = _content->anchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!_dragging || eventData.button != PointerEventData::InputButton::Left || !IsActive()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view(), eventData.position, EventCamera(*this), local))
    return;
  UpdateBounds();
  // Counted from the start of the drag, not from the last event, so corrections made on the way do
  // not add up.
  Vector2 position = _contentStart + (local - _pointerStart);
  const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
  position += offset;
  if (_movement == MovementType::Elastic) {
    // The offset has already pulled the content back to the edge; this lets part of the pull out
    // again. Pulled 100 too far in a view of 200, it shows about 43 beyond.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewMax.x - _viewMin.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewMax.y - _viewMin.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActive() || _content.get() == nullptr) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  delta.y *= -1;
  if (_vertical && !_horizontal) {
    // With one scrolling axis the larger of the two deltas drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (_horizontal && !_vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = _content->anchoredPosition() + delta * _sensitivity;
  // Elastic content may overshoot here; LateUpdate brings it back.
  if (_movement == MovementType::Clamped) position += CalculateOffset(position - _content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateScrollbars();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = _content.get();
  if (c == nullptr) return;
  UpdateBounds();
  // Unscaled time keeps the list moving while game time is slowed or paused.
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset(Vector2::zero());
  if (!_dragging && (offset != Vector2::zero() || _velocity != Vector2::zero()) && dt > 0) {
    Vector2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      if (_movement == MovementType::Elastic && offset[a] != 0) {
        float speed = _velocity[a];
        position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, _elasticity, Mathf::Infinity, dt);
        // Speeds under 1 are cut to zero here and below, so that the motion comes to an end.
        if (std::fabs(speed) < 1) speed = 0;
        _velocity[a] = speed;
      } else if (_inertia) {
        // The deceleration is the share of speed left after one second, whatever the frame rate:
        // at 0.1, a speed of 1000 falls to 100.
        _velocity[a] *= std::pow(_deceleration, dt);
        if (std::fabs(_velocity[a]) < 1) _velocity[a] = 0;
        position[a] += _velocity[a] * dt;
      } else {
        _velocity[a] = 0;
      }
    }
    if (_movement == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (_dragging && _inertia && dt > 0) {
    const Vector2 newVelocity = (c->anchoredPosition() - _previousPosition) / dt;
    // Blends in the latest speed, 20% of it for a frame of 0.02 s. Holding still before letting go
    // therefore lets the speed die down.
    _velocity = Vector2::Lerp(_velocity, newVelocity, dt * 10);
  }
  if (!(c->anchoredPosition() == _previousPosition)) {
    UpdateScrollbars();
    Changed();
    // Updated last, since both the speed and the test for movement need the earlier position.
    _previousPosition = c->anchoredPosition();
  }
}

void ScrollRect::UpdateScrollbars() {
  UpdateBounds();
  for (int a = 0; a < 2; ++a) {
    Scrollbar* bar = a == 0 ? _hBar.get() : _vBar.get();
    if (bar == nullptr) continue;
    const float contentSize = _contentMax[a] - _contentMin[a];
    const float viewSize = _viewMax[a] - _viewMin[a];
    // Overshoot shortens the handle: with view 100, content 400 and 20 beyond the edge the size is
    // 0.2 instead of 0.25.
    const float over = std::fabs(CalculateOffset(Vector2::zero())[a]);
    bar->SetSize(contentSize > 0 ? Mathf::Clamp01((viewSize - over) / contentSize) : 1);
    // Without notification, or the bar would call back into SetNormalized.
    bar->SetValueWithoutNotify(Normalized(a));
  }
}

void ScrollRect::Changed() {
  const Vector2 p = normalizedPosition();
  // The flag lets the first report through even if it equals the initial value. A move made by
  // SetNormalized is seen again in LateUpdate, and the comparison keeps it from being reported
  // twice.
  if (_reportedOnce && p == _lastReported) return;
  _reportedOnce = true;
  _lastReported = p;
  onValueChanged.Invoke(p);
}

}  // namespace engine
