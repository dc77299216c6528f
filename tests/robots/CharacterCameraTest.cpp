// The camera a robot carries for its player: built hidden or shown, taken
// back home, left in the level for the death view, eased toward a target.
#include <gtest/gtest.h>

#include <vector>

#include "arena/CameraShaker.h"
#include "arena/PlayerCameraMover.h"
#include "arena/TemporaryPlayerCamera.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/Rotator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "robots/Character.h"

using engine::Vector3;

namespace {

// A holder with a camera (mover, shaker) under a home object.
const engine::Template& HolderTemplate() {
  // Static because robots receive a pointer to it from GetCameraHolderTemplate; it is built at the
  // first call and outlives the robots of every test here.
  static const engine::Template holder(
      "CameraHolderForTests", [](engine::GameObject& root, const engine::TemplateValues&) {
        // A height other than zero, so that a test can tell whether the pose survives when the
        // holder is put under a robot.
        root.transform()->SetLocalPosition({0, 1.5f, 0});
        // The camera sits under Home and not directly under the holder, so a camera that was lent
        // away has a recognisable place to return to.
        engine::GameObject* home = engine::GameObject::Create("Home", root.transform());
        engine::GameObject* camera = engine::GameObject::Create("Camera", home->transform());
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<PlayerCameraMover>();
        camera->AddComponent<CameraShaker>();
      });
  return holder;
}

// Opens the protected camera steps of Character to the tests, so that creating the camera and one
// step of easing can each be run alone, without a whole frame around them.
class CameraRobot : public Character {
 public:
  using Character::_cameraLookAtSpeedMultiplier;
  void MakeCamera(bool startEnabled) { createPlayerCamera(startEnabled); }
  void Ease() { updateCameraRotation(); }
  const engine::Template* GetCameraHolderTemplate() const override { return &HolderTemplate(); }
};

class CharacterCameraTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    // Listening starts before the robot exists, so no announcement can be missed. The callback
    // keeps this, and the vector records repeats too, which lets a test demand exactly one
    // announcement.
    events->AddEventListener<engine::Camera*>(GlobalEvents::PlayerCameraEnabled,
                                              [this](engine::Camera* c) { enabled.push_back(c); });
    robot = engine::GameObject::Create("Robot")->AddComponent<CameraRobot>();
  }
  GlobalEventManager* events = nullptr;
  CameraRobot* robot = nullptr;
  std::vector<engine::Camera*> enabled;
};

TEST_F(CharacterCameraTest, ACameraHiddenBeforeItExistsStaysHiddenButIsAnnounced) {
  // With no camera to act on yet, the wish is remembered, and it outweighs the true passed to
  // MakeCamera next.
  robot->SetPlayerCameraEnabled(false);
  robot->MakeCamera(true);
  engine::Camera* camera = robot->GetPlayerCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->gameObject()->activeSelf());
  // The announcement carries a camera whose object is inactive, so a listener must not take the
  // event to mean that the camera is showing.
  EXPECT_EQ(enabled, std::vector<engine::Camera*>{camera});
  EXPECT_EQ(robot->GetCameraMover()->CenteredCameraRoot.get(), robot->transform());
  EXPECT_NE(robot->GetCameraShaker(), nullptr);
  EXPECT_EQ(robot->GetCameraHolder()->localPosition(), Vector3(0, 1.5f, 0)) << "the template's pose is kept";
}

TEST_F(CharacterCameraTest, ACameraLentAwayComesHomeAtOnceWithItsMoverOn) {
  robot->MakeCamera(true);
  engine::Camera* camera = robot->GetPlayerCamera();
  engine::Transform* elsewhere = engine::GameObject::Create("Elsewhere")->transform();
  elsewhere->SetPosition({10, 0, 0});
  // A duration of zero finishes inside the call, so the new parent can be checked without stepping
  // a frame. The mover is off for as long as the camera is away, and has to be switched on again
  // by the way back.
  robot->ReparentCamera(elsewhere, 0.0f, true, {});
  EXPECT_TRUE(robot->IsCameraChildOf(elsewhere));
  EXPECT_FALSE(robot->GetCameraMover()->enabled());
  robot->MovePlayerCameraBack(0.0f);
  EXPECT_EQ(camera->transform()->parent()->gameObject()->name(), "Home");
  // Being under Home again is not enough: the local position must be reset as well, or the player
  // would see from an offset place.
  EXPECT_EQ(camera->transform()->localPosition(), Vector3::zero());
  EXPECT_TRUE(robot->GetCameraMover()->enabled());
}

