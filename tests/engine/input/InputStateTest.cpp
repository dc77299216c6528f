/*
 * Feeds hand-built events straight into an InputState, with no back end, and checks what it
 * reports. The tests follow one cycle: BeginFrame opens a frame and ends the previous frame's
 * one-frame flags, Apply takes events in order, and the queries then answer for that frame. Time
 * is passed in as a plain number, so double taps can be tested without waiting. The cases cover
 * keys, mouse and pad buttons, touches, text and the screen size.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// For key events the code field carries the auto-repeat flag: 1 for a repeat, 0 for a real press.
InputEvent Key(InputEventType type, KeyCode key, bool repeat = false) {
  InputEvent e;
  e.type = type;
  e.key = key;
  e.code = repeat ? 1 : 0;
  return e;
}

// For touch events the code field carries the finger's id, which ties its down, move and up
// together.
InputEvent Finger(InputEventType type, int id, float x, float y) {
  InputEvent e;
  e.type = type;
  e.code = id;
  e.x = x;
  e.y = y;
  return e;
}

// Runs frames of events and records (held, down, up) for one key per frame.
struct KeyTrace {
  bool held, down, up;
  friend bool operator==(const KeyTrace&, const KeyTrace&) = default;
};

// Starts from a fresh state and samples once per frame, after that frame's events have been
// applied. Events that cancel out within a frame therefore show only in the edges: {down, up}
// gives held false with both down and up true.
std::vector<KeyTrace> Trace(const std::vector<std::vector<InputEvent>>& frames, KeyCode key) {
  InputState state;
  std::vector<KeyTrace> out;
  double t = 0;
  for (const auto& events : frames) {
    state.BeginFrame(t += 1.0 / 60);
    for (const InputEvent& e : events) state.Apply(e);
    out.push_back({state.GetKey(key), state.GetKeyDown(key), state.GetKeyUp(key)});
  }
  return out;
}

TEST(InputStateTest, KeyEdgesLastExactlyOneFrame) {
  const InputEvent down = Key(InputEventType::KeyDown, KeyCode::Space);
  const InputEvent up = Key(InputEventType::KeyUp, KeyCode::Space);
  const InputEvent repeat = Key(InputEventType::KeyDown, KeyCode::Space, true);
  struct Case {
    const char* name;
    std::vector<std::vector<InputEvent>> frames;
    std::vector<KeyTrace> expected;
  };
  // Held describes the end of the frame, while down and up remember what happened during it. In
  // the third case the second frame applies up and then down, so the key ends held with both edges
  // set, and the next frame keeps only held.
  const std::vector<Case> cases = {
      {"press, hold, release",
       {{down}, {}, {}, {up}, {}},
       {{true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
      {"press and release in one frame", {{down, up}, {}}, {{false, true, true}, {false, false, false}}},
      {"release and press again in one frame",
       {{down}, {up, down}, {}},
       {{true, true, false}, {true, true, true}, {true, false, false}}},
      {"auto-repeat makes no new press",
       {{down}, {repeat}, {repeat}, {up}},
       {{true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}}},
      {"release without a press is ignored", {{up}, {}}, {{false, false, false}, {false, false, false}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trace(c.frames, KeyCode::Space), c.expected) << c.name;
  }
}

TEST(InputStateTest, MouseAndGamepadButtonsAnswerAsKeys) {
  InputState state;
  state.BeginFrame(0);
  InputEvent mouse;
  mouse.type = InputEventType::MouseButtonDown;
  // Button code 1 is the one read back below as KeyCode::Mouse1.
  mouse.code = 1;
  state.Apply(mouse);
  InputEvent pad;
  pad.type = InputEventType::GamepadConnected;
  pad.device = 0;
  pad.code = 12;
  pad.axisCount = 4;
  state.Apply(pad);
  // The same description is applied for a second slot, so that two pads can hold the same button.
  pad.device = 1;
  state.Apply(pad);
  InputEvent press;
  press.type = InputEventType::GamepadButtonDown;
  press.code = 3;
  press.device = 0;
  state.Apply(press);
  press.device = 1;
  state.Apply(press);
  EXPECT_TRUE(state.GetKeyDown(KeyCode::Mouse1));
  EXPECT_TRUE(state.GetKeyDown(KeyCode::JoystickButton3));
  EXPECT_TRUE(state.anyKeyDown());

  // The any-pad key stays held until the last pad lets go.
  state.BeginFrame(0.1);
  // The copy still names device 1, the last one pressed, so the device is set back to 0. The
  // button code 3 carries over.
  InputEvent release = press;
  release.type = InputEventType::GamepadButtonUp;
  release.device = 0;
  state.Apply(release);
  EXPECT_TRUE(state.GetKey(KeyCode::JoystickButton3));
  // The per-pad query sees pad 0 let go at once, although the shared key is still held by pad 1.
  EXPECT_TRUE(state.GetGamepadButtonUp(0, 3));
  EXPECT_TRUE(state.GetGamepadButton(1, 3));

  // A pad that leaves releases what it held.
  state.BeginFrame(0.2);
  // No button-up event is applied for pad 1. The disconnect alone has to produce the release edge,
  // both for the pad and for the shared key.
  InputEvent gone;
  gone.type = InputEventType::GamepadDisconnected;
  gone.device = 1;
  state.Apply(gone);
  EXPECT_FALSE(state.gamepad(1).connected);
  EXPECT_TRUE(state.gamepadDisconnectedThisFrame(1));
  EXPECT_TRUE(state.GetGamepadButtonUp(1, 3));
  EXPECT_TRUE(state.GetKeyUp(KeyCode::JoystickButton3));
}

TEST(InputStateTest, TouchPhasesFollowTheFinger) {
  InputState state;
  std::vector<TouchPhase> phases;
  const std::vector<std::vector<InputEvent>> frames = {
      {Finger(InputEventType::TouchDown, 4, 10, 20)},
      {},
      {Finger(InputEventType::TouchMove, 4, 15, 22), Finger(InputEventType::TouchMove, 4, 18, 25)},
      {Finger(InputEventType::TouchUp, 4, 18, 25)},
      {},
  };
  std::vector<int> counts;
  double t = 0;
  for (const auto& events : frames) {
    state.BeginFrame(t += 0.1);
    for (const InputEvent& e : events) state.Apply(e);
    counts.push_back(state.touchCount());
    // A lifted finger stays in the list for the frame in which it ended and is gone in the next.
    // Five frames therefore give five counts but only four phases.
    if (state.touchCount() > 0) phases.push_back(state.touch(0).phase);
    if (events.size() == 2) {  // two moves in one frame add up
      // The finger goes from 10 to 15 to 18 across and from 20 to 22 to 25 up, so the deltas are 5
      // + 3 = 8 and 2 + 3 = 5.
      EXPECT_FLOAT_EQ(state.touch(0).deltaX, 8.0f);
      EXPECT_FLOAT_EQ(state.touch(0).deltaY, 5.0f);
    }
  }
  EXPECT_EQ(phases,
            (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary, TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 0}));
}

TEST(InputStateTest, TapWithinOneFrameIsNotLost) {
  InputState state;
  state.BeginFrame(0);
  state.Apply(Finger(InputEventType::TouchDown, 1, 50, 50));
  // The lift arrives in the same frame as the touch. The state reports Began now and holds Ended
  // back for the next frame, so code that looks once per frame sees both phases.
  state.Apply(Finger(InputEventType::TouchUp, 1, 50, 50));
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Began);
  state.BeginFrame(0.016);
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.touch(0).phase, TouchPhase::Ended);
  state.BeginFrame(0.033);
  EXPECT_EQ(state.touchCount(), 0);
}

TEST(InputStateTest, QuickTapsOnOneSpotCountUp) {
  InputState state;
  // Touches at time t and lifts 0.05 seconds later in a frame of its own. The count is read while
  // the finger is down, from the last touch in the list.
  const auto tap = [&](double t, float x) {
    state.BeginFrame(t);
    state.Apply(Finger(InputEventType::TouchDown, 0, x, 100));
    const int count = state.touch(state.touchCount() - 1).tapCount;
    state.BeginFrame(t + 0.05);
    state.Apply(Finger(InputEventType::TouchUp, 0, x, 100));
    return count;
  };
  EXPECT_EQ(tap(1.0, 100), 1);
  // This tap starts 0.2 seconds after the previous one and 5 units away, which still counts as the
  // same spot. Further down, a gap of 1.6 seconds or a jump of 300 units starts again at 1.
  EXPECT_EQ(tap(1.2, 105), 2);
  EXPECT_EQ(tap(1.4, 100), 3);
  EXPECT_EQ(tap(3.0, 100), 1) << "too late";
  EXPECT_EQ(tap(3.2, 400), 1) << "too far";
}

TEST(InputStateTest, TextIsCutAtACharacterBoundaryWhenFull) {
  InputState state;
  state.BeginFrame(0);
  InputEvent text;
  text.type = InputEventType::Text;
  text.SetText("\xC3\xA9");  // one two-byte character
  // Two hundred characters of two bytes make 400 bytes, more than the buffer takes. A plain byte
  // cut at 255 would leave half a character at the end.
  for (int i = 0; i < 200; ++i) state.Apply(text);
  const std::string s = state.inputString();
  EXPECT_EQ(s.size(), 254u);  // 127 whole characters fit in 255 bytes
  state.Apply(Key(InputEventType::KeyDown, KeyCode::Backspace));
  // Typed text belongs to one frame, so the new frame starts with an empty string.
  state.BeginFrame(0.1);
  EXPECT_STREQ(state.inputString(), "");
}

TEST(InputStateTest, ScreenChangesAreReportedOnlyWhenTheyChange) {
  InputState state;
  state.BeginFrame(0);
  InputEvent size;
  size.type = InputEventType::ScreenSize;
  size.x = 800;
  size.y = 600;
  state.Apply(size);
  EXPECT_TRUE(state.screenSizeChangedThisFrame());
  state.BeginFrame(0.1);
  // Applying the same size again is not a change, so the flag stays down.
  state.Apply(size);
  EXPECT_FALSE(state.screenSizeChangedThisFrame());
  EXPECT_EQ(state.screenWidth(), 800);
  // The height is still a valid 600, yet a zero width is enough for the event to leave the stored
  // width alone.
  size.x = 0;  // nonsense sizes are ignored
  state.Apply(size);
  EXPECT_EQ(state.screenWidth(), 800);
}

}  // namespace
}  // namespace engine
