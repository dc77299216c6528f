// The touch jetpack: the manager's two styles and the switch-off, and the
// thumbstick trigger holding the robot's jetpack key while the move stick is
// pushed past its tilt, finding a new robot after a clone takes over.
#include "input/touch/TouchJetpackManager.h"

#include <gtest/gtest.h>

#include "../InputFixture.h"
#include "core/GlobalEvents.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "input/PlayerInputController.h"
#include "input/touch/TouchControlsJetpackOffsetButton.h"
#include "input/touch/TouchControlsJetpackThumbstickTrigger.h"

using engine::Vector2;

namespace {

// Wires a move stick, its touch region, the thumbstick trigger and the jetpack button to one
// manager. Fingers are sent to the region, while the robot's _jetpackKeyDown is read at the far
// end, so the tests cover the whole path through the input controller.
class TouchJetpackTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    robot = newRobot();
    engine::RectTransform* stickRect = engine::RectTransform::Create("MoveStick");
    // The 100-pixel size gives the stick a radius of 50 around (200, 200); the drag distances in
    // these tests are measured against that.
    stickRect->SetSizeDelta({100, 100});
    stickRect->SetPosition({200, 200, 0});
    auto* stick = stickRect->gameObject()->AddComponent<engine::mapping::TouchJoystick>();
    region = engine::RectTransform::Create("MoveRegion")->gameObject()->AddComponent<engine::mapping::TouchRegion>();
    trigger = engine::GameObject::Create("Trigger")->AddComponent<TouchControlsJetpackThumbstickTrigger>();
    trigger->_movementJoystick = stick;
    trigger->_movementRegion = region;
    // Half the radius, so the jetpack needs a push of more than 25 pixels.
    trigger->_minTiltToTrigger = 0.5f;
    button = engine::RectTransform::Create("JetpackButton")->gameObject()->AddComponent<engine::mapping::TouchButton>();
    manager = engine::GameObject::Create("Jetpack")->AddComponent<TouchJetpackManager>();
    manager->_touchControlsJetpackThumbstickTrigger = trigger;
    manager->_jetpackTouchButton = button;
    frames(40);  // past the input controller's start delay
  }
  // The input controller sits on the robot itself, so a new robot starts with a new controller and
  // its own start delay. Registering it with the tracker makes it the current player in place of
  // the earlier one.
  ProbeRobot* newRobot() {
    auto* r = engine::GameObject::Create("Player")->AddComponent<ProbeRobot>();
    r->gameObject()->AddComponent<PlayerInputController>();
    CharacterTracker::Instance()->SetPlayer(r);
    return r;
  }
  // A finger down on the stick's centre, then dragged by that many pixels to the right.
  void push(float pixels) {
    engine::PointerEventData e;
    e.pointerId = 1;
    e.position = {200, 200};
    region->OnPointerDown(e);
    e.position = {200 + pixels, 200};
    region->OnDrag(e);
  }
  // Uses the same pointer id as push, since the two together stand for one finger.
  void lift() {
    engine::PointerEventData e;
    e.pointerId = 1;
    e.position = {200, 200};
    region->OnPointerUp(e);
  }

  ProbeRobot* robot = nullptr;
  engine::mapping::TouchRegion* region = nullptr;
  TouchControlsJetpackThumbstickTrigger* trigger = nullptr;
  engine::mapping::TouchButton* button = nullptr;
  TouchJetpackManager* manager = nullptr;
};

TEST_F(TouchJetpackTest, TheStyleChoosesTheButtonOrTheStickAndSwitchingOffHidesBoth) {
  manager->SetStyle(TouchJetpackManager::TouchJetpackStyle::BUTTON);
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_FALSE(trigger->IsTriggerEnabled());
  // 40 pixels is 80 % of the radius, well past the tilt, so only the style can be what keeps the
  // jetpack off.
  push(40);
  frames(3);
  EXPECT_FALSE(robot->_jetpackKeyDown) << "the button style never dashes from the stick";
  lift();

  EXPECT_EQ(manager->SwitchStyle(), TouchJetpackManager::TouchJetpackStyle::THUMBSTICK);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_TRUE(trigger->IsTriggerEnabled());
  // Both styles are tried because each has a different part to hide. The jetpack is switched on
  // again at the end of a round so the next style starts from the enabled state.
  for (const auto style :
       {TouchJetpackManager::TouchJetpackStyle::THUMBSTICK, TouchJetpackManager::TouchJetpackStyle::BUTTON}) {
    manager->SetStyle(style);
    manager->SetJetpackEnabled(false);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_FALSE(trigger->IsTriggerEnabled());
    manager->SetJetpackEnabled(true);
  }
}

