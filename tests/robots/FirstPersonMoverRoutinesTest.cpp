// The humanoid robot's deferred pieces: one retry for a player robot that
// found no spawn pad, its abilities following the replicated ability use on
// a client, and its abilities by kind.
#include <gtest/gtest.h>

#include "combat/abilities/Ability.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "input/PlayerInputController.h"
#include "online/MultiplayerSpawnPoint.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "tests/robots/RobotPeers.h"

using engine::Vector3;

namespace {

class FlameBreath : public Ability {};
class Laser : public Ability {};

// A humanoid robot whose deferred pieces the test starts, with two abilities.
class RoutineRobot : public FirstPersonMover {
 public:
  void RetrySpawn() { StartRoutine(trySpawningPlayerWhoCouldNotFindSpawnPoint()); }
  void GiveAbilities(bool laserRequiresServer) {
    auto* flame = gameObject()->AddComponent<FlameBreath>();
    auto* laser = gameObject()->AddComponent<Laser>();
    flame->Initialize(MakeUpgrade(UpgradeType::FlameBreath), this);
    laser->Initialize(MakeUpgrade(UpgradeType::EnergyLaser), this);
    laser->RequireServerToActivate = laserRequiresServer;
    _abilities = std::vector<engine::Ref<Ability>>{flame, laser};
    _currentAbility = laser;
    flame->SetIsUsingAbility(true, 0);
  }

 private:
  AbilityUpgrade* MakeUpgrade(UpgradeType type) {
    auto* upgrade = gameObject()->AddComponent<AbilityUpgrade>();
    upgrade->UpgradeType = type;
    return upgrade;
  }
};

class SpawnRetryTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    ASSERT_TRUE(network.Start(engine));
    robot = engine::GameObject::Create("Player")->AddComponent<RoutineRobot>();
    network.Attach(robot);
  }
  void TearDown() override {
    network.Stop(engine);
    EngineFixture::TearDown();
  }
  static MultiplayerSpawnPoint* Pad(const Vector3& position) {
    auto* pad = engine::GameObject::Create("Pad")->AddComponent<MultiplayerSpawnPoint>();
    pad->transform()->SetPosition(position);
    return pad;
  }
  robotstest::RobotNetwork network;
  RoutineRobot* robot = nullptr;
};

// A robot that found no pad tries once more a second later: the pad then
// starts building it, which takes its player's controls away until it stands.
TEST_F(SpawnRetryTest, OneSecondLaterAPadStartsBuildingTheRobot) {
  auto* input = robot->gameObject()->AddComponent<PlayerInputController>();
  Pad({30, 0, 0});
  robot->RetrySpawn();
  stepSeconds(0.9);
  EXPECT_TRUE(input->enabled());
  stepSeconds(0.2);
  EXPECT_FALSE(input->enabled()) << "in construction";
  EXPECT_FALSE(robot->GetState()->IsWaitingForConstruction()) << "building is not waiting";
}

TEST_F(SpawnRetryTest, ThereIsNoThirdAttemptAndNoTryForARobotAlreadyBuilt) {
  auto* input = robot->gameObject()->AddComponent<PlayerInputController>();
  robot->RetrySpawn();
  stepSeconds(1.1);  // no pad at all
  Pad({5, 0, 0});
  stepSeconds(3.0);
  EXPECT_TRUE(input->enabled()) << "no third attempt";

  robot->GetState()->SetHasConstructionFinished(true);
  robot->RetrySpawn();
  stepSeconds(1.1);
  EXPECT_TRUE(input->enabled());
}

TEST(FirstPersonMoverAbilitiesTest, AbilitiesByKindAreNoneBeforeTheListExists) {
  engine::Engine engine;
  auto* robot = engine::GameObject::Create("Robot")->AddComponent<RoutineRobot>();
  EXPECT_EQ(robot->GetAbility<Laser>(), nullptr);
  robot->GiveAbilities(false);
  EXPECT_NE(robot->GetAbility<Laser>(), nullptr);
  EXPECT_EQ(robot->GetAbility<Ability>(), robot->GetAbility<FlameBreath>()) << "the first in the list";
  engine.Shutdown();
}

class AbilityFollowsTheServerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    ASSERT_TRUE(peers.Start());
  }
  void TearDown() override {
    peers.Stop();
    EngineFixture::TearDown();
  }
  // Frames on the client, with the messages in flight delivered.
  void ClientFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      peers.Pump([] { return false; }, 1);
      engine::net::NetSession::SetActive(&peers.client);
      step(1);
    }
  }
  robotstest::RobotPeers<RoutineRobot> peers{27321};
};

TEST_F(AbilityFollowsTheServerTest, AClientSetsItsAbilitiesFromTheServersFlagUnlessItStartsThemItself) {
  struct Case {
    const char* what;
    bool controlledHere;
    bool requiresServer;
    bool follows;
  };
  for (const Case& c :
       {Case{"someone else's robot", false, false, true}, Case{"own robot, own ability", true, false, false},
        Case{"own robot, server's ability", true, true, true}}) {
    SCOPED_TRACE(c.what);
    engine::net::NetEntity* entity = peers.SpawnOnServer();
    RoutineRobot* copy = peers.ClientCopyOf(entity);
    ASSERT_NE(copy, nullptr);
    ClientFrames(1);  // the copy builds its loadout first; the abilities join it after
    copy->GiveAbilities(c.requiresServer);
    {
      // The server's current ability is the laser, as the copy's list has it.
      engine::net::NetSession::Scope scope(peers.server);
      dynamic_cast<IFirstPersonMoverState*>(entity->state())->SetCurrentAbilityIndex(1);
    }
    if (c.controlledHere) {
      engine::net::NetSession::Scope scope(peers.server);
      entity->AssignControl(*peers.server.connections()[0]);
    }
    ClientFrames(10);
    EXPECT_EQ(copy->HasLocalControl(), c.controlledHere);
    {
      engine::net::NetSession::Scope scope(peers.server);
      dynamic_cast<IFirstPersonMoverState*>(entity->state())->SetIsUsingCurrentAbility(true);
    }
    ClientFrames(10);
    EXPECT_EQ(copy->GetAbility<Laser>()->IsUsingAbility(), c.follows);
    // Only the current ability counts as in use; the others' flags are cleared.
    EXPECT_EQ(copy->GetAbility<FlameBreath>()->GetIsUsingAbilityFlag(), !c.follows) << "the others stop";
  }
}

}  // namespace
