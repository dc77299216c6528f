// The escape garbage robots: the primary chaser snatches the player, carries
// him hanging under it along the escape points (from the second) and the
// hideout's points (from the first) and drops him; everyone speeds up once
// he is held; a chaser taking over from a dead primary; a dead player's
// successor taken when the lift next reaches the arena; everyone stopping
// while the lift is away and for good once he is in the shaft.
#include "ai/controllers/AIGarbageRobotEscapeController.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/enemies/GarbageRobot.h"
#include "arena/ArenaLiftManager.h"
#include "core/CacheManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "net/schema/NetTemplates.h"
#include "story/chapters/GarbageBotEscapeScene.h"
#include "story/chapters/HideoutBuilding.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/ai/AIFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/GarbageTarget.h"

using aitest::Side;
using engine::GameObject;
using engine::Vector3;

namespace {

class AIGarbageRobotEscapeControllerTest : public aitest::AIFixture {
 protected:
  void SetUp() override {
    AIFixture::SetUp();
    GameObject::Create("Cache")->AddComponent<CacheManager>();
    events->AddEventListener(GlobalEvents::EscapeBotPickedUpPlayer,
                             GlobalEventManager::Callback::Bind(events, [this] { ++pickedUp; }));
    scene = GameObject::Create("EscapeScene")->AddComponent<GarbageBotEscapeScene>();
    for (const Vector3& at : {Vector3{0, 6, 20}, Vector3{0, 6, 30}, Vector3{10, 6, 30}})
      scene->GarbageBotTravelPoints.emplace_back(Marker("Escape", at));
    hideout = GameObject::Create("Hideout")->AddComponent<HideoutBuilding>();
    for (const Vector3& at : {Vector3{20, 6, 30}, Vector3{20, 3, 30}})
      hideout->GarbageBotTravelPoints.emplace_back(Marker("Hideout", at));
    scene->HideoutBuilding = hideout;
  }
  static engine::Transform* Marker(const char* name, const Vector3& at) {
    engine::Transform* marker = GameObject::Create(name)->transform();
    marker->SetPosition(at);
    return marker;
  }
  GarbageTarget* Player(const Vector3& at) {
    aitest::KeyedRobot* robot = Robot(Side::Player, at, "Player");
    return robot->gameObject()->AddComponent<GarbageTarget>();
  }
  AIGarbageRobotEscapeController* Chaser(const Vector3& at) {
    GameObject* object = GameObject::Create("EscapeBot");
    object->SetActive(false);
    object->transform()->SetPosition(at);
    auto* bot = object->AddComponent<GarbageRobot>();
    bot->CharacterType = EnemyType::EscapeGarbageRobot;
    bot->MaxSpeed = 10.0f;
    bot->MoveStopDistance = 0.5f;
    bot->RotationSpeed = 4.0f;
    bot->TimeToNavigateAroundObstacle = 0.5f;
    bot->GarbageAttachPoint = GameObject::Create("Attach", object->transform())->transform();
    bot->GarbageAttachPoint->SetLocalPosition({0, -1, 0});
    auto* ai = object->AddComponent<AIGarbageRobotEscapeController>();
    ai->MaxMoveSpeed = 16.0f;
    ai->MoveSpeedIncreasePerSecond = 4.0f;
    object->SetActive(true);
    network.Attach(bot, NetTemplates::GarbageRobotEscape);
    bots.push_back(bot);
    return ai;
  }
  // Steps until the condition holds or the seconds run out.
  template <class Condition>
  bool StepUntil(Condition condition, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50.0); ++i) {
      if (condition()) return true;
      step();
    }
    return condition();
  }

  GarbageBotEscapeScene* scene = nullptr;
  HideoutBuilding* hideout = nullptr;
  std::vector<GarbageRobot*> bots;
  int pickedUp = 0;
};

