// The garbage pusher, the environment push and the clone's get-up controller.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "robots/CharacterTracker.h"
#include "robots/CloneUpgradeRoomController.h"
#include "robots/GarbagePusher.h"
#include "tests/robots/RobotNetwork.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// A humanoid robot whose velocity is a plain record and that can lie kicked over.
class PushedRobot : public FirstPersonMover {
 public:
  // Setting, adding and reading all go through this one field, so a push can be read back without
  // a physics body taking part.
  Vector3 velocity;
  bool onFloorFromKick = false;
  using Character::_verticalMovement;
  void SetVelocity(const Vector3& v) override { velocity = v; }
  void AddVelocity(const Vector3& v) override { velocity += v; }
  Vector3 GetVelocity() const override { return velocity; }
  bool IsOnFloorFromKick() const override { return onFloorFromKick; }
};

// The tracker and the flow manager are in the scene before the network starts, and the robot is
// attached only once the session runs.
class SmallRobotPartsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    ASSERT_TRUE(network.Start(engine));
    robot = engine::GameObject::Create("Player")->AddComponent<PushedRobot>();
    network.Attach(robot);
  }
  void TearDown() override {
    // Stop still needs a working engine, so it comes before the base class tears the scene down.
    network.Stop(engine);
    EngineFixture::TearDown();
  }
  GameFlowManager* flow = nullptr;
  robotstest::RobotNetwork network;
  PushedRobot* robot = nullptr;
};

TEST_F(SmallRobotPartsTest, TheGarbagePusherShovesThePlayerHorizontallyAwayExceptOnline) {
  auto* pusher = engine::GameObject::Create("Pusher", robot->transform())->AddComponent<GarbagePusher>();
  pusher->SetOwner(robot);
  pusher->VelocityMagnitudeToAdd = 2.0f;
  // The robot stands at the origin. For a touch at (3, 7, 4) the flat offset is (3, 0, 4) with
  // length 5, so the direction away is (-0.6, 0, -0.8), and times the magnitude 2 that gives
  // (-1.2, 0, -1.6).
  const struct {
    GameMode mode;
    Vector3 touched;
    Vector3 added;
  } cases[] = {
      {GameMode::Endless, {3, 7, 4}, {-1.2f, 0, -1.6f}},  // away, the height ignored
      {GameMode::Endless, {0, 5, 0}, {0, 0, 0}},          // straight above: no direction
      {GameMode::MultiplayerDuel, {3, 0, 4}, {0, 0, 0}},  // never online
  };
  for (const auto& c : cases) {
    flow->SetCurrentGameMode(c.mode);
    // The push is added to the velocity, so the result of the case before has to be cleared.
    robot->velocity = Vector3::zero();
    pusher->PushAwayFrom(c.touched);
    EXPECT_LT((robot->velocity - c.added).magnitude(), 1e-5f) << c.touched.x << "," << c.touched.y;
  }
  robot->Kill(nullptr, DamageSourceType::None, -1);
  // Back to a mode that does push, and with a touch point that has a direction, so that the death
  // alone explains the zero.
  flow->SetCurrentGameMode(GameMode::Endless);
  pusher->PushAwayFrom({3, 0, 4});
  EXPECT_EQ(robot->velocity, Vector3::zero()) << "a dead owner is left alone";
}

TEST_F(SmallRobotPartsTest, AWaitingCloneGetsUpFromAKickAndTheControllerLeavesOnceItIsNoLongerNeutral) {
  robot->IsPlayerTeam = true;
  robot->IsNeutral = true;
  auto* controller = robot->gameObject()->AddComponent<CloneUpgradeRoomController>();
  robot->onFloorFromKick = true;
  step();
  EXPECT_EQ(robot->_verticalMovement, 1.0f);
  robot->onFloorFromKick = false;
  step();
  EXPECT_EQ(robot->_verticalMovement, 0.0f);
  // The controller removes itself, so a raw pointer could not be asked afterwards; the Ref turns
  // false once the component is gone.
  const engine::Ref<CloneUpgradeRoomController> handle(controller);
  robot->IsNeutral = false;  // it became the player
  step(2);
  EXPECT_FALSE(handle);
  // The same flag made the controller write 1 in the first step, so a 0 now shows that nothing
  // writes the movement any more.
  robot->onFloorFromKick = true;
  step();
  EXPECT_EQ(robot->_verticalMovement, 0.0f) << "no longer written";
}

}  // namespace
