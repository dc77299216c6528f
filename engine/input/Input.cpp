/*
 * Backs the static input facade and the cursor with one shared InputState and a back end that is
 * not owned here. BeginFrame drives everything: it opens the state's frame, lets the back end
 * write events into it, then raises the pad, screen and safe area events. The queries only read
 * that state, so they never reach the device. Output such as rumble, text entry and cursor
 * settings goes the other way, straight to the back end, and is dropped when none is attached.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/Cursor.h"

namespace engine {

InputState Input::_state;

namespace {

// Mouse buttons are stored as consecutive key codes, so button 2 is Mouse0 + 2. Check the button
// with ValidMouseButton first, or the sum may name an unrelated key.
KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

bool ValidMouseButton(int button) { return button >= 0 && button < kMouseButtonCount; }

}  // namespace

bool Input::GetMouseButton(int button) { return ValidMouseButton(button) && _state.GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return ValidMouseButton(button) && _state.GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return ValidMouseButton(button) && _state.GetKeyUp(MouseKey(button)); }

void Input::SetTextInputEnabled(bool enabled) {
  if (_backend) _backend->SetTextInput(enabled);
}

Touch Input::GetTouch(int index) {
  Touch touch;
  if (index < 0 || index >= _state.touchCount()) {
    touch.fingerId = -1;
    touch.phase = TouchPhase::Canceled;
    return touch;
  }
  const TouchRecord& t = _state.touch(index);
  touch.fingerId = t.fingerId;
  touch.position = {t.x, t.y};
  touch.deltaPosition = {t.deltaX, t.deltaY};
  touch.deltaTime = t.deltaTime;
  touch.tapCount = t.tapCount;
  touch.phase = t.phase;
  return touch;
}

GamepadInfo Input::GetGamepad(int slot) {
  GamepadInfo info;
  if (slot < 0 || slot >= kMaxGamepads) return info;
  const GamepadRecord& pad = _state.gamepad(slot);
  info.slot = slot;
  info.connected = pad.connected;
  info.name = pad.name;
  info.guid = pad.guid;
  info.buttonCount = pad.buttonCount;
  info.axisCount = pad.axisCount;
  return info;
}

std::vector<std::string> Input::GetJoystickNames() {
  std::vector<std::string> names;
  for (int slot = 0; slot < kMaxGamepads; ++slot) {
    if (!_state.gamepad(slot).connected) continue;
    // Growing only at connected pads fills the gaps with empty names and leaves no empty tail:
    // pads in slots 0 and 2 give three entries, the middle one empty.
    names.resize(static_cast<std::size_t>(slot) + 1);
    names[static_cast<std::size_t>(slot)] = _state.gamepad(slot).name;
  }
  return names;
}

bool Input::SetGamepadRumble(int slot, float lowFrequency, float highFrequency, float seconds) {
  if (_backend == nullptr || slot < 0 || slot >= kMaxGamepads || !_state.gamepad(slot).connected) {
    return false;
  }
  // Negative times become 0 and the rest round to the nearest millisecond: 0.0016 s is 1.6 ms,
  // plus 0.5 is 2.1, cut to 2.
  const int ms = static_cast<int>(std::max(seconds, 0.0f) * 1000.0f + 0.5f);
  return _backend->Rumble(slot, lowFrequency, highFrequency, ms);
}

void Input::BeginFrame(double realTime) {
  // This must come before Poll: it clears the last frame's deltas and text and advances the frame
  // number that the polled changes are stamped with.
  _state.BeginFrame(realTime);
  if (_backend) _backend->Poll(_state);
  for (int slot = 0; slot < kMaxGamepads; ++slot) {
    if (_state.gamepadDisconnectedThisFrame(slot)) _gamepadDisconnected.Invoke(slot);
    // A pad that connects and leaves again within one poll is no longer connected here, so only
    // its disconnect is raised.
    if (_state.gamepadConnectedThisFrame(slot) && _state.gamepad(slot).connected) {
      _gamepadConnected.Invoke(slot);
    }
  }
  if (_state.screenSizeChangedThisFrame()) {
    _screenSizeChanged.Invoke(_state.screenWidth(), _state.screenHeight());
  }
  if (_state.safeAreaChangedThisFrame()) {
    _safeAreaChanged.Invoke(_state.safeAreaX(), _state.safeAreaY(), _state.safeAreaWidth(), _state.safeAreaHeight());
  }
}

void Input::SetSimulateMouseWithTouches(bool simulate) {
  _simulateMouseWithTouches = simulate;
  if (_backend) _backend->SetSimulateMouseWithTouches(simulate);
}

void Input::SetBackend(InputBackend* backend) {
  _backend = backend;
  // Runs after the assignment because Push sends to the current back end. A new back end has not
  // yet heard the cursor or touch settings, so both are sent again.
  Cursor::Push();
  if (_backend) _backend->SetSimulateMouseWithTouches(_simulateMouseWithTouches);
}

// The back end, the event subscribers and the cursor settings survive a reset.
void Input::Reset() {
  _state = InputState();
  SetSimulateMouseWithTouches(true);
}

void Cursor::SetVisible(bool visible) {
  _visible = visible;
  Push();
}

void Cursor::SetLockState(CursorLockMode mode) {
  _lockState = mode;
  Push();
}

void Cursor::Push() {
  // Without a back end the settings just stay in the static fields until SetBackend pushes them.
  if (Input::_backend) Input::_backend->SetCursor(_visible, _lockState);
}

}  // namespace engine