TEST_F(CharacterCameraTest, TheDeathViewStaysInTheRobotInCoopAndElseTurnsInTheLevel) {
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  flow->SetCurrentGameMode(GameMode::EndlessCoop);
  robot->MakeCamera(true);
  // False tells the caller that the camera was left where it is. The mode is read on each call, as
  // the same robot gives the other answer once the mode is changed below.
  EXPECT_FALSE(robot->ReparentCameraAndAnimateForDeath(nullptr));
  EXPECT_EQ(robot->GetCameraHolder()->parent(), robot->transform());

  flow->SetCurrentGameMode(GameMode::Endless);
  // The robot is pitched by 20 degrees so that the levelling shows: the holder must come out with
  // a pitch of 0 once it stands in the level.
  robot->transform()->SetEulerAngles({20, 90, 0});
  EXPECT_TRUE(robot->ReparentCameraAndAnimateForDeath(nullptr));
  engine::Transform* holder = robot->GetCameraHolder();
  EXPECT_EQ(holder->parent(), nullptr);
  EXPECT_NEAR(holder->eulerAngles().x, 0.0f, 1e-3f);
  EXPECT_NE(holder->gameObject()->GetComponent<TemporaryPlayerCamera>(), nullptr);
  ASSERT_NE(holder->gameObject()->GetComponent<Rotator>(), nullptr) << "no killer: it turns slowly";
  EXPECT_EQ(holder->gameObject()->GetComponent<Rotator>()->GetRotationSpeed(), Vector3(0, 20, 0));
  // The Ref turns null when its object is destroyed, whereas the raw holder pointer would dangle.
  // It is therefore taken before the event, and it alone is looked at after the step.
  const engine::Ref<engine::Transform> handle(holder);
  events->Dispatch(GlobalEvents::DestroyTemporaryPlayerCameras);
  step();
  EXPECT_FALSE(handle);
}

TEST_F(CharacterCameraTest, EasingTowardATargetGoesOnAtTimeScaleZeroAndSnapsBackToRest) {
  robot->MakeCamera(true);
  robot->ControlGained();
  robot->_cameraLookAtSpeedMultiplier = 1.0f;
  engine::Transform* target = engine::GameObject::Create("Target")->transform();
  target->SetPosition({10, 0, 0});  // 90 degrees to the right
  robot->SetCameraLookAtTarget(target);
  // A step scaled by game time would be zero here and leave the angle at 0. One call must instead
  // turn the holder by about 6 of the 90 degrees.
  engine::Time::SetTimeScale(0.0f);
  robot->Ease();
  EXPECT_NEAR(robot->GetCameraHolder()->localEulerAngles().y, 90.0f * 0.06666667f, 1e-3f);
  // The time scale is global, so it is put back before the second half of the test.
  engine::Time::SetTimeScale(1.0f);

  robot->ClearCameraLookAtTarget();
  // Compared plainly with 0 this angle is 359.99 away, though it is only 0.01 short of a full
  // turn. The snap has to count whole turns as rest, or the easing would not end here.
  robot->GetCameraHolder()->SetLocalEulerAngles({0, 359.99f, 0});
  robot->Ease();  // the step back from 359.99 lands within 0.1 of a full turn: exactly 0
  EXPECT_EQ(robot->GetCameraHolder()->localEulerAngles(), Vector3::zero());
  // Snapping also ends the easing, not just the angle. The comparison below is exact because even
  // one small step toward rest would change the 10.
  robot->GetCameraHolder()->SetLocalEulerAngles({0, 10, 0});
  robot->Ease();
  EXPECT_EQ(robot->GetCameraHolder()->localEulerAngles().y, 10.0f) << "back at rest: no more easing";
}

}  // namespace
