// The shipped stealth test level played in endless mode on the local server:
// both guards come out of their spawners as stealth enemies, unaware, their
// combat AI held off, each on its own patrol route (a loop of four points and
// a line of three); the loop's guard walks to its route while the player is
// out of its sight, and the path-finding link reaches the ledge.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai/behaviours/StealthAIManager.h"
#include "ai/behaviours/StealthGameEnemyAIController.h"
#include "ai/controllers/AIPathfindingLink.h"
#include "core/PhysicsManager.h"
#include "engine/LogCapture.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/PatrolWayPoint.h"
#include "robots/FirstPersonMover.h"
#include "tests/flow/FlowFixture.h"

using engine::Vector3;

namespace {

class StealthTestLevelTest : public flowtest::EndlessOnServerFixture {
 protected:
  void SetUp() override {
    EndlessOnServerFixture::SetUp();
    LevelObjectTemplates::RegisterAll();
    Table("EndlessLevels", "Stealth-Bronze\tBronze\tStealthTest\t\t\t\tLevelEditor\t\t\n");
    engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    stealth = engine::GameObject::Create("Stealth")->AddComponent<StealthAIManager>();
    stealth->Initialize();
    StartScene();
  }
  static int RouteLength(const PatrolWayPoint* first) {
    int length = 0;
    for (const PatrolWayPoint* point = first; point != nullptr && length < 10; point = point->GetNextWaypoint(false))
      ++length;
    return length;
  }

  StealthAIManager* stealth = nullptr;
};

TEST_F(StealthTestLevelTest, TwoUnawareGuardsPatrolTheirRoutesAndTheLinkReachesTheLedge) {
  engine::LogCapture log;
  data->SetCurrentLevelID("Stealth-Bronze");
  levels->SpawnCurrentLevelNow();
  ASSERT_TRUE(levels->LastSpawnSucceeded());
  step(2);

  std::vector<Character*> guards = tracker->GetEnemyCharacters();
  ASSERT_EQ(guards.size(), 2u);
  std::sort(guards.begin(), guards.end(),
            [](const Character* a, const Character* b) { return a->CharacterType < b->CharacterType; });
  EXPECT_EQ(guards[0]->CharacterType, EnemyType::Swordsman1);
  EXPECT_EQ(guards[1]->CharacterType, EnemyType::Bowman1);
  const char* routes[] = {"RouteA", "RouteB"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(routes[i]);
    auto* controller = guards[i]->gameObject()->GetComponentInChildren<StealthGameEnemyAIController>();
    ASSERT_NE(controller, nullptr) << "a stealth enemy";
    EXPECT_EQ(controller->GetPatrolRouteName(), routes[i]);
    EXPECT_EQ(static_cast<FirstPersonMover*>(guards[i])->GetLookForPlayerState(), LookForPlayerState::Inactive);
    EXPECT_FALSE(guards[i]->IsAIEnabled()) << "the combat AI waits until the guard notices someone";
  }
  const PatrolWayPoint* loopStart = stealth->GetClosestWayPoint({8, 0.64f, 8}, "RouteA");
  ASSERT_NE(loopStart, nullptr);
  EXPECT_EQ(RouteLength(loopStart->GetFirstWayPoint()), 4);
  EXPECT_EQ(loopStart->GetLastEndPoint()->GetNextWaypoint(true), loopStart->GetFirstWayPoint()) << "a loop";
  const PatrolWayPoint* lineStart = stealth->GetClosestWayPoint({-14, 0.64f, 12}, "RouteB");
  ASSERT_NE(lineStart, nullptr);
  EXPECT_EQ(RouteLength(lineStart->GetFirstWayPoint()), 3);

  const std::vector<AIPathfindingLink*> links = engine::FindObjectsOfType<AIPathfindingLink>();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_NEAR(links[0]->GetEndPosition().y, 2.64f, 0.05f) << "up on the ledge";
  EXPECT_FALSE(log.Contains("no robot template"));
  EXPECT_FALSE(log.Contains("no stealth controller template"));

  // Unaware of the player out of its sight, the loop's guard leaves its
  // spawner for its route.
  auto* player = engine::GameObject::Create("Player")->AddComponent<FirstPersonMover>();
  player->IsPlayerTeam = true;
  player->transform()->SetPosition({18, 0.64f, -18});
  network.Attach(player);
  tracker->SetPlayer(player);
  const Vector3 start = guards[0]->transform()->position();
  stepSeconds(8.0);
  EXPECT_LT(Vector3::Distance(guards[0]->transform()->position(), {8, 0.64f, 8}),
            Vector3::Distance(start, {8, 0.64f, 8}) - 1.0f)
      << "it turned and walked towards the route's nearest point";
  EXPECT_EQ(static_cast<FirstPersonMover*>(guards[0])->GetLookForPlayerState(), LookForPlayerState::Inactive);
}

}  // namespace
