// The shipped raptors, spawned through the enemy table on the local server:
// a ridable humanoid robot on a raptor's body (its head, tail and legs joined
// to the body, the tail carrying its kick probe) that takes a rider of the
// asked kind on its back; left to its own AI in front of the player, the fire
// raptor breathes fire from its mouth and the laser raptor fires its laser.
#include <gtest/gtest.h>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/RidableCharacter.h"
#include "combat/abilities/EnergyLaserAbility.h"
#include "combat/abilities/FlameBreathAbility.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/PhysicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "robots/FirstPersonMover.h"
#include "robots/RaptorCharacterModel.h"
#include "tests/ai/enemies/ShippedEnemiesFixture.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Vector3;

namespace {

class RaptorTemplatesTest : public aitest::ShippedEnemiesFixture {};

TEST_F(RaptorTemplatesTest, EachRaptorIsARidableRobotOnARaptorBodyThatCarriesItsRider) {
  for (const EnemyType kind : {EnemyType::FireRaptor, EnemyType::LaserRaptor}) {
    SCOPED_TRACE(static_cast<int>(kind));
    engine::Transform* spawned = factory->SpawnEnemy(kind, {0, 0, 0}, {0, 0, 10});
    ASSERT_NE(spawned, nullptr);
    auto* raptor = spawned->gameObject()->GetComponent<FirstPersonMover>();
    ASSERT_NE(raptor, nullptr);
    EXPECT_EQ(raptor->CharacterType, kind);
    auto* model = dynamic_cast<RaptorCharacterModel*>(raptor->GetCharacterModel());
    ASSERT_NE(model, nullptr) << "a raptor's model";
    ASSERT_TRUE(model->TailKickProbeParent);
    EXPECT_NE(model->GetTailKickProbe(), nullptr);
    ASSERT_TRUE(model->RiderContainer);
    EXPECT_GT(model->RiderContainer->position().y, 2.5f) << "the saddle is on its back";
    int joined = 0;
    for (MechBodyPart* part : spawned->gameObject()->GetComponentsInChildren<MechBodyPart>()) {
      if (part->PartType == MechBodyPartType::Torso) continue;
      EXPECT_NE(part->ParentConnection->ParentBodyPart, nullptr) << static_cast<int>(part->PartType);
      ++joined;
    }
    EXPECT_EQ(joined, 4) << "head, tail and two legs";

    auto* ridable = spawned->gameObject()->GetComponent<RidableCharacter>();
    ASSERT_NE(ridable, nullptr);
    FirstPersonMover* rider = ridable->SpawnRider(EnemyType::Swordsman1, false);
    ASSERT_NE(rider, nullptr);
    step(2);
    EXPECT_EQ(raptor->GetCharacterRidingUs(), rider);
    EXPECT_EQ(rider->GetCharacterWeAreRiding(), raptor);
  }
}

// Each raptor's own ability, used by its AI: the fire raptor breathes fire
// (shots leave its mouth) and stops again; the laser raptor fires its laser.
TEST_F(RaptorTemplatesTest, EachRaptorUsesItsOwnAbilityOnThePlayerInFrontOfIt) {
  engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>()->Gravity = -20.0f;
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
  engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>()->Initialize();  // the shipped upgrades
  Robot(aitest::Side::Player, {0, 0, 6}, "Player");

  struct Case {
    EnemyType kind;
    UpgradeType ability;
    UpgradeType notCarried;
  };
  for (const Case& c : {Case{EnemyType::FireRaptor, UpgradeType::FlameBreath, UpgradeType::EnergyLaser},
                        Case{EnemyType::LaserRaptor, UpgradeType::EnergyLaser, UpgradeType::FlameBreath}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    engine::Transform* spawned = factory->SpawnEnemy(c.kind, {0, 0, 0}, {0, 0, 6});
    ASSERT_NE(spawned, nullptr);
    auto* raptor = spawned->gameObject()->GetComponent<FirstPersonMover>();
    ASSERT_NE(raptor, nullptr);
    step(10);
    EXPECT_TRUE(raptor->CurrentAbilityIs(c.ability));
    EXPECT_FALSE(raptor->HasAbility(c.notCarried));

    bool used = false;
    bool stopped = false;
    for (int frame = 0; frame < 60 * 15 && !stopped; ++frame) {
      step();
      if (raptor->IsUsingAbility(c.ability))
        used = true;
      else if (used)
        stopped = true;
    }
    EXPECT_TRUE(used) << "within 15 s of meeting the player";
    EXPECT_TRUE(stopped) << "and done with it again";
    if (c.kind == EnemyType::FireRaptor) {
      const auto* breath = dynamic_cast<const FlameBreathAbility*>(raptor->GetCurrentAbility());
      ASSERT_NE(breath, nullptr);
      EXPECT_GT(breath->GetNumProjectilesCreated(), 0) << "fire left the mouth";
    } else {
      EXPECT_NE(dynamic_cast<const EnergyLaserAbility*>(raptor->GetCurrentAbility()), nullptr);
    }
    engine::Destroy(spawned->gameObject());
    step();
  }
}

}  // namespace
