// The cutscene follower: forward and turning towards a far target, then
// forward released once within range and turning to the target's heading.
#include "ai/controllers/AICutsceneFollowController.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/ai/AIFixture.h"

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class AICutsceneFollowControllerTest : public aitest::AIFixture {};

TEST_F(AICutsceneFollowControllerTest, FollowsAFarTargetAndWithinRangeLetsGoAndTakesItsHeading) {
  aitest::KeyedRobot* robot = Robot(aitest::Side::Ally, {0, 0, 0}, "Follower");
  auto* follower = robot->gameObject()->AddComponent<AICutsceneFollowController>();
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({10, 0, 10});
  // The heading of -90 degrees differs from the direction to the target in both positions, so the
  // cursor value tells which of the two the follower turns to.
  target->transform()->SetRotation(engine::Quaternion::Euler(0, -90, 0));
  follower->SetTargetTransform(target->transform());

  follower->Step();
  EXPECT_TRUE(robot->Forward());
  // A target at x 10, z 10 lies 45 degrees to the right, which gives 45 * 0.02 = 0.9.
  EXPECT_NEAR(robot->CursorX(), 45.0f * 0.02f, 1e-4f) << "towards the target, 45 degrees right";
  EXPECT_EQ(follower->GetTargetOpponentCharacter(), nullptr);

  robot->ClearOneShotKeys();
  // Now the target is straight ahead, so turning towards it would give 0; the expected -1.8 can
  // only come from its heading.
  target->transform()->SetPosition({0, 0, 2});
  follower->Step();
  EXPECT_FALSE(robot->Forward()) << "within RunForwardUntilRange the forward key is let go";
  EXPECT_NEAR(robot->CursorX(), -90.0f * 0.02f, 1e-4f) << "turning to the target's own heading";
  robot->SetUpKeyDown(true);
  follower->Step();
  EXPECT_TRUE(robot->Forward()) << "released once, not held down every frame";
}

}  // namespace
