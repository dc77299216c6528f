/*
 * Declares two value controls built on Selectable, one over a free range and one over 0 to 1 with
 * a handle of variable size. In both, the public setters go through a private Set whose flag
 * decides whether listeners may hear of the change. Settings that can alter the value re-run Set
 * silently, while those that affect only the display call UpdateVisuals. Both reduce their four
 * directions to an axis and a reversed flag, which the layout, drag and move code share.
 */
#pragma once
// A value between a minimum and a maximum (optionally whole numbers), shown by
// a fill rect that grows from one side and a handle rect placed at the value;
// set by pointer press and drag along its direction, or stepped by navigation
// moves along its axis (other moves navigate away).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Inherits selection, tinting and navigation, and overrides the neighbour finders so that moves
// along its own axis can change the value instead.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;

  float minValue() const { return _min; }
  // The present value is limited again without an event. Raising the minimum to 5 while the value
  // is 2 makes it 5, and listeners are not told.
  void SetMinValue(float v) {
    _min = v;
    Set(_value, false);
  }
  float maxValue() const { return _max; }
  void SetMaxValue(float v) {
    _max = v;
    Set(_value, false);
  }
  bool wholeNumbers() const { return _whole; }
  void SetWholeNumbers(bool on) {
    _whole = on;
    Set(_value, false);
  }
  float value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Direction direction() const { return _direction; }
  // The value stays the same; only its place on the track is mirrored or turned.
  void SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
  }
  RectTransform* fillRect() const { return _fill.get(); }
  void SetFillRect(RectTransform* rect) {
    _fill = rect;
    UpdateVisuals();
  }
  RectTransform* handleRect() const { return _handle.get(); }
  void SetHandleRect(RectTransform* rect) {
    _handle = rect;
    UpdateVisuals();
  }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  // Without a drag threshold the handle follows the pointer from the first movement.
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnMove(AxisEventData& eventData) override;
  Selectable* FindSelectableOnLeft() const override;
  Selectable* FindSelectableOnRight() const override;
  Selectable* FindSelectableOnUp() const override;
  Selectable* FindSelectableOnDown() const override;

 protected:
  void OnEnable() override;

 private:
  // Returns 0 for x and 1 for y, which also serves as the index into vectors.
  int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
  // True when the value grows against the coordinate, that is towards the left or the bottom.
  bool reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  // One unit for whole numbers, otherwise a tenth of the range: 0 to 50 moves by 5.
  float stepSize() const { return _whole ? 1.0f : (_max - _min) * 0.1f; }
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);

  float _min = 0, _max = 1, _value = 0;
  bool _whole = false;
  Direction _direction = Direction::LeftToRight;
  Ref<RectTransform> _fill, _handle;
};

// A scroll bar: a handle of relative `size` placed at `value` (0..1) in its
// track, dragged by the pointer or stepped by navigation, optionally snapping
// to a number of steps.
class Scrollbar : public Selectable,
                  public IDragHandler,
                  public IBeginDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  // Carries the snapped value, not the raw one.
  Event<float> onValueChanged;

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return _size; }
  void SetSize(float size);
  int numberOfSteps() const { return _steps; }
  // The stored raw value survives a change of step count, so going back to 0 steps restores the
  // unsnapped position.
  void SetNumberOfSteps(int steps) {
    _steps = steps;
    Set(_value, false);
  }
  Direction direction() const { return _direction; }
  void SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
  }
  RectTransform* handleRect() const { return _handle.get(); }
  void SetHandleRect(RectTransform* rect) {
    _handle = rect;
    UpdateVisuals();
  }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnPointerDown(PointerEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  int axis() const { return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);

  // _value is the raw fraction, kept within 0 to 1 by Set; read it through value() wherever the
  // steps should count.
  float _value = 0, _size = 0.2f;
  int _steps = 0;
  Direction _direction = Direction::LeftToRight;
  Ref<RectTransform> _handle;
  // The grab point relative to the handle's centre. It is set when a drag begins, cleared by a
  // press on the track, and subtracted from the pointer position in UpdateDrag.
  Vector2 _offset;
};

}  // namespace engine
