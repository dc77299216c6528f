#include "input/ControllerInputHandler.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "input/PlayerInputController.h"

namespace {

using Actions = PlayerInputController::InputMapCustomActions;
using engine::KeyCode;

// Gamepad buttons in the standard controller order.
constexpr int PadA = 0, PadB = 1, PadX = 2, PadY = 3, PadStart = 6, PadRightStick = 8, PadLeftShoulder = 9;
constexpr int None = -1;

struct Binding {
  int action;
  KeyCode key;
  int mouseButton;
  int padButton;
};

constexpr Binding kBindings[] = {
    {Actions::ActionID_UICancel, KeyCode::None, None, PadB},
    {Actions::ActionID_Pause, KeyCode::P, None, PadStart},
    {Actions::ActionID_EnableLockingOnTarget, KeyCode::V, None, PadRightStick},
    {Actions::ActionID_SwingWeapon, KeyCode::None, None, PadX},
    {Actions::ActionID_KB_SwingWeapon, KeyCode::None, 0, None},
    {Actions::ActionID_SecondaryAttack, KeyCode::None, None, PadY},
    {Actions::ActionID_KB_SecondaryAttack, KeyCode::None, 1, None},
    {Actions::ActionID_Jetpack, KeyCode::None, None, PadLeftShoulder},
    {Actions::ActionID_KB_Jetpack, KeyCode::LeftShift, None, None},
    {Actions::ActionID_Jump, KeyCode::None, None, PadA},
    {Actions::ActionID_KB_Jump, KeyCode::Space, None, None},
    {Actions::ActionID_KB_Use, KeyCode::E, None, None},
};

}  // namespace

bool ControllerInputHandler::actionHeld(int actionId, bool pressedThisFrame) {
  for (const Binding& b : kBindings) {
    if (b.action != actionId) continue;
    if (b.key != KeyCode::None &&
        (pressedThisFrame ? engine::Input::GetKeyDown(b.key) : engine::Input::GetKey(b.key))) {
      return true;
    }
    if (b.mouseButton != None && (pressedThisFrame ? engine::Input::GetMouseButtonDown(b.mouseButton)
                                                   : engine::Input::GetMouseButton(b.mouseButton))) {
      return true;
    }
    if (b.padButton != None) {
      for (int slot = 0; slot < engine::Input::kMaxGamepads; ++slot) {
        if (pressedThisFrame ? engine::Input::GetGamepadButtonDown(slot, b.padButton)
                             : engine::Input::GetGamepadButton(slot, b.padButton)) {
          return true;
        }
      }
    }
  }
  return false;
}

bool ControllerInputHandler::GetButton(int player, int actionId, int keyboardActionId) {
  if (player != 0) return false;
  return actionHeld(actionId, false) || (keyboardActionId != actionId && actionHeld(keyboardActionId, false));
}

bool ControllerInputHandler::GetButtonDown(int player, int actionId, int keyboardActionId) {
  if (player != 0) return false;
  return actionHeld(actionId, true) || (keyboardActionId != actionId && actionHeld(keyboardActionId, true));
}
