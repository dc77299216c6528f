// The shipped spider and mortar walkers, spawned through the enemy table on
// the local server over a floor: each stands up on its four legs with its
// body above the ground, carries its launch tubes and crystals, and dies only
// when the last of its crystals is shot.
#include "ai/enemies/WalkerTemplates.h"

#include <gtest/gtest.h>

#include "ai/controllers/AIMortarWalkerController.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/ExplodeWhenCut.h"
#include "ai/enemies/MortarWalker.h"
#include "ai/enemies/SpiderBodyBalancer.h"
#include "ai/enemies/SpiderLegIKController.h"
#include "core/PhysicsManager.h"
#include "engine/animation/ChainIKSolver.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "tests/ai/enemies/ShippedEnemiesFixture.h"

using engine::Vector3;

namespace {

// Adds gravity and a floor with its top at y = 0 to the shipped-enemies fixture, so that spawned
// walkers have something to stand on.
class WalkerTemplatesTest : public aitest::ShippedEnemiesFixture {
 protected:
  void SetUp() override {
    ShippedEnemiesFixture::SetUp();
    engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>()->Gravity = -20.0f;
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
  }
};

// One row for each walker kind, with the number of crystals it must carry and the number of body
// parts it fires grenades from.
struct WalkerCase {
  EnemyType kind;
  std::size_t crystals;
  std::size_t tubes;
};
// All three tests run through this table. The first kind has no grenade tubes, so its expected
// list is empty, not absent.
const WalkerCase kWalkers[] = {{EnemyType::Spidertron5000, 2, 0}, {EnemyType::Spidertron6000, 3, 2}};

TEST_F(WalkerTemplatesTest, EachWalkerStandsOnItsFourLegsWithItsBodyAboveTheGround) {
  for (const WalkerCase& c : kWalkers) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    engine::Transform* spawned = factory->SpawnEnemy(c.kind, {0, 1.5f, 0}, {0, 1.5f, 10});
    ASSERT_NE(spawned, nullptr);
    auto* walker = spawned->gameObject()->GetComponent<MortarWalker>();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->CharacterType, c.kind);
    EXPECT_NE(spawned->gameObject()->GetComponent<AIMortarWalkerController>(), nullptr);
    EXPECT_EQ(walker->EnergyCrystals.size(), c.crystals);
    EXPECT_EQ(walker->BodyPartsToFireGrenadesFrom.size(), c.tubes);
    ASSERT_TRUE(walker->Head);
    ASSERT_TRUE(walker->HeadBodyPart);
    auto* body = spawned->gameObject()->GetComponent<SpiderBodyBalancer>();
    ASSERT_NE(body, nullptr);
    // The list holds pointers to the body's own Ref members, so an unset leg is caught by the
    // ASSERT before anything is read through it.
    for (const engine::Ref<SpiderLegIKController>* leg :
         {&body->FrontRightLeg, &body->FrontLeftLeg, &body->BackRightLeg, &body->BackLeftLeg}) {
      ASSERT_TRUE(*leg);
      EXPECT_EQ((*leg)->LegParts.size(), 2u);
      ASSERT_TRUE((*leg)->IKSolver);
      // Two leg parts go with three bones because the foot closes the chain.
      EXPECT_EQ((*leg)->IKSolver->GetBones().size(), 3u);
    }

    // The walker is spawned at 1.5 m and gets five seconds to settle before its stance is judged.
    stepSeconds(5.0);
    EXPECT_TRUE(body->IsOnGround());
    // Being on the ground must come from the legs. A walker lying on its head would pass the check
    // above but fail this one.
    EXPECT_FALSE(body->IsHeadOnGround());
    EXPECT_GT(body->GetHeadDistanceToGround(), 0.6f) << "the body rides above the floor";
    // The two bounds catch opposite failures: below 0.6 m the body has sunk to the floor, above
    // 2.5 m it hangs in the air or is being pushed upwards.
    EXPECT_LT(body->GetHeadDistanceToGround(), 2.5f);
    const Vector3 foot = body->FrontLeftLeg->FootTransform->position();
    EXPECT_NEAR(foot.y, 0.0f, 0.5f) << "the foot reaches the floor";
    // Removed before the next kind is spawned at the same place, so the two walkers cannot collide
    // or stand on each other.
    engine::DestroyImmediate(spawned->gameObject());
  }
}

