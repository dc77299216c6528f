// The robot walk without a navigation mesh: arriving, the wanted final
// facing, turning in place, jumping a low wall (not twice from one spot),
// sidestepping a high wall to the side nearer the goal, and giving up when
// stuck after one jump.
#include "ai/behaviours/RobotAIBehaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "arena/JumpPad.h"
#include "core/PhysicsManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "flow/levels/LevelManager.h"
#include "tests/ai/behaviours/ComposableFixture.h"

using engine::Vector3;

namespace {

// Walks to its goal every step and counts the arrivals reported.
class Walker : public RobotAIBehaviour {
 public:
  // The arguments are ignored, so the walk depends on Goal alone. The arrival callback can run
  // again on later steps while the robot stays in range, which is why one test asks for at least
  // one arrival.
  void UpdateBehaviour(Character*, const Vector3&, float, float) override {
    walkTowardsPosition(Goal, [this] { ++Arrivals; });
  }
  // Claims turning here and movement input below, both on every frame, so the keys a test reads
  // are meant to come from this walk.
  bool DisableOtherTurningThisFrame() const override { return true; }
  bool DisableOtherMovementInputThisFrame() const override { return true; }
  Vector3 Goal;
  int Arrivals = 0;
};

class RobotAIBehaviourTest : public aitest::ComposableFixture {
 protected:
  // The player stands at z 100, beyond every goal used here.
  void SetUp() override {
    ComposableFixture::SetUp();
    engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    Robot(aitest::Side::Player, {0, 0, 100}, "Player");
  }
  // A walker robot at `position` facing +z, walking to `goal`.
  std::pair<aitest::KeyedRobot*, Walker*> Walking(const Vector3& position, const Vector3& goal,
                                                  std::function<void(Walker&)> tune = {}) {
    // The goal and tune are captured by value, so the set-up does not depend on the caller's
    // arguments staying alive. tune runs last and can therefore override each default above it.
    aitest::KeyedRobot* robot = Composable(position, {Behaviour<Walker>([goal, tune](Walker& w) {
                                             w.Goal = goal;
                                             w.RangeToStopWalking = 1.0f;
                                             w.StuckThreshold = -1.0f;  // never stuck unless a test says so
                                             // Higher than any goal in these tests, which keeps
                                             // jump pads out of the walk until a test lowers it.
                                             w.SeekJumpPadIfTargetAboveY = 100.0f;
                                             if (tune) tune(w);
                                           })});
    return {robot, Get<Walker>(robot)};
  }
  // A box of the environment.
  void Wall(const Vector3& centre, const Vector3& size) {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    wall->transform()->SetPosition(centre);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
};

TEST_F(RobotAIBehaviourTest, AGoalWithinRangeIsReachedAtOnceUnlessTheFinalFacingIsStillFar) {
  auto [robot, walker] = Walking({0, 0, 0}, {0, 0, 0.5f});
  // Forward is pressed beforehand, so reading 0 afterwards shows that arriving released it.
  robot->SetVerticalMovement(1.0f);
  step();
  EXPECT_GE(walker->Arrivals, 1);
  EXPECT_EQ(robot->Vertical(), 0.0f);

  // The same half metre from the goal as before, but with a final facing asked for. Position alone
  // no longer counts as arrival.
  auto [facing, turner] = Walking({10, 0, 0}, {10, 0, 0.5f});
  turner->SetWalkTargetFinalRotationY(90.0f);
  step();
  EXPECT_EQ(turner->Arrivals, 0) << "90 degrees from the wanted facing";
  EXPECT_GT(facing->CursorX(), 0.0f) << "turns right towards it";
  facing->transform()->SetRotation(engine::Quaternion::Euler(0, 85, 0));
  step();
  EXPECT_EQ(turner->Arrivals, 1) << "within 10 degrees";
}

TEST_F(RobotAIBehaviourTest, AGoalFarAsideIsTurnedToInPlaceAndANearerOneWhileWalking) {
  struct Case {
    float degreesOff;
    float expectedForward;
  };
  // The limit for walking while turning is set to 20 degrees. At 30 the robot only turns, at 15 it
  // turns and walks at once.
  for (const Case c : {Case{30.0f, 0.0f}, Case{15.0f, 1.0f}}) {
    const float r = c.degreesOff * 3.14159265f / 180.0f;
    auto [robot, walker] = Walking({0, 0, 0}, {20.0f * std::sin(r), 0, 20.0f * std::cos(r)},
                                   [](Walker& w) { w.MaxRelativeRotationYToMoveForward = 20.0f; });
    step();
    EXPECT_EQ(robot->Vertical(), c.expectedForward) << c.degreesOff;
    EXPECT_GT(robot->CursorX(), 0.0f) << c.degreesOff;
    // Both cases start at the origin, so the first robot must be gone before the second appears.
    robot->gameObject()->SetActive(false);
  }
}

TEST_F(RobotAIBehaviourTest, ALowWallIsJumpedButNotTwiceFromTheSameSpot) {
  Wall({20, 0.5f, 3}, {6, 2, 1});  // top at 1.5 m: under the high ray
  auto [robot, walker] = Walking({20, 1, 0}, {20, 1, 10}, [](Walker& w) {
    // Detection repeats every 0.1 s, so it can come round several times in the 0.5 s below. With a
    // long interval the absence of a second jump would prove nothing.
    w.TimeToWaitBetweenObstacleDetection = {0.1f, 0.1f};
  });
  step();
  EXPECT_TRUE(robot->JumpDown());
  // Releases the first press, so a JumpDown seen later could only be a new one.
  robot->ClearOneShotKeys();
  stepSeconds(0.5);
  EXPECT_FALSE(robot->JumpDown()) << "the robot has not moved a metre since its last jump";
}

TEST_F(RobotAIBehaviourTest, AHighWallIsSidesteppedToTheFreeSideAndAStepOfSixMetresLastsOnePointTwoSeconds) {
  Wall({1.25f, 5, 3}, {6.5f, 20, 1});  // ahead, from x -2 to 4.5
  Wall({-2.5f, 5, 0}, {0.5f, 20, 8});  // close on the left
  auto [robot, walker] = Walking({0, 1, 0}, {0, 1, 10}, [](Walker& w) {
    // The next detection is 10 s away, so nothing can start the sidestep afresh while its length
    // is being measured.
    w.TimeToWaitBetweenObstacleDetection = {10.0f, 10.0f};
  });
  step();
  EXPECT_TRUE(walker->IsStrafingAroundObstacle());
  EXPECT_EQ(robot->Horizontal(), 1.0f) << "to the right: 3 m is still in front of the wall, 6 m is clear";
  EXPECT_FALSE(robot->JumpDown());
  // The sidestep should last 1.2 s. The test looks at about 1.1 s, when it must still be running,
  // and at about 1.25 s, when it must be over.
  stepSeconds(1.1);
  EXPECT_TRUE(walker->IsStrafingAroundObstacle());
  stepSeconds(0.15);
  EXPECT_FALSE(walker->IsStrafingAroundObstacle()) << "0.2 s + 6 / 6 s";
  EXPECT_EQ(robot->Horizontal(), 0.0f);
}

TEST_F(RobotAIBehaviourTest, AStuckRobotJumpsAfterAboutASecondAndThenGivesUpReportingArrival) {
  // Far from the origin: the first measurement starts where the robot stands.
  auto [robot, walker] = Walking({30, 0, 0}, {30, 0, 20}, [](Walker& w) { w.StuckThreshold = 0.1f; });
  bool jumped = false;
  float jumpTime = 0.0f;
  // The time limit ends the loop even if no jump comes, and the ASSERT after it then reports the
  // failure.
  while (!jumped && engine::Time::time() < 3.0f) {
    // Cleared before each step, so JumpDown tells of that step alone and jumpTime is the moment of
    // the first jump.
    robot->ClearOneShotKeys();
    step();
    jumped = robot->JumpDown();
    jumpTime = engine::Time::time();
  }
  ASSERT_TRUE(jumped);
  EXPECT_NEAR(jumpTime, 1.0f, 0.1f);
  // The jump is only the first remedy. Arrival is not reported until the robot proves to be stuck
  // again afterwards.
  EXPECT_EQ(walker->Arrivals, 0);
  while (walker->Arrivals == 0 && engine::Time::time() < jumpTime + 3.0f) step();
  EXPECT_EQ(walker->Arrivals, 1);
  EXPECT_LT(engine::Time::time() - jumpTime, 2.0f) << "still stuck within 2 s of the jump: the walk gives up";
  EXPECT_EQ(robot->Vertical(), 0.0f) << "and stops on the step it gives up";
}

}  // namespace

namespace {

TEST_F(RobotAIBehaviourTest, AGoalHighAboveIsReachedByWayOfTheNearestPadBelowTheRobot) {
  engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  const auto pad = [](const Vector3& at) {
    engine::GameObject* object = engine::GameObject::Create("JumpPad");
    object->transform()->SetPosition(at);
    return object->AddComponent<JumpPad>()->transform();
  };
  pad({40, 3, 5});                           // higher than the robot + 2
  // The robot stands at height 0, so pads up to 2 m qualify: this one at 1 does, the one at 3 does
  // not.
  engine::Transform* low = pad({44, 1, 0});  // below the robot + 2, to its right
  // The goal is 5 m above the robot and the limit is lowered to 3, so the walk looks for a pad
  // first.
  auto [robot, walker] = Walking({40, 0, 0}, {40, 5, 20}, [](Walker& w) { w.SeekJumpPadIfTargetAboveY = 3.0f; });
  step(2);
  ASSERT_EQ(walker->GetTargetJumpPad(), low);
  EXPECT_GT(robot->CursorX(), 0.0f) << "turns towards the pad, not the goal ahead";
  // Half a metre from the pad is within the 1 m stopping range, while the goal is still almost 20
  // m off. The arrival counted next can only be the pad's.
  robot->transform()->SetPosition({44, 1, 0.5f});
  step();
  EXPECT_EQ(walker->Arrivals, 1) << "reaching the pad reports arrival";
  EXPECT_EQ(walker->GetTargetJumpPad(), nullptr);
}

}  // namespace
