/*
 * Declares a scroll view that turns drags, scroll events, position setters and a per-frame
 * LateUpdate into movement of one content rect. Most setters written out here just store their
 * value, so a change takes effect when other members next read it. Both directions share one path,
 * with axis 0 for x and 1 for y passed down to SetNormalized. The velocity is cleared ahead of a
 * drag but outlives its end, while the dragging flag does not.
 */
#pragma once
// A scroll view: the content rect moves inside a viewport when dragged or
// scrolled, elastically past its edges (springing back), clamped, or freely,
// with inertia after a drag. The normalised position is 0..1 on each axis
// (0 = left / bottom); optional scroll bars follow it and drive it.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Event<Vector2> onValueChanged;

  RectTransform* content() const { return _content.get(); }
  // Stores the reference and nothing more: velocity, drag state and scroll bars are left as they
  // were for the previous content.
  void SetContent(RectTransform* content) { _content = content; }
  RectTransform* viewport() const { return _viewport.get(); }
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  bool horizontal() const { return _horizontal; }
  void SetHorizontal(bool on) { _horizontal = on; }
  bool vertical() const { return _vertical; }
  void SetVertical(bool on) { _vertical = on; }
  MovementType movementType() const { return _movement; }
  void SetMovementType(MovementType type) { _movement = type; }
  float elasticity() const { return _elasticity; }
  void SetElasticity(float v) { _elasticity = v; }
  bool inertia() const { return _inertia; }
  void SetInertia(bool on) { _inertia = on; }
  float decelerationRate() const { return _deceleration; }
  void SetDecelerationRate(float v) { _deceleration = v; }
  float scrollSensitivity() const { return _sensitivity; }
  void SetScrollSensitivity(float v) { _sensitivity = v; }
  Vector2 velocity() const { return _velocity; }
  void SetVelocity(Vector2 v) { _velocity = v; }
  Scrollbar* horizontalScrollbar() const { return _hBar.get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  Scrollbar* verticalScrollbar() const { return _vBar.get(); }
  void SetVerticalScrollbar(Scrollbar* bar);

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  // Writes x first and then y as two separate calls, so whatever SetNormalized triggers happens
  // per axis and not once for the pair.
  void SetNormalizedPosition(Vector2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
  }
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
  // Drops the speed without moving the content back or ending a drag, since _dragging is not
  // touched.
  void StopMovement() { _velocity = Vector2::zero(); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override { _velocity = Vector2::zero(); }
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  // Leaves _velocity alone, so the speed held at release is still there for movement after the
  // drag.
  void OnEndDrag(PointerEventData& eventData) override { _dragging = false; }
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Falls back to the object's own rect when no viewport is set, so the viewport is optional and
  // callers need not test for it.
  RectTransform* view() const { return _viewport.get() != nullptr ? _viewport.get() : rectTransform(); }
  void UpdateBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  float Normalized(int axis) const;
  void SetNormalized(float value, int axis);
  void SetContentAnchoredPosition(Vector2 position);
  void UpdateScrollbars();
  void Changed();

  Ref<RectTransform> _content, _viewport;
  Ref<Scrollbar> _hBar, _vBar;
  bool _horizontal = true, _vertical = true;
  MovementType _movement = MovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _deceleration = 0.135f;
  float _sensitivity = 1;
  Vector2 _velocity;
  bool _dragging = false;
  Vector2 _pointerStart, _contentStart, _previousPosition;
  // Mutable so that const members such as UpdateBounds can refresh them while answering a query.
  mutable Vector2 _contentMin, _contentMax, _viewMin, _viewMax;
  bool _reportedOnce = false;
  Vector2 _lastReported;
};

}  // namespace engine
