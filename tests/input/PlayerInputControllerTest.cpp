/*
 * Drives the player's controller through simulated frames and reads what it writes into the robot:
 * movement, look, attack and weapon flags. Nothing is written in the first half second, so tests
 * of live input step 0.6 seconds before they start. A wanted cursor or a disabled controller
 * releases the robot's keys, and after the cursor is given up input returns once a quarter second
 * of game time has passed. The tests of the value helpers call them directly and need no such
 * wait.
 */
#include "input/PlayerInputController.h"

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "core/GlobalEvents.h"
#include "input/ControllerInputHandler.h"

using engine::KeyCode;

namespace {

class PlayerInputControllerTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    robot = engine::GameObject::Create("Player")->AddComponent<ProbeRobot>();
    // The controller sits on the robot's own object, which is where the tests expect its input to
    // arrive.
    controller = robot->gameObject()->AddComponent<PlayerInputController>();
  }
  ProbeRobot* robot = nullptr;
  PlayerInputController* controller = nullptr;
};

TEST_F(PlayerInputControllerTest, NothingIsWrittenOrResetInTheFirstHalfSecond) {
  robot->SetJumpKeyDown(true);  // left from before
  key(KeyCode::W, true);
  frame();
  stepSeconds(0.45);
  EXPECT_EQ(robot->_verticalMovement, 0.0f);
  // The old jump flag is still set, so the start delay holds back the reset of keys as well as new
  // input.
  EXPECT_TRUE(robot->_jumpKeyDown);
  // This brings the total to just over 0.55 seconds, past the half second.
  stepSeconds(0.1);
  EXPECT_EQ(robot->_verticalMovement, 1.0f);
  ASSERT_NE(controller->GetCurrentControllerInputHandler(), nullptr);
}

TEST_F(PlayerInputControllerTest, AWantedCursorReleasesHeldKeysEveryFrameAndInputResumesAQuarterSecondAfter) {
  stepSeconds(0.6);
  mouseButton(0, true);
  frame();
  EXPECT_TRUE(robot->_attackKeyHeld);
  input->SetCursorEnabled(true);
  frame();
  EXPECT_FALSE(robot->_attackKeyHeld);
  // Set again by hand, because a single reset at the moment the cursor appears would also have
  // passed the check above.
  robot->SetAttackKeyHeld(true);
  frame();
  EXPECT_FALSE(robot->_attackKeyHeld) << "reset every frame while the cursor is wanted";
  input->SetCursorEnabled(false);
  // 0.2 seconds is short of the quarter second and the 0.1 below takes it past. The mouse button
  // was never let go, so the held flag returns without a new press.
  stepSeconds(0.2);
  EXPECT_FALSE(robot->_attackKeyHeld);
  stepSeconds(0.1);
  EXPECT_TRUE(robot->_attackKeyHeld);
}

TEST_F(PlayerInputControllerTest, InputDoesNotResumeWhileTheGameIsPaused) {
  stepSeconds(0.6);
  key(KeyCode::W, true);
  input->SetCursorEnabled(true);
  frame();
  input->SetCursorEnabled(false);
  engine::Time::SetTimeScale(0.0f);
  // A full second of frames goes by, but at time scale 0 none of it counts towards the quarter
  // second. With the scale back at 1, 0.3 seconds are enough.
  stepSeconds(1.0);
  EXPECT_EQ(robot->_verticalMovement, 0.0f);
  engine::Time::SetTimeScale(1.0f);
  stepSeconds(0.3);
  EXPECT_EQ(robot->_verticalMovement, 1.0f);
}

