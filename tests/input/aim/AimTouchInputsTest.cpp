// The aim touch inputs: swipes on the look pad, the targeting stick, the
// look pad's target switching, camera aiming with its delay and its endings,
// holding to clear a lock and tap targeting, on a 800 x 600 screen with the
// player's view from the origin along +z.
#include <gtest/gtest.h>

#include "AimFixture.h"
#include "core/TimeManager.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "input/TouchControlsUI.h"
#include "input/aim/AutoAimSwipeDetector.h"
#include "input/aim/AutoAimTargetingJoystick.h"
#include "input/aim/AutoAimTargetingRightPad.h"
#include "input/aim/CameraAimTargetingButton.h"
#include "input/aim/CameraAimTargetingRightPad.h"
#include "input/aim/ClearTargetOnLookPad.h"
#include "input/aim/TapTargeting.h"

using engine::Vector2;
using engine::Vector3;
using engine::mapping::TouchJoystick;
using engine::mapping::TouchPad;

namespace {

// Adds a clock, a main camera and a bare look pad to the aim fixture. The pad is on no canvas
// here: the tests hand it pointer events directly, so its listeners react inside those calls and a
// result can often be checked without a frame in between.
class AimTouchInputsTest : public AimFixture {
 protected:
  void SetUp() override {
    // Drag distances and screen points in these tests depend on this size; half the width, for
    // example, is 400 pixels.
    engine::Device::SetScreenSize(800, 600);
    AimFixture::SetUp();
    time = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    lookPad = engine::RectTransform::Create("LookPad")->gameObject()->AddComponent<TouchPad>();
  }

  // A finger on the look pad from one point to another, then lifted.
  void swipe(Vector2 from, Vector2 to) {
    // The whole swipe is one down, one drag and one up with no frame between them, so the detector
    // has to decide from the events alone.
    engine::PointerEventData e;
    e.pointerId = 3;
    e.position = from;
    lookPad->OnPointerDown(e);
    e.position = to;
    lookPad->OnDrag(e);
    lookPad->OnPointerUp(e);
  }
  void pressPad() {
    engine::PointerEventData e;
    e.pointerId = 4;
    // Press and release use the same point and pointer id, so a hold made with this pair contains
    // no drag.
    e.position = {600, 300};
    lookPad->OnPointerDown(e);
  }
  void releasePad() {
    engine::PointerEventData e;
    e.pointerId = 4;
    e.position = {600, 300};
    lookPad->OnPointerUp(e);
  }
  CameraAimTargetingRightPad* cameraAim() {
    auto* pad = engine::GameObject::Create("CameraAim")->AddComponent<CameraAimTargetingRightPad>();
    pad->_lookPad = lookPad;
    pad->_autoAimController = aim;
    // The references are filled in only after the component was added, so it is switched off and
    // on to pick them up.
    rewire(pad);
    return pad;
  }
  // A component wired after it was added listens from its next enabling, as
  // one the scene sets up does from its first.
  static void rewire(engine::Behaviour* component) {
    component->SetEnabled(false);
    component->SetEnabled(true);
  }

