#pragma once
// A level test with humanoid robots on the single-player local server: the
// robot tracker in the scene, and robots made where a test wants them, each
// with a small kinematic body so that trigger volumes see it come and go.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/robots/RobotNetwork.h"

class LevelRobotsFixture : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    ASSERT_TRUE(network.Start(engine));
  }
  void TearDown() override {
    network.Stop(engine);
    LevelsFixture::TearDown();
  }

  // A robot of the player's team (driven by a human when `player`), or an enemy.
  FirstPersonMover* Robot(const engine::Vector3& position, bool playerTeam = true, bool player = true) {
    auto* robot = engine::GameObject::Create("Robot")->AddComponent<FirstPersonMover>();
    robot->IsPlayerTeam = playerTeam;
    robot->transform()->SetPosition(position);
    robot->gameObject()->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3{0.5f, 0.5f, 0.5f});
    robot->gameObject()->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    network.Attach(robot);
    robot->state()->SetIsAIControlled(!player);
    if (player && tracker->GetPlayer() == nullptr) tracker->SetPlayer(robot);
    return robot;
  }
  void MoveTo(Character* robot, const engine::Vector3& position) {
    robot->GetComponent<engine::Rigidbody>()->MovePosition(position);
  }

  CharacterTracker* tracker = nullptr;
  robotstest::RobotNetwork network;
};