TEST_F(PlayerInputControllerTest, StickLookFollowsTheFrameTimeAndEqualLookRatioScalesVerticalAfterIt) {
  padConnect(0);
  frame();
  stepSeconds(0.6);
  padAxis(0, 2, 1.0f);   // right stick full right
  padAxis(0, 3, -1.0f);  // and full up
  frame();
  ASSERT_TRUE(input->IsControllerActive());
  const float sensitivity = input->GetCurrentLookSensitivity();
  // Cleared so that the values read after the next frame come from that frame alone.
  robot->_horizontalCursorMovement = robot->_verticalCursorMovement = 0.0f;
  frameSeconds = 1.0 / 30.0;
  frame();
  // A fully pushed stick turns by the sensitivity in a frame of 1/60 second, so a frame twice as
  // long has to turn twice as far. This keeps the turning speed the same at any frame rate.
  EXPECT_NEAR(robot->_horizontalCursorMovement, 2.0f * sensitivity, 1e-4f);
  robot->_horizontalCursorMovement = robot->_verticalCursorMovement = 0.0f;
  frameSeconds = 1.0 / 60.0;
  frame();
  EXPECT_NEAR(robot->_horizontalCursorMovement, sensitivity, 1e-4f);
  const float vertical = robot->_verticalCursorMovement;
  settings->SetEqualLookRatio(true);
  robot->_verticalCursorMovement = 0.0f;
  frame();
  // Equal look ratio multiplies the vertical step by 4 / 1.4, about 2.86. The frame time is still
  // 1/60, so the earlier vertical value can serve as the base.
  EXPECT_NEAR(robot->_verticalCursorMovement, vertical * 4.0f / 1.4f, 1e-4f);
}

TEST_F(PlayerInputControllerTest, TheRotateAxisGivesTheArrowSpeedOnlyWhenFullyPushed) {
  struct Case {
    float wheel;
    float expected;
  };
  // A full push gives 0.15 with the sign of the push, and 3 counts as full too. A partial push
  // passes through unchanged, so 0.5 stays 0.5.
  for (const Case c : {Case{1.0f, 0.15f}, Case{-1.0f, -0.15f}, Case{0.5f, 0.5f}, Case{3.0f, 0.15f}}) {
    wheel(c.wheel);
    frame();
    EXPECT_FLOAT_EQ(controller->getDesiredRotationAmount(player), c.expected) << c.wheel;
  }
}

TEST_F(PlayerInputControllerTest, APairReadsTheTouchValueUnlessItIsExactlyZero) {
  EXPECT_EQ(ControllerInputHandler::GetAnyValue(player, 0.0f, 0.3f), 0.3f);
  // The first value wins even when it is much smaller than the second; the two are neither added
  // nor compared in size. Negative zero equals zero, so the next line reads the second value.
  EXPECT_EQ(ControllerInputHandler::GetAnyValue(player, 0.01f, 0.3f), 0.01f);
  EXPECT_EQ(ControllerInputHandler::GetAnyValue(player, -0.0f, -0.5f), -0.5f);
}

TEST_F(PlayerInputControllerTest, KeyboardAndMouseMoveTurnAndSwingTheRobot) {
  stepSeconds(0.6);
  key(KeyCode::D, true);
  key(KeyCode::W, true);
  mouseDelta(20.0f, 0.0f);
  mouseButton(0, true);
  key(KeyCode::Alpha1, true);
  frame();
  EXPECT_EQ(robot->_horizontalMovement, 1.0f);
  EXPECT_EQ(robot->_verticalMovement, 1.0f);
  EXPECT_GT(robot->_horizontalCursorMovement, 0.0f);
  EXPECT_TRUE(robot->_attackKeyDown);
  EXPECT_TRUE(robot->_attackKeyHeld);
  EXPECT_TRUE(robot->_isWeapon1Down);
  // Down and held are both set in the frame of the press. The release gives the up flag in its own
  // frame and ends held at the same time.
  mouseButton(0, false);
  frame();
  EXPECT_TRUE(robot->_attackKeyUp);
  EXPECT_FALSE(robot->_attackKeyHeld);
}

TEST_F(PlayerInputControllerTest, DisablingTheControllerReleasesTheKeys) {
  stepSeconds(0.6);
  key(KeyCode::W, true);
  frame();
  controller->SetEnabled(false);
  // Read without running a frame and with W still pressed, so disabling has to release the keys by
  // itself.
  EXPECT_EQ(robot->_verticalMovement, 0.0f);
}

}  // namespace