  TimeManager* time = nullptr;
  engine::Camera* camera = nullptr;
  TouchPad* lookPad = nullptr;
};

TEST_F(AimTouchInputsTest, ASwipeOfFivePixelsSwitchesToTheEnemyNearestTheMiddleOnThatSide) {
  auto* detector = engine::GameObject::Create("Swipe")->AddComponent<AutoAimSwipeDetector>();
  detector->_lookPad = lookPad;
  detector->_autoAimController = aim;
  AimRobot* ahead = enemy({0, 0, 10}, "Ahead");
  AimRobot* right = enemy({3, 0, 10}, "Right");
  AimRobot* left = enemy({-3, 0, 10}, "Left");
  enemy({-6, 0, 10}, "FarLeft");
  start();
  // A few frames let the automatic lock settle on the enemy straight ahead, which the swipes then
  // start from.
  step(3);
  ASSERT_TRUE(aim->IsCurrentState<AutoTargetLockedState>());
  ASSERT_EQ(aim->LockedTarget(), ahead);

  // From 500 to 495.1 is 4.9 pixels and is ignored; the next swipe moves exactly 5 and counts. On
  // the left stand enemies at x = -3 and x = -6, and the one nearer the middle is taken.
  swipe({500, 300}, {495.1f, 300});
  EXPECT_EQ(aim->LockedTarget(), ahead) << "4.9 pixels";
  swipe({500, 300}, {495, 300});
  EXPECT_EQ(aim->LockedTarget(), left);
  // The flag tells an automatic lock, which may break with distance, from a manual one. The tests
  // of the stick, camera aiming and tapping expect false here.
  EXPECT_TRUE(aim->BreakLockIfOutOfRange()) << "a swipe is an automatic lock";

  // Ahead stands to the left of Right, yet a swipe to the right selects it. The side is therefore
  // judged from the middle of the view and not from the enemy that is locked now.
  aim->LockOnEnemy(right, false);
  swipe({500, 300}, {520, 300});
  EXPECT_EQ(aim->LockedTarget(), ahead) << "a robot on the middle column counts as right";

  aim->LockOnEnemy(ahead, false);
  aim->SwitchAimingState<CamTargetLockedState>();
  // A swipe of 200 pixels to the left would move the lock to Left if this state accepted it.
  swipe({500, 300}, {300, 300});
  EXPECT_EQ(aim->LockedTarget(), ahead) << "only the automatic locked state takes swipes";
}

TEST_F(AimTouchInputsTest, TheTargetingStickLocksTheCentreAfterASecondAndAShortTapTogglesLockOn) {
  auto* stickObject = engine::RectTransform::Create("TargetStick")->gameObject();
  auto* stick = stickObject->AddComponent<TouchJoystick>();
  auto* targeting = stickObject->AddComponent<AutoAimTargetingJoystick>();
  targeting->AutoAimController = aim;
  targeting->Joystick = stick;
  rewire(targeting);
  AimRobot* ahead = enemy({1, 0, 12}, "Ahead");
  AimRobot* right = enemy({8, 0, 4}, "Right");
  start();
  // Switched off after the first frames, so that both presses start from a known state and their
  // effect on lock-on shows.
  aim->SetAutoLockingEnabled(false);
  engine::PointerEventData e;
  e.pointerId = 1;

  // A short tap toggles lock-on; a longer press does not.
  stick->OnPointerDown(e);
  // The two presses stand on either side of the tap limit: 5 frames count as a tap and 20 frames
  // do not.
  step(5);
  stick->OnPointerUp(e);
  EXPECT_TRUE(aim->AutoLockingEnabled());
  aim->SetAutoLockingEnabled(false);
  stick->OnPointerDown(e);
  step(20);
  stick->OnPointerUp(e);
  EXPECT_FALSE(aim->AutoLockingEnabled());

  // Held past a second with nothing locked: the centre of view, with time slowed meanwhile.
  stick->OnPointerDown(e);
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 0.25f);
  // Slightly over the second that the stick has to be held. Ahead is about 5 degrees off the
  // middle of the view and Right about 63, so the centre pick is clear.
  stepSeconds(1.1);
  EXPECT_EQ(aim->LockedTarget(), ahead);
  EXPECT_FALSE(aim->BreakLockIfOutOfRange());
  // Lock-on was off before this press, so it was the lock made by the stick that turned it on.
  EXPECT_TRUE(aim->AutoLockingEnabled());

  // Pushed past the threshold: the next enemy on that side.
  e.position = {90, 0};
  stick->OnDrag(e);
  step();
  EXPECT_EQ(aim->LockedTarget(), right);
  stick->OnPointerUp(e);
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 1.0f);
  EXPECT_TRUE(aim->AutoLockingEnabled()) << "a press that switched does not toggle";
}

