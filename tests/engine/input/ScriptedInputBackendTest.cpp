/*
 * Tests the scripted back end mostly through the Input facade, as game code would use it. Text
 * lines or pushed events wait in a queue by frame number. Input::BeginFrame has the back end
 * deliver those that are due, and the facade then answers queries and calls its listeners. The
 * parse tests need no facade and check the error messages, the rule that a bad file queues
 * nothing, and the key names. Input, Cursor and Device hold state shared between tests, so the
 * tests put back what they change.
 */
#include "engine/input/ScriptedInputBackend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Device.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "tests/engine/base/TempFolder.h"

namespace engine {
namespace {

// Input holds only a pointer to _script, so TearDown detaches it before the fixture's members are
// destroyed. The Reset calls keep key state from passing between tests.
class ScriptedInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    Input::SetBackend(&_script);
  }
  void TearDown() override {
    Input::SetBackend(nullptr);
    Input::Reset();
  }
  // One call is one script frame. The first call runs the lines numbered 0.
  void Frame() { Input::BeginFrame(_time += 1.0 / 60); }

  ScriptedInputBackend _script;
  double _time = 0;
};

TEST_F(ScriptedInputTest, ScriptDrivesTheFacadeFrameByFrame) {
  // A line holds a frame number, an event name and its arguments. Letter case does not matter in
  // key names, so "w" and "W" below press and release the same key. A pad's name is the rest of
  // its line, with the double space kept.
  _script.Load(R"(# a short session
0 screen_size 640 480
0 key_down LeftShift
1 key_down w
1 text hi
2 mouse_move 100 200
3 mouse_move 110 190
3 mouse_down 0
3 wheel 0 -2
4 key_up W
4 mouse_up 0
5 gamepad_connect 2 12 6 0300000000f00000f100000000000000 Test Pad  One
6 gamepad_button_down 2 5
6 gamepad_axis 2 1 -0.5
7 gamepad_disconnect 2
)",
               "session.input");
  // No slot has the number -1, so a changed value proves that the listener was called.
  int connected = -1, disconnected = -1, width = 0;
  Input::onGamepadConnected().AddListener([&](int slot) { connected = slot; });
  Input::onGamepadDisconnected().AddListener([&](int slot) { disconnected = slot; });
  Input::onScreenSizeChanged().AddListener([&](int w, int) { width = w; });

  Frame();  // 0
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  EXPECT_EQ(width, 640);
  Frame();  // 1
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_EQ(Input::inputString(), "hi");
  Frame();  // 2
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
  Frame();  // 3
  // The pointer moved from (100, 200) to (110, 190), so the delta is (10, -10).
  EXPECT_EQ(Input::mousePositionDelta(), Vector2(10, -10));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));
  Frame();  // 4
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The wheel reports movement within one frame. Frame 4 has no wheel line, so it falls back to
  // zero.
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
  Frame();  // 5
  EXPECT_EQ(connected, 2);
  const GamepadInfo pad = Input::GetGamepad(2);
  EXPECT_TRUE(pad.connected);
  EXPECT_EQ(pad.name, "Test Pad  One");
  EXPECT_EQ(pad.guid, "0300000000f00000f100000000000000");
  EXPECT_EQ(pad.buttonCount, 12);
  // The list is indexed by slot, so the empty slots 0 and 1 come before the pad in slot 2.
  EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", "", "Test Pad  One"}));
  EXPECT_TRUE(Input::SetGamepadRumble(2, 0.25f, 1.0f, 0.2f));
  // The rumble call passes through the facade to the back end, which keeps the last strength for
  // tests to read.
  EXPECT_FLOAT_EQ(_script.lastRumbleHigh(), 1.0f);
  EXPECT_FALSE(Input::SetGamepadRumble(3, 1, 1, 1)) << "no pad in that slot";
  Frame();  // 6
  EXPECT_TRUE(Input::GetGamepadButtonDown(2, 5));
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(2, 1), -0.5f);
  Frame();  // 7
  EXPECT_EQ(disconnected, 2);
  // The axis was at -0.5 in the frame before. A pad that has gone reads as 0 instead of keeping
  // its last value.
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(2, 1), 0.0f);
  EXPECT_EQ(_script.pendingCount(), 0u);
  // The listeners capture this test's locals by reference and must not outlive them.
  Input::onGamepadConnected().RemoveAllListeners();
  Input::onGamepadDisconnected().RemoveAllListeners();
  Input::onScreenSizeChanged().RemoveAllListeners();
}

// The queue tells the game the screen it draws on, as a window's back end
// does: a click on the right of a wide screen lands where the interface is.
TEST_F(ScriptedInputTest, TheScreenFollowsTheDevice) {
  // The size is set before the first frame, so frame 0 reports it although the script has no line
  // for that frame.
  Device::SetScreenSize(1920, 1080);
  int told = 0;
  Input::onScreenSizeChanged().AddListener([&](int, int) { ++told; });
  _script.Load("2 screen_size 800 600\n2 safe_area 10 20 780 560\n", "screen.input");
  Frame();  // 0
  EXPECT_EQ(Input::screenWidth(), 1920);
  EXPECT_EQ(Input::screenHeight(), 1080);
  EXPECT_FLOAT_EQ(Input::safeAreaWidth(), 1920.0f);
  Frame();  // 1: nothing changed, nothing told again
  EXPECT_EQ(told, 1);
  Frame();  // 2: the script's lines stand while the device keeps its size
  Frame();
  EXPECT_EQ(Input::screenWidth(), 800);
  EXPECT_FLOAT_EQ(Input::safeAreaX(), 10.0f);
  // Both device values change before the next frame begins, so that one frame picks up the new
  // size and the new safe area together.
  Device::SetSafeArea(Rect(0, 40, 1280, 680));
  Device::SetScreenSize(1280, 720);
  Frame();
  // The three reports are 1920 by 1080 on frame 0, 800 by 600 from the script on frame 2, and 1280
  // by 720 from the device at the end.
  EXPECT_EQ(told, 3);
  EXPECT_EQ(Input::screenWidth(), 1280);
  EXPECT_EQ(Input::screenHeight(), 720);
  EXPECT_FLOAT_EQ(Input::safeAreaY(), 40.0f);
  EXPECT_FLOAT_EQ(Input::safeAreaHeight(), 680.0f);
  Input::onScreenSizeChanged().RemoveAllListeners();
  Device::Reset();
}

