/*
 * Checks how touch, wheel, gamepad and mouse input become key flags on the robot and changes of
 * the locked target. The fixture starts a round with a player robot, three enemies and the
 * auto-aim controller, then builds the handler for that robot. A test feeds input, usually runs a
 * frame so that the input layer takes it in, and calls handle(); the result is read from the
 * robot's key fields, the lock, or the count of lock changes. The attack stick keeps its state in
 * static flags shared by the whole process, so they are reset before and after each test.
 */
#include "input/TouchScreenControllerInputHandler.h"

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "core/GlobalEvents.h"
#include "flow/GameFlowManager.h"
#include "input/PlayerInputController.h"
#include "input/aim/AutoAimController.h"
#include "input/touch/TouchAttackVector.h"

namespace {

class TouchHandlerTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    TouchAttackVector::ResetFlags();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetHasRoundStarted(true);
    aim = engine::GameObject::Create("AutoAim")->AddComponent<AutoAimController>();
    // Target switching works only while locking is on, so it is the starting state here.
    aim->SetAutoLockingEnabled(true);
    robot = engine::GameObject::Create("Player")->AddComponent<ProbeRobot>();
    robot->IsPlayerTeam = true;
    aim->ChangePlayer(robot);
    // Two enemies to the right and one to the left, all outside the cone of
    // the automatic lock, so that only a side switch locks them.
    right = enemy("Right", {10, 0, 1});
    enemy("FarRight", {10, 0, -1});
    left = enemy("Left", {-10, 0, 1});
    // Every change of the locked target adds one to `switches`, so a test can tell a single switch
    // from two that end on the same enemy.
    events->AddEventListener<AutoAimController*>(GlobalEvents::LockedTargetChanged,
                                                 [this](AutoAimController*) { ++switches; });
    handler = std::make_unique<TouchScreenControllerInputHandler>(robot, robot);
  }
  Character* enemy(const char* name, const engine::Vector3& position) {
    auto* e = engine::GameObject::Create(name)->AddComponent<ProbeRobot>();
    e->transform()->SetPosition(position);
    CharacterTracker::Instance()->TrackLivingCharacter(e);
    return e;
  }

  void TearDown() override {
    // The handler was given the robot, so it is dropped before the base class tears the scene
    // down.
    handler.reset();
    TouchAttackVector::ResetFlags();
    InputFixture::TearDown();
  }
  void handle() { handler->HandleDefaultMapCategory(player, 0.0f, 0.0f, 0.0f); }

  GameFlowManager* flow = nullptr;
  AutoAimController* aim = nullptr;
  ProbeRobot* robot = nullptr;
  Character* right = nullptr;
  Character* left = nullptr;
  int switches = 0;
  std::unique_ptr<TouchScreenControllerInputHandler> handler;
};

// Both calls come before the handler reads anything, so a press has to be remembered as an edge.
// Reading only the current state would lose the tap, as the finger is already up.
TEST_F(TouchHandlerTest, APressAndReleaseOfTheAttackStickBetweenFramesSetBothEdges) {
  input->SetInterfaceMode(InterfaceInputMode::TouchControls);
  auto* stick = engine::GameObject::Create("AttackStick")->AddComponent<TouchAttackVector>();
  stick->OnTouchDown();
  stick->OnTouchUp();
  handle();
  EXPECT_TRUE(robot->_attackKeyDown);
  EXPECT_TRUE(robot->_attackKeyUp);
  EXPECT_FALSE(robot->_attackKeyHeld);
}

TEST_F(TouchHandlerTest, DisablingTheAttackStickLeavesNoPressBehind) {
  input->SetInterfaceMode(InterfaceInputMode::TouchControls);
  auto* stick = engine::GameObject::Create("AttackStick")->AddComponent<TouchAttackVector>();
  stick->OnTouchDown();
  stick->SetEnabled(false);
  // Enabling the stick again shows that the press was really discarded and not just muted while
  // the stick was off.
  stick->SetEnabled(true);
  handle();
  EXPECT_FALSE(robot->_attackKeyDown);
  EXPECT_FALSE(robot->_attackKeyHeld);
}

