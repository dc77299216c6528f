#pragma once
// Reads the buttons of the input-mapping actions for one player.
//
// What is here so far: the default bindings of the actions the interface and
// the developer menu read (keyboard, mouse and the first gamepads' buttons);
// remappable bindings come with the input-mapping layer.
//
//   UI cancel: pad B.  Pause: P, pad Start.  Lock on: V, pad right stick.
//   Swing: left mouse, pad X.  Secondary attack: right mouse, pad Y.
//   Jetpack: Left Shift, pad left shoulder.  Use: E.

namespace engine {
enum class KeyCode : int;
}

class ControllerInputHandler {
 public:
  // Either action held now / pressed this frame (player 0 is the local player).
  static bool GetButton(int player, int actionId, int keyboardActionId);
  static bool GetButtonDown(int player, int actionId, int keyboardActionId);
  static bool GetButtonDown(int player, int actionId) { return GetButtonDown(player, actionId, actionId); }

 private:
  static bool actionHeld(int actionId, bool pressedThisFrame);
};
