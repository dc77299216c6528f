#pragma once
// What the event system tells a handler: the pointer (mouse button or finger)
// with its position, press, drag and the objects it is over; a navigation
// move; or just the event system for select, submit and cancel.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class EventSystem;
class Graphic;

// One UI element under a screen point.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  int sortingOrder = 0;
  int depth = 0;
  Vector2 screenPosition;
  Vector3 worldPosition;
  bool isValid() const { return gameObject != nullptr; }
  void Clear() { *this = RaycastResult{}; }
};

enum class MoveDirection { Left, Up, Right, Down, None };

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* system = nullptr) : _system(system) {}
  void SetEventSystem(EventSystem* system) { _system = system; }
  EventSystem* eventSystem() const { return _system; }
  bool used() const { return _used; }
  void Use() { _used = true; }
  void Reset() { _used = false; }
  GameObject* selectedObject() const;
  void SetSelectedObject(GameObject* object);

 private:
  EventSystem* _system;
  bool _used = false;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  // Pointer ids: -1 / -2 / -3 for the mouse buttons, finger ids for touches.
  explicit PointerEventData(EventSystem* system = nullptr) : BaseEventData(system) {}

  int pointerId = -1;
  InputButton button = InputButton::Left;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  float clickTime = 0;
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> lastPress;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
};

class AxisEventData : public BaseEventData {
 public:
  explicit AxisEventData(EventSystem* system = nullptr) : BaseEventData(system) {}
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
