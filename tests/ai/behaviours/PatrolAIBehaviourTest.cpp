// Patrol routes: the stealth manager's route queries (creation order, other
// routes and inactive way points skipped, the closest way point), and the
// patrol walking a route to its end, looping, reversing, waiting at a way
// point and standing aside while the search is busy.
#include "ai/behaviours/PatrolAIBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/ai/behaviours/StealthFixture.h"

using engine::Vector3;

namespace {

class PatrolAIBehaviourTest : public aitest::StealthFixture {
 protected:
  void SetUp() override {
    StealthFixture::SetUp();
    player = Robot(aitest::Side::Player, {0, 0, -200}, "Player");  // far behind: never seen
  }
  // A route A (0,0,10), B (10,0,10), C (20,0,10).
  void Route() {
    a = WayPoint({0, 0, 10}, "Yard", "A");
    b = WayPoint({10, 0, 10}, "Yard", "B");
    c = WayPoint({20, 0, 10}, "Yard", "C");
  }
  // Follows the patrol, teleporting the robot onto each target as soon as it
  // is chosen; the names of the way points reached, in order, until the
  // patrol has had no target for a few steps (its route ended) or `most`.
  std::vector<std::string> Walk(const StealthEnemy& enemy, std::size_t most) {
    std::vector<std::string> reached;
    for (int idle = 0; idle < 4 && reached.size() < most;) {
      step();
      const PatrolWayPoint* target = enemy.patrol->GetTargetWayPoint();
      if (target == nullptr) {
        ++idle;
        continue;
      }
      idle = 0;
      reached.push_back(target->gameObject()->name());
      enemy.robot->transform()->SetPosition(target->transform()->position());
      step();
    }
    return reached;
  }