TEST_F(AimTouchInputsTest, DraggingTheLookPadSwitchesPerFifthOfHalfTheScreenAndRestoresOnlyItsOwnSlowMotion) {
  auto* pad = engine::GameObject::Create("RightPad")->AddComponent<AutoAimTargetingRightPad>();
  pad->_lookPad = lookPad;
  pad->_autoAimController = aim;
  rewire(pad);
  // The aim controller was given the address of `tuning`, so a value changed in the middle of a
  // test applies without being handed over again.
  tuning.SlowTimeOnCameraTargeting = true;
  enemy({0, 0, 10}, "Ahead");
  AimRobot* right = enemy({4, 0, 10}, "Right");
  start();
  step(3);

  engine::PointerEventData e;
  e.pointerId = 2;
  e.position = {500, 300};
  lookPad->OnPointerDown(e);
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), tuning.SlowTimeAmountOnCameraTargeting);
  // Half of the 800 pixel width is 400 and a fifth of that is 80. The finger started at 500, so
  // 579 is 79 pixels away and does nothing, while 581 is 81 away and switches.
  e.position = {579, 300};  // 79 pixels: under a fifth of 400
  lookPad->OnDrag(e);
  EXPECT_NE(aim->LockedTarget(), right);
  e.position = {581, 300};
  lookPad->OnDrag(e);
  EXPECT_EQ(aim->LockedTarget(), right);
  lookPad->OnPointerUp(e);
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 1.0f);

  // Another slow motion (the bow's aim time) is not cancelled by a release.
  tuning.SlowTimeOnCameraTargeting = false;
  // With the setting off, this press starts no slow motion of its own, so its release has nothing
  // to restore and must leave the 0.5 alone.
  lookPad->OnPointerDown(e);
  time->SetBaseTimeScale(0.5f);
  lookPad->OnPointerUp(e);
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 0.5f);
}

TEST_F(AimTouchInputsTest, CameraAimingLocksOnlyAfterTheDelayAndLeavesLockOnAsItFoundIt) {
  CameraAimTargetingRightPad* pad = cameraAim();
  AimRobot* ahead = enemy({0, 0, 10}, "Ahead");
  int entered = 0, exited = 0;
  bus->AddEventListener<CameraAimTargetingRightPad*>(GlobalEvents::AutoAimCameraLookEntered,
                                                     [&entered](CameraAimTargetingRightPad*) { ++entered; });
  bus->AddEventListener<CameraAimTargetingRightPad*>(GlobalEvents::AutoAimCameraLookExited,
                                                     [&exited](CameraAimTargetingRightPad*) { ++exited; });
  start();
  step(3);

  // From the look pad, without AutoTarOn_ActiveCameraAim: never a lock.
  pressPad();
  EXPECT_TRUE(pad->IsAimingForNewTarget());
  // Aiming suspends lock-on, but HaveAutoTargetingWorking still answers true, so code that asks
  // whether targeting is in use should not rely on AutoLockingEnabled alone.
  EXPECT_FALSE(aim->AutoLockingEnabled());
  EXPECT_TRUE(aim->HaveAutoTargetingWorking());
  // Held longer than the 0.6 s that is enough to lock further down, so the missing lock is due to
  // the setting and not to the delay.
  stepSeconds(0.7);
  EXPECT_EQ(pad->GetTargetEnemy(), ahead);
  releasePad();
  EXPECT_TRUE(aim->AutoLockingEnabled());
  // Checked straight after the release: lock-on is active again, and with an enemy ahead the next
  // frames could lock by themselves.
  EXPECT_EQ(aim->LockedTarget(), nullptr);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(exited, 1);

  // With it: a release before the delay does not lock, one after it does (manually).
  tuning.AutoTarOn_ActiveCameraAim = true;
  pressPad();
  // The two holds bracket the delay: 0.3 s is too short and 0.6 s is enough.
  stepSeconds(0.3);
  releasePad();
  EXPECT_EQ(aim->LockedTarget(), nullptr);
  step(3);
  pressPad();
  stepSeconds(0.6);
  releasePad();
  EXPECT_EQ(aim->LockedTarget(), ahead);
  // The lock is manual and has a state of its own, so it is not broken by distance as an automatic
  // one would be.
  EXPECT_FALSE(aim->BreakLockIfOutOfRange());
  EXPECT_TRUE(aim->IsCurrentState<CamTargetLockedState>());
  EXPECT_TRUE(aim->AutoLockingEnabled());
}

