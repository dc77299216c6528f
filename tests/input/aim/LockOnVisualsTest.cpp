// The lock-on markers and labels: the target crosshair's validity, the bow
// crosshair and laser around the bow state, the camera-aim preview, and the
// texts and objects that follow the lock-on switch and mode.
#include <gtest/gtest.h>

#include "AimFixture.h"
#include "engine/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input/aim/AutoAimStateOnUI.h"
#include "input/aim/LockOnBowAimCrosshair.h"
#include "input/aim/LockOnBowAimLaser.h"
#include "input/aim/LockOnTargetCrosshair.h"
#include "input/aim/SetAutoAimStateOnText.h"
#include "ui/widgets/FollowWorldPosition.h"

using engine::Vector3;

namespace {

// Sets up a main camera for every test and offers a builder for screen markers. The components
// under test react partly to events, where a check can follow the call directly, and partly to
// frames, where a step() has to come first.
class LockOnVisualsTest : public AimFixture {
 protected:
  void SetUp() override {
    // The base runs first, so the camera is added to a world that the fixture has already
    // prepared.
    AimFixture::SetUp();
    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
  }
  // Image and FollowWorldPosition are attached before T, which has to find them by itself: the bow
  // test reads the crosshair's _image without ever setting it.
  template <class T>
  T* marker(const char* name) {
    engine::RectTransform* rect = engine::RectTransform::Create(name);
    rect->gameObject()->AddComponent<engine::Image>();
    rect->gameObject()->AddComponent<FollowWorldPosition>();
    return rect->gameObject()->AddComponent<T>();
  }
};

TEST_F(LockOnVisualsTest, TheTargetCrosshairShowsOnALockAndHidesOnceTheTargetDies) {
  auto* crosshair = marker<LockOnTargetCrosshair>("Crosshair");
  AimRobot* target = enemy({0, 0, 10});
  step();
  EXPECT_FALSE(crosshair->gameObject()->activeSelf()) << "hidden from the start";
  // The lock appears within these frames, and its event both shows the marker and hands it the
  // controller, which the test never assigns.
  step(3);
  ASSERT_EQ(aim->LockedTarget(), target);
  EXPECT_TRUE(crosshair->gameObject()->activeSelf());
  EXPECT_EQ(crosshair->_autoAimController.get(), aim) << "adopted from the lock";
  kill(target);
  // Validity is checked again every frame, so one step after the death is enough to hide the
  // marker.
  step();
  EXPECT_FALSE(crosshair->gameObject()->activeSelf());

  // A lock announced while the player is dead is not shown.
  AimRobot* next = enemy({1, 0, 10}, "Next");
  // The marker is already hidden here, so the check below proves that the new lock does not bring
  // it back. No frame runs in between: the decision falls when the lock is announced.
  kill(player);
  aim->LockOnEnemy(next, false);
  aim->SwitchAimingState<CamTargetLockedState>();
  EXPECT_FALSE(crosshair->gameObject()->activeSelf());
}

TEST_F(LockOnVisualsTest, TheBowMarkersFollowTheBowStateAndTheLaserGoesOffWhenThePlayerDies) {
  auto* crosshair = marker<LockOnBowAimCrosshair>("BowCrosshair");
  auto* laserObject = engine::GameObject::Create("Laser");
  auto* line = laserObject->AddComponent<engine::LineRenderer>();
  auto* laser = laserObject->AddComponent<LockOnBowAimLaser>();
  // Unlike the crosshair, the laser gets its controller and its line by hand, and both are in
  // place before start().
  laser->_autoAimController = aim;
  laser->_laserTarget = line;
  AimRobot* ahead = enemy({0, 0, 20});
  start();
  engine::LogCapture log(true);
  player->_currentWeapon = WeaponType::Bow;
  // Leaves time to enter the bow state, choose the robot under the square and draw the laser to
  // it.
  step(3);
  ASSERT_TRUE(aim->IsCurrentState<AssistBowAimingState>());
  EXPECT_TRUE(log.Contains("Aim crosshair entered"));
  EXPECT_TRUE(crosshair->gameObject()->activeSelf());
  EXPECT_TRUE(crosshair->_image->enabled());
  EXPECT_TRUE(laser->IsLineOn());
  // Point 1 is the far end of the line and sits on the target's eye-level ray point, not on its
  // transform.
  EXPECT_EQ(line->GetPosition(1), ahead->GetPositionToRaycastFromEyes());
  EXPECT_EQ(line->startColor(), laser->_targetPreviewColor);

  // Glued to the target: the laser keeps it while the screen choice changes.
  player->IsBowAutoAimingLockedToCurrentTarget = true;
  // The target is the same as before, so only the colour changes and tells glued from preview.
  step();
  EXPECT_EQ(line->startColor(), laser->_gluedToTargetColor);
  AimRobot* other = enemy({0, 0, 15}, "Other");
  // About 4.3 degrees off the view axis, while Other stands right on it. The screen choice moves
  // to Other and the laser has to stay with Ahead.
  ahead->transform()->SetPosition({1.5f, 0, 20});
  step();
  ASSERT_EQ(aim->GetState<AssistBowAimingState>()->GetTargetEnemy(), other);
  EXPECT_EQ(line->GetPosition(1), ahead->GetPositionToRaycastFromEyes());
  // Other is alive and still the screen choice, but a glued laser does not jump to it; the line
  // goes off until the glue is released.
  kill(ahead);
  step();
  EXPECT_FALSE(laser->IsLineOn()) << "its glued target died";

  player->IsBowAutoAimingLockedToCurrentTarget = false;
  step();
  EXPECT_TRUE(laser->IsLineOn());
  // Only the event is sent and no frame follows, so the laser must switch off in its handler. The
  // player robot itself stays alive and can still leave the bow state below.
  bus->Dispatch(GlobalEvents::PlayerKilled);
  EXPECT_FALSE(laser->IsLineOn());

  // Putting the bow away leaves the bow state: crosshair hidden, laser off.
  player->_currentWeapon = WeaponType::Sword;
  // The frames let the state machine notice the sword; leaving the bow state is what hides the
  // crosshair and logs the exit.
  step(2);
  EXPECT_TRUE(log.Contains("Aim crosshair exited"));
  EXPECT_FALSE(crosshair->gameObject()->activeSelf());
  EXPECT_FALSE(laser->IsLineOn());
}

TEST_F(LockOnVisualsTest, TheLabelsTellAutoLockedAndOff) {
  auto* labelObject = engine::RectTransform::Create("Label")->gameObject();
  auto* label = labelObject->AddComponent<AutoAimTextLabel>();
  label->text = labelObject->AddComponent<engine::Text>();
  auto* switchObject = engine::RectTransform::Create("SwitchText")->gameObject();
  auto* switchText = switchObject->AddComponent<SetAutoAimStateOnText>();
  switchText->_text = switchObject->AddComponent<engine::Text>();
  auto* lockedMark = engine::GameObject::Create("LockedMark");
  auto* shower = engine::GameObject::Create("Shower")->AddComponent<AutoAimStateEnableObject>();
  shower->_enableOnLockedTarget = true;
  shower->_objectToEnable = lockedMark;
  AimRobot* target = enemy({0, 0, 10});
  // Labels and object are wired up before this call. No frame is stepped afterwards, so each text
  // below changes through the controller's events alone.
  start();
  EXPECT_FALSE(lockedMark->activeSelf());

  aim->LockOnEnemy(target, false);
  EXPECT_EQ(label->text->text(), "Locked");
  // The two texts differ on purpose: the label names the lock mode, this one only whether lock-on
  // is switched on.
  EXPECT_EQ(switchText->_text->text(), "Auto");
  EXPECT_TRUE(lockedMark->activeSelf()) << "a manual lock with lock-on on";
  // Locking the same robot in the other mode still sends LockedTargetChanged, which is what lets
  // the label go back from "Locked" to "Auto".
  aim->LockOnEnemy(target, true);
  EXPECT_EQ(label->text->text(), "Auto");
  EXPECT_FALSE(lockedMark->activeSelf());

  aim->SetAutoLockingEnabled(false);
  EXPECT_EQ(label->text->text(), "Off") << "nothing works: not a lock";
  EXPECT_EQ(switchText->_text->text(), "Off");
  EXPECT_FALSE(lockedMark->activeSelf());
  tuning.AutoTarOff_ActiveTapTargeting = true;
  // Lock-on is already off. The call is repeated because assigning the tuning value notifies
  // nobody, and the object looks again only when told. No target is held at this point, so the
  // mark follows the targeting mode and not an actual lock.
  aim->SetAutoLockingEnabled(false);
  EXPECT_TRUE(lockedMark->activeSelf()) << "tap targeting works without lock-on";
}

}  // namespace
