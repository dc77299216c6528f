/*
 * Folds a stream of device events into the input state of one frame. BeginFrame advances the frame
 * number and clears what lasts a single frame; Apply then routes each event to the keys, mouse,
 * touches, gamepads or screen. Presses, releases and connections are stored as the number of the
 * frame they happened in, so a "this frame" query is a comparison and nothing has to be cleared
 * afterwards. Mouse buttons and the lower gamepad buttons also pass through PressKey and
 * ReleaseKey, which makes them answer as keys. Live touches fill the front of a fixed array,
 * oldest first.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

InputState::InputState() = default;

// Value 0 is refused along with everything outside the table, so callers must test for a negative
// result before indexing.
int InputState::KeyIndex(KeyCode key) {
  const int index = static_cast<int>(key);
  return index > 0 && index < kKeyCodeCount ? index : -1;
}

void InputState::BeginFrame(double realTime) {
  ++_frame;
  _time = realTime;
  _inputLength = 0;
  _inputString[0] = '\0';
  _mouseDeltaX = _mouseDeltaY = 0;
  _scrollX = _scrollY = 0;
  // The index moves on only past a touch that stays, because RemoveTouch shifts the next one into
  // the freed place.
  for (int i = 0; i < _touchCount;) {
    TouchRecord& t = _touches[static_cast<std::size_t>(i)];
    // A finished touch has been readable for one whole frame by now, so it can go.
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      RemoveTouch(i);
      continue;
    }
    t.deltaX = t.deltaY = 0;
    // Delivers the end of a finger that went down and up within one frame. Down and up in frame 5
    // reads as Began in 5, Ended in 6, and is gone in 7.
    if (t.endPending) {
      t.phase = t.pendingPhase;
      t.endPending = false;
    } else {
      t.phase = TouchPhase::Stationary;
    }
    ++i;
  }
}

// Lets go of everything at once while still stamping the releases, so the game sees key-up and
// button-up in the current frame.
void InputState::ReleaseAll() {
  for (int k = 1; k < kKeyCodeCount; ++k) {
    // This loop also covers the "any gamepad" keys, which is why the pad loop below can clear its
    // buttons directly.
    if (_held[static_cast<std::size_t>(k)]) ReleaseKey(static_cast<KeyCode>(k));
  }
  for (int i = 0; i < _touchCount; ++i) {
    TouchRecord& t = _touches[static_cast<std::size_t>(i)];
    if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
  }
  for (GamepadRecord& pad : _gamepads) {
    for (int b = 0; b < GamepadRecord::kMaxButtons; ++b) {
      if (pad.held[static_cast<std::size_t>(b)]) {
        pad.held[static_cast<std::size_t>(b)] = false;
        pad.upFrame[static_cast<std::size_t>(b)] = _frame;
      }
    }
    pad.axes.fill(0.0f);
  }
}

void InputState::PressKey(KeyCode key, bool repeat) {
  const int k = KeyIndex(key);
  if (k < 0) return;
  // Text is added before the repeat check, so a held Backspace or Return keeps producing
  // characters while GetKeyDown reports only the first press.
  if (key == KeyCode::Backspace) AppendText("\b");
  if (key == KeyCode::Return || key == KeyCode::KeypadEnter) AppendText("\n");
  // A key already held is not stamped or counted again; _heldCount stays equal to the number of
  // held keys.
  if (repeat || _held[static_cast<std::size_t>(k)]) return;
  _held[static_cast<std::size_t>(k)] = true;
  ++_heldCount;
  _downFrame[static_cast<std::size_t>(k)] = _frame;
  _anyKeyDownFrame = _frame;
}

void InputState::ReleaseKey(KeyCode key) {
  const int k = KeyIndex(key);
  // Ignoring a release without a press keeps _heldCount from dropping too far and avoids a key-up
  // that had no key-down.
  if (k < 0 || !_held[static_cast<std::size_t>(k)]) return;
  _held[static_cast<std::size_t>(k)] = false;
  --_heldCount;
  _upFrame[static_cast<std::size_t>(k)] = _frame;
}

bool InputState::GetKey(KeyCode key) const {
  const int k = KeyIndex(key);
  return k >= 0 && _held[static_cast<std::size_t>(k)];
}

// A key pressed and released within one frame answers true here and in GetKeyUp, yet false in
// GetKey.
bool InputState::GetKeyDown(KeyCode key) const {
  const int k = KeyIndex(key);
  // Frame 0 means that no frame has begun; without this test a stamp of 0 would count as a press.
  return k >= 0 && _frame != 0 && _downFrame[static_cast<std::size_t>(k)] == _frame;
}

bool InputState::GetKeyUp(KeyCode key) const {
  const int k = KeyIndex(key);
  return k >= 0 && _frame != 0 && _upFrame[static_cast<std::size_t>(k)] == _frame;
}

void InputState::AppendText(std::string_view text) {
  // One byte is kept back for the terminating zero.
  const int room = kInputStringSize - 1 - _inputLength;
  if (room <= 0) return;
  char* out = _inputString.data() + _inputLength;
  // CopyText takes the size with the terminator included, hence room + 1. It cuts at character
  // boundaries: with 2 bytes of room a three-byte character is left out whole.
  InputEvent::CopyText(out, room + 1, text);
  // Measured from the result, since the cut may have copied less than there was room for.
  _inputLength += static_cast<int>(std::char_traits<char>::length(out));
}

// Skips touches that have ended or are about to, so a finger id reused at once gets an entry of
// its own and the old one can still report its end.
int InputState::FindTouch(int fingerId) const {
  for (int i = 0; i < _touchCount; ++i) {
    const TouchRecord& t = _touches[static_cast<std::size_t>(i)];
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled && !t.endPending) {
      return i;
    }
  }
  return -1;
}

// Shifts the later touches down instead of swapping in the last, which keeps them oldest first.
// The index must be that of a current touch.
void InputState::RemoveTouch(int index) {
  for (int i = index; i + 1 < _touchCount; ++i) {
    _touches[static_cast<std::size_t>(i)] = _touches[static_cast<std::size_t>(i + 1)];
  }
  --_touchCount;
}

void InputState::TouchDown(const InputEvent& event) {
  int index = FindTouch(event.code);
  // A second down for a finger that is still live restarts its entry in place.
  if (index < 0) {
    if (_touchCount == kMaxTouches) return;  // more fingers than any screen reports
    index = _touchCount++;
  }
  TouchRecord& t = _touches[static_cast<std::size_t>(index)];
  t = TouchRecord{};
  t.fingerId = event.code;
  t.phase = TouchPhase::Began;
  t.x = event.x;
  t.y = event.y;
  t.lastChangeTime = _time;
  // Time runs from the last lift to this press, and distance from where that lift happened. Quick
  // taps on one spot count 1, 2, 3; a late or distant one starts again at 1. A negative last tap
  // time never matches.
  const bool nearLastTap = _lastTapTime >= 0 && _time - _lastTapTime <= kMultiTapSeconds &&
                           std::hypot(event.x - _lastTapX, event.y - _lastTapY) <= kMultiTapDistance;
  t.tapCount = nearLastTap ? _lastTapCount + 1 : 1;
}

void InputState::TouchMoveOrEnd(const InputEvent& event) {
  const int index = FindTouch(event.code);
  if (index < 0) return;  // a finger we never saw go down
  TouchRecord& t = _touches[static_cast<std::size_t>(index)];
  // A cancel leaves the touch at its last known position.
  if (event.type != InputEventType::TouchCancel) {
    // Deltas add up over the frame: moves from x 10 to 14 and then 17 give 7.
    t.deltaX += event.x - t.x;
    t.deltaY += event.y - t.y;
    t.x = event.x;
    t.y = event.y;
  }
  // The clock stands still within a frame, so a second change in the same frame gives 0.
  t.deltaTime = static_cast<float>(_time - t.lastChangeTime);
  t.lastChangeTime = _time;
  const bool beganThisFrame = t.phase == TouchPhase::Began;
  switch (event.type) {
    case InputEventType::TouchMove:
      // Began holds for its whole frame even if the finger moves; position and delta are updated
      // all the same.
      if (!beganThisFrame) t.phase = TouchPhase::Moved;
      return;
    case InputEventType::TouchUp:
      _lastTapTime = _time;
      _lastTapX = t.x;
      _lastTapY = t.y;
      _lastTapCount = t.tapCount;
      [[fallthrough]];
    default: {
      const TouchPhase end = event.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      // Setting the end phase now would hide Began from the game, so BeginFrame applies it one
      // frame later.
      if (beganThisFrame) {
        t.endPending = true;
        t.pendingPhase = end;
      } else {
        t.phase = end;
      }
    }
  }
}

void InputState::GamepadButton(const InputEvent& event, bool down) {
  if (event.device < 0 || event.device >= kMaxGamepads) return;
  GamepadRecord& pad = _gamepads[static_cast<std::size_t>(event.device)];
  if (!pad.connected || event.code < 0 || event.code >= GamepadRecord::kMaxButtons) return;
  const auto b = static_cast<std::size_t>(event.code);
  // Repeated reports of the same state must not renew the down or up stamp.
  if (pad.held[b] == down) return;
  pad.held[b] = down;
  (down ? pad.downFrame[b] : pad.upFrame[b]) = _frame;
  if (event.code >= kJoystickKeyButtonCount) return;
  // The "any gamepad" key is held while any pad holds the button.
  const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + event.code);
  if (down) {
    PressKey(key, false);
    return;
  }
  // This pad's flag is already cleared, so only other pads count. If pads 0 and 1 both hold button
  // 3, the key stays down until the second one lets go.
  const bool otherHolds =
      std::any_of(_gamepads.begin(), _gamepads.end(), [&](const GamepadRecord& p) { return p.connected && p.held[b]; });
  if (!otherHolds) ReleaseKey(key);
}

void InputState::Apply(const InputEvent& event) {
  switch (event.type) {
    // For a key-down event a non-zero code marks an automatic repeat.
    case InputEventType::KeyDown: PressKey(event.key, event.code != 0); break;
    case InputEventType::KeyUp: ReleaseKey(event.key); break;
    case InputEventType::Text: AppendText(event.text); break;
    case InputEventType::MouseMove:
      _mousePresent = true;
      _mouseX = event.x;
      _mouseY = event.y;
      // Motion is summed from dx and dy, not from the positions, so it still works while the
      // cursor is locked.
      _mouseDeltaX += event.dx;
      _mouseDeltaY += event.dy;
      break;
    case InputEventType::MouseButtonDown:
    case InputEventType::MouseButtonUp:
      if (event.code >= 0 && event.code < kMouseButtonCount) {
        const auto key = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + event.code);
        if (event.type == InputEventType::MouseButtonDown) {
          PressKey(key, false);
        } else {
          ReleaseKey(key);
        }
      }
      break;
    case InputEventType::MouseWheel:
      _scrollX += event.dx;
      _scrollY += event.dy;
      break;
    case InputEventType::GamepadConnected:
      if (event.device >= 0 && event.device < kMaxGamepads) {
        GamepadRecord& pad = _gamepads[static_cast<std::size_t>(event.device)];
        pad = GamepadRecord{};
        pad.connected = true;
        pad.name = event.text;
        pad.guid = event.guid;
        // Clamped to the table sizes, so a loop up to the reported counts stays inside the arrays.
        pad.buttonCount = std::clamp(event.code, 0, GamepadRecord::kMaxButtons);
        pad.axisCount = std::clamp(event.axisCount, 0, GamepadRecord::kMaxAxes);
        pad.connectedFrame = _frame;
      }
      break;
    case InputEventType::GamepadDisconnected:
      if (event.device >= 0 && event.device < kMaxGamepads &&
          _gamepads[static_cast<std::size_t>(event.device)].connected) {
        GamepadRecord& pad = _gamepads[static_cast<std::size_t>(event.device)];
        // The buttons are released while the pad still counts as connected, because GamepadButton
        // ignores an absent pad. This stamps their up frames and frees the "any gamepad" keys.
        for (int b = 0; b < GamepadRecord::kMaxButtons; ++b) {
          InputEvent up;
          up.device = event.device;
          up.code = b;
          GamepadButton(up, false);
        }
        pad.connected = false;
        pad.axes.fill(0.0f);
        pad.disconnectedFrame = _frame;
      }
      break;
    case InputEventType::GamepadButtonDown: GamepadButton(event, true); break;
    case InputEventType::GamepadButtonUp: GamepadButton(event, false); break;
    case InputEventType::GamepadAxis:
      if (event.device >= 0 && event.device < kMaxGamepads && event.code >= 0 && event.code < GamepadRecord::kMaxAxes) {
        GamepadRecord& pad = _gamepads[static_cast<std::size_t>(event.device)];
        if (pad.connected) pad.axes[static_cast<std::size_t>(event.code)] = std::clamp(event.x, -1.0f, 1.0f);
      }
      break;
    case InputEventType::TouchDown: TouchDown(event); break;
    case InputEventType::TouchMove:
    case InputEventType::TouchUp:
    case InputEventType::TouchCancel: TouchMoveOrEnd(event); break;
    case InputEventType::ScreenSize: {
      const int w = static_cast<int>(event.x), h = static_cast<int>(event.y);
      // An empty size keeps the last good one, and an unchanged size is not stamped, so it raises
      // no event.
      if (w > 0 && h > 0 && (w != _screenWidth || h != _screenHeight)) {
        _screenWidth = w;
        _screenHeight = h;
        _screenChangedFrame = _frame;
      }
      break;
    }
    case InputEventType::SafeArea:
      // Unlike the screen size, a width or height of 0 is accepted here; only negative ones are
      // refused.
      if (event.dx >= 0 && event.dy >= 0 &&
          (event.x != _safeX || event.y != _safeY || event.dx != _safeWidth || event.dy != _safeHeight)) {
        _safeX = event.x;
        _safeY = event.y;
        _safeWidth = event.dx;
        _safeHeight = event.dy;
        _safeChangedFrame = _frame;
      }
      break;
  }
}

bool InputState::GetGamepadButton(int slot, int button) const {
  if (slot < 0 || slot >= kMaxGamepads || button < 0 || button >= GamepadRecord::kMaxButtons) return false;
  // Needs no connected check, since a disconnect releases every button.
  return _gamepads[static_cast<std::size_t>(slot)].held[static_cast<std::size_t>(button)];
}

bool InputState::GetGamepadButtonDown(int slot, int button) const {
  if (slot < 0 || slot >= kMaxGamepads || button < 0 || button >= GamepadRecord::kMaxButtons) return false;
  return _frame != 0 && _gamepads[static_cast<std::size_t>(slot)].downFrame[static_cast<std::size_t>(button)] == _frame;
}

bool InputState::GetGamepadButtonUp(int slot, int button) const {
  if (slot < 0 || slot >= kMaxGamepads || button < 0 || button >= GamepadRecord::kMaxButtons) return false;
  return _frame != 0 && _gamepads[static_cast<std::size_t>(slot)].upFrame[static_cast<std::size_t>(button)] == _frame;
}

float InputState::GetGamepadAxis(int slot, int axis) const {
  if (slot < 0 || slot >= kMaxGamepads || axis < 0 || axis >= GamepadRecord::kMaxAxes) return 0.0f;
  return _gamepads[static_cast<std::size_t>(slot)].axes[static_cast<std::size_t>(axis)];
}

// Stays true for a pad that left again in the same frame, so callers that need the pad must also
// check its connected flag.
bool InputState::gamepadConnectedThisFrame(int slot) const {
  return slot >= 0 && slot < kMaxGamepads && _frame != 0 &&
         _gamepads[static_cast<std::size_t>(slot)].connectedFrame == _frame;
}

bool InputState::gamepadDisconnectedThisFrame(int slot) const {
  return slot >= 0 && slot < kMaxGamepads && _frame != 0 &&
         _gamepads[static_cast<std::size_t>(slot)].disconnectedFrame == _frame;
}

}  // namespace engine
