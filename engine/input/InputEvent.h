#pragma once
// One device event as the back ends hand it to the input state: a key, a text
// chunk, mouse motion, a gamepad change, a finger or a screen change. Positions
// are in screen pixels with the origin at the bottom-left corner. The struct is
// plain data so a frame's events never touch the heap.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/input/KeyCode.h"

namespace engine {

enum class InputEventType : std::uint8_t {
  KeyDown,
  KeyUp,
  Text,       // text holds up to kTextSize-1 bytes of UTF-8
  MouseMove,  // x, y: new absolute position; dx, dy: motion (also while locked)
  MouseButtonDown,
  MouseButtonUp,     // code: button 0 (left), 1 (right), 2 (middle), ...
  MouseWheel,        // dx, dy: scroll
  GamepadConnected,  // device: slot; text: name; guid: GUID text; code: buttons, axis: axes
  GamepadDisconnected,
  GamepadButtonDown,
  GamepadButtonUp,  // device: slot; code: button
  GamepadAxis,      // device: slot; code: axis; x: value in [-1, 1]
  TouchDown,
  TouchMove,
  TouchUp,
  TouchCancel,  // code: finger id; x, y: position
  ScreenSize,   // x, y: width and height in pixels
  SafeArea,     // x, y, dx, dy: left, bottom, width, height in pixels
};

struct InputEvent {
  static constexpr int kTextSize = 64;
  static constexpr int kGuidSize = 33;

  InputEventType type = InputEventType::KeyDown;
  KeyCode key = KeyCode::None;
  int code = 0;
  int device = 0;
  int axisCount = 0;
  float x = 0, y = 0, dx = 0, dy = 0;
  char text[kTextSize] = {};
  char guid[kGuidSize] = {};

  // Copies as much of value as fits (cut at a UTF-8 character boundary).
  static void CopyText(char* out, int size, std::string_view value) {
    int n = static_cast<int>(value.size()) < size - 1 ? static_cast<int>(value.size()) : size - 1;
    while (n > 0 && n < static_cast<int>(value.size()) && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80) {
      --n;
    }
    std::memcpy(out, value.data(), static_cast<std::size_t>(n));
    out[n] = '\0';
  }
  void SetText(std::string_view value) { CopyText(text, kTextSize, value); }
  void SetGuid(std::string_view value) { CopyText(guid, kGuidSize, value); }
};

}  // namespace engine
