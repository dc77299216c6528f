// The block area of a sword or shield: a blade meeting it is a block both
// robots hear of (the touching blade's robot first), a hammer is stopped only
// by an area that blocks hammers and fells the area's robot, fallen or dead
// robots block nothing, and the blade bouncing off the level tells its robot.
#include "robots/SwordBlockArea.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "combat/melee/HammerImpactMeleeArea.h"
#include "combat/melee/SwordHitArea.h"
#include "engine/physics/BoxCollider.h"
#include "tests/combat/melee/MeleeFixture.h"

namespace {

using engine::Vector3;

// A robot that notes the blocks and hammer stops it is told of.
class BlockingMover : public meleetest::TestMover {
 public:
  std::vector<std::pair<Character*, bool>> blocks;  // opponent, told as player 1
  int hammerStops = 0;
  bool fallen = false;
  void OnSwordHitSword(FirstPersonMover* opponent, BlockSwordEvent*, bool localIsPlayer1) override {
    blocks.emplace_back(opponent, localIsPlayer1);
  }
  void OnWeaponCollidedWithSwordBlockArea() override { ++hammerStops; }
  bool HasFallenDown() const override { return fallen; }
};

// Opens the area's contact callback to the tests.
class OpenBlockArea : public SwordBlockArea {
 public:
  using SwordBlockArea::OnTriggerEnter;
};

class SwordBlockAreaTest : public meleetest::MeleeFixture {
 protected:
  template <class Area>
  Area* Weapon(FirstPersonMover* owner, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, owner->transform());
    auto* area = object->AddComponent<Area>();
    area->SetOwner(owner);
    if constexpr (std::is_base_of_v<BladeCutArea, Area>) {
      area->EdgePoint1 = engine::GameObject::Create("Edge1", object->transform())->transform();
      area->EdgePoint2 = engine::GameObject::Create("Edge2", object->transform())->transform();
    }
    return area;
  }
  OpenBlockArea* BlockAreaOf(FirstPersonMover* owner) {
    auto* area = engine::GameObject::Create("BlockArea", owner->transform())->AddComponent<OpenBlockArea>();
    area->SwordHitArea = Weapon<SwordHitArea>(owner, "OwnBlade");
    return area;
  }
  BlockingMover* Robot(const char* name, const Vector3& at = Vector3::zero()) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    return object->AddComponent<BlockingMover>();
  }
};

TEST_F(SwordBlockAreaTest, ABladeMeetingTheAreaIsABlockBothRobotsHearOfTheStrikerFirst) {
  BlockingMover* blocker = Robot("Blocker");
  BlockingMover* striker = Robot("Striker", {0, 0, 2});
  OpenBlockArea* area = BlockAreaOf(blocker);
  SwordHitArea* blade = Weapon<SwordHitArea>(striker, "Blade");
  EXPECT_TRUE(area->TryProcessBlockCollision(blade, Vector3(0, 0, -1)));
  ASSERT_EQ(striker->blocks.size(), 1u);
  EXPECT_EQ(striker->blocks[0], std::make_pair(static_cast<Character*>(blocker), false));
  ASSERT_EQ(blocker->blocks.size(), 1u);
  EXPECT_EQ(blocker->blocks[0], std::make_pair(static_cast<Character*>(striker), true));
  EXPECT_EQ(area->GetOwner(), blocker);
}

TEST_F(SwordBlockAreaTest, AFallenOrDeadRobotBlocksNothing) {
  struct Case {
    bool blockerFallen, strikerFallen, strikerDead;
  };
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    BlockingMover* blocker = Robot("Blocker");
    BlockingMover* striker = Robot("Striker", {0, 0, 2});
    blocker->fallen = c.blockerFallen;
    striker->fallen = c.strikerFallen;
    if (c.strikerDead) striker->Kill(nullptr, DamageSourceType::None, -1);
    OpenBlockArea* area = BlockAreaOf(blocker);
    EXPECT_FALSE(area->TryProcessBlockCollision(Weapon<SwordHitArea>(striker, "Blade"), Vector3(0, 0, -1)));
    EXPECT_TRUE(blocker->blocks.empty() && striker->blocks.empty());
    engine::Destroy(blocker->gameObject());
    engine::Destroy(striker->gameObject());
    step();
  }
}

TEST_F(SwordBlockAreaTest, OnlyAnAreaThatBlocksHammersStopsOneAndItsRobotFalls) {
  BlockingMover* blocker = Robot("Shield bearer");
  BlockingMover* smasher = Robot("Smasher", {0, 0, 2});
  OpenBlockArea* area = BlockAreaOf(blocker);
  auto* hammer = Weapon<HammerImpactMeleeArea>(smasher, "Hammer");
  EXPECT_FALSE(area->TryProcessBlockCollision(hammer, Vector3(0, 0, -1))) << "a sword's area lets hammers through";
  area->BlockHammers = true;
  hammer->IgnoreArmor = true;
  EXPECT_FALSE(area->TryProcessBlockCollision(hammer, Vector3(0, 0, -1))) << "a hammer that ignores armour";
  hammer->IgnoreArmor = false;
  EXPECT_TRUE(area->TryProcessBlockCollision(hammer, Vector3(0, 0, -1)));
  EXPECT_EQ(smasher->hammerStops, 1);
  ASSERT_EQ(blocker->falls.size(), 1u);
  EXPECT_EQ(blocker->falls[0].direction, Vector3(0, 0, -1));
  EXPECT_FLOAT_EQ(blocker->falls[0].power, 2.0f);
  EXPECT_FLOAT_EQ(blocker->falls[0].stayDown, 1.0f);
  EXPECT_FLOAT_EQ(blocker->falls[0].vertical, 0.5f);
  EXPECT_EQ(blocker->falls[0].kicker, smasher);
}

TEST_F(SwordBlockAreaTest, TheSwingingBladeBouncesOffTheLevelOnlyOnItsSolidEnvironment) {
  BlockingMover* robot = Robot("Robot");
  OpenBlockArea* area = BlockAreaOf(robot);
  auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
  wall->gameObject()->SetTag("Environment");
  area->OnTriggerEnter(*wall);
  EXPECT_EQ(robot->environmentBounces, 0) << "not while the blade deals no damage";
  area->SwordHitArea->SetDamageActive(true);
  area->OnTriggerEnter(*wall);
  area->OnTriggerEnter(*wall);
  EXPECT_EQ(robot->environmentBounces, 2) << "the robot is told each time; the sound waits 0.3 s";
  auto* crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
  area->OnTriggerEnter(*crate);
  wall->SetIsTrigger(true);
  area->OnTriggerEnter(*wall);
  area->BounceWeaponOnEnvironmentImpact = false;
  wall->SetIsTrigger(false);
  area->OnTriggerEnter(*wall);
  EXPECT_EQ(robot->environmentBounces, 2) << "untagged, trigger or bouncing off";
}

}  // namespace