TEST_F(ScriptedInputTest, PushedEventsRunAtTheirFrame) {
  InputEvent down;
  down.type = InputEventType::KeyDown;
  down.key = KeyCode::Escape;
  // Frames count from 0, so the event stays queued through the first two calls and arrives with
  // the third.
  _script.Push(2, down);
  Frame();
  Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  InputEvent up = down;
  up.type = InputEventType::KeyUp;
  // PushNext needs no frame number: the event is delivered by the very next frame.
  _script.PushNext(up);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST(ScriptedInputParseTest, BadLinesNameTheSourceAndLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Each line breaks one rule. In the gamepad_connect case "abc" is taken as the guid, which
  // leaves nothing for the name.
  const Case cases[] = {
      {"0 jump", "demo.input:2: unknown event 'jump'"},
      {"0 key_down Hyper", "demo.input:2: unknown key 'Hyper'"},
      {"x key_down A", "demo.input:2: frame number must be a whole number, got 'x'"},
      {"-1 key_down A", "demo.input:2: frame number must not be negative"},
      {"0 key_down", "demo.input:2: missing key name"},
      {"0 mouse_move 1", "demo.input:2: missing y"},
      {"0 mouse_move 1 nan", "demo.input:2: y must be a number, got 'nan'"},
      {"0 key_down A B", "demo.input:2: unexpected 'B' after the event"},
      {"0 gamepad_axis 0 1 2", "demo.input:2: axis value must lie in -1..1"},
      {"0 gamepad_button_down 9 0", "demo.input:2: gamepad slot 9 is outside 0..7"},
      {"0 gamepad_connect 0 4 2 abc", "demo.input:2: missing gamepad name"},
      {"0 text", "demo.input:2: missing text"},
  };
  for (const Case& c : cases) {
    const std::string script = std::string("0 key_down A\n") + c.line + "\n";
    try {
      ScriptedInputBackend::Parse(script, "demo.input");
      ADD_FAILURE() << c.line << " was accepted";
    } catch (const InputScriptError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.line;
    }
  }
}

TEST(ScriptedInputParseTest, AFileThatFailsQueuesNothing) {
  ScriptedInputBackend script;
  std::string error;
  EXPECT_FALSE(script.LoadFile("/nonexistent/demo.input", &error));
  EXPECT_EQ(error, "cannot open input script /nonexistent/demo.input");

  const engine::testing::TempFolder folder;
  const std::string path = folder / "broken.input";
  std::ofstream(path) << "0 key_down A\n1 key_down NoSuchKey\n";
  // The first line is valid, but the error in the second discards it too. Loading takes the whole
  // file or nothing.
  EXPECT_FALSE(script.LoadFile(path, &error));
  EXPECT_EQ(error, path + ":2: unknown key 'NoSuchKey'");
  EXPECT_EQ(script.pendingCount(), 0u);
}

TEST(ScriptedInputParseTest, KeyNamesRoundTrip) {
  for (int k = 1; k < kKeyCodeCount; ++k) {
    const auto key = static_cast<KeyCode>(k);
    const std::string_view name = KeyCodeName(key);
    // Codes in the range that have no name are skipped. Two codes sharing a name would fail the
    // check below, since a name leads back to only one of them.
    if (name.empty()) continue;
    EXPECT_EQ(KeyCodeFromName(name), key) << name;
  }
  EXPECT_EQ(KeyCodeFromName("leftshift"), KeyCode::LeftShift);
}

TEST_F(ScriptedInputTest, CursorSettingsReachTheBackEnd) {
  // Stands in for a real back end and keeps the last cursor settings it was given. It starts as
  // visible, so the first check can pass only if attaching it passes on the hidden state.
  struct Recorder : InputBackend {
    void Poll(InputState&) override {}
    void SetCursor(bool v, CursorLockMode m) override {
      visible = v;
      mode = m;
    }
    bool visible = true;
    CursorLockMode mode = CursorLockMode::None;
  } recorder;
  Cursor::SetVisible(false);
  Input::SetBackend(&recorder);  // a new back end gets the current settings
  EXPECT_FALSE(recorder.visible);
  Cursor::SetLockState(CursorLockMode::Locked);
  EXPECT_EQ(recorder.mode, CursorLockMode::Locked);
  // Cursor settings outlive the test, so they go back to visible and unlocked. The recorder is a
  // local and is detached before it goes out of scope.
  Cursor::SetVisible(true);
  Cursor::SetLockState(CursorLockMode::None);
  Input::SetBackend(nullptr);
}

}  // namespace
}  // namespace engine
