// The fallout catcher: a player robot that fell out is stopped and put back
// in the lift (left alone, still falling, over the lift's footprint when restricted), an
// enemy is only stopped.
#include <gtest/gtest.h>

#include "arena/hazards/FalloutCatcher.h"
#include "core/CacheManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arena/ArenaTestScene.h"

using engine::LifecycleAccess;
using engine::Vector3;

namespace {

class FalloutCatcherTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    lifts = BuildLift();
    catcher = engine::GameObject::Create("Catcher")->AddComponent<FalloutCatcher>();
    step();
  }
  engine::Collider* Falling(Character* robot, const Vector3& at) {
    robot->transform()->SetPosition(at);
    robot->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    robot->SetVelocity(Vector3(0, -20, 0));
    return robot->gameObject()->AddComponent<engine::BoxCollider>();
  }
  ArenaLiftManager* lifts = nullptr;
  FalloutCatcher* catcher = nullptr;
};

TEST_F(FalloutCatcherTest, APlayerThatFellOutIsPutBackInTheLiftAndAnEnemyIsOnlyStopped) {
  Character* player = Player(Vector3::zero());
  engine::Collider* playerCollider = Falling(player, Vector3(30, -80, 30));
  LifecycleAccess::OnTriggerStay(*catcher, *playerCollider);
  const Vector3 floor = lifts->Lift->transform()->position() + Vector3(0, lifts->Lift->LiftFloorLocalY, 0);
  EXPECT_EQ(player->transform()->position(), floor);
  EXPECT_EQ(player->GetVelocity(), Vector3::zero());

  Character* enemy = engine::GameObject::Create("Enemy")->AddComponent<Character>();
  network.Attach(enemy);
  engine::Collider* enemyCollider = Falling(enemy, Vector3(30, -80, 30));
  LifecycleAccess::OnTriggerStay(*catcher, *enemyCollider);
  EXPECT_EQ(enemy->transform()->position(), Vector3(30, -80, 30));
  EXPECT_EQ(enemy->GetVelocity(), Vector3::zero());
}

TEST_F(FalloutCatcherTest, RestrictedItLeavesAPlayerFallingIntoTheLiftsFootprint) {
  catcher->RestrictXZ = true;
  Character* player = Player(Vector3::zero());
  const Vector3 lift = lifts->Lift->transform()->position();
  engine::Collider* collider = Falling(player, Vector3(lift.x + 0.5f, -80, lift.z));
  LifecycleAccess::OnTriggerStay(*catcher, *collider);
  EXPECT_EQ(player->transform()->position(), Vector3(lift.x + 0.5f, -80, lift.z));
  // It keeps falling: stopped on every step inside, it would hang over the lift for ever.
  EXPECT_EQ(player->GetVelocity(), Vector3(0, -20, 0));
}

}  // namespace
