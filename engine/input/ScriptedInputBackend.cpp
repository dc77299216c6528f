/*
 * Plays back a queue of input events, each due at a numbered poll, in place of real devices.
 * Script text goes through Parse, which gives each line to a LineReader and ParseEvent; Insert
 * then files the results by frame, as it does for events pushed directly. Poll first passes on the
 * device's screen, then applies the events that are due, and finally advances the frame counter.
 * _next splits the queue into events already run and events still waiting, and _polls is the frame
 * the next Poll will run.
 */
#include "engine/input/ScriptedInputBackend.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Device.h"
#include "engine/Format.h"

namespace engine {
namespace {

// Reads whitespace-separated words off one line, keeping the rest on demand.
class LineReader {
 public:
  // The line and source are kept as views, so both must outlive the reader. The number is used
  // only in error messages.
  LineReader(std::string_view line, std::string_view source, int number)
      : _line(line), _source(source), _number(number) {}

  // Skips blanks first, so a line holding only spaces, tabs or a carriage return counts as
  // finished.
  bool AtEnd() {
    SkipSpace();
    return _pos >= _line.size();
  }

  // Returns the next run of non-blank characters and leaves _pos just behind it. what names the
  // argument in the error when the line has run out.
  std::string_view Word(std::string_view what) {
    SkipSpace();
    if (_pos >= _line.size()) Fail(Format("missing {}", what));
    const std::size_t start = _pos;
    while (_pos < _line.size() && !IsSpace(_line[_pos])) ++_pos;
    return _line.substr(start, _pos - start);
  }

  // Takes everything left on the line, trimmed at both ends but with inner spaces kept: "  My  Pad
  // " gives "My  Pad". The line is then used up, so a following AtEnd is true.
  std::string_view Rest(std::string_view what, bool required) {
    SkipSpace();
    std::string_view rest = _line.substr(std::min(_pos, _line.size()));
    while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
    if (required && rest.empty()) Fail(Format("missing {}", what));
    _pos = _line.size();
    return rest;
  }

  long long Integer(std::string_view what) {
    const std::string_view word = Word(what);
    long long value = 0;
    // from_chars must consume the whole word, so "12x" fails, and so does "+5", as it accepts no
    // plus sign. A number too large for long long sets ec and gets the same message.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) {
      Fail(Format("{} must be a whole number, got '{}'", what, word));
    }
    return value;
  }

  // The range, inclusive at both ends, is checked while the value is still a long long. Narrowing
  // first could turn 4294967296 into 0 and let it pass.
  int SmallInteger(std::string_view what, int low, int high) {
    const long long value = Integer(what);
    if (value < low || value > high) Fail(Format("{} {} is outside {}..{}", what, value, low, high));
    return static_cast<int>(value);
  }

  float Number(std::string_view what) {
    const std::string word(Word(what));
    std::size_t used = 0;
    float value = 0;
    try {
      value = std::stof(word, &used);
    } catch (const std::exception&) {
      // stof throws on text that is no number and on values out of range. As a word is never
      // empty, 0 used characters cannot equal its size, so the check below reports these cases
      // too.
      used = 0;
    }
    // "1.5px" uses 3 of 5 characters and is refused. stof also reads "inf" and "nan", which the
    // finite test keeps out of the events.
    if (used != word.size() || !std::isfinite(value)) {
      Fail(Format("{} must be a number, got '{}'", what, word));
    }
    return value;
  }

