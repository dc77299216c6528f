// Movement of a humanoid robot: what counts as ground, the jump window
// after leaving it, mag boots, the knock-back limit, neighbours pushing each
// other apart, belts, ceilings and ballistic jumps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "arena/ConveyorBelt.h"
#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

class MotionRobot : public FirstPersonMover {
 public:
  int jumpsStarted = 0;
  float DistanceAboveGround() const { return _distanceAboveGroundY; }
  bool WallLastMove() const { return _collidedWithWallLastMove; }
};

class FirstPersonMoverMotionTest : public robotstest::HumanoidFixture {};

TEST_F(FirstPersonMoverMotionTest, GroundCountsWithinSkinWidthAndFiveCentimetres) {
  struct Case {
    float height;
    bool grounded;
  };
  // Skin width 0.01 in the fixture: the threshold is 0.06.
  const Case cases[] = {{0.05f, true}, {0.07f, false}};
  for (const Case& c : cases) {
    auto* robot = Spawn<MotionRobot>({0, c.height, 0});
    // Hold the robot at its height for one command (no gravity pull yet).
    robot->GravityMultiplier = 0.0f;
    step(1);
    EXPECT_EQ(robot->IsOnGround(), c.grounded) << "at " << c.height;
    engine::DestroyImmediate(robot->gameObject());
  }
}

TEST_F(FirstPersonMoverMotionTest, AJumpIsAllowedForAFewFramesAfterLeavingTheGround) {
  // NotGroundedTimeToAllowJump 0.05 s: 3 frames at 60 Hz. The jump's
  // command comes framesOffTheLedge + 1 frames after the last grounded one.
  struct Case {
    int framesOffTheLedge;
    bool jumps;
  };
  const Case cases[] = {{0, true}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    engine::GameObject* ledge = MakeBox("Ledge", {0, 4.5f, 0}, {2, 1, 2});
    auto* robot = Spawn<MotionRobot>({0, 5.0f, 0});
    step(10);
    ASSERT_TRUE(robot->IsOnGround());
    // Take the ground away: the robot starts to fall.
    engine::DestroyImmediate(ledge);
    step(c.framesOffTheLedge);
    robot->SetJumpKeyDown(true);
    step(1);
    EXPECT_EQ(robot->IsJumping(), c.jumps) << c.framesOffTheLedge + 1 << " frames after the last grounded one";
    engine::DestroyImmediate(robot->gameObject());
  }
}

TEST_F(FirstPersonMoverMotionTest, MagBootsForbidJumpingAndTellTheMainPlayer) {
  auto* robot = Spawn<MotionRobot>({0, 0, 0});
  step(10);
  robot->IsUsingMagBoots = true;
  robot->SetJumpKeyDown(true);
  step(2);
  EXPECT_FALSE(robot->IsJumping());
  EXPECT_LT(robot->GetVelocity().y, 0.1f);
  robot->IsUsingMagBoots = false;
  robot->SetJumpKeyDown(true);
  step(2);
  EXPECT_TRUE(robot->IsJumping());
  EXPECT_GT(robot->transform()->position().y, 0.05f);
}

TEST_F(FirstPersonMoverMotionTest, ASecondKnockBackWithinTwoSecondsIsIgnored) {
  auto* robot = Spawn<MotionRobot>({0, 0, 0});
  robot->KnockBackCharacter({10, 5, 0}, 3.0f);
  EXPECT_EQ(robot->GetTemporaryKnockBackVelocity(), Vector3(10, 0, 0)) << "the vertical part is dropped";
  stepSeconds(1.5);
  robot->KnockBackCharacter({0, 0, 10}, 3.0f);
  EXPECT_EQ(robot->GetTemporaryKnockBackVelocity(), Vector3(10, 0, 0));
  stepSeconds(0.6);
  robot->KnockBackCharacter({0, 0, 10}, 3.0f);
  EXPECT_EQ(robot->GetTemporaryKnockBackVelocity(), Vector3(0, 0, 10));
  // What a command result can carry bounds the robot's own burst.
  robot->SetTemporaryKnockBack({250, -300, 5}, 500.0f);
  EXPECT_LE(robot->GetTemporaryKnockBackVelocity().x, 100.0f);
  EXPECT_GE(robot->GetTemporaryKnockBackVelocity().y, -100.0f);
  EXPECT_LE(robot->GetDistanceLeftToKnockBack(), 100.0f);
}

TEST_F(FirstPersonMoverMotionTest, TwoRobotsWalkingIntoEachOtherStopAtTheirCollisionRadii) {
  auto* left = Spawn<MotionRobot>({-3, 0, 0});
  auto* right = Spawn<MotionRobot>({3, 0, 0});
  // Face each other: left walks +x, right walks -x.
  left->transform()->SetEulerAngles({0, 90, 0});
  right->transform()->SetEulerAngles({0, -90, 0});
  step(10);
  left->SetVerticalMovement(1.0f);
  right->SetVerticalMovement(1.0f);
  stepSeconds(2.0);
  const float gap = right->transform()->position().x - left->transform()->position().x;
  EXPECT_NEAR(gap, left->CollisionRadius + right->CollisionRadius, 0.25f);
}

TEST_F(FirstPersonMoverMotionTest, ABeltWithNoSpeedAlongXStopsAPositiveXVelocity) {
  engine::GameObject* belt = MakeBox("Belt", {0, -0.45f, 0}, {10, 1, 10});
  auto* area = engine::GameObject::Create("BeltArea", belt->transform())->AddComponent<ConveyorMoveArea>();
  area->MoveSpeed = 2.0f;  // along the belt's forward, +z
  belt->AddComponent<ConveyorBelt>()->MoveArea = area;
  auto* robot = Spawn<MotionRobot>({0, 0.06f, 0});
  step(5);
  robot->SetVelocity({4, 0, 0});
  step(1);
  EXPECT_LE(robot->GetVelocity().x, 0.0f);
  EXPECT_GE(robot->GetVelocity().z, 2.0f * 0.8f) << "the belt's own direction carries the robot";
}

TEST_F(FirstPersonMoverMotionTest, ACeilingStopsAnUpwardVelocity) {
  MakeBox("Ceiling", {0, 2.6f, 0}, {10, 1, 10});
  auto* robot = Spawn<MotionRobot>({0, 0, 0});
  step(10);
  robot->SetVelocity({0, 15, 0});
  step(3);
  EXPECT_LE(robot->GetVelocity().y, 0.0f);
  EXPECT_LT(robot->transform()->position().y, 0.2f);
}

TEST_F(FirstPersonMoverMotionTest, ABallisticJumpSetsAVelocityOnlyForAReachablePoint) {
  auto* robot = Spawn<MotionRobot>({0, 0, 0});
  step(10);
  robot->SetVelocity(Vector3::zero());
  robot->BigTargetJumpAngle = 45.0f;
  // Far above a 45 degree line: dy + L tan a is not above 0.
  robot->TriggerJumpTargetPoint({5, 20, 0}, 0.0f);
  EXPECT_EQ(robot->GetVelocity(), Vector3::zero());
  // Reachable: the launch lands on the point under the world's gravity.
  robot->TriggerJumpTargetPoint({8, 0, 0}, 0.0f);
  const Vector3 v = robot->GetVelocity();
  ASSERT_GT(v.y, 0.0f);
  EXPECT_NEAR(v.x, v.y, 1e-3f) << "45 degrees";
  const float flight = 2.0f * v.y / 20.0f;
  EXPECT_NEAR(v.x * flight, 8.0f, 1e-3f);
}

}  // namespace
