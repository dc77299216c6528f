/*
 * Checks the SDL back end against the real SDL library, using a virtual joystick and events pushed
 * onto SDL's own queue. Each Frame opens a new frame on the InputState and then lets Poll move
 * what SDL has into it. The checks cover how values are converted, which events are filtered out
 * and which are left for others. Where SDL cannot offer what a test needs, the test is skipped.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Create returns null and fills in the error where SDL cannot start. Skipping in SetUp also
    // keeps the test body from running with a null back end.
    _backend = SdlInputBackend::Create(error);
    if (!_backend) GTEST_SKIP() << error;
  }
  void Frame() {
    // BeginFrame has to come first, because it clears the one-frame flags that Poll is about to
    // set.
    _state.BeginFrame(_time += 1.0 / 60);
    _backend->Poll(_state);
  }

  std::unique_ptr<SdlInputBackend> _backend;
  InputState _state;
  double _time = 0;
};

TEST_F(SdlInputTest, VirtualGamepadReadsBack) {
  // Asks for 6 axes, 15 buttons and no hats, the counts read back below. The result is a device
  // index, or negative on failure.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  if (index < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
  Frame();
  ASSERT_TRUE(_state.gamepad(0).connected);
  EXPECT_TRUE(_state.gamepadConnectedThisFrame(0));
  EXPECT_EQ(_state.gamepad(0).buttonCount, 15);
  EXPECT_EQ(_state.gamepad(0).axisCount, 6);
  EXPECT_FALSE(_state.gamepad(0).name.empty());
  // SDL's guid has 16 bytes, written as 32 hexadecimal digits.
  EXPECT_EQ(_state.gamepad(0).guid.size(), 32u);

  // The test opens its own handle to set the virtual values. SDL counts openings, so closing this
  // one later does not close the back end's.
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, 4, SDL_PRESSED);
  // The lowest 16-bit value has to come out as exactly -1, with nothing below the range.
  SDL_JoystickSetVirtualAxis(stick, 1, -32768);
  Frame();
  EXPECT_TRUE(_state.GetGamepadButtonDown(0, 4));
  EXPECT_TRUE(_state.GetKeyDown(KeyCode::JoystickButton4));
  EXPECT_FLOAT_EQ(_state.GetGamepadAxis(0, 1), -1.0f);
  Frame();
  EXPECT_TRUE(_state.GetGamepadButton(0, 4));
  EXPECT_FALSE(_state.GetGamepadButtonDown(0, 4));
  SDL_JoystickSetVirtualButton(stick, 4, SDL_RELEASED);
  SDL_JoystickSetVirtualAxis(stick, 1, 16384);
  Frame();
  EXPECT_TRUE(_state.GetGamepadButtonUp(0, 4));
  // Dividing 16384 by 32768 gives 0.5, and by 32767 about 0.50002. The tolerance accepts either
  // scale.
  EXPECT_NEAR(_state.GetGamepadAxis(0, 1), 0.5f, 1e-3f);

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  Frame();
  EXPECT_FALSE(_state.gamepad(0).connected);
  EXPECT_TRUE(_state.gamepadDisconnectedThisFrame(0));
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y counted from the top.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1;
  return e;
}

TEST_F(SdlInputTest, PushedTouchReadsBack) {
  // Finger fractions become pixels by way of the state's screen size, so a size has to be known
  // before the first touch.
  InputEvent size;
  size.type = InputEventType::ScreenSize;
  size.x = 1000;
  size.y = 500;
  _state.Apply(size);

  SDL_Event down = FingerEvent(SDL_FINGERDOWN, 123456789, 0.25f, 0.2f);
  SDL_PushEvent(&down);
  Frame();
  ASSERT_EQ(_state.touchCount(), 1);
  const TouchRecord& t = _state.touch(0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.fingerId, 0) << "SDL's large finger ids become small ones";
  // 0.25 of 1000 is 250. For y, 0.2 from the top is 0.8 from the bottom, and 0.8 of 500 is 400.
  EXPECT_FLOAT_EQ(t.x, 250.0f);
  EXPECT_FLOAT_EQ(t.y, 400.0f) << "y counts from the bottom";

  SDL_Event move = FingerEvent(SDL_FINGERMOTION, 123456789, 0.3f, 0.2f);
  SDL_PushEvent(&move);
  Frame();
  EXPECT_EQ(_state.touch(0).phase, TouchPhase::Moved);
  // The move from 0.25 to 0.3 is 0.05 of the width of 1000.
  EXPECT_FLOAT_EQ(_state.touch(0).deltaX, 50.0f);

  SDL_Event up = FingerEvent(SDL_FINGERUP, 123456789, 0.3f, 0.2f);
  SDL_PushEvent(&up);
  Frame();
  EXPECT_EQ(_state.touch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(_state.touchCount(), 0);
}

TEST_F(SdlInputTest, TheMouseReportsOfTouchesAreKeptOnlyWhileTouchesSimulateTheMouse) {
  // SDL marks mouse events that it makes from touches with SDL_TOUCH_MOUSEID in the which field.
  // Here 0 stands for an ordinary mouse.
  auto press = [](Uint32 which) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.which = which;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    return click;
  };
  auto release = [&](Uint32 which) {
    SDL_Event click = press(which);
    click.type = SDL_MOUSEBUTTONUP;
    click.button.state = SDL_RELEASED;
    return click;
  };
  struct Case {
    bool simulate;
    Uint32 which;
    bool pressed;
  };
  for (const Case c :
       {Case{true, SDL_TOUCH_MOUSEID, true}, Case{false, SDL_TOUCH_MOUSEID, false}, Case{false, 0, true}}) {
    SCOPED_TRACE(testing::Message() << "simulate " << c.simulate << ", from a touch " << (c.which != 0));
    _backend->SetSimulateMouseWithTouches(c.simulate);
    SDL_Event down = press(c.which);
    SDL_PushEvent(&down);
    Frame();
    EXPECT_EQ(_state.GetKey(KeyCode::Mouse0), c.pressed);
    SDL_Event up = release(c.which);
    SDL_PushEvent(&up);
    Frame();
    // Turns simulation back on, its setting in the first case, and sends an ordinary release, so
    // that the next case starts with the button up.
    _backend->SetSimulateMouseWithTouches(true);
    SDL_Event clear = release(0);
    SDL_PushEvent(&clear);
    Frame();
  }
}

TEST_F(SdlInputTest, KeysAndTextArriveAndQuitIsLeftForTheWindow) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  // Only the key symbol is filled in, so the key has to be recognised without a scancode.
  key.key.keysym.sym = SDLK_LSHIFT;
  SDL_PushEvent(&key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "ok", sizeof text.text.text);
  SDL_PushEvent(&text);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  Frame();
  EXPECT_TRUE(_state.GetKeyDown(KeyCode::LeftShift));
  EXPECT_STREQ(_state.inputString(), "ok");
  // Poll must leave the quit event in SDL's queue, where this call finds it. The flush afterwards
  // keeps it from reaching later tests, as the queue is shared.
  EXPECT_TRUE(SDL_QuitRequested());
  SDL_FlushEvent(SDL_QUIT);
}

}  // namespace
}  // namespace engine