// AutoTarOn_ActiveCameraAim is not set here, and a hold on the look pad would end without a lock.
// The same aiming started from the button does lock.
TEST_F(AimTouchInputsTest, ACandidateChangeRestartsTheDelayAndTheButtonMayAlwaysLock) {
  CameraAimTargetingRightPad* pad = cameraAim();
  auto* buttonObject = engine::RectTransform::Create("CameraAimButton")->gameObject();
  auto* touchButton = buttonObject->AddComponent<engine::mapping::TouchButton>();
  auto* button = buttonObject->AddComponent<CameraAimTargetingButton>();
  button->_targetingRightPad = pad;
  AimRobot* first = enemy({0, 0, 10}, "First");
  AimRobot* second = enemy({30, 0, 2}, "Second");
  start();
  // Off instead of on this time, so that the last check shows aiming restores the value it found
  // and does not simply switch lock-on on.
  aim->SetAutoLockingEnabled(false);
  touchButton->Press();
  ASSERT_TRUE(pad->IsAimingForNewTarget());
  stepSeconds(0.4);
  EXPECT_EQ(pad->GetTargetEnemy(), first);
  // The enemies trade places: First goes off to the side and behind the player, while Second moves
  // almost to the middle of the view.
  first->transform()->SetPosition({30, 0, -2});
  second->transform()->SetPosition({0.3f, 0, 10});
  stepSeconds(0.3);
  EXPECT_EQ(pad->GetTargetEnemy(), second);
  // Aiming has lasted 0.7 s in all, but only 0.3 s of it with Second. Another 0.3 s gives that
  // candidate 0.6 s, which is enough for the release to lock it.
  EXPECT_FALSE(pad->CanTargetLockOn()) << "the delay began again with the new candidate";
  stepSeconds(0.3);
  touchButton->Release();
  EXPECT_EQ(aim->LockedTarget(), second);
  EXPECT_FALSE(aim->AutoLockingEnabled()) << "lock-on stays as aiming found it";
}

TEST_F(AimTouchInputsTest, ATapOrADeadPlayerEndsCameraAimingWithoutALockAndRestoresTimeAndLockOn) {
  CameraAimTargetingRightPad* pad = cameraAim();
  // With this set and a hold of 0.6 s, a normal release would lock. The missing lock below is
  // therefore caused by the tap, and later by the player's death.
  tuning.AutoTarOn_ActiveCameraAim = true;
  tuning.SlowTimeOnCameraTargeting = true;
  enemy({0, 0, 10}, "Ahead");
  int exited = 0;
  bus->AddEventListener<CameraAimTargetingRightPad*>(GlobalEvents::AutoAimCameraLookExited,
                                                     [&exited](CameraAimTargetingRightPad*) { ++exited; });
  start();
  pressPad();
  stepSeconds(0.6);
  pad->DoubleTapHappened();
  EXPECT_FALSE(pad->IsAimingForNewTarget());
  EXPECT_TRUE(aim->AutoLockingEnabled());
  EXPECT_FALSE(aim->IsCameraTargetingInProgress());
  EXPECT_EQ(aim->LockedTarget(), nullptr) << "no lock from the aiming";
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 1.0f);
  EXPECT_EQ(exited, 1);
  // The finger is still down when the tap ends the aiming, so its release arrives afterwards and
  // must not announce a second exit.
  releasePad();
  EXPECT_EQ(exited, 1) << "the release after the tap ends nothing more";

  pressPad();
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), tuning.SlowTimeAmountOnCameraTargeting);
  stepSeconds(0.6);
  // The player dies in the middle of aiming. The release still has to clean up, or slow motion and
  // suspended lock-on would outlast the robot.
  kill(player);
  releasePad();
  EXPECT_FALSE(pad->IsAimingForNewTarget());
  EXPECT_EQ(aim->LockedTarget(), nullptr);
  EXPECT_FALSE(aim->IsCameraTargetingInProgress());
  EXPECT_TRUE(aim->AutoLockingEnabled());
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 1.0f);
}