  aitest::KeyedRobot* player = nullptr;
  PatrolWayPoint* a = nullptr;
  PatrolWayPoint* b = nullptr;
  PatrolWayPoint* c = nullptr;
};

TEST_F(PatrolAIBehaviourTest, RouteQueriesFollowCreationOrderAndSkipOtherRoutesAndInactivePoints) {
  a = WayPoint({0, 0, 10}, "Yard", "A");
  PatrolWayPoint* other = WayPoint({5, 0, 10}, "Roof", "Other");
  PatrolWayPoint* hidden = WayPoint({6, 0, 10}, "Yard", "Hidden");
  hidden->gameObject()->SetActive(false);
  b = WayPoint({10, 0, 10}, "Yard", "B");
  EXPECT_EQ(stealthManager->GetNextWayPoint(a), b);
  EXPECT_EQ(stealthManager->GetPreviousWayPoint(b), a);
  EXPECT_EQ(stealthManager->GetNextWayPoint(b), nullptr) << "no wrap-around";
  EXPECT_EQ(stealthManager->GetPreviousWayPoint(a), nullptr);
  EXPECT_EQ(stealthManager->GetNextWayPoint(other), nullptr);
  EXPECT_EQ(stealthManager->GetClosestWayPoint({6, 0, 10}, "Yard"), b) << "the inactive point is nearer";
  EXPECT_EQ(stealthManager->GetClosestWayPoint({5, 0, 10}, "Yard"), a) << "a tie keeps the earlier";
  EXPECT_EQ(stealthManager->GetClosestWayPoint({5, 0, 10}, "Nowhere"), nullptr);
  engine::DestroyImmediate(a->gameObject());
  EXPECT_EQ(stealthManager->GetPreviousWayPoint(b), nullptr) << "a destroyed way point leaves the list";
}

TEST_F(PatrolAIBehaviourTest, APatrolWalksToTheEndOfItsRouteLoopsOrReverses) {
  struct Case {
    const char* what;
    bool loopOnC;
    bool reverseOnC;
    std::vector<std::string> expected;
  };
  // At the end of a route the robot stays where it is (the closest way point,
  // reached again at every step).
  for (const Case& k : {Case{"plain", false, false, {"B", "C"}}, Case{"loop", true, false, {"B", "C", "A", "B", "C"}},
                        Case{"reverse", false, true, {"B", "C", "B", "A"}}}) {
    stealthManager->Initialize();
    Route();
    c->LoopBackToStart = k.loopOnC;
    c->ReverseDirection = k.reverseOnC;
    StealthEnemy enemy = Enemy({9, 0, 9}, "Yard");  // nearest to B
    EXPECT_EQ(Walk(enemy, k.expected.size()), k.expected) << k.what;
    if (!k.loopOnC) EXPECT_EQ(enemy.robot->Vertical(), 0.0f) << k.what << ": stays at the end";
    for (PatrolWayPoint* p : {a, b, c}) engine::DestroyImmediate(p->gameObject());
    enemy.robot->gameObject()->SetActive(false);
  }
}

TEST_F(PatrolAIBehaviourTest, TheRobotWaitsAtAWayPointClaimingItsSteeringAndThenWalksOn) {
  Route();
  b->TimeToWaitHere = 3.0f;
  StealthEnemy enemy = Enemy({10, 0, 10}, "Yard");  // standing on B
  step();
  EXPECT_EQ(enemy.patrol->GetTargetWayPoint(), c) << "B reached at once";
  enemy.robot->SetVerticalMovement(0.0f);
  stepSeconds(2.8);
  EXPECT_EQ(enemy.robot->Vertical(), 0.0f) << "still waiting at B";
  EXPECT_TRUE(enemy.stealth->IsMovementInputDisabledByAnyAIBehaviour());
  EXPECT_TRUE(enemy.stealth->IsTurningInputDisabledByAnyAIBehaviour());
  stepSeconds(0.3);
  EXPECT_NE(enemy.robot->Vertical(), 0.0f) << "walks on towards C after 3 s";
}

TEST_F(PatrolAIBehaviourTest, AMatchRotationWayPointIsReachedOnlyFacingItsOwnYaw) {
  Route();
  c->MatchRotationY = true;
  c->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  StealthEnemy enemy = Enemy({10, 0, 10}, "Yard");
  step();
  ASSERT_EQ(enemy.patrol->GetTargetWayPoint(), c);
  enemy.robot->transform()->SetPosition({20, 0, 10});
  step(3);
  EXPECT_EQ(enemy.patrol->GetTargetWayPoint(), c) << "facing +z, 90 degrees from C's yaw";
  EXPECT_GT(enemy.robot->CursorX(), 0.0f);
  enemy.robot->transform()->SetRotation(engine::Quaternion::Euler(0, 88, 0));
  step();
  EXPECT_EQ(enemy.patrol->GetTargetWayPoint(), nullptr) << "the end of the route, reached";
}

TEST_F(PatrolAIBehaviourTest, TheSearchSuspendsThePatrolWhichThenResumesTowardsTheSameWayPoint) {
  Route();
  StealthEnemy enemy = Enemy({0, 0, 0}, "Yard");
  step();
  ASSERT_EQ(enemy.patrol->GetTargetWayPoint(), a);
  enemy.search->startMaybeSawSomethingMode({-30, 0, -30});
  enemy.robot->SetVerticalMovement(0.0f);
  stepSeconds(0.5);
  EXPECT_EQ(enemy.robot->Vertical(), 0.0f) << "the patrol does not move the suspicious robot";
  EXPECT_EQ(enemy.patrol->GetTargetWayPoint(), a);
  // Facing what it heard, the suspicion fades after a second.
  enemy.robot->transform()->SetRotation(engine::Quaternion::Euler(0, -135, 0));
  stepSeconds(1.2);
  ASSERT_EQ(State(enemy.robot), LookForPlayerState::Inactive);
  step();
  EXPECT_EQ(enemy.patrol->GetTargetWayPoint(), a);
  EXPECT_TRUE(enemy.robot->Vertical() != 0.0f || enemy.robot->CursorX() != 0.0f) << "on its way to A again";
}

}  // namespace
