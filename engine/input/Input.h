#pragma once
// The game's view of its input devices: keys, mouse, gamepads, touches and the
// screen, as of the current frame. The input module refreshes it at the start
// of every frame (Input::BeginFrame); everything read during the frame stays
// the same until the next one.
//
//   if (Input::GetKeyDown(KeyCode::Space)) Jump();
//   for (int i = 0; i < Input::touchCount(); ++i) Aim(Input::GetTouch(i).position);

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// One finger as the game reads it. Positions are pixels from the bottom-left.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // motion since the last frame
  float deltaTime = 0;    // seconds between this finger's last two changes
  int tapCount = 1;       // 2 for the second quick tap on one spot, and so on
  TouchPhase phase = TouchPhase::Began;
};

// A connected (or formerly connected) gamepad.
struct GamepadInfo {
  int slot = -1;
  bool connected = false;
  std::string name;
  std::string guid;
  int buttonCount = 0;
  int axisCount = 0;
};

class Input {
 public:
  // Keyboard; mouse buttons and "any gamepad" buttons also answer by key code.
  static bool GetKey(KeyCode key) { return _state.GetKey(key); }
  static bool GetKeyDown(KeyCode key) { return _state.GetKeyDown(key); }
  static bool GetKeyUp(KeyCode key) { return _state.GetKeyUp(key); }
  static bool anyKey() { return _state.anyKey(); }
  static bool anyKeyDown() { return _state.anyKeyDown(); }
  // Text typed this frame; a backspace is '\b', Return is '\n'.
  static std::string_view inputString() { return _state.inputString(); }
  // Asks the device for text entry (on-screen keyboards, input methods).
  static void SetTextInputEnabled(bool enabled);

  // Mouse: button 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition() { return {_state.mouseX(), _state.mouseY(), 0.0f}; }
  static Vector2 mousePositionDelta() { return {_state.mouseDeltaX(), _state.mouseDeltaY()}; }
  static Vector2 mouseScrollDelta() { return {_state.scrollX(), _state.scrollY()}; }
  static bool mousePresent() { return _state.mousePresent(); }
  // Whether the device also reports touches as the left mouse button at the
  // touch's position (on by default, as touch screens do).
  static bool simulateMouseWithTouches() { return _simulateMouseWithTouches; }
  static void SetSimulateMouseWithTouches(bool simulate);

  // Touches, oldest first.
  static int touchCount() { return _state.touchCount(); }
  // The touch at index; a default (Canceled, id -1) touch for a bad index.
  static Touch GetTouch(int index);

  // Gamepads by slot (0 .. kMaxGamepads-1).
  static constexpr int kMaxGamepads = InputState::kMaxGamepads;
  static GamepadInfo GetGamepad(int slot);
  // Names of the pads by slot, empty text for an empty slot, as long as the
  // last used slot.
  static std::vector<std::string> GetJoystickNames();
  static bool GetGamepadButton(int slot, int button) { return _state.GetGamepadButton(slot, button); }
  static bool GetGamepadButtonDown(int slot, int button) { return _state.GetGamepadButtonDown(slot, button); }
  static bool GetGamepadButtonUp(int slot, int button) { return _state.GetGamepadButtonUp(slot, button); }
  static float GetGamepadAxis(int slot, int axis) { return _state.GetGamepadAxis(slot, axis); }
  // Rumbles the pad's motors (strengths in [0, 1]) for the given seconds; false
  // when the pad is absent or cannot rumble.
  static bool SetGamepadRumble(int slot, float lowFrequency, float highFrequency, float seconds);
  // Raised during BeginFrame with the slot.
  static Event<int>& onGamepadConnected() { return _gamepadConnected; }
  static Event<int>& onGamepadDisconnected() { return _gamepadDisconnected; }

  // Screen, as the device reports it (pixels); the safe area is the part that
  // no notch or rounded corner covers (x, y from the bottom-left).
  static int screenWidth() { return _state.screenWidth(); }
  static int screenHeight() { return _state.screenHeight(); }
  static float safeAreaX() { return _state.safeAreaX(); }
  static float safeAreaY() { return _state.safeAreaY(); }
  static float safeAreaWidth() { return _state.safeAreaWidth(); }
  static float safeAreaHeight() { return _state.safeAreaHeight(); }
  // Raised during BeginFrame with the new width and height / safe area.
  static Event<int, int>& onScreenSizeChanged() { return _screenSizeChanged; }
  static Event<float, float, float, float>& onSafeAreaChanged() { return _safeAreaChanged; }

  // Frame driving (the input module; tests may call these directly).
  // Starts the frame at the given real time, polls the back end, raises events.
  static void BeginFrame(double realTime);
  // The back end polled by BeginFrame; null polls nothing. Not owned.
  static void SetBackend(InputBackend* backend);
  static InputBackend* backend() { return _backend; }
  // Clears every key, finger and pad and the frame count, and touches simulate
  // the mouse again (tests start afresh).
  static void Reset();
  static const InputState& state() { return _state; }

 private:
  friend class Cursor;
  static InputState _state;  // defined in Input.cpp, so including this header links nothing
  static inline InputBackend* _backend = nullptr;
  static inline bool _simulateMouseWithTouches = true;
  static inline Event<int> _gamepadConnected;
  static inline Event<int> _gamepadDisconnected;
  static inline Event<int, int> _screenSizeChanged;
  static inline Event<float, float, float, float> _safeAreaChanged;
};

}  // namespace engine
