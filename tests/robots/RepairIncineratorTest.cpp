// The repair sequence's flame jet: it shows and hides its jet, fires flames
// only on a running, connected network, at most once per 1 / rate seconds,
// and a restart soon after a shot waits out the rest of the interval.
#include <gtest/gtest.h>

#include "arena/GlobalFireParticleSystem.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/ParticleSystem.h"
#include "robots/RepairIncinerator.h"
#include "tests/robots/RobotNetwork.h"

namespace {

class RepairIncineratorTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    auto* projectiles = engine::GameObject::Create("Projectiles")->AddComponent<ProjectileManager>();
    projectiles->RepairFlameProjectilePool.Template = ProjectileTemplates::Bullet("Projectiles/Bullet/RepairTest");
    fire = engine::GameObject::Create("Fire")->AddComponent<GlobalFireParticleSystem>();
    engine::GameObject* object = engine::GameObject::Create("Incinerator");
    incinerator = object->AddComponent<RepairIncinerator>();
    incinerator->FlameProjectilesPerSecond = 4.0f;
    incinerator->FlameJetParticleSystem =
        engine::GameObject::Create("Jet", object->transform())->AddComponent<engine::ParticleSystem>();
    step();
  }
  void TearDown() override {
    if (networkStarted) network.Stop(engine);
    EngineFixture::TearDown();
  }
  int shots() const { return fire->GetNumSpawned() / 3; }  // three big fire particles per flame

  robotstest::RobotNetwork network;
  bool networkStarted = false;
  GlobalFireParticleSystem* fire = nullptr;
  RepairIncinerator* incinerator = nullptr;
};

TEST_F(RepairIncineratorTest, WithoutANetworkTheJetShowsButFiresNothing) {
  engine::GameObject* jet = incinerator->FlameJetParticleSystem->gameObject();
  EXPECT_FALSE(jet->activeSelf()) << "put away at the start";
  incinerator->StartIncinerating();
  EXPECT_TRUE(jet->activeSelf());
  EXPECT_TRUE(incinerator->FlameJetParticleSystem->isEmitting());
  stepSeconds(1.0);
  EXPECT_EQ(fire->GetNumSpawned(), 0);
  incinerator->StopIncincerating();
  EXPECT_FALSE(incinerator->IsIncinerating());
  EXPECT_FALSE(incinerator->FlameJetParticleSystem->isEmitting());
  incinerator->Disable();
  EXPECT_FALSE(jet->activeSelf());
}

TEST_F(RepairIncineratorTest, FlamesLeaveAtMostEveryQuarterSecondAndARestartWaitsOutTheInterval) {
  ASSERT_TRUE(networkStarted = network.Start(engine));
  incinerator->StartIncinerating();
  step();
  EXPECT_EQ(shots(), 1) << "the first flame leaves in the first frame";
  stepSeconds(0.2);
  EXPECT_EQ(shots(), 1);
  stepSeconds(0.1);
  EXPECT_EQ(shots(), 2);
  stepSeconds(0.6);
  EXPECT_EQ(shots(), 4) << "four a second";

  // A stop and a restart 0.1 s after the last flame wait for the rest of the interval.
  const float due = incinerator->GetNextProjectileSpawnTime();
  incinerator->StopIncincerating();
  incinerator->StartIncinerating();
  const int before = shots();
  while (engine::Time::time() < due - 0.02f) step();
  EXPECT_EQ(shots(), before);
  stepSeconds(0.05);
  EXPECT_EQ(shots(), before + 1);
}

}  // namespace
