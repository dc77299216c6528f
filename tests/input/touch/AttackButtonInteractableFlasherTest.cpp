// The attack button's two helpers: with the bow it jumps away on a press and
// comes back 0.2 s later; while the stick is held it slides only sideways,
// at most 140 units from its base.
#include "input/touch/AttackButtonInteractableFlasher.h"

#include <gtest/gtest.h>

#include "../InputFixture.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "input/touch/TouchAttackVector.h"

using engine::Vector2;

namespace {

// Puts both helpers' subject on one object: a button at (-200, 150) that also carries the joystick
// and the flasher. The limiter is added only by the test that needs it, so the bow tests see the
// flasher's moves alone.
class AttackButtonHelpersTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    // The attack flags are static and outlive a test's objects, so they are cleared before and
    // after each test; a hold left set by one test would otherwise leak into the next.
    TouchAttackVector::ResetFlags();
    robot = engine::GameObject::Create("Player")->AddComponent<ProbeRobot>();
    CharacterTracker::Instance()->SetPlayer(robot);
    button = engine::RectTransform::Create("AttackButton");
    button->SetAnchoredPosition({-200, 150});
    stick = button->gameObject()->AddComponent<engine::mapping::TouchJoystick>();
    flasher = button->gameObject()->AddComponent<AttackButtonInteractableFlasher>();
  }
  void TearDown() override {
    TouchAttackVector::ResetFlags();
    InputFixture::TearDown();
  }
  // Down and up arrive with no frame between them, so the flasher has to react to the press event
  // itself; a check made once per frame would see nothing held.
  void press() {
    engine::PointerEventData e;
    e.pointerId = 1;
    stick->OnPointerDown(e);
    stick->OnPointerUp(e);
  }

  ProbeRobot* robot = nullptr;
  engine::RectTransform* button = nullptr;
  engine::mapping::TouchJoystick* stick = nullptr;
  AttackButtonInteractableFlasher* flasher = nullptr;
};

TEST_F(AttackButtonHelpersTest, WithTheBowAPressSendsTheButtonAwayForTwoTenthsOfASecond) {
  robot->_currentWeapon = WeaponType::Bow;
  // A frame runs after the weapon changes and before the press, so the helper's per-frame work has
  // seen the bow.
  frame();
  press();
  // The jump is 2000 units on both axes: -200 + 2000 = 1800 and 150 + 2000 = 2150.
  EXPECT_EQ(button->anchoredPosition(), Vector2(1800, 2150));
  // At 0.1 s a frame, the first frame leaves the button away and the next two carry it past the
  // 0.2 s mark.
  frameSeconds = 0.1f;
  frame();
  EXPECT_EQ(button->anchoredPosition(), Vector2(1800, 2150)) << "still away after 0.1 s";
  frames(2);
  EXPECT_EQ(button->anchoredPosition(), Vector2(-200, 150));
  button->SetAnchoredPosition({-300, 100});  // a new layout
  frame();
  EXPECT_EQ(button->anchoredPosition(), Vector2(-300, 100)) << "put back once, not held there";
}

TEST_F(AttackButtonHelpersTest, WithASwordOrADeadRobotAPressLeavesTheButtonWhereItIs) {
  robot->_currentWeapon = WeaponType::Sword;
  frame();
  press();
  EXPECT_EQ(button->anchoredPosition(), Vector2(-200, 150));
  robot->_currentWeapon = WeaponType::Bow;
  // The bow alone would make the button jump, so this second half isolates the living-robot
  // condition.
  robot->_isAlive = false;
  press();
  EXPECT_EQ(button->anchoredPosition(), Vector2(-200, 150));
}

TEST_F(AttackButtonHelpersTest, TheHeldButtonSlidesOnlySidewaysWithinItsReach) {
  engine::RectTransform* base = engine::RectTransform::Create("BaseAttack");
  base->SetAnchoredPosition({-200, 150});
  auto* limiter = button->gameObject()->AddComponent<AttackButtonLimiter>();
  // The base is a separate rect, so the limits stay fixed while the button itself is dragged
  // about.
  limiter->_baseAttack = base;
  frame();
  auto* vector = engine::GameObject::Create("Stick")->AddComponent<TouchAttackVector>();
  // The hold is set through another object's TouchAttackVector: the limiter goes by the shared
  // static state, not by a component on its own button.
  vector->OnTouchDown();
  // With the base at x -200 and a reach of 140, x may run from -340 to -60. So 100 stops at -60,
  // -900 stops at -340, and -150 is kept. The y is 150 in all three results, whatever was dragged.
  const struct {
    Vector2 dragged, placed;
  } cases[] = {
      {{-150, 300}, {-150, 150}},  // inside the reach: keeps x, loses y
      {{100, 150}, {-60, 150}},    // too far right
      {{-900, 0}, {-340, 150}},    // too far left
  };
  for (const auto& c : cases) {
    button->SetAnchoredPosition(c.dragged);
    frame();
    EXPECT_EQ(button->anchoredPosition(), c.placed);
  }
  // Once the hold ends the reach no longer matters: x -100 is within it, yet the button returns to
  // the base on both axes.
  vector->OnTouchUp();
  button->SetAnchoredPosition({-100, 40});
  frame();
  EXPECT_EQ(button->anchoredPosition(), Vector2(-200, 150)) << "at rest on its base";
}

}  // namespace
