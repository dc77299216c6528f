#pragma once
// The input state machine: what is held, what went down or up this frame,
// where the mouse and the fingers are, which gamepads are connected and what
// size the screen has. Back ends feed it InputEvents between BeginFrame calls;
// the Input facade reads it. Pressed and released edges are true for exactly
// the frame whose events carried them, so a key pressed and released inside
// one frame still reads as pressed and as released that frame, and a tap that
// starts and ends inside one frame shows Began, then Ended the next frame.
// Fixed-size tables only: a steady frame never allocates.

#include <array>
#include <cstdint>
#include <string>

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the state keeps it.
struct TouchRecord {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;
  float deltaX = 0, deltaY = 0;
  float deltaTime = 0;  // seconds since this finger's last change
  int tapCount = 1;
  bool endPending = false;  // began and ended in one frame: Ended shows next frame
  TouchPhase pendingPhase = TouchPhase::Ended;
  double lastChangeTime = 0;
};

// One gamepad slot.
struct GamepadRecord {
  static constexpr int kMaxButtons = 32;
  static constexpr int kMaxAxes = 16;

  bool connected = false;
  std::string name;
  std::string guid;
  int buttonCount = 0;
  int axisCount = 0;
  std::array<bool, kMaxButtons> held{};
  std::array<std::uint64_t, kMaxButtons> downFrame{};
  std::array<std::uint64_t, kMaxButtons> upFrame{};
  std::array<float, kMaxAxes> axes{};
  std::uint64_t connectedFrame = 0;
  std::uint64_t disconnectedFrame = 0;
};

class InputState {
 public:
  static constexpr int kMaxTouches = 16;
  static constexpr int kMaxGamepads = 8;
  static constexpr int kInputStringSize = 256;
  static constexpr double kMultiTapSeconds = 0.3;
  static constexpr float kMultiTapDistance = 40.0f;

  InputState();

  // Starts a frame at the given real time (seconds): clears this frame's edges,
  // deltas and text, and advances fingers (ended ones leave, still ones turn
  // Stationary).
  void BeginFrame(double realTime);
  void Apply(const InputEvent& event);
  // Forgets everything held (focus lost, a test starting afresh); keeps gamepads
  // and the screen.
  void ReleaseAll();

  std::uint64_t frame() const { return _frame; }
  double time() const { return _time; }

  // Keyboard (and mouse / any-gamepad buttons through their key codes).
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKey() const { return _heldCount > 0; }
  bool anyKeyDown() const { return _anyKeyDownFrame == _frame && _frame != 0; }
  const char* inputString() const { return _inputString.data(); }

  // Mouse.
  float mouseX() const { return _mouseX; }
  float mouseY() const { return _mouseY; }
  float mouseDeltaX() const { return _mouseDeltaX; }
  float mouseDeltaY() const { return _mouseDeltaY; }
  float scrollX() const { return _scrollX; }
  float scrollY() const { return _scrollY; }
  bool mousePresent() const { return _mousePresent; }

  // Touches, oldest first.
  int touchCount() const { return _touchCount; }
  const TouchRecord& touch(int index) const { return _touches[static_cast<std::size_t>(index)]; }

  // Gamepads by slot.
  const GamepadRecord& gamepad(int slot) const { return _gamepads[static_cast<std::size_t>(slot)]; }
  bool GetGamepadButton(int slot, int button) const;
  bool GetGamepadButtonDown(int slot, int button) const;
  bool GetGamepadButtonUp(int slot, int button) const;
  float GetGamepadAxis(int slot, int axis) const;
  bool gamepadConnectedThisFrame(int slot) const;
  bool gamepadDisconnectedThisFrame(int slot) const;

  // Screen.
  int screenWidth() const { return _screenWidth; }
  int screenHeight() const { return _screenHeight; }
  float safeAreaX() const { return _safeX; }
  float safeAreaY() const { return _safeY; }
  float safeAreaWidth() const { return _safeWidth; }
  float safeAreaHeight() const { return _safeHeight; }
  bool screenSizeChangedThisFrame() const { return _screenChangedFrame == _frame && _frame != 0; }
  bool safeAreaChangedThisFrame() const { return _safeChangedFrame == _frame && _frame != 0; }

 private:
  void PressKey(KeyCode key, bool repeat);
  void ReleaseKey(KeyCode key);
  void AppendText(std::string_view text);
  void TouchDown(const InputEvent& event);
  void TouchMoveOrEnd(const InputEvent& event);
  void GamepadButton(const InputEvent& event, bool down);
  int FindTouch(int fingerId) const;
  void RemoveTouch(int index);
  static int KeyIndex(KeyCode key);

  std::uint64_t _frame = 0;
  double _time = 0;

  std::array<bool, kKeyCodeCount> _held{};
  std::array<std::uint64_t, kKeyCodeCount> _downFrame{};
  std::array<std::uint64_t, kKeyCodeCount> _upFrame{};
  int _heldCount = 0;
  std::uint64_t _anyKeyDownFrame = 0;
  std::array<char, kInputStringSize> _inputString{};
  int _inputLength = 0;

  float _mouseX = 0, _mouseY = 0, _mouseDeltaX = 0, _mouseDeltaY = 0;
  float _scrollX = 0, _scrollY = 0;
  bool _mousePresent = false;

  std::array<TouchRecord, kMaxTouches> _touches{};
  int _touchCount = 0;
  double _lastTapTime = -1;
  float _lastTapX = 0, _lastTapY = 0;
  int _lastTapCount = 0;

  std::array<GamepadRecord, kMaxGamepads> _gamepads{};

  int _screenWidth = 1280, _screenHeight = 720;
  float _safeX = 0, _safeY = 0, _safeWidth = 1280, _safeHeight = 720;
  std::uint64_t _screenChangedFrame = 0, _safeChangedFrame = 0;
};

}  // namespace engine