TEST_F(AIGarbageRobotEscapeControllerTest, ThePrimaryChaserCarriesThePlayerAlongTheRouteIntoTheHideout) {
  GarbageTarget* player = Player({0, 0, 10});
  AIGarbageRobotEscapeController* primary = Chaser({0, 6, 0});
  AIGarbageRobotEscapeController* other = Chaser({5, 6, 0});
  step();
  primary->AssignTarget(player, true, Vector3::zero());
  other->AssignTarget(player, false, {3, 1, 0});
  primary->TargetOffset = other->TargetOffset = {0, 1, 0};

  ASSERT_TRUE(StepUntil([&] { return primary->IsCarryingPlayer(); }, 5.0));
  EXPECT_EQ(pickedUp, 1);
  EXPECT_EQ(bots[0]->GetAttachedGarbage().size(), 1u);
  EXPECT_FALSE(other->IsCarryingPlayer());
  EXPECT_EQ(primary->GetWaypointMoveTarget(), scene->GarbageBotTravelPoints[1].get())
      << "the route starts at its second point";

  // Everyone speeds up once the player is held, to the cap and no further.
  step(25);
  EXPECT_GT(bots[1]->MaxSpeed, 10.0f);
  step(200);
  EXPECT_FLOAT_EQ(bots[0]->MaxSpeed, 16.0f);
  EXPECT_FLOAT_EQ(bots[1]->MaxSpeed, 16.0f);

  // He hangs by the head under the robot while carried.
  const engine::Transform* attach = bots[0]->GarbageAttachPoint.get();
  EXPECT_NEAR(Vector3::Distance(player->transform()->position(), attach->position()), 0.0f, 0.05f);

  ASSERT_TRUE(StepUntil([&] { return scene->GetTimesPlayerDropped() > 0; }, 20.0));
  EXPECT_EQ(scene->GetTimesArrivedAtHideoutEntrance(), 1);
  EXPECT_TRUE(bots[0]->GetAttachedGarbage().empty()) << "dropped";
  EXPECT_EQ(player->State, GarbageState::NotGarbage);
  EXPECT_NEAR(Vector3::Distance(bots[0]->transform()->position(), hideout->GarbageBotTravelPoints[1]->position()), 0.0f,
              0.6f);
  // Dropped, the player falls freely: nothing pulls him back under the robot.
  const Vector3 droppedAt = player->transform()->position();
  step(10);
  EXPECT_NEAR(Vector3::Distance(player->transform()->position(), droppedAt), 0.0f, 1e-4f);
  EXPECT_EQ(scene->GetTimesPlayerDropped(), 1);

  // In the shaft every robot stops for good.
  hideout->OnPlayerDroppedByGarbageBot();
  step();
  EXPECT_TRUE(primary->HasBeenDisabled());
  EXPECT_TRUE(other->HasBeenDisabled());
  EXPECT_FALSE(bots[1]->IsMoving());
}

TEST_F(AIGarbageRobotEscapeControllerTest, AnotherEscapeRobotTakesOverFromADeadPrimaryChaser) {
  GarbageTarget* player = Player({0, 0, 30});
  AIGarbageRobotEscapeController* primary = Chaser({0, 6, 0});
  AIGarbageRobotEscapeController* other = Chaser({0, 6, 2});
  step();
  primary->AssignTarget(player, true, Vector3::zero());
  other->AssignTarget(player, false, {6, 0, 0});
  step(5);
  bots[0]->Kill(nullptr, DamageSourceType::None, -1);
  step();
  EXPECT_TRUE(other->IsPrimaryPlayerChaser());
  ASSERT_TRUE(StepUntil([&] { return other->IsCarryingPlayer(); }, 8.0));
  EXPECT_EQ(pickedUp, 1);
}

TEST_F(AIGarbageRobotEscapeControllerTest, ADeadPlayerIsReplacedByTheNextRobotWhenTheLiftReachesTheArena) {
  GarbageTarget* first = Player({0, 0, 4});
  AIGarbageRobotEscapeController* primary = Chaser({0, 6, 0});
  step();
  primary->AssignTarget(first, true, Vector3::zero());
  first->GetComponent<Character>()->Kill(nullptr, DamageSourceType::None, -1);
  step(150);
  EXPECT_FALSE(primary->IsCarryingPlayer()) << "a dead robot is not picked up";

  // The player's death switched the enemies off; the next round brings them back.
  GarbageTarget* next = Player({-6, 0, 0});
  manager->ActivateEnemyAI();
  step();
  events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  EXPECT_EQ(primary->GetGarbageTarget(), next);
  ASSERT_TRUE(StepUntil([&] { return primary->IsCarryingPlayer(); }, 8.0));
  EXPECT_EQ(bots[0]->GetAttachedGarbage().front().get(), next);
}

TEST_F(AIGarbageRobotEscapeControllerTest, EveryChaserStopsWhileTheLiftIsAwayFromTheArena) {
  GarbageTarget* player = Player({0, 0, 20});
  AIGarbageRobotEscapeController* chaser = Chaser({0, 6, 0});
  step();
  chaser->AssignTarget(player, false, Vector3::zero());
  auto* lifts = GameObject::Create("Lifts")->AddComponent<ArenaLiftManager>();  // no lift: at the start area
  step(3);
  EXPECT_FALSE(bots[0]->IsMoving());
  const Vector3 at = bots[0]->transform()->position();
  step(20);
  EXPECT_NEAR(Vector3::Distance(bots[0]->transform()->position(), at), 0.0f, 1e-4f);
  engine::Destroy(lifts->gameObject());
  step(3);
  EXPECT_TRUE(bots[0]->IsMoving());
}

}  // namespace
