#pragma once
// The UI's input hub: it keeps the selected object, turns the mouse and the
// touches into pointer events on what lies under them (enter, exit, down, up,
// click, drag and scroll), and keyboard and gamepad input into navigation
// moves, submit and cancel sent to the selected object. The newest enabled
// event system is the current one; only it processes input.
//
// Navigation reads the arrow keys and the first axes of every pad (with a
// first-repeat delay and a repeat rate); submit is Return, keypad Enter or the
// pads' button 0, cancel is Escape or button 1.

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class EventSystem final : public UIBehaviour {
 public:
  EventSystem();
  ~EventSystem() override;

  static EventSystem* current() { return _current.get(); }

  GameObject* currentSelectedGameObject() const { return _selected.get(); }
  GameObject* firstSelectedGameObject() const { return _firstSelected.get(); }
  void SetFirstSelectedGameObject(GameObject* object) { _firstSelected = object; }
  // Deselects the old object and selects the new one (null clears). A call
  // made while a selection change is running is refused with an error.
  void SetSelectedGameObject(GameObject* object);
  bool alreadySelecting() const { return _selecting; }

  bool sendNavigationEvents() const { return _sendNavigation; }
  void SetSendNavigationEvents(bool on) { _sendNavigation = on; }
  int pixelDragThreshold() const { return _dragThreshold; }
  void SetPixelDragThreshold(int pixels) { _dragThreshold = pixels; }
  float repeatDelay() const { return _repeatDelay; }
  void SetRepeatDelay(float seconds) { _repeatDelay = seconds; }
  float inputActionsPerSecond() const { return _actionsPerSecond; }
  void SetInputActionsPerSecond(float rate) { _actionsPerSecond = rate; }

  // Every UI element under the point, topmost first (reuses `results`).
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  // Whether the pointer (mouse -1, or a finger id) is over a UI element.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // Navigation and buttons by hand (the update sends these from the devices).
  void SendMove(MoveDirection direction);
  bool SendSubmit();
  bool SendCancel();
  // One pointer step: the pointer is at `position`; pressed / released this frame.
  void ProcessPointer(PointerEventData& pointer, Vector2 position, bool pressed, bool released);
  PointerEventData& mousePointer() { return _mouse; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void ProcessMouse();
  void ProcessTouches();
  void ProcessNavigation();
  void HandleEnterExit(PointerEventData& pointer, GameObject* entered);
  void Press(PointerEventData& pointer);
  void Release(PointerEventData& pointer);
  void Drag(PointerEventData& pointer);
  void SelectPressed(GameObject* pressed);
  PointerEventData& TouchPointer(int fingerId);

  static inline Ref<EventSystem> _current;
  static inline std::vector<EventSystem*> _systems;

  Ref<GameObject> _selected;
  Ref<GameObject> _firstSelected;
  bool _selecting = false;
  bool _sendNavigation = true;
  int _dragThreshold = 10;
  float _repeatDelay = 0.5f;
  float _actionsPerSecond = 10;

  PointerEventData _mouse{this};
  struct TouchSlot {
    int fingerId = -1;
    bool used = false;
    PointerEventData data;
  };
  std::array<TouchSlot, 16> _touches;
  std::vector<RaycastResult> _results;
  BaseEventData _base{this};
  AxisEventData _axis{this};
  MoveDirection _lastMove = MoveDirection::None;
  float _nextMoveTime = 0;
  int _consecutiveMoves = 0;
};

}  // namespace engine