TEST_F(AimTouchInputsTest, HoldingTheLookPadClearsAManualLockOverSeparateHolds) {
  auto* clear = engine::GameObject::Create("Clear")->AddComponent<ClearTargetOnLookPad>();
  clear->_lookPad = lookPad;
  clear->_autoAimController = aim;
  rewire(clear);
  AimRobot* target = enemy({0, 0, 10});
  start();
  step(3);
  ASSERT_EQ(aim->LockedTarget(), target);
  pressPad();
  // A hold of 30 frames is longer than the one that clears the manual lock below, and the timer
  // still reads 0: the time is not even counted for an automatic lock with lock-on active.
  step(30);
  releasePad();
  EXPECT_EQ(aim->LockedTarget(), target) << "an automatic lock with lock-on on is not cleared";
  EXPECT_FLOAT_EQ(clear->GetClearTargetTime(), 0.0f);

  // Clearing needs a manual lock, so this sets up the state that camera aiming would leave, with
  // lock-on off.
  aim->SetAutoLockingEnabled(false);
  aim->LockOnEnemy(target, false);
  aim->SwitchAimingState<CamTargetLockedState>();
  engine::LogCapture log(true);
  // At 60 frames a second each hold of 7 frames lasts about 0.12 s. Two make 0.23 s, short of 0.3,
  // and the third passes it. The pauses neither reset the sum nor add to it: counted in, two
  // rounds would be 24 frames or 0.4 s, and the lock would already be gone.
  for (int hold = 0; hold < 2; ++hold) {
    pressPad();
    step(7);
    releasePad();
    step(5);
  }
  EXPECT_EQ(aim->LockedTarget(), target);
  pressPad();
  step(7);
  EXPECT_EQ(aim->LockedTarget(), nullptr) << "the third hold reaches 0.3 s in all";
  EXPECT_TRUE(log.Contains("Clear Target"));
  // The sum starts again from zero once a lock is cleared, so the next lock needs its full holding
  // time.
  EXPECT_FLOAT_EQ(clear->GetClearTargetTime(), 0.0f);
}

// Tap targeting over a full-screen look pad, with robots that have a body.
class TapTargetingTest : public AimTouchInputsTest {
 protected:
  void SetUp() override {
    AimTouchInputsTest::SetUp();
    engine::Input::Reset();
    // Touches come from the script alone, so timing and position are fully under the test's
    // control.
    engine::Input::SetBackend(&script);
    engine::RectTransform* root = engine::RectTransform::Create("Canvas");
    root->gameObject()->AddComponent<engine::Canvas>();
    root->gameObject()->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* ui = root->gameObject()->AddComponent<TouchControlsUI>();
    engine::RectTransform* look = engine::RectTransform::Create("LookArea", root);
    look->SetSizeDelta({800, 600});
    // The raycaster needs a graphic to hit; the image gives the look pad one over its whole area.
    look->gameObject()->AddComponent<engine::Image>();
    ui->_lookPad = look->gameObject()->AddComponent<TouchPad>();
    engine::RectTransform* jump = engine::RectTransform::Create("Jump", root);
    jump->SetSizeDelta({40, 40});
    // The offset counts from the middle of the 800 x 600 screen: 400 - 200 = 200 and 300 + 0 =
    // 300.
    jump->SetAnchoredPosition({-200, 0});  // screen (200, 300)
    ui->_layoutControls.JumpButton = jump;
    engine::Canvas::ForceUpdateCanvases();
    tap = engine::GameObject::Create("Tap")->AddComponent<TapTargeting>();
    tap->_autoAimController = aim;
    tap->_touchControl = ui;
  }
  void TearDown() override {
    AimTouchInputsTest::TearDown();
    // Input was given the address of the `script` member, so it is detached before the fixture is
    // destroyed.
    engine::Input::SetBackend(nullptr);
    engine::Input::Reset();
  }
  AimRobot* bodied(const Vector3& position, bool playerTeam, const char* name) {
    // Both kinds are registered as living characters, so an ally is refused because of its team
    // and not because it is unknown.
    AimRobot* r = playerTeam ? robot(position, true, name) : enemy(position, name);
    engine::GameObject* body = engine::GameObject::Create("Body");
    // Passing false keeps the body's local position of zero, which places it on the robot wherever
    // that stands. It also follows when a test moves the robot.
    body->transform()->SetParent(r->transform(), false);
    body->SetLayer(engine::LayerMask::NameToLayer("BodyPart"));
    body->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    // A kinematic body is not moved by gravity or collisions, so it stays where its robot is.
    body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return r;
  }
  void touch(engine::InputEventType type, float x, float y) {
    engine::InputEvent e;
    e.type = type;
    e.device = 0;
    e.code = 0;
    e.x = x;
    e.y = y;
    script.PushNext(e);
  }
  void frame() {
    // Input takes in the queued touch before the components run, so they see it in the same frame.
    // The clock moves by one frame length to keep touch times in line with the engine's.
    clock += frameSeconds;
    engine::Input::BeginFrame(clock);
    step();
  }
  // A finger down and up at the point, held for that many frames; a second
  // later, so that the next tap is not counted as a double tap.
  void tapAt(float x, float y, int heldFrames = 3) {
    touch(engine::InputEventType::TouchDown, x, y);
    frame();
    // The frame of the touch down counts as the first, so the loop starts at 1. With the default
    // of 3 the finger stays down for about 0.05 s before the up event; with 40 it is about 0.67 s.
    for (int i = 1; i < heldFrames; ++i) frame();
    touch(engine::InputEventType::TouchUp, x, y);
    frame();
    for (int i = 0; i < 60; ++i) frame();
  }

