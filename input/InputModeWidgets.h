#pragma once
// Interface pieces that follow the device family the player uses (keyboard
// and mouse, a gamepad, or touch), re-reading it on every
// "InterfaceInputModeChanged":
//   ButtonColorsForControllerMode  a button's colours for gamepad use or not
//   HideWithAlphaIfInputMode       fades its canvas group out in chosen modes
//   ShowIfKeyboardOrController     its object shows in one mode (and touch)

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "input/InputManager.h"

namespace engine {
class CanvasGroup;
}

class ButtonColorsForControllerMode : public engine::Behaviour {
 public:
  engine::ColorBlock ControllerColors;
  engine::ColorBlock NonControllerColors;

  void UpdateColors();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _hasAddedEventListeners = false;
};

class HideWithAlphaIfInputMode : public engine::Behaviour {
 public:
  bool hideIfController = true;
  bool hideIfKeyboard = true;
  bool hideIfTouch = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // Whether the object is faded out in this mode; a value that names no mode
  // throws NotImplementedException.
  bool ShouldHide(InterfaceInputMode mode) const;
  void updateVisibility();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool _listening = false;
};

class ShowIfKeyboardOrController : public engine::Behaviour {
 public:
  InterfaceInputMode ShowOnMode = InterfaceInputMode::KeyboardMouse;
  bool AlsoShowOnTouchControls = false;

  void refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _hasAddedEventListeners = false;
};