  // Throws with the place in front, for example "demo.txt:3: missing x". Being noreturn, it lets
  // callers go on without a branch for the failed case.
  [[noreturn]] void Fail(std::string_view message) const {
    throw InputScriptError(Format("{}:{}: {}", _source, _number, message));
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
  void SkipSpace() {
    while (_pos < _line.size() && IsSpace(_line[_pos])) ++_pos;
  }

  std::string_view _line;
  std::string_view _source;
  int _number;
  // Only moves forward and never passes the end of _line.
  std::size_t _pos = 0;
};

// Key names match in any letter case, as KeyCodeFromName compares them that way.
KeyCode ReadKey(LineReader& in) {
  const std::string_view name = in.Word("key name");
  const auto key = KeyCodeFromName(name);
  if (!key || *key == KeyCode::None) in.Fail(Format("unknown key '{}'", name));
  return *key;
}

void ReadPosition(LineReader& in, InputEvent& e) {
  e.x = in.Number("x");
  e.y = in.Number("y");
}

// Turns one command and its arguments into an event. Arguments are read strictly left to right, so
// the order of the calls on the reader is the script's syntax. Bad input leaves through Fail, so
// an event that is returned has passed the checks of its branch.
InputEvent ParseEvent(std::string_view command, LineReader& in) {
  InputEvent e;
  constexpr int kMaxSlot = InputState::kMaxGamepads - 1;
  if (command == "key_down" || command == "key_up") {
    e.type = command == "key_down" ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.key = ReadKey(in);
  } else if (command == "text") {
    e.type = InputEventType::Text;
    const std::string_view text = in.Rest("text", true);
    if (text.size() >= InputEvent::kTextSize) {
      in.Fail(Format("text is longer than {} bytes", InputEvent::kTextSize - 1));
    }
    e.SetText(text);
  } else if (command == "mouse_move") {
    e.type = InputEventType::MouseMove;
    ReadPosition(in, e);
  } else if (command == "mouse_delta") {
    e.type = InputEventType::MouseMove;
    e.dx = in.Number("dx");
    e.dy = in.Number("dy");
    // Poll looks for this mark, fills in the current position and clears it before the state sees
    // the event.
    e.code = 1;  // relative only: the position is kept
  } else if (command == "mouse_down" || command == "mouse_up") {
    e.type = command == "mouse_down" ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp;
    e.code = in.SmallInteger("mouse button", 0, kMouseButtonCount - 1);
  } else if (command == "wheel") {
    e.type = InputEventType::MouseWheel;
    e.dx = in.Number("dx");
    e.dy = in.Number("dy");
  } else if (command == "gamepad_connect") {
    e.type = InputEventType::GamepadConnected;
    e.device = in.SmallInteger("gamepad slot", 0, kMaxSlot);
    // Counts may reach the maximum itself, while the button and axis numbers further down stop one
    // below it, since they are indexes from 0.
    e.code = in.SmallInteger("button count", 0, GamepadRecord::kMaxButtons);
    e.axisCount = in.SmallInteger("axis count", 0, GamepadRecord::kMaxAxes);
    const std::string_view guid = in.Word("guid");
    if (guid.size() >= InputEvent::kGuidSize) in.Fail("guid is longer than 32 characters");
    e.SetGuid(guid);
    // The name comes last because it may contain spaces; the guid before it is a single word.
    const std::string_view name = in.Rest("gamepad name", true);
    if (name.size() >= InputEvent::kTextSize) {
      in.Fail(Format("gamepad name is longer than {} bytes", InputEvent::kTextSize - 1));
    }
    e.SetText(name);
  } else if (command == "gamepad_disconnect") {
    e.type = InputEventType::GamepadDisconnected;
    e.device = in.SmallInteger("gamepad slot", 0, kMaxSlot);
  } else if (command == "gamepad_button_down" || command == "gamepad_button_up") {
    e.type = command == "gamepad_button_down" ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
    e.device = in.SmallInteger("gamepad slot", 0, kMaxSlot);
    e.code = in.SmallInteger("gamepad button", 0, GamepadRecord::kMaxButtons - 1);
  } else if (command == "gamepad_axis") {
    e.type = InputEventType::GamepadAxis;
    e.device = in.SmallInteger("gamepad slot", 0, kMaxSlot);
    e.code = in.SmallInteger("gamepad axis", 0, GamepadRecord::kMaxAxes - 1);
    e.x = in.Number("axis value");
    // Refused rather than clamped, so a typing error in a script shows up at once.
    if (e.x < -1.0f || e.x > 1.0f) in.Fail("axis value must lie in -1..1");
  } else if (command == "touch_down" || command == "touch_move" || command == "touch_up") {
    e.type = command == "touch_down"   ? InputEventType::TouchDown
             : command == "touch_move" ? InputEventType::TouchMove
                                       : InputEventType::TouchUp;
    e.code = in.SmallInteger("finger id", 0, 1 << 30);
    ReadPosition(in, e);
  } else if (command == "touch_cancel") {
    e.type = InputEventType::TouchCancel;
    e.code = in.SmallInteger("finger id", 0, 1 << 30);
  } else if (command == "screen_size") {
    e.type = InputEventType::ScreenSize;
    // At most 65536, which a float holds exactly.
    e.x = static_cast<float>(in.SmallInteger("width", 1, 1 << 16));
    e.y = static_cast<float>(in.SmallInteger("height", 1, 1 << 16));
  } else if (command == "safe_area") {
    e.type = InputEventType::SafeArea;
    ReadPosition(in, e);
    e.dx = in.Number("width");
    e.dy = in.Number("height");
    if (e.dx < 0 || e.dy < 0) in.Fail("safe area size must not be negative");
  } else {
    in.Fail(Format("unknown event '{}'", command));
  }
  // Catches surplus words: "3 mouse_down 0 1" fails on the '1'. Commands that read with Rest have
  // already used up the line.
  if (!in.AtEnd()) in.Fail(Format("unexpected '{}' after the event", in.Rest("", false)));
  return e;
}

}  // namespace

std::vector<ScriptedInputEvent> ScriptedInputBackend::Parse(std::string_view text, std::string_view sourceName) {
  std::vector<ScriptedInputEvent> events;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without a final newline the last line is still read, and text becomes empty to end the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank and comment lines are counted too, so the number in an error matches the file.
    ++number;
    LineReader in(line, sourceName, number);
    if (in.AtEnd()) continue;
    // A '#' opens a comment only as the first non-blank character; in "5 text #hi" it belongs to
    // the text.
    if (in.Rest("", false).front() == '#') continue;
    // The first reader was used up by the comment test, so parsing starts afresh on the same line.
    LineReader reader(line, sourceName, number);
    const long long frame = reader.Integer("frame number");
    if (frame < 0) reader.Fail("frame number must not be negative");
    const std::string_view command = reader.Word("event");
    events.push_back({static_cast<std::uint64_t>(frame), ParseEvent(command, reader)});
  }
  return events;
}

