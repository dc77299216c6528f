#pragma once
// Which family of input devices the player is using now (keyboard and mouse,
// a gamepad, or touch), the mouse cursor the interface asks for, and the
// controller selection of interface objects: the button a gamepad user has
// selected, remembered across screens and applied when a gamepad is in use.
//
// What is here so far: the device family from the last device used, the
// cursor, the selection and the look-up of the first control in a direction;
// the icon tables, look settings and saved bindings come with the input code.

#include <string_view>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Selectable;
}

enum class InterfaceInputMode { KeyboardMouse = 0, Controller = 1, TouchControls = 2 };

class InputManager : public Singleton<InputManager> {
 public:
  InterfaceInputMode _interfaceInputMode = InterfaceInputMode::KeyboardMouse;
  bool _cursorEnabled = false;

  void Initialize() { _isInitialized = true; }
  InterfaceInputMode GetInterfaceMode() const { return _interfaceInputMode; }
  bool IsControllerActive() const { return _interfaceInputMode == InterfaceInputMode::Controller; }
  bool IsTouchControllerActive() const { return _interfaceInputMode == InterfaceInputMode::TouchControls; }
  // Switches the family (tests, and the input code's own choice).
  void SetInterfaceMode(InterfaceInputMode mode);

  bool IsCursorEnabled() const { return _cursorEnabled; }
  // Shows and frees, or hides and confines, the pointer at once; announces a
  // change with "CursorEnabled" or "CursorDisabled".
  void SetCursorEnabled(bool value);

  // Remembers the object; applies the selection now while a gamepad is in use.
  void SetControllerSelectTarget(engine::GameObject* target);
  // Remembers the object; while a gamepad is in use, applies it two frames later.
  void SetControllerSelectTargetDelayed(engine::GameObject* target);
  // Forgets the remembered object and lets the selection find another.
  void UnselectControllerTarget();
  engine::GameObject* GetCurrentControllerTarget() const { return _currentControllerTarget.get(); }
  // The object the event system has selected now.
  engine::GameObject* GetControllerSelectTarget() const { return GetNativeControllerSelectTarget(); }
  engine::GameObject* GetNativeControllerSelectTarget() const;
  // Makes the first active control of the scene the target (a warning when none).
  void FindSelectableObjectForController();
  // Player 0 pressed the named action this frame ("Vote Up", "Vote Down").
  static bool GetButtonDown(std::string_view actionName);

  // Hot keys are on unless a text field is being edited.
  static inline bool IsEditingTextField = false;
  static bool HotKeysEnabled() { return !IsEditingTextField; }
  // A Control or Command key is held.
  static bool IsControlOrAppleDown();
  // The interface input mode of the scene's manager (keyboard and mouse without one).
  static InterfaceInputMode CurrentInterfaceMode() {
    const InputManager* manager = Instance();
    return manager != nullptr ? manager->_interfaceInputMode : InterfaceInputMode::KeyboardMouse;
  }

  // The interactable control lying best in the direction, or none.
  static engine::Selectable* FindFirstSelectableInDirection(engine::Vector3 direction);

 protected:
  void Update() override;

 private:
  void applySelection();

  engine::Ref<engine::GameObject> _currentControllerTarget;
  bool _isInitialized = false;
  int _delayedSelectFrames = 0;
  float _stamps[3] = {0, 0, 0};
  engine::Vector3 _lastMouse;
};