TEST_F(WalkerTemplatesTest, AWalkerDiesWhenTheLastOfItsCrystalsIsShot) {
  for (const WalkerCase& c : kWalkers) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    engine::Transform* spawned = factory->SpawnEnemy(c.kind, {0, 1.5f, 0}, {0, 1.5f, 10});
    ASSERT_NE(spawned, nullptr);
    auto* walker = spawned->gameObject()->GetComponent<MortarWalker>();
    // Two steps let the freshly spawned walker start up before it is shot at.
    step(2);
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<Character>();
    // Life is checked before each shot, so with three crystals the walker must still live after
    // the first and the second. The loop indexes the walker's own list, which relies on a shot
    // crystal keeping its entry there.
    for (std::size_t i = 0; i < walker->EnergyCrystals.size(); ++i) {
      EXPECT_TRUE(walker->IsAlive()) << i << " crystals shot";
      auto* part = walker->EnergyCrystals[i]->gameObject()->GetComponent<MechBodyPart>();
      part->dispatchBodyPartDamaged(static_cast<int>(i) + 1, Vector3::forward(), shooter, DamageSourceType::Arrow);
      // The step lets the hit take effect before the next check of life.
      step();
    }
    EXPECT_FALSE(walker->IsAlive());
    engine::DestroyImmediate(spawned->gameObject());
  }
}

// The shipped walkers' effects: the launch flash on the shell spawn point,
// the gun's warm-up glow and muzzle fire on its barrel (the fire plays while
// the AI shoots at the player), and a burst where a crystal blows up.
TEST_F(WalkerTemplatesTest, EachWalkerCarriesItsLaunchGunAndCrystalEffects) {
  // The walkers' guns need someone to shoot at. The player stands 8 m in front of the spawn point
  // and is shared by both rows of the table.
  Robot(aitest::Side::Player, {0, 0, 8}, "Player");
  for (const WalkerCase& c : kWalkers) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    engine::Transform* spawned = factory->SpawnEnemy(c.kind, {0, 1.5f, 0}, {0, 1.5f, 8});
    ASSERT_NE(spawned, nullptr);
    auto* walker = spawned->gameObject()->GetComponent<MortarWalker>();
    ASSERT_TRUE(walker->FireVFX);
    ASSERT_TRUE(walker->MachineGunFireVFX);
    ASSERT_TRUE(walker->MachineGunWarmupVFX);
    EXPECT_EQ(walker->FireVFX->transform()->parent(), walker->ProjectileSpawnPoint.get());
    EXPECT_EQ(walker->MachineGunFireVFX->transform()->parent(), walker->MachineGunBarrel.get());
    EXPECT_EQ(walker->MachineGunWarmupVFX->transform()->parent(), walker->MachineGunBarrel.get());

    bool gunFired = false;
    // The moment of the first shot is not fixed, so the fire is polled every frame for at most 600
    // frames, and the loop ends at the first frame that shows it.
    for (int frame = 0; frame < 60 * 10 && !gunFired; ++frame) {
      step();
      gunFired = walker->MachineGunFireVFX->isPlaying();
    }
    EXPECT_TRUE(gunFired) << "the muzzle fire plays while the gun shoots";

    ASSERT_FALSE(walker->EnergyCrystals.empty());
    EXPECT_TRUE(walker->EnergyCrystals.front()->ExplosionVFXTemplate.valid());
    // Other effects, such as the muzzle fire just seen, may be playing already. Counting the whole
    // scene before and after the shot makes the test depend on the increase and not on a fixed
    // number.
    std::size_t playingBefore = 0;
    for (const engine::ParticleSystem* p : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (p->isPlaying()) ++playingBefore;
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<Character>();
    // Only one crystal is shot. Both kinds carry at least two, so the burst is seen while the
    // walker still has others left.
    walker->EnergyCrystals.front()->gameObject()->GetComponent<MechBodyPart>()->dispatchBodyPartDamaged(
        1, Vector3::forward(), shooter, DamageSourceType::Arrow);
    step();
    std::size_t playingAfter = 0;
    for (const engine::ParticleSystem* p : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (p->isPlaying()) ++playingAfter;
    EXPECT_GT(playingAfter, playingBefore) << "the crystal's burst plays";
    engine::DestroyImmediate(spawned->gameObject());
    // A step between the rows lets the removal finish before the next walker is spawned.
    step();
  }
}

}  // namespace
