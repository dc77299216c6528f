/*
 * Drives UI selection from a simulated gamepad: events are queued on a scripted backend, a frame
 * is run, and the event system's selected object is compared with the expected button. Setup
 * connects the pad and runs a frame before any test body starts. Stick and button helpers each
 * spend two frames, one for the push and one for the release, so consecutive calls count as
 * separate inputs. The hold test queues its axis event directly so that the stick is never
 * released.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Button.h"

namespace engine::testing {
namespace {

// Four buttons in a square: A top-left, B top-right, C bottom-left, D bottom-right.
class NavigationTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    RectTransform* root = MakeCanvas();
    system = MakeEventSystem();
    const Vector2 places[4] = {{-100, 60}, {100, 60}, {-100, -60}, {100, -60}};
    const char* names[4] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      Image* image = MakeImage(names[i], root, places[i], {120, 50});
      buttons[i] = image->gameObject()->AddComponent<Button>();
      buttons[i]->SetTargetGraphic(image);
    }
    Input::SetBackend(&backend);
    InputEvent pad;
    pad.type = InputEventType::GamepadConnected;
    pad.device = 0;
    pad.code = 16;
    pad.axisCount = 6;
    pad.SetText("Test Pad");
    backend.PushNext(pad);
    // This frame takes in the connect event, so the pad is known before a test sends axis or
    // button events for device 0.
    Frame();
  }
  void TearDown() override {
    // The backend is a member of the fixture, so it must be detached before the fixture is
    // destroyed or Input would keep a dangling pointer.
    Input::SetBackend(nullptr);
    UITest::TearDown();
  }
  // Input takes in the queued events before the step runs, so the UI reacts to them in the same
  // frame. Time advances by a fixed 1/60 s, which makes delays countable in frames.
  void Frame() {
    time += 1.0 / 60.0;
    Input::BeginFrame(time);
    step();
  }
  // Pushes the left stick in a direction for one frame, then lets it go.
  void Stick(float x, float y) {
    for (float value : {1.0f, 0.0f}) {
      InputEvent ex;
      ex.type = InputEventType::GamepadAxis;
      // Both axes are sent each time, code 0 for x and code 1 for y, so no value from an earlier
      // push lingers on the other axis.
      ex.device = 0;
      ex.code = 0;
      ex.x = x * value;
      InputEvent ey = ex;
      ey.code = 1;
      ey.x = -y * value;  // pads report down as positive
      backend.PushNext(ex);
      backend.PushNext(ey);
      Frame();
    }
  }
  void Press(int button) {
    for (auto type : {InputEventType::GamepadButtonDown, InputEventType::GamepadButtonUp}) {
      InputEvent e;
      e.type = type;
      e.device = 0;
      e.code = button;
      backend.PushNext(e);
      Frame();
    }
  }
  GameObject* selected() const { return system->currentSelectedGameObject(); }

  ScriptedInputBackend backend;
  EventSystem* system = nullptr;
  Button* buttons[4] = {};
  double time = 1.0;
};

TEST_F(NavigationTest, TheStickMovesTheSelectionAroundFourButtons) {
  system->SetSelectedGameObject(buttons[0]->gameObject());
  struct Move {
    float x, y;
    int expected;
  };
  // Starting from A the path is right to B, down to D, left to C and up to A; the last two moves
  // find no neighbour and leave the selection on A.
  const Move moves[] = {{1, 0, 1}, {0, -1, 3}, {-1, 0, 2}, {0, 1, 0}, {-1, 0, 0},  // nothing further left: stays
                        {0, 1, 0}};
  for (const Move& m : moves) {
    Stick(m.x, m.y);
    EXPECT_EQ(selected(), buttons[m.expected]->gameObject()) << m.x << "," << m.y;
  }
  EXPECT_EQ(buttons[0]->currentSelectionState(), Selectable::SelectionState::Selected);
  EXPECT_EQ(buttons[1]->currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(NavigationTest, SubmitClicksTheSelectedButtonAndDisabledButtonsAreSkipped) {
  int clicks[4] = {};
  // The index is captured by value, since the loop variable is gone by the time a click arrives;
  // the counters are captured by reference and outlive the presses below.
  for (int i = 0; i < 4; ++i) buttons[i]->onClick.AddListener([&clicks, i] { ++clicks[i]; });
  system->SetSelectedGameObject(buttons[0]->gameObject());
  buttons[1]->SetInteractable(false);
  Stick(1, 0);  // B is disabled: the next one to the right is D (lower, but the only candidate)
  EXPECT_EQ(selected(), buttons[3]->gameObject());
  Press(0);
  // Down and up together make one click, not two.
  EXPECT_EQ(clicks[3], 1);
  EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);
}

TEST_F(NavigationTest, ExplicitNeighboursAndWrapAround) {
  Navigation nav;
  nav.mode = Navigation::Mode::Explicit;
  nav.selectOnDown = buttons[1];
  buttons[0]->SetNavigation(nav);
  system->SetSelectedGameObject(buttons[0]->gameObject());
  Stick(0, -1);
  // Automatic navigation would have gone down to C; the explicit link leads to B instead.
  EXPECT_EQ(selected(), buttons[1]->gameObject());
  Stick(1, 0);  // B navigates automatically; nothing to its right
  EXPECT_EQ(selected(), buttons[1]->gameObject());

  Navigation wrap;
  wrap.mode = Navigation::Mode::Horizontal;
  wrap.wrapAround = true;
  buttons[1]->SetNavigation(wrap);
  Stick(1, 0);
  // Nothing lies to the right of B, so wrapping continues from the other end of the row, at A.
  EXPECT_EQ(selected(), buttons[0]->gameObject());
}

TEST_F(NavigationTest, HoldingTheStickRepeatsAfterTheDelay) {
  system->SetSelectedGameObject(buttons[2]->gameObject());
  system->SetRepeatDelay(0.5f);
  InputEvent up;
  up.type = InputEventType::GamepadAxis;
  up.device = 0;
  up.code = 1;
  up.x = -1;
  backend.PushNext(up);
  Frame();
  EXPECT_EQ(selected(), buttons[0]->gameObject());
  // Held: nothing more above A, but C -> A happened once only within the delay.
  system->SetSelectedGameObject(buttons[2]->gameObject());
  // Ten frames are about 0.17 s, inside the 0.5 s delay. The 30 that follow bring the total to
  // about 0.67 s, enough for a repeat, and further repeats would stay on A because nothing is
  // above it.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(selected(), buttons[2]->gameObject());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(selected(), buttons[0]->gameObject());
}

}  // namespace
}  // namespace engine::testing
