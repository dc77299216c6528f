// The composable controller's step: nothing runs without a target, the
// default walk and turn, the overshoot cap of a turn, the claims' order (a
// behaviour's own claim from its last step makes it stand aside), and the
// small behaviours: one-step jumps, short dashes, circling an ally.
#include "ai/behaviours/AIComposableBehaviourController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ai/behaviours/AIBehaviour.h"
#include "ai/behaviours/AIBehaviourTemplates.h"
#include "ai/behaviours/CircleAroundAllyBehaviour.h"
#include "ai/behaviours/DashRandomlyAIBehaviour.h"
#include "ai/behaviours/JumpOccasionallyBehaviour.h"
#include "ai/behaviours/RunAtTargetAIBehaviour.h"
#include "engine/LogCapture.h"
#include "engine/core/Transform.h"
#include "tests/ai/behaviours/ComposableFixture.h"

using engine::Vector3;

namespace {

// Counts its updates and claims the movement when told to.
class CountingBehaviour : public AIBehaviour {
 public:
  // Stores what the controller passes and presses no key, so any movement a test sees comes from
  // the controller's own defaults. The target and the pitch are ignored.
  void UpdateBehaviour(Character*, const Vector3& positionDiff, float, float relativeRotationY) override {
    ++Updates;
    LastDiff = positionDiff;
    LastYaw = relativeRotationY;
  }
  // Both claims are plain flags, false until a test raises them, so the controller's default walk
  // and turn apply first and a test can take one away between two steps.
  bool DisableOtherMovementInputThisFrame() const override { return ClaimMovement; }
  bool DisableOtherTurningThisFrame() const override { return ClaimTurning; }
  int Updates = 0;
  Vector3 LastDiff;
  float LastYaw = 0.0f;
  bool ClaimMovement = false;
  bool ClaimTurning = false;
};

class AIComposableBehaviourControllerTest : public aitest::ComposableFixture {};

TEST_F(AIComposableBehaviourControllerTest, WithoutATargetNoBehaviourRunsAndTheKeysStayAsTheyWere) {
  aitest::KeyedRobot* robot = Composable({0, 0, 0}, {Behaviour<CountingBehaviour>()});
  // No player is in the scene, so there is no target. Both keys start at values other than their
  // defaults; otherwise an untouched key could not be told from one that was reset.
  robot->SetJetPackKeyHeld(true);
  robot->SetVerticalMovement(0.4f);
  // Steps the controller directly instead of through the fixture's step(), so nothing but its own
  // logic can change the keys.
  AI(robot)->Step();
  auto* counting = Get<CountingBehaviour>(robot);
  ASSERT_NE(counting, nullptr);
  EXPECT_EQ(counting->Updates, 0);
  EXPECT_TRUE(robot->Jetpack()) << "the jetpack is released only when there is a target";
  EXPECT_EQ(robot->Vertical(), 0.4f);
}

TEST_F(AIComposableBehaviourControllerTest, TheDefaultWalkStopsAtExactlyTheDistanceAndBehavioursSeeTheGeometry) {
  aitest::KeyedRobot* player = Robot(aitest::Side::Player, {3, 0, 3}, "Player");
  aitest::KeyedRobot* robot =
      Composable({0, 0, 0}, {Behaviour<CountingBehaviour>()},
                 [](AIComposableBehaviourController& ai) { ai.DistanceToMoveTowardsOpponent = 5.0f; });
  step();
  auto* counting = Get<CountingBehaviour>(robot);
  // Guards the two checks below: without an update, LastDiff and LastYaw would hold only their
  // initial values.
  EXPECT_GT(counting->Updates, 0);
  EXPECT_EQ(counting->LastDiff, Vector3(3, 0, 3));
  // The robot faces +z and the target is as far along x as along z, so the angle is atan2(3, 3) =
  // 45 degrees. A target to the right gives a positive yaw.
  EXPECT_NEAR(counting->LastYaw, 45.0f, 0.01f);
  EXPECT_EQ(robot->Vertical(), 0.0f) << "4.24 m away: near enough";
  player->transform()->SetPosition({0, 0, 7});
  step();
  EXPECT_EQ(robot->Vertical(), 1.0f) << "7 m away: walk";
  // A 3-4-5 triangle: sqrt(9 + 16) is exactly 5 in floating point, so this really tests equality
  // with DistanceToMoveTowardsOpponent and not a value just beside it.
  player->transform()->SetPosition({3, 0, 4});
  step();
  EXPECT_EQ(robot->Vertical(), 0.0f) << "exactly 5 m away: the comparison is strictly greater";
  counting->ClaimMovement = true;
  player->transform()->SetPosition({0, 0, 30});
  // At 30 m the default walk would write 1. The preset 0.25 is neither 0 nor 1, the two values the
  // default walk gave above, so finding it afterwards proves that nothing was written.
  robot->SetVerticalMovement(0.25f);
  step();
  EXPECT_EQ(robot->Vertical(), 0.25f) << "a claimed movement is left to the behaviour";
}

TEST_F(AIComposableBehaviourControllerTest, AYawInputThatWouldOvershootTurnsExactlyTheRemainingAngle) {
  aitest::KeyedRobot* robot = Composable({0, 0, 0}, {});
  AIComposableBehaviourController* ai = AI(robot);
  // Degrees turned by a yaw input of 1. Gains and expected inputs are divided by it, so the table
  // reads in degrees and holds for whatever rotation speed the robot has.
  const float degreesPerUnit = robot->CursorRotationSpeedHorizontal;
  struct Case {
    float constantTurnSpeed, nearTurnSpeed, remaining, expected;
  };
  // A near gain that turns 1.2 times the remaining angle is scaled to it;
  // 1.05 times stays; with no constant speed the input stays proportional
  // beyond 20 degrees; a constant speed applies beyond 20 degrees.
  const Case cases[] = {
      {0.0f, 1.2f / degreesPerUnit, 10.0f, 10.0f / degreesPerUnit},
      {0.0f, 1.05f / degreesPerUnit, 10.0f, 10.5f / degreesPerUnit},
      {0.0f, 0.5f / degreesPerUnit, 40.0f, 20.0f / degreesPerUnit},
      {0.1f, 0.5f / degreesPerUnit, -40.0f, -0.1f},
  };
  // Traced in degrees: 10 x 1.2 = 12 would pass the target, so 10 is expected; 10 x 1.05 = 10.5 is
  // half a degree too far but is kept; 40 x 0.5 = 20 falls short and needs no cap. In the last row
  // the constant speed replaces the gain and takes the sign of the angle, hence -0.1.
  for (const Case& c : cases) {
    ai->ConstantTurnSpeed = c.constantTurnSpeed;
    ai->NearTurnSpeed = c.nearTurnSpeed;
    // Sets the yaw input back to zero; otherwise a case in which nothing was written would be
    // judged by the result of the case before it.
    robot->ClearOneShotKeys();
    ai->RotateTowardsTarget(0.0f, c.remaining);
    EXPECT_NEAR(robot->CursorX(), c.expected, 1e-5f) << c.remaining << " " << c.nearTurnSpeed;
  }
}

TEST_F(AIComposableBehaviourControllerTest, RunningAtTheTargetSteersEverySecondStep) {
  // 20 m away against a stopping range of 1 m, so the robot has reason to walk during all six
  // steps.
  Robot(aitest::Side::Player, {0, 0, 20}, "Player");
  aitest::KeyedRobot* robot = Composable({0, 0, 0}, {Behaviour<RunAtTargetAIBehaviour>([](RunAtTargetAIBehaviour& b) {
                                           b.RangeToStopWalking = 1.0f;
                                           b.PerlinSpeedMultiplier = 1.0f;
                                         })});
  auto* run = Get<RunAtTargetAIBehaviour>(robot);
  ASSERT_NE(run, nullptr);
  int steered = 0;
  for (int i = 0; i < 6; ++i) {
    step();
    steered += run->DisableOtherMovementInputThisFrame() ? 1 : 0;
    // The claim must be up for i = 0, 2, 4 and down for 1, 3, 5, because the claim left from one
    // step keeps the behaviour from running in the next. That gives the three steered steps
    // counted below.
    EXPECT_NE(run->DisableOtherMovementInputThisFrame(), i % 2 == 1) << "step " << i;
  }
  EXPECT_EQ(steered, 3);
  EXPECT_EQ(robot->Vertical(), 1.0f) << "what it wrote stays in force between its steps";
}

TEST_F(AIComposableBehaviourControllerTest, AJumpIsHeldForOneStepAndADashForAFifthOfASecondOutsideItsRange) {
  aitest::KeyedRobot* player = Robot(aitest::Side::Player, {0, 0, 10}, "Player");
  aitest::KeyedRobot* robot =
      Composable({0, 0, 0}, {Behaviour<JumpOccasionallyBehaviour>([](JumpOccasionallyBehaviour& b) {
                               // Equal ends take the chance out of the range. 100 s outlasts the
                               // whole test, so only the first jump can occur.
                               b.CooldownRange = {100.0f, 100.0f};
                             }),
                             Behaviour<DashRandomlyAIBehaviour>([](DashRandomlyAIBehaviour& b) {
                               b.WaitBetweenDashes = {0.5f, 0.5f};
                               b.DontDashIfWithin = 5.0f;
                             })});
  step();
  EXPECT_TRUE(robot->JumpDown());
  step();
  EXPECT_FALSE(robot->JumpDown()) << "released on the next step";
  // With the two steps above this comes to about 0.48 s, just short of the 0.5 s wait, so the dash
  // is still to come.
  stepSeconds(0.45);
  EXPECT_FALSE(robot->Jetpack());
  int dashSteps = 0;
  // These 30 steps run from about 0.48 s to 0.98 s. The dash due at 0.5 s fits in whole, and a
  // further 0.5 s wait cannot have passed, so exactly one dash is counted: 0.2 x 60 = 12 steps.
  for (int i = 0; i < 30; ++i) {
    step();
    dashSteps += robot->Jetpack() ? 1 : 0;
  }
  EXPECT_NEAR(dashSteps, 12, 1) << "0.2 s of 1/60 s steps";
  player->transform()->SetPosition({0, 0, 4});
  // Twice the wait between dashes, so a dash would have fallen due if the distance of 4 m did not
  // hold it back.
  stepSeconds(1.0);
  EXPECT_FALSE(robot->Jetpack()) << "no dash while the target is within DontDashIfWithin";
}

TEST_F(AIComposableBehaviourControllerTest, AnAllyWithoutRegisteredEscortsIsCircledAsIfThisWereItsOnlyOne) {
  // Gives the controller a target; without one the circling behaviour would not run at all.
  Robot(aitest::Side::Player, {0, 0, 30}, "Player");
  aitest::KeyedRobot* leader = Robot(aitest::Side::Enemy, {10, 0, 0}, "Leader");
  aitest::KeyedRobot* robot =
      Composable({0, 0, 0}, {Behaviour<CircleAroundAllyBehaviour>([](CircleAroundAllyBehaviour& b) {
                   b.FollowRadius = 4.0f;
                   // The 14 m to the goal are far more than these 2 m, so the input is not scaled
                   // down and the full 1 is expected to the right.
                   b.DistanceToScaleVelocity = 2.0f;
                 })});
  AI(robot)->SetTargetAllyCharacter(leader);
  AI(robot)->DontUnsetAllyWhenTargetingOpponent = true;
  step();
  // Slot angle 0: the goal is 4 m along +x from the leader, 14 m to the right.
  EXPECT_NEAR(robot->Horizontal(), 1.0f, 1e-4f);
  EXPECT_NEAR(robot->Vertical(), 0.0f, 1e-4f);
  EXPECT_TRUE(AI(robot)->IsMovementInputDisabledByAnyAIBehaviour());
}

TEST(AIBehaviourTemplatesTest, TheShippedBehavioursBuildAndAnUnknownKindIsReported) {
  // This test has no fixture, so it makes its own engine before registering templates and shuts it
  // down after the last use of the objects.
  engine::Engine engine;
  AIBehaviourTemplates::Register();
  for (const char* name :
       {"AIBehaviours/GetUp", "AIBehaviours/JumpOccasionally", "AIBehaviours/DashRandomly",
        "AIBehaviours/FollowClosestAlly", "AIBehaviours/CircleAroundAlly", "AIBehaviours/RunAtTarget"}) {
    const engine::Template* t = engine::Template::Find(name);
    ASSERT_NE(t, nullptr) << name;
    const engine::GameObject* made = engine::Instantiate(*t);
    ASSERT_NE(made, nullptr) << name;
    // Asks for the base type, so one check serves every kind of behaviour in the list.
    EXPECT_NE(made->GetComponent<AIBehaviour>(), nullptr) << name;
  }
  const engine::GameObject* runObject = engine::Instantiate(*engine::Template::Find("AIBehaviours/RunAtTarget"));
  ASSERT_NE(runObject, nullptr);
  const auto* run = runObject->GetComponent<RunAtTargetAIBehaviour>();
  ASSERT_NE(run, nullptr);
  EXPECT_GT(run->RangeToStopWalking, 0.0f) << "tuned from its file";
  // Opened before the call that should report, so that the message is captured. An unknown kind is
  // answered with false and a log entry naming it, not with an exception.
  engine::LogCapture log(true);
  engine::TemplateValues values;
  values.Set("Behaviour", std::string("FlyAway"));
  engine::GameObject* object = engine::GameObject::Create("Odd");
  EXPECT_FALSE(AIBehaviourTemplates::AddBehaviour(*object, values, "Test/Odd"));
  EXPECT_TRUE(log.Contains("FlyAway"));
  engine.Shutdown();
}

}  // namespace
