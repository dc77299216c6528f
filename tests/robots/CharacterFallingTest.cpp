// A plain robot sent falling: pushed along the blow plus a lift, at its
// kicked speed times the power, remembering who kicked it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/Rigidbody.h"
#include "robots/Character.h"
#include "tests/robots/RobotNetwork.h"

namespace {

class CharacterFallingTest : public engine::testing::EngineFixture {};

TEST_F(CharacterFallingTest, TheFallFollowsTheBlowAndTheLiftAtTheKickedSpeed) {
  Character* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
  Character* kicker = engine::GameObject::Create("Kicker")->AddComponent<Character>();
  robot->gameObject()->AddComponent<engine::Rigidbody>();
  robot->KickedVelocityMagnitude = 10.0f;
  const struct {
    engine::Vector3 direction;
    float power, lift;
    engine::Vector3 velocity;
  } cases[] = {
      {{0, 0, 2}, 1.0f, 0.0f, {0, 0, 10}},     // length does not matter
      {{3, 0, 0}, 2.0f, 4.0f, {12, 16, 0}},    // (3, 4, 0) normalised, twice the speed
      {{0, -0.5f, 0}, 1.0f, 0.5f, {0, 0, 0}},  // the lift cancels the blow: no direction
  };
  for (const auto& c : cases) {
    robot->SetVelocity({7, 7, 7});
    robot->SendFalling(c.direction, c.power, 1.0f, c.lift, kicker);
    EXPECT_LT((robot->GetVelocity() - c.velocity).magnitude(), 1e-4f) << c.direction.x << "," << c.lift;
  }
  EXPECT_EQ(robot->GetCharacterWhoKickedUsServer(), kicker);
  robot->SendFalling({1, 0, 0}, 1.0f, 1.0f, 0.0f, nullptr);
  EXPECT_EQ(robot->GetCharacterWhoKickedUsServer(), nullptr);
}

TEST_F(CharacterFallingTest, ADetachedRobotHasNoBackendId) {
  robotstest::RobotNetwork network;
  ASSERT_TRUE(network.Start(engine));
  Character* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
  engine::net::NetEntity* entity = network.Attach(robot);
  ASSERT_NE(entity, nullptr);
  robot->state()->SetPlayFabID("PF-7");
  EXPECT_EQ(robot->GetPlayFabID(), "PF-7");
  network.session().Detach(entity);
  EXPECT_TRUE(robot->IsDetached());
  EXPECT_EQ(robot->GetPlayFabID(), "");
  network.Stop(engine);
}

}  // namespace