  engine::ScriptedInputBackend script;
  TapTargeting* tap = nullptr;
  double clock = 0;
};

TEST_F(TapTargetingTest, AShortTapOnAnEnemyLocksItButNotALongOneOneNearAControlOrAnAlly) {
  AimRobot* ally = bodied({-2, 0, 10}, true, "Ally");
  AimRobot* foe = bodied({2, 0, 10}, false, "Foe");
  start();
  aim->SetAutoLockingEnabled(false);
  tuning.AutoTarOff_ActiveTapTargeting = true;
  // The taps are aimed by projecting the robots through the same camera, so they land on the
  // bodies whatever its field of view.
  const Vector3 foeOnScreen = camera->WorldToScreenPoint(foe->transform()->position());
  const Vector3 allyOnScreen = camera->WorldToScreenPoint(ally->transform()->position());

  tapAt(allyOnScreen.x, allyOnScreen.y);
  EXPECT_EQ(aim->LockedTarget(), nullptr) << "allies are not tapped";
  tapAt(foeOnScreen.x, foeOnScreen.y, 40);
  EXPECT_EQ(aim->LockedTarget(), nullptr) << "a touch of half a second or more is no tap";
  tapAt(foeOnScreen.x, foeOnScreen.y);
  EXPECT_EQ(aim->LockedTarget(), foe);
  EXPECT_FALSE(aim->BreakLockIfOutOfRange());
  EXPECT_TRUE(aim->IsCurrentState<TapTargetLockedState>());

  // The earlier lock is dropped first, otherwise the last check could not tell a refused tap from
  // one that locked the same enemy again.
  aim->LockOnEnemy(nullptr, true);
  foe->transform()->SetPosition({-1.5f, 0, 5.4f});  // on screen beside the jump button
  engine::Canvas::ForceUpdateCanvases();
  const Vector3 nearButton = camera->WorldToScreenPoint(foe->transform()->position());
  // Guards the setup. The button is centred at x = 200 and is 40 wide, so the foe appears at most
  // 40 pixels beyond its edge. If it stood farther away, a missing lock would say nothing about
  // the margin.
  ASSERT_LT(std::abs(nearButton.x - 200.0f), 60.0f);
  tapAt(nearButton.x, nearButton.y);
  EXPECT_EQ(aim->LockedTarget(), nullptr) << "a tap near a control";
}

}  // namespace