// upper_bound puts an event behind those of the same frame: with 2, 5, 5 waiting, another 5 goes
// last. The search starts at _next, so an event for a past frame lands among the waiting ones and
// is not lost in the part already run.
void ScriptedInputBackend::Insert(const ScriptedInputEvent& event) {
  // Keep the unread tail sorted by frame, stable within a frame.
  const auto at = std::upper_bound(_events.begin() + static_cast<std::ptrdiff_t>(_next), _events.end(), event.frame,
                                   [](std::uint64_t f, const ScriptedInputEvent& e) { return f < e.frame; });
  _events.insert(at, event);
}

void ScriptedInputBackend::Load(std::string_view text, std::string_view sourceName) {
  // Parse finishes before the first Insert, so a bad line throws while the queue is still
  // untouched.
  for (const ScriptedInputEvent& e : Parse(text, sourceName)) Insert(e);
}

bool ScriptedInputBackend::LoadFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = Format("cannot open input script {}", path);
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  try {
    Load(text.str(), path);
  } catch (const InputScriptError& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

std::size_t ScriptedInputBackend::pendingCount() const { return _events.size() - _next; }

void ScriptedInputBackend::Push(std::uint64_t frame, const InputEvent& event) { Insert({frame, event}); }

// _polls is the frame the next Poll runs, so the event is due then, after others already queued
// for that frame.
void ScriptedInputBackend::PushNext(const InputEvent& event) { Insert({_polls, event}); }

void ScriptedInputBackend::FollowDevice(InputState& state) {
  // As a device's back end tells its window, the queue tells the screen the
  // game draws on: once at the start, then whenever it changes. A script's own
  // screen_size and safe_area lines stand until then.
  const int width = Device::screenWidth(), height = Device::screenHeight();
  // Compared with what the device last reported, not with the state. That is why a script's own
  // screen_size line is not overwritten at the next poll.
  if (width != _deviceWidth || height != _deviceHeight) {
    _deviceWidth = width;
    _deviceHeight = height;
    InputEvent size;
    size.type = InputEventType::ScreenSize;
    size.x = static_cast<float>(width);
    size.y = static_cast<float>(height);
    state.Apply(size);
  }
  const Rect safe = Device::safeArea();
  if (safe.x() != _deviceSafeX || safe.y() != _deviceSafeY || safe.width() != _deviceSafeWidth ||
      safe.height() != _deviceSafeHeight) {
    _deviceSafeX = safe.x();
    _deviceSafeY = safe.y();
    _deviceSafeWidth = safe.width();
    _deviceSafeHeight = safe.height();
    InputEvent area;
    area.type = InputEventType::SafeArea;
    area.x = safe.x();
    area.y = safe.y();
    area.dx = safe.width();
    area.dy = safe.height();
    state.Apply(area);
  }
}

void ScriptedInputBackend::Poll(InputState& state) {
  // Must run before the events, so that a script's screen lines for this frame win over the
  // device's values.
  FollowDevice(state);
  while (_next < _events.size() && _events[_next].frame <= _polls) {
    const InputEvent& e = _events[_next].event;
    if (e.type == InputEventType::MouseMove) {
      // Scripts give either an absolute position or a relative motion; the
      // state wants both.
      InputEvent moved = e;
      if (e.code == 1) {
        moved.x = state.mouseX();
        moved.y = state.mouseY();
      } else if (state.mousePresent()) {
        // An absolute move gets its motion from the current position: from x 100 to 130, dx is 30.
        // With no mouse present yet there is nothing to measure from, and the event's own dx and
        // dy stay.
        moved.dx = e.x - state.mouseX();
        moved.dy = e.y - state.mouseY();
      }
      moved.code = 0;
      state.Apply(moved);
    } else {
      state.Apply(e);
    }
    ++_next;
  }
  ++_polls;
  // Drop what has run once the queue drains, so a long run keeps no history.
  if (_next == _events.size()) {
    _events.clear();
    _next = 0;
  }
}

// Only records the strengths for lastRumbleLow and lastRumbleHigh. A slot out of range returns
// false and leaves the last values; whether a pad is connected is not checked.
bool ScriptedInputBackend::Rumble(int slot, float low, float high, int /*milliseconds*/) {
  if (slot < 0 || slot >= InputState::kMaxGamepads) return false;
  _rumbleLow = low;
  _rumbleHigh = high;
  return true;
}

}  // namespace engine
