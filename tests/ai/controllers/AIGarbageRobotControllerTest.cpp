// The garbage robot's AI through a whole round: a wait, the flight to the
// one piece left (raised by the offset), the pick-up, the flight to the drop
// point and the drop, then, with nothing left, the flight back to where the
// robots come from (no offset) and its removal there.
#include "ai/controllers/AIGarbageRobotController.h"

#include <gtest/gtest.h>

#include "ai/enemies/GarbageRobot.h"
#include "arena/GarbageManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "net/schema/NetTemplates.h"
#include "tests/ai/AIFixture.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class AIGarbageRobotControllerTest : public aitest::AIFixture {};

TEST_F(AIGarbageRobotControllerTest, CollectsTheLastPieceDropsItAndFliesBackToBeRemoved) {
  auto* garbage = GameObject::Create("Garbage")->AddComponent<GarbageManager>();
  engine::Transform* home = GameObject::Create("Home")->transform();
  home->SetPosition({-12, 5, 0});
  garbage->GarbageRobotSpawnLocations.emplace_back(home);
  engine::Transform* drop = GameObject::Create("Drop")->transform();
  drop->SetPosition({12, 4, 0});
  garbage->GarbageDropPoints.emplace_back(drop);
  GameObject* piece = GameObject::Create("Piece");
  piece->transform()->SetPosition({0, 5, 10});
  auto* target = piece->AddComponent<GarbageTarget>();
  target->State = GarbageState::ReadyToCollect;

  GameObject* object = GameObject::Create("GarbageBot");
  object->SetActive(false);
  object->transform()->SetPosition({0, 5, 0});
  auto* bot = object->AddComponent<GarbageRobot>();
  bot->MaxSpeed = 10.0f;
  bot->MoveStopDistance = 0.5f;
  bot->RotationSpeed = 4.0f;
  bot->TimeToNavigateAroundObstacle = 0.5f;
  bot->RadiusToPickUpGarbage = 2.0f;
  bot->MaxPiecesToPickUp = 10;
  bot->GarbageAttachPoint = GameObject::Create("Attach", object->transform())->transform();
  auto* ai = object->AddComponent<AIGarbageRobotController>();
  ai->TargetOffset = {0, 1, 0};
  ai->WaitAfterPickingUpGarbage = 0.5f;
  object->SetActive(true);
  network.Attach(bot, NetTemplates::GarbageRobotHappy);
  engine::Ref<GameObject> alive = object;

  stepSeconds(0.4);
  EXPECT_FALSE(bot->IsMoving()) << "waits before the first flight";
  stepSeconds(0.3);
  EXPECT_TRUE(bot->IsMoving());
  EXPECT_TRUE(ai->IsFlyingToGarbage());
  float pickedUpAt = -1.0f;
  while (engine::Time::time() < 10.0f && pickedUpAt < 0.0f) {
    step();
    if (bot->IsHoldingGarbage()) pickedUpAt = engine::Time::time();
  }
  ASSERT_GT(pickedUpAt, 0.0f) << "the piece was picked up";
  EXPECT_NEAR(bot->transform()->position().y, 6.0f, 0.6f) << "over the piece, raised by the offset";
  step(3);  // the holding flag reaches the pick-up with the state
  EXPECT_EQ(target->GetCarrier(), bot);
  while (engine::Time::time() < 20.0f && bot->IsHoldingGarbage()) step();
  ASSERT_FALSE(bot->IsHoldingGarbage()) << "dropped";
  EXPECT_NEAR(Vector3::Distance(bot->transform()->position(), drop->position() + Vector3(0, 1, 0)), 0.0f, 0.6f);
  while (engine::Time::time() < 30.0f && alive) step();
  EXPECT_FALSE(alive) << "removed on arrival back home";
}

}  // namespace
