// A level's cinematic camera taking the player's camera over and giving it
// back: input and HUD, the field of view, the aim at the robot, a second
// cinematic camera, and releases without a living robot.
#include <gtest/gtest.h>

#include "arena/PlayerCameraManager.h"
#include "arena/cameras/LevelEditorCinematicCamera.h"
#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "input/PlayerInputController.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/photo/PhotoManager.h"

using engine::Vector3;

namespace {

// Gives a robot at (0, 0, 10) a camera of its own and lets cinematic cameras take it with TurnOn
// and return it with TurnOff. The cinematic camera is never handed the robot, so the fixture
// registers it with the tracker as the player before any test begins. Who holds the view is read
// from the camera's parent, which is the cinematic's InnerCameraHolder during a take-over. Input,
// photo mode and the field of view change along with it and have to come back on release.
class CameraRobot : public Character {
 public:
  const engine::Template* GetCameraHolderTemplate() const override {
    return &PlayerCameraManager::MechCameraTransformTemplate;
  }
  void MakeCamera() { createPlayerCamera(true); }
};

class CinematicCameraTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    engine::GameObject::Create("Cameras")->AddComponent<PlayerCameraManager>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Adventure);
    photo = engine::GameObject::Create("Photo")->AddComponent<PhotoManager>();
    player = engine::GameObject::Create("Player")->AddComponent<CameraRobot>();
    player->transform()->SetPosition(Vector3(0, 0, 10));
    input = player->gameObject()->AddComponent<PlayerInputController>();
    // The camera is built before the robot is registered, so the tracker's player has a view from
    // the start.
    player->MakeCamera();
    tracker->SetPlayer(player);
    step();
  }
  // The holder is a child with no offset, so the view sits where the cinematic object stands. The
  // step at the end lets the component start before a test calls TurnOn.
  LevelEditorCinematicCamera* Cinematic(const char* name, const Vector3& at) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    auto* cinematic = object->AddComponent<LevelEditorCinematicCamera>();
    cinematic->InnerCameraHolder = engine::GameObject::Create("Holder", object->transform())->transform();
    cinematic->FieldOfView = 30.0f;
    step();
    return cinematic;
  }
  // Reads the parent afresh on each call, since a take-over changes it. The player must have a
  // camera, as nothing here checks for null.
  engine::Transform* CameraParent() const { return player->GetPlayerCamera()->transform()->parent(); }

  CharacterTracker* tracker = nullptr;
  GameFlowManager* flow = nullptr;
  PhotoManager* photo = nullptr;
  CameraRobot* player = nullptr;
  PlayerInputController* input = nullptr;
};

TEST_F(CinematicCameraTest, TakeOverAndReleaseGiveBackInputAndTheFieldOfView) {
  // Read before TurnOn, because the take-over puts the cinematic's 30 on the same camera.
  const float ownFieldOfView = player->GetPlayerCamera()->fieldOfView();
  LevelEditorCinematicCamera* cinematic = Cinematic("Cinematic", Vector3(0, 5, 0));
  cinematic->TurnOn();
  stepSeconds(0.1);
  EXPECT_TRUE(cinematic->HasTakenOverPlayerCamera());
  EXPECT_EQ(CameraParent(), cinematic->InnerCameraHolder.get());
  EXPECT_FALSE(input->enabled());
  EXPECT_FALSE(photo->_isPhotoModeActivatable);
  EXPECT_FLOAT_EQ(player->GetPlayerCamera()->fieldOfView(), 30.0f);
  // A repeated call must not record the lens again: it would store 30 as the robot's own, and the
  // comparison with ownFieldOfView after the release would fail.
  cinematic->TurnOn();  // already taken over: nothing
  EXPECT_EQ(CameraParent(), cinematic->InnerCameraHolder.get());

  cinematic->TurnOff();
  stepSeconds(0.1);
  EXPECT_FALSE(cinematic->HasTakenOverPlayerCamera());
  EXPECT_NE(CameraParent(), cinematic->InnerCameraHolder.get()) << "flown back to the robot";
  EXPECT_TRUE(input->enabled());
  EXPECT_TRUE(photo->_isPhotoModeActivatable);
  EXPECT_FLOAT_EQ(player->GetPlayerCamera()->fieldOfView(), ownFieldOfView) << "the lens it had before";
}

TEST_F(CinematicCameraTest, ASecondCinematicCameraTakesTheCameraWithoutAFlyBack) {
  LevelEditorCinematicCamera* first = Cinematic("First", Vector3(0, 5, 0));
  LevelEditorCinematicCamera* second = Cinematic("Second", Vector3(5, 5, 0));
  first->TurnOn();
  stepSeconds(0.1);
  // The first camera is not turned off beforehand. The second take-over has to clear the first
  // one's flag itself, so that one cinematic camera at a time counts as the holder.
  second->TurnOn();
  stepSeconds(0.1);
  EXPECT_FALSE(first->HasTakenOverPlayerCamera());
  EXPECT_TRUE(second->HasTakenOverPlayerCamera());
  EXPECT_EQ(CameraParent(), second->InnerCameraHolder.get());
  // The first camera no longer holds the view, so its TurnOff must not pull the camera out of the
  // second one's holder.
  first->TurnOff();
  stepSeconds(0.1);
  EXPECT_EQ(CameraParent(), second->InnerCameraHolder.get()) << "turning the first off later does nothing";

  // Set before the object is deactivated, because the disable takes effect within SetActive and
  // the flag is checked right after it.
  second->DontTurnOffOnDisable = true;
  second->gameObject()->SetActive(false);
  EXPECT_TRUE(second->HasTakenOverPlayerCamera()) << "kept while disabled";
}

TEST_F(CinematicCameraTest, LookingAtThePlayerWithoutATransitionFacesTheRobotAtOnce) {
  LevelEditorCinematicCamera* cinematic = Cinematic("Cinematic", Vector3(0, 0, 0));
  cinematic->LookAtPlayer = true;
  cinematic->TurnOn();
  step();
  const engine::Transform* view = player->GetPlayerCamera()->transform();
  // The direction runs from where the camera is now to the robot's aim point, not to the origin of
  // its transform.
  const Vector3 toRobot = (player->GetPositionForAIToAimAt(false) - view->position()).normalized();
  // A dot product above 0.999 allows an error of about 2.5 degrees.
  EXPECT_GT(Vector3::Dot(view->forward(), toRobot), 0.999f);
}

TEST_F(CinematicCameraTest, AReleaseWithTheRobotDeadStillEndsTheTakeOver) {
  LevelEditorCinematicCamera* cinematic = Cinematic("Cinematic", Vector3(0, 5, 0));
  cinematic->TurnOn();
  step();
  // With no player registered there is no robot to fly back to. The take-over flag and photo mode
  // must still be reset, and within TurnOff itself, as no frame is stepped before the checks.
  tracker->SetPlayer(nullptr);
  cinematic->TurnOff();
  EXPECT_FALSE(cinematic->HasTakenOverPlayerCamera());
  EXPECT_TRUE(photo->_isPhotoModeActivatable);
}

}  // namespace
