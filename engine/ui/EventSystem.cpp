/*
 * Turns one frame of device input into handler calls on objects, and keeps the list of enabled
 * event systems. Update refreshes the canvases, then feeds touches or else the mouse through
 * ProcessPointer, which raycasts and passes the hit on to Press, Release, HandleEnterExit and
 * Drag; navigation comes last. What must survive between frames, such as the pressed object, drag
 * object and click count, lives in the PointerEventData of the mouse or of a finger's slot.
 * Selection changes from presses, moves and callers meet in SetSelectedGameObject. Handlers run in
 * the middle of these steps and may change selection or pointer data, so the order of the steps
 * matters.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {
namespace {

// Compared with each axis by itself, so a stick at (0.4, 0.4) sends no move.
constexpr float kAxisDeadZone = 0.5f;
constexpr float kDoubleClickSeconds = 0.3f;

// A null on either side gives false, so the walks in HandleEnterExit run up to the root when there
// is no old or no new object.
bool SameOrChild(const GameObject* object, const GameObject* ancestor) {
  return object != nullptr && ancestor != nullptr && object->transform()->IsChildOf(ancestor->transform());
}

}  // namespace

// Defined here because EventData.h only forward-declares EventSystem. Without an event system the
// selection reads as null and setting it does nothing.
GameObject* BaseEventData::selectedObject() const {
  return _system != nullptr ? _system->currentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(GameObject* object) {
  if (_system != nullptr) _system->SetSelectedGameObject(object);
}

EventSystem::EventSystem() {
  // The mouse, base and axis data get their system in the class definition; the array's slots are
  // default-built with none, so they are bound here.
  for (TouchSlot& slot : _touches) slot.data.SetEventSystem(this);
  _results.reserve(64);
}

EventSystem::~EventSystem() { std::erase(_systems, this); }

// The list keeps the order of enabling, so its last entry is the newest. If A and then B are
// enabled, B is current; disabling B hands over to A, while disabling A leaves B in place.
void EventSystem::OnEnable() {
  _systems.push_back(this);
  _current = this;
}

void EventSystem::OnDisable() {
  std::erase(_systems, this);
  if (_current.get() == this) _current = _systems.empty() ? nullptr : _systems.back();
}

void EventSystem::Start() {
  // A selection made before Start runs is kept; the first-selected object is just the fallback.
  if (_selected.get() == nullptr && _firstSelected.get() != nullptr) SetSelectedGameObject(_firstSelected.get());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // Blocks OnDeselect and OnSelect handlers from changing the selection again halfway through.
  // This test comes before the equality test, so even reselecting the same object from such a
  // handler is refused.
  if (_selecting) {
    Debug::LogError("Attempting to select {} while already selecting an object.",
                    object != nullptr ? object->name() : std::string("nothing"));
    return;
  }
  if (object == _selected.get()) return;
  _selecting = true;
  _base.Reset();
  if (GameObject* old = _selected.get())
    ExecuteEvents::Execute<IDeselectHandler>(old, _base,
                                             [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); });
  // Assigned between the two calls: a deselect handler still reads the old object through
  // selectedObject(), a select handler the new one.
  _selected = object;
  if (object != nullptr)
    ExecuteEvents::Execute<ISelectHandler>(object, _base, [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); });
  _selecting = false;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  // Refreshes stale canvases first, because this can be called outside Update, which does its own
  // refresh.
  if (Canvas::stale()) Canvas::ForceUpdateCanvases();
  for (Canvas* canvas : Canvas::allCanvases()) {
    // Nested canvases that don't override sorting get no raycast of their own. One that does may
    // lack a raycaster, and then the root canvas's raycaster decides whether it takes part.
    if (!canvas->isRootCanvas() && !canvas->overrideSorting()) continue;
    const GraphicRaycaster* raycaster = canvas->GetComponent<GraphicRaycaster>();
    if (raycaster == nullptr) raycaster = canvas->rootCanvas()->GetComponent<GraphicRaycaster>();
    if (raycaster == nullptr || !raycaster->IsActive()) continue;
    GraphicRaycaster::Raycast(*canvas, screenPoint, results);
  }
  // Sorting order outranks depth: an element with order 1 and depth 2 comes before one with order
  // 0 and depth 50. ProcessPointer takes the front entry as the hit, so it depends on this order.
  std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  // Any negative id is answered from the mouse pointer. A finger without a slot in use counts as
  // over nothing.
  if (pointerId < 0) return _mouse.pointerEnter.get() != nullptr;
  for (const TouchSlot& slot : _touches)
    if (slot.used && slot.fingerId == pointerId) return slot.data.pointerEnter.get() != nullptr;
  return false;
}

void EventSystem::Update() {
  if (_current.get() != this) return;
  Canvas::ForceUpdateCanvases();
  // While there are touches the mouse is not processed at all, so one frame never drives both.
  if (Input::touchCount() > 0)
    ProcessTouches();
  else
    ProcessMouse();
  if (_sendNavigation) ProcessNavigation();
}

// --- pointers --------------------------------------------------------------------

void EventSystem::HandleEnterExit(PointerEventData& pointer, GameObject* entered) {
  GameObject* previous = pointer.pointerEnter.get();
  // With A holding B and D, and C inside B, moving from C to D sends exit to C and B and enter to
  // D; A, shared by both, hears nothing.
  if (previous == entered) return;
  // Exit from the old chain up to (not including) what both share; enter the new one.
  for (Transform* t = previous != nullptr ? previous->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (SameOrChild(entered, t->gameObject())) break;
    ExecuteEvents::Execute<IPointerExitHandler>(
        t->gameObject(), pointer, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
  }
  // Set between the two walks, so exit handlers still find the old object in pointerEnter and
  // enter handlers find the new one.
  pointer.pointerEnter = entered;
  for (Transform* t = entered != nullptr ? entered->transform() : nullptr; t != nullptr; t = t->parent()) {
    if (SameOrChild(previous, t->gameObject())) break;
    ExecuteEvents::Execute<IPointerEnterHandler>(
        t->gameObject(), pointer, [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
  }
}

void EventSystem::SelectPressed(GameObject* pressed) {
  // Pressing something that cannot be selected clears the selection.
  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(pressed);
  if (selectable != _selected.get()) SetSelectedGameObject(selectable);
}

void EventSystem::Press(PointerEventData& pointer) {
  GameObject* hit = pointer.pointerCurrentRaycast.gameObject;
  pointer.eligibleForClick = true;
  pointer.delta = Vector2::zero();
  pointer.dragging = false;
  pointer.useDragThreshold = true;
  pointer.pressPosition = pointer.position;
  pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
  // Selection changes before the down event, so a down handler already sees the new selection and
  // can still replace it.
  SelectPressed(hit);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit, pointer, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
  // Without a down handler the nearest click handler becomes the pressed object; otherwise an
  // element that handles clicks alone could never match in Release.
  if (pressed == nullptr) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  const float now = Time::unscaledTime();
  // Time is measured from the previous press, so quick presses keep counting: at 1.0 s, 1.2 s and
  // 1.4 s on one object the count goes 1, 2, 3. A pause of 0.3 s or more, or another object,
  // restarts it at 1.
  if (pressed != nullptr && pressed == pointer.lastPress.get() && now - pointer.clickTime < kDoubleClickSeconds)
    ++pointer.clickCount;
  else
    pointer.clickCount = 1;
  pointer.clickTime = now;
  pointer.pointerPress = pressed;
  pointer.rawPointerPress = hit;
  pointer.lastPress = pressed;
  pointer.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  // The handler may turn useDragThreshold off here; it was set back to true above, so the choice
  // lasts for this press.
  if (GameObject* drag = pointer.pointerDrag.get())
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, pointer, [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Release(PointerEventData& pointer) {
  GameObject* over = pointer.pointerCurrentRaycast.gameObject;
  if (GameObject* pressed = pointer.pointerPress.get())
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, pointer,
                                              [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Read again because the up handler received the pointer data and may have changed pointerPress.
  GameObject* pressed = pointer.pointerPress.get();
  // A click needs the pressed object to be the nearest click handler under the release point too.
  // A drop is sent just when there was no click and a drag is running.
  if (pressed != nullptr && pressed == clickHandler && pointer.eligibleForClick) {
    ExecuteEvents::Execute<IPointerClickHandler>(
        pressed, pointer, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
  } else if (pointer.pointerDrag.get() != nullptr && pointer.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, pointer,
                                                  [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); });
  }
  pointer.eligibleForClick = false;
  pointer.pointerPress = nullptr;
  pointer.rawPointerPress = nullptr;
  // End-drag follows the click or drop, with the dragging flag still set; the flag and the drag
  // object are cleared afterwards.
  if (GameObject* drag = pointer.pointerDrag.get(); drag != nullptr && pointer.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(drag, pointer,
                                            [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
  pointer.dragging = false;
  pointer.pointerDrag = nullptr;
}

void EventSystem::Drag(PointerEventData& pointer) {
  GameObject* drag = pointer.pointerDrag.get();
  if (drag == nullptr) return;
  if (!pointer.dragging) {
    const float threshold = static_cast<float>(_dragThreshold);
    // Compares squares to avoid a root. With the default threshold of 10, a move of (6, 8) gives
    // 36 + 64 = 100 and starts the drag.
    const bool far =
        !pointer.useDragThreshold || (pointer.position - pointer.pressPosition).sqrMagnitude() >= threshold * threshold;
    if (!far) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, pointer,
                                              [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
    pointer.dragging = true;
  }
  if (pointer.dragging) {
    // A drag that starts away from the pressed object ends its press.
    if (GameObject* pressed = pointer.pointerPress.get(); pressed != nullptr && pressed != drag) {
      ExecuteEvents::Execute<IPointerUpHandler>(pressed, pointer,
                                                [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
      pointer.eligibleForClick = false;
      pointer.pointerPress = nullptr;
      pointer.rawPointerPress = nullptr;
    }
    if (pointer.IsPointerMoving())
      ExecuteEvents::Execute<IDragHandler>(drag, pointer, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
  }
}

void EventSystem::ProcessPointer(PointerEventData& pointer, Vector2 position, bool pressed, bool released) {
  pointer.Reset();
  // Must be taken before the position is overwritten. Press sets it to zero again, so a press
  // frame sends no OnDrag.
  pointer.delta = position - pointer.position;
  pointer.position = position;
  RaycastAll(position, _results);
  if (!_results.empty())
    pointer.pointerCurrentRaycast = _results.front();
  else
    pointer.pointerCurrentRaycast.Clear();
  if (pressed) Press(pointer);
  // A press and a release in the same frame both run, press first, so a very short tap still
  // clicks.
  if (released) {
    Release(pointer);
  } else {
    HandleEnterExit(pointer, pointer.pointerCurrentRaycast.gameObject);
    Drag(pointer);
  }
  // A lifted finger is over nothing, so it exits its whole chain; the mouse stays where it is and
  // keeps its hover. This runs after Release, so up and click come before the exit.
  if (released) HandleEnterExit(pointer, pointer.pointerId >= 0 ? nullptr : pointer.pointerCurrentRaycast.gameObject);
}

void EventSystem::ProcessMouse() {
  // Without a mouse, button 0 being held or released still gets processed, so a press can be
  // finished.
  if (!Input::mousePresent() && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) return;
  const Vector3 m = Input::mousePosition();
  _mouse.pointerId = -1;
  ProcessPointer(_mouse, {m.x, m.y}, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
  const Vector2 scroll = Input::mouseScrollDelta();
  if (scroll.sqrMagnitude() > 0) {
    // Filled in for this one call and zeroed afterwards, so IsScrolling() is false in the other
    // mouse events. The target is the hit ProcessPointer has just found.
    _mouse.scrollDelta = scroll;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(_mouse.pointerCurrentRaycast.gameObject, _mouse,
                                                    [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
    _mouse.scrollDelta = Vector2::zero();
  }
}

PointerEventData& EventSystem::TouchPointer(int fingerId) {
  TouchSlot* free = nullptr;
  for (TouchSlot& slot : _touches) {
    // All slots are searched before a free one is taken, since the finger's own slot may come
    // after a gap left by another finger.
    if (slot.used && slot.fingerId == fingerId) return slot.data;
    if (!slot.used && free == nullptr) free = &slot;
  }
  if (free == nullptr) free = &_touches.back();
  free->used = true;
  free->fingerId = fingerId;
  // Starts from fresh data so that nothing of the slot's former finger, such as its press or
  // hover, carries over.
  free->data = PointerEventData(this);
  free->data.pointerId = fingerId;
  return free->data;
}

void EventSystem::ProcessTouches() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    const bool began = touch.phase == TouchPhase::Began;
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    PointerEventData& pointer = TouchPointer(touch.fingerId);
    // A fresh slot's position is not the finger's, so it is moved there first and the first delta
    // is zero.
    if (began) pointer.position = touch.position;
    ProcessPointer(pointer, touch.position, began, ended);
    if (ended) {
      // The slot is freed after ProcessPointer, which still works on its data while sending up,
      // click and exit.
      for (TouchSlot& slot : _touches)
        if (slot.used && slot.fingerId == touch.fingerId) slot.used = false;
    }
  }
}

// --- navigation --------------------------------------------------------------------

void EventSystem::SendMove(MoveDirection direction) {
  GameObject* selected = _selected.get();
  if (selected == nullptr) {
    // With nothing selected, the move is spent on selecting the first object and goes no further.
    if (_firstSelected.get() != nullptr) SetSelectedGameObject(_firstSelected.get());
    return;
  }
  _axis.Reset();
  _axis.moveDir = direction;
  // Indexed by MoveDirection, so the order must match the enum: Left, Up, Right, Down, None.
  static constexpr Vector2 kVectors[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}, {0, 0}};
  _axis.moveVector = kVectors[static_cast<int>(direction)];
  ExecuteEvents::Execute<IMoveHandler>(selected, _axis, [](IMoveHandler& h, AxisEventData& d) { h.OnMove(d); });
}

bool EventSystem::SendSubmit() {
  _base.Reset();
  return ExecuteEvents::Execute<ISubmitHandler>(_selected.get(), _base,
                                                [](ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); });
}

bool EventSystem::SendCancel() {
  _base.Reset();
  return ExecuteEvents::Execute<ICancelHandler>(_selected.get(), _base,
                                                [](ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); });
}

void EventSystem::ProcessNavigation() {
  // Sent each frame that navigation is processed, before any move, submit or cancel.
  if (GameObject* selected = _selected.get()) {
    _base.Reset();
    ExecuteEvents::Execute<IUpdateSelectedHandler>(
        selected, _base, [](IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); });
  }
  float x = 0, y = 0;
  if (Input::GetKey(KeyCode::RightArrow)) x += 1;
  if (Input::GetKey(KeyCode::LeftArrow)) x -= 1;
  if (Input::GetKey(KeyCode::UpArrow)) y += 1;
  if (Input::GetKey(KeyCode::DownArrow)) y -= 1;
  bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
  bool cancel = Input::GetKeyDown(KeyCode::Escape);
  for (int slot = 0; slot < Input::kMaxGamepads; ++slot) {
    if (!Input::state().gamepad(slot).connected) continue;
    // Axis 1 is negated because its negative side means up here. The strongest deflection among
    // keys and pads wins, for x and y separately.
    const float ax = Input::GetGamepadAxis(slot, 0), ay = -Input::GetGamepadAxis(slot, 1);
    if (std::fabs(ax) > std::fabs(x)) x = ax;
    if (std::fabs(ay) > std::fabs(y)) y = ay;
    submit = submit || Input::GetGamepadButtonDown(slot, 0);
    cancel = cancel || Input::GetGamepadButtonDown(slot, 1);
  }
  MoveDirection direction = MoveDirection::None;
  if (std::fabs(x) >= kAxisDeadZone || std::fabs(y) >= kAxisDeadZone) {
    // A tie goes to the vertical: x = 1 and y = 1 gives Up.
    if (std::fabs(x) > std::fabs(y))
      direction = x > 0 ? MoveDirection::Right : MoveDirection::Left;
    else
      direction = y > 0 ? MoveDirection::Up : MoveDirection::Down;
  }
  const float now = Time::unscaledTime();
  if (direction == MoveDirection::None) {
    _consecutiveMoves = 0;
    _lastMove = MoveDirection::None;
  } else {
    const bool same = direction == _lastMove;
    if (!same || now >= _nextMoveTime) {
      if (!same) _consecutiveMoves = 0;
      SendMove(direction);
      // With the defaults, a direction held from 2.0 s moves at 2.0, then about 2.5, 2.6 and 2.7.
      // Changing direction moves at once and starts over with the long delay. The lower bound
      // keeps a rate of zero from dividing by zero.
      _nextMoveTime = now + (_consecutiveMoves == 0 ? _repeatDelay : 1.0f / std::max(_actionsPerSecond, 0.01f));
      ++_consecutiveMoves;
      _lastMove = direction;
    }
  }
  // Sent after the move, so a submit in the same frame reaches the newly selected object.
  if (submit) SendSubmit();
  if (cancel) SendCancel();
}

}  // namespace engine
