#pragma once
// The on-screen controls of the input-mapping layer: widgets on interface
// rectangles that turn pointer (finger) events into the custom controller's
// elements, which the action maps read like any other device.
//
//   TouchJoystick   a stick: two axes, the finger's offset from where it
//                   went down over the stick's range, clamped to the circle
//   TouchButton     a button: held while a finger presses it
//   TouchPad        an area read as a press, a release and a moving finger
//   TouchRegion     an area that only reports its pointer events (a stick
//                   "operated" anywhere in it)
//
// Every widget has visible, interactable and stay-active-on-swipe-out
// switches; an invisible or non-interactable widget takes no touches.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Graphic;
}

namespace engine::mapping {

class TouchControl : public UIBehaviour {
 public:
  bool visible() const { return _visible; }
  void SetVisible(bool visible);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Keeps a press when the finger slides off the control.
  bool stayActiveOnSwipeOut = false;
  bool isPressed() const { return _pressed; }
  // The graphic that shows the pressed state (may be missing).
  Ref<Graphic> targetGraphic;

 protected:
  bool takesTouches() const { return _visible && _interactable && isActiveAndEnabled(); }
  virtual void OnLostTouches() {}

  // The press bookkeeping every control shares: one finger (or code, with
  // pointer id -1) holds the control from its press to its release.
  // beginPress is false when the control is pressed already, endPress when
  // it was not pressed.
  bool beginPress(int pointerId);
  bool endPress();
  // The event comes from the finger that holds the press.
  bool isPressingPointer(const PointerEventData& eventData) const;

 private:
  bool _visible = true;
  bool _interactable = true;
  bool _pressed = false;
  int _pointerId = -1;
};

class TouchJoystick final : public TouchControl,
                            public IPointerDownHandler,
                            public IDragHandler,
                            public IPointerUpHandler {
 public:
  // Custom controller elements it writes (-1: none).
  int horizontalElement = -1;
  int verticalElement = -1;
  // Pixels the finger moves for a full push; 0 makes the stick a plain button.
  float range() const { return _range; }
  void SetRange(float range) { _range = range; }
  Vector2 rawValue() const { return _value; }

  Event<>& onTouchDown() { return _down; }
  Event<>& onTouchUp() { return _up; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void OnDisable() override { OnLostTouches(); }
  void OnLostTouches() override;

 private:
  void write();
  float _range = 100.0f;
  Vector2 _origin;
  Vector2 _value;
  Event<> _down;
  Event<> _up;
};

class TouchButton final : public TouchControl,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerExitHandler {
 public:
  int element = -1;
  Event<>& onPress() { return _press; }
  Event<>& onRelease() { return _release; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  // Presses or releases from code (tutorials, tests).
  void Press();
  void Release();

 protected:
  void OnDisable() override { OnLostTouches(); }
  void OnLostTouches() override { Release(); }

 private:
  Event<> _press;
  Event<> _release;
};

enum class TouchPadInteractionState { Normal = 0, Pressed = 1 };

class TouchPad final : public TouchControl, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  int horizontalElement = -1;
  int verticalElement = -1;
  // A press and release without moving counts as a tap.
  bool allowTap = true;
  Vector2 touchPosition() const { return _position; }
  Vector2 touchStartPosition() const { return _start; }

  Event<>& onPressDown() { return _pressDown; }
  Event<>& onPressUp() { return _pressUp; }
  Event<Vector2>& onValueChange() { return _valueChange; }
  Event<TouchPadInteractionState>& onInteractionStateChange() { return _state; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void OnDisable() override { OnLostTouches(); }
  void OnLostTouches() override;

 private:
  Vector2 _position;
  Vector2 _start;
  Event<> _pressDown;
  Event<> _pressUp;
  Event<Vector2> _valueChange;
  Event<TouchPadInteractionState> _state;
};

class TouchRegion final : public TouchControl,
                          public IPointerDownHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler,
                          public IPointerUpHandler {
 public:
  Event<Vector2>& onPointerDown() { return _pointerDown; }
  Event<Vector2>& onBeginDrag() { return _beginDrag; }
  Event<Vector2>& onDrag() { return _drag; }
  Event<Vector2>& onEndDrag() { return _endDrag; }
  Event<Vector2>& onPointerUp() { return _pointerUp; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 private:
  Event<Vector2> _pointerDown;
  Event<Vector2> _beginDrag;
  Event<Vector2> _drag;
  Event<Vector2> _endDrag;
  Event<Vector2> _pointerUp;
};

}  // namespace engine::mapping