TEST_F(TouchJetpackTest, APushPastTheTiltHoldsTheJetpackUntilTheFingerLiftsOrComesBack) {
  manager->SetStyle(TouchJetpackManager::TouchJetpackStyle::THUMBSTICK);
  push(30);  // 60 % of the 50-pixel radius
  for (int i = 0; i < 5; ++i) {
    frame();
    // The first frame is not checked, since the key may reach the robot one frame after the tilt.
    // From the second on it must stay down without a gap, though the finger sends no further
    // events.
    if (i > 0) EXPECT_TRUE(robot->_jetpackKeyDown) << "frame " << i;
  }
  engine::PointerEventData e;
  e.pointerId = 1;
  // 20 pixels is 40 % of the radius, under the 50 % tilt, so the key goes up with the finger still
  // on the screen.
  e.position = {220, 200};  // back within half the radius
  region->OnDrag(e);
  frames(2);
  EXPECT_FALSE(robot->_jetpackKeyDown);
  // The same touch goes out to 80 % and starts the jetpack again; no lift is needed in between.
  e.position = {240, 200};
  region->OnDrag(e);
  frames(2);
  EXPECT_TRUE(robot->_jetpackKeyDown);
  lift();
  frames(2);
  EXPECT_FALSE(robot->_jetpackKeyDown);
}

TEST_F(TouchJetpackTest, AfterACloneTakesOverTheFirstTiltedFrameFindsTheNewRobot) {
  manager->SetStyle(TouchJetpackManager::TouchJetpackStyle::THUMBSTICK);
  push(30);
  frames(3);
  ASSERT_TRUE(robot->_jetpackKeyDown);
  // The finger lifts before the clone takes over, so the later push is a fresh touch and no held
  // state carries across.
  lift();
  ProbeRobot* clone = newRobot();
  // The clone is already the tracker's player when the event goes out, so a listener that looks
  // the player up finds the new robot.
  events->Dispatch(GlobalEvents::CloneActivated);
  // The clone's controller has its own start delay, so the wait from SetUp is repeated before the
  // stick is pushed.
  frames(40);
  push(30);
  frames(3);
  EXPECT_TRUE(clone->_jetpackKeyDown);
}

TEST_F(TouchJetpackTest, TheOffsetButtonShowsAboveTheDragStartOnlyOnceTheFingerMovedUpNearIt) {
  engine::RectTransform* rect = engine::RectTransform::Create("OffsetJetpack");
  rect->SetSizeDelta({60, 60});
  auto* offsetButton = rect->gameObject()->AddComponent<engine::mapping::TouchButton>();
  auto* offset = rect->gameObject()->AddComponent<TouchControlsJetpackOffsetButton>();
  offset->_movementRegion = region;
  frame();
  EXPECT_FALSE(offset->IsButtonShown());
  engine::PointerEventData e;
  e.pointerId = 2;
  e.position = {100, 100};
  region->OnBeginDrag(e);
  // None of these is enough from a start at (100, 100): 60 down, 160 sideways with no rise, and 75
  // up, which falls just short. All belong to one drag, so the start point stays the same
  // throughout.
  for (const Vector2 to : {Vector2{100, 40}, Vector2{260, 100}, Vector2{100, 175}}) {
    e.position = to;
    region->OnDrag(e);
    frame();
    EXPECT_FALSE(offset->IsButtonShown()) << to.x << " " << to.y;
  }
  e.position = {100, 185};  // 85 up: past the offset less twice the button's height
  region->OnDrag(e);
  frame();
  EXPECT_TRUE(offset->IsButtonShown());
  EXPECT_TRUE(offsetButton->interactable());
  // The height is counted from where the drag began, y 100, and not from the finger's present 185,
  // so the button does not run away from the thumb reaching for it.
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 100.0f + offset->_offsetMax);
  region->OnEndDrag(e);
  frame();
  EXPECT_FALSE(offset->IsButtonShown());
}

}  // namespace