// Exactly -0.4 is already left and exactly 0.4 already right, while 0.39 to either side is still
// forward, so each value tested belongs to one direction only.
TEST(TouchAttackVectorDirections, TheForwardRangeIsOpenAtBothEnds) {
  struct Case {
    float x;
    bool left, forward, right;
  };
  for (const Case c :
       {Case{-0.4f, true, false, false}, Case{-0.39f, false, true, false}, Case{0.0f, false, true, false},
        Case{0.39f, false, true, false}, Case{0.4f, false, false, true}}) {
    EXPECT_EQ(TouchAttackVector::IsLeft(c.x), c.left) << c.x;
    EXPECT_EQ(TouchAttackVector::IsForward(c.x), c.forward) << c.x;
    EXPECT_EQ(TouchAttackVector::IsRight(c.x), c.right) << c.x;
  }
}

TEST_F(TouchHandlerTest, TwoWheelNotchesATenthApartSwitchTargetOnceAndTheBowNever) {
  frames(30);
  wheel(-1.0f);
  frame();
  handle();
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(aim->LockedTarget(), right) << "scrolling down switches right";
  frames(5);
  wheel(1.0f);
  frame();
  handle();
  EXPECT_EQ(switches, 1) << "dropped, not queued";
  // More frames pass without a new notch; a switch that had been queued would show up in the count
  // now.
  frames(10);
  handle();
  EXPECT_EQ(switches, 1);
  robot->_currentWeapon = WeaponType::Bow;
  wheel(1.0f);
  frame();
  handle();
  EXPECT_EQ(switches, 1);
}

TEST_F(TouchHandlerTest, TheDashFlagHoldsTheJetpackForOneRead) {
  frame();
  handler->SetIsDashFromThumbstick();
  handle();
  EXPECT_TRUE(robot->_jetpackKeyDown);
  // No frame runs between the two reads, so it is the first read that uses up the flag and not the
  // passing of time.
  handle();
  EXPECT_FALSE(robot->_jetpackKeyDown);
}

TEST_F(TouchHandlerTest, TargetButtonsSwitchBothWaysOnlyWhileLockingIsOn) {
  padConnect(0);
  frame();
  padButton(0, 14, true);  // d-pad right
  frame();
  handle();
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(aim->LockedTarget(), right);
  // Button 14 is still held here. Only the new press acts, so the count goes up by one and the
  // lock moves left.
  padButton(0, 13, true);  // d-pad left
  frame();
  handle();
  EXPECT_EQ(switches, 2);
  EXPECT_EQ(aim->LockedTarget(), left);
  aim->SetAutoLockingEnabled(false);
  // Releasing and pressing again makes a fresh press, so the unchanged count is due to locking
  // being off and not to a button that was merely still held.
  padButton(0, 14, false);
  frame();
  padButton(0, 14, true);
  frame();
  handle();
  EXPECT_EQ(switches, 2);
}

TEST_F(TouchHandlerTest, TheBowAimSensitivityAppliesOnlyWhileTheMainPlayerAimsABow) {
  settings->SetTouchScreenBowAimSensitivity(3.0f);
  mouseDelta(10.0f, 0.0f);
  frame();
  const float plain = handler->GetHorizontalLookAxis(1.0f, player, engine::Vector3());
  // With the bow sensitivity set to 3, a mouse movement of 10 still reads as 1, because no bow is
  // being aimed.
  EXPECT_FLOAT_EQ(plain, 1.0f);
  robot->_currentWeapon = WeaponType::Bow;
  robot->nocked = true;
  // The fixture never registers this robot as the main player, so aiming a bow must not change the
  // value. No frame has run since, so both reads see the same movement.
  EXPECT_FLOAT_EQ(handler->GetHorizontalLookAxis(1.0f, player, engine::Vector3()), plain) << "not the main player";
}

}  // namespace
