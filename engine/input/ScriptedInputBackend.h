#pragma once
// The headless input source: a queue of events, each due at an input frame
// (the first frame polled is frame 0). Tests push events directly; the
// headless runner loads a script file of one event a line:
//
//   # comment                      blank lines and '#' lines are skipped
//   <frame> key_down <KeyName>     key_up <KeyName>   (names as KeyCode: Space, A, LeftShift)
//   <frame> text <rest of line>
//   <frame> mouse_move <x> <y>     mouse_delta <dx> <dy>
//   <frame> mouse_down <button>    mouse_up <button>  wheel <dx> <dy>
//   <frame> gamepad_connect <slot> <buttons> <axes> <guid> <name...>
//   <frame> gamepad_disconnect <slot>
//   <frame> gamepad_button_down <slot> <button>       gamepad_button_up <slot> <button>
//   <frame> gamepad_axis <slot> <axis> <value>
//   <frame> touch_down <finger> <x> <y>   touch_move ...   touch_up ...   touch_cancel <finger>
//   <frame> screen_size <width> <height>
//   <frame> safe_area <x> <y> <width> <height>
//
// Positions are screen pixels from the bottom-left corner. The screen's size
// and safe area follow the device's (engine::Device) from the first poll on,
// as a window's do; a script's screen_size and safe_area lines hold until the
// device's change. A malformed line
// throws InputScriptError naming the source and line; nothing is queued then.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/InputEvent.h"

namespace engine {

class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptedInputEvent {
  std::uint64_t frame = 0;
  InputEvent event;
};

class ScriptedInputBackend final : public InputBackend {
 public:
  // Parses a whole script; throws InputScriptError on the first bad line.
  static std::vector<ScriptedInputEvent> Parse(std::string_view text, std::string_view sourceName);

  // Queues a parsed script (events keep their order within a frame).
  void Load(std::string_view text, std::string_view sourceName);
  // Reads and queues a script file; on failure returns false with the reason
  // (naming the file) in error and queues nothing.
  bool LoadFile(const std::string& path, std::string* error);

  // Queues one event for an input frame; frames already past run at the next poll.
  void Push(std::uint64_t frame, const InputEvent& event);
  // Queues one event for the next poll.
  void PushNext(const InputEvent& event);

  void Poll(InputState& state) override;

  std::size_t pendingCount() const;
  // The input frame the next poll runs (0 before the first).
  std::uint64_t nextFrame() const { return _polls; }
  bool Rumble(int slot, float low, float high, int milliseconds) override;
  // The last rumble request (for tests of game feedback).
  float lastRumbleLow() const { return _rumbleLow; }
  float lastRumbleHigh() const { return _rumbleHigh; }

 private:
  void Insert(const ScriptedInputEvent& event);
  void FollowDevice(InputState& state);

  std::vector<ScriptedInputEvent> _events;
  std::size_t _next = 0;
  std::uint64_t _polls = 0;
  float _rumbleLow = 0, _rumbleHigh = 0;
  int _deviceWidth = 0, _deviceHeight = 0;
  float _deviceSafeX = -1, _deviceSafeY = -1, _deviceSafeWidth = 0, _deviceSafeHeight = 0;
};

}  // namespace engine
