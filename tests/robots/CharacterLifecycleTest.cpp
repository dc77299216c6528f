// A robot on the network: attached and tracked, detached and forgotten where
// the mode says, re-attached when enabled again, its teams, who it is, and
// the client that never keeps a robot alive long after the server killed it.
#include <gtest/gtest.h>

#include <vector>

#include "ai/controllers/AIController.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/space/EscortSlotTracker.h"
#include "tests/robots/RobotNetwork.h"
#include "tests/robots/RobotPeers.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

class CharacterLifecycleTest : public engine::testing::EngineFixture {
 protected:
  // The tracker, the event manager and the mode are in place before the network starts and before
  // a test attaches a robot. If the network fails to start, the test body is skipped, but TearDown
  // still runs.
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);
    ASSERT_TRUE(network.Start(engine));
  }
  // The network is stopped first, while the engine it is handed has not been torn down yet.
  void TearDown() override {
    network.Stop(engine);
    EngineFixture::TearDown();
  }
  // The robot is not on the network yet; a test that needs it there calls network.Attach itself.
  Character* MakeRobot(const char* name = "Robot") {
    return engine::GameObject::Create(name)->AddComponent<Character>();
  }

  GlobalEventManager* events = nullptr;
  CharacterTracker* tracker = nullptr;
  GameFlowManager* flow = nullptr;
  robotstest::RobotNetwork network;
};

TEST_F(CharacterLifecycleTest, AnAttachedRobotIsTrackedOnceAndForgottenOnDetachWhereTheModeSaysSo) {
  int added = 0;
  // The counter runs across both modes: two robots, each registered by its attach and again by its
  // start, must give 2 events and not 4.
  events->AddEventListener<Character*>(GlobalEvents::CharacterAdded, [&added](Character*) { ++added; });
  // The order matters. The Endless robot stays in the tracker after its detach, so in the Story
  // pass the list still has a last element to compare with.
  for (const GameMode mode : {GameMode::Endless, GameMode::Story}) {
    flow->SetCurrentGameMode(mode);
    Character* robot = MakeRobot();
    engine::net::NetEntity* entity = network.Attach(robot);
    step();  // its start registers it again: no second entry
    EXPECT_EQ(tracker->GetCharacterWithNetworkID(entity->networkId()), robot);
    network.session().Detach(entity);
    const bool tracked = tracker->GetAllLivingCharacters().back() == robot;
    EXPECT_EQ(tracked, mode == GameMode::Endless) << static_cast<int>(mode);
  }
  EXPECT_EQ(added, 2);
}

// Outside the PvP modes the team flag decides. In a duel or battle royale the aim assist switch
// decides instead: off makes everyone a team mate, on makes everyone an opponent, even two robots
// with equal flags.
TEST_F(CharacterLifecycleTest, TeamsByModeAndTheAimAssistSwitch) {
  engine::GameObject::Create("Branch")->AddComponent<ExperimentalBranchManager>();
  Character* player = MakeRobot("Player");
  player->IsPlayerTeam = true;
  Character* clone = MakeRobot("Clone");
  clone->IsPlayerTeam = true;
  clone->IsNeutral = true;
  Character* enemy = MakeRobot("Enemy");
  Character* enemy2 = MakeRobot("Enemy2");
  struct Case {
    GameMode mode;
    bool pvpAutoAim;
    const Character* a;
    const Character* b;
    bool sameTeam;
  };
  // A null robot follows the same rule as any other: false in Endless, but true in a duel with the
  // switch off, where the team is not looked at.
  const Case cases[] = {
      {GameMode::Endless, false, enemy, enemy2, true},           {GameMode::Endless, false, player, enemy, false},
      {GameMode::Endless, false, player, clone, true},           {GameMode::Endless, false, player, nullptr, false},
      {GameMode::MultiplayerDuel, false, player, enemy, true},  // everyone a team mate while the switch is off
      {GameMode::MultiplayerDuel, false, player, nullptr, true}, {GameMode::BattleRoyale, false, player, enemy, true},
      {GameMode::MultiplayerDuel, true, player, enemy2, false},  {GameMode::BattleRoyale, true, enemy, enemy2, false},
      {GameMode::EndlessCoop, true, player, enemy, false},
  };
  for (const Case& c : cases) {
    flow->SetCurrentGameMode(c.mode);
    GameplayVariablesData::EnableAutoAimInPvPMultiplayer = c.pvpAutoAim;
    EXPECT_EQ(c.a->IsOnSameTeam(c.b), c.sameTeam)
        << static_cast<int>(c.mode) << " " << c.pvpAutoAim << " " << c.a->gameObject()->name();
  }
  // The switch is static and outlives this test, so it is put back for the tests that run
  // afterwards.
  GameplayVariablesData::EnableAutoAimInPvPMultiplayer = false;
  flow->SetCurrentGameMode(GameMode::Endless);
  // Player and clone share a team, as the table shows, but only the clone is neutral, so the
  // stricter question says no. The two enemies agree in both respects.
  EXPECT_FALSE(player->IsOnSameTeamAndNeutrality(clone));
  EXPECT_TRUE(enemy->IsOnSameTeamAndNeutrality(enemy2));
}

TEST_F(CharacterLifecycleTest, WhoARobotIsDependsOnItsStateWhileAttached) {
  Character* player = MakeRobot("Player");
  player->IsPlayerTeam = true;
  engine::net::NetEntity* entity = network.Attach(player);
  EXPECT_TRUE(player->IsPlayer());
  EXPECT_TRUE(player->IsAlivePlayer());
  player->state()->SetIsAIControlled(true);
  EXPECT_FALSE(player->IsPlayer());
  EXPECT_TRUE(player->IsAIControlled());
  // Put back to false, so that the detach alone accounts for the answers that follow.
  player->state()->SetIsAIControlled(false);
  network.session().Detach(entity);
  EXPECT_FALSE(player->IsPlayer()) << "a detached robot is nobody's";
  // Off the network both questions say no, so "not a player" must not be read as "AI controlled".
  EXPECT_FALSE(player->IsAIControlled());
  player->IsNeutral = true;
  EXPECT_TRUE(player->IsClone()) << "a clone stays one, attached or not";
}

TEST_F(CharacterLifecycleTest, ADeadRobotLeavesTheSinglePlayerNetworkAtOnceAndIsNotDestroyedByDestroyIfAlive) {
  Character* robot = MakeRobot();
  network.Attach(robot);
  robot->Kill(nullptr, DamageSourceType::None, -1);
  // There is no step between the kill and this check: the robot leaves the network within the call
  // to Kill.
  EXPECT_TRUE(robot->IsDetached());
  robot->DestroyIfAlive();
  step();
  const engine::Ref<Character> handle(robot);
  EXPECT_TRUE(handle);

  Character* living = MakeRobot("Living");
  network.Attach(living);
  // The handle is taken before the destruction because it turns false once the robot is gone,
  // which a plain pointer cannot show.
  const engine::Ref<Character> livingHandle(living);
  living->DestroyIfAlive();
  step();
  EXPECT_FALSE(livingHandle);
  EXPECT_TRUE(network.session().entities().empty()) << "its entity went with it";
}

TEST_F(CharacterLifecycleTest, EnabledAgainAfterADetachARobotReattachesTakesControlAndIsAIControlled) {
  Character* robot = MakeRobot();
  engine::net::NetEntity* entity = network.Attach(robot);
  // The id is copied before the detach, so that it can still be compared after the robot has come
  // back under a new one.
  const engine::net::NetworkId first = entity->networkId();
  entity->TakeControl();
  EXPECT_TRUE(robot->HasLocalControl());
  network.session().Detach(entity);
  EXPECT_TRUE(robot->IsDetached());
  EXPECT_FALSE(robot->HasLocalControl());
  // Switching the object off and on again is what triggers the re-attach. It happens within the
  // call, with no step needed before the checks.
  robot->gameObject()->SetActive(false);
  robot->gameObject()->SetActive(true);
  EXPECT_FALSE(robot->IsDetached());
  ASSERT_NE(robot->entity(), nullptr);
  EXPECT_NE(robot->GetNetworkID(), first);
  EXPECT_TRUE(robot->HasLocalControl()) << "it had control once";
  EXPECT_TRUE(robot->IsAIControlled()) << "not on the player team";
}

TEST_F(CharacterLifecycleTest, DuelsAndLastBotStandingStartWithTheAIOff) {
  // The mode is set before the robot is made and attached, and the AI controller is on the object
  // by then, so the attach finds both.
  for (const auto& [mode, aiOn] : {std::pair{GameMode::Endless, true}, {GameMode::MultiplayerDuel, false}}) {
    flow->SetCurrentGameMode(mode);
    engine::GameObject* object = engine::GameObject::Create("Robot");
    object->AddComponent<AIController>();
    Character* robot = object->AddComponent<Character>();
    network.Attach(robot);
    EXPECT_EQ(robot->IsAIEnabled(), aiOn) << static_cast<int>(mode);
  }
}

TEST_F(CharacterLifecycleTest, EscortSlotsOpenUntilFourRobotsEscort) {
  Character* ship = MakeRobot("Ship");
  EXPECT_FALSE(ship->HasEscortSlotOpen()) << "not escortable";
  ship->CanBeEscorted = true;
  EXPECT_TRUE(ship->HasEscortSlotOpen()) << "never escorted";
  // The check at the top of each pass sees 0, 1, 2 and 3 escorts. The fourth one, added in the
  // last pass, takes the last slot.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(ship->HasEscortSlotOpen());
    ship->GetEscortSlotTracker()->AddEscortingCharacter(MakeRobot("Escort"));
  }
  EXPECT_FALSE(ship->HasEscortSlotOpen());
}

// A robot whose copy lives on a loopback client.
class ClientRobot : public FirstPersonMover {};

// The robot exists twice here, as the server's object and as the client's copy. Which of them a
// call goes to is chosen through peers.
class CharacterOnAClientTest : public robotstest::ClientRobotFixture<ClientRobot> {
 protected:
  CharacterOnAClientTest() : ClientRobotFixture(27311) {}
};

TEST_F(CharacterOnAClientTest, AClientDropsARobotTwoSecondsAfterTheServerKilledItWithoutTheBlow) {
  engine::net::NetEntity* entity = peers.SpawnOnServer();
  ClientRobot* copy = peers.ClientCopyOf(entity);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, peers.ServerRobotOf(entity));
  ClientFrames(1.0 / 60.0);  // both copies start before the kill
  {
    // The server's session is in scope for the kill alone; the block closes before the client
    // frames run.
    engine::net::NetSession::Scope scope(peers.server);
    // A damage type and an attack id other than the defaults, so that None and -1 on the client
    // show that it dropped the robot without knowing the blow.
    peers.ServerRobotOf(entity)->Kill(nullptr, DamageSourceType::Sword, 7);
  }
  // Waits of 1.5 s and then 1.0 s put the checks at 1.5 s and 2.5 s, half a second on either side
  // of the two-second wait.
  ClientFrames(1.5);
  EXPECT_TRUE(copy->IsAlive()) << "the client waits for the blow a while";
  ClientFrames(1.0);
  EXPECT_FALSE(copy->IsAlive());
  EXPECT_EQ(copy->GetKiller(), nullptr);
  EXPECT_EQ(copy->GetKilledByDamageSourceType(), DamageSourceType::None);
  EXPECT_EQ(copy->GetKilledByAttackID(), -1);
}

TEST_F(CharacterOnAClientTest, ALivingRobotsFirstStateDoesNotStartTheCount) {
  engine::net::NetEntity* entity = peers.SpawnOnServer();
  ClientRobot* copy = peers.ClientCopyOf(entity);
  ASSERT_NE(copy, nullptr);
  // The state the client received carries the kill flag, unset; later updates too.
  {
    // Changing an unrelated field sends the client one more update of a living robot, which must
    // not be taken for a kill.
    engine::net::NetSession::Scope scope(peers.server);
    peers.ServerRobotOf(entity)->state()->SetSpawnWithArmor(true);
  }
  // Twice the two-second wait, so a count that had started by mistake would have run out by now.
  ClientFrames(4.0);
  EXPECT_TRUE(copy->IsAlive()) << "a robot the server never killed lives on the client";
}

TEST_F(CharacterOnAClientTest, ADeadRobotStaysOnAMultiplayerServerForFiveSeconds) {
  engine::net::NetEntity* entity = peers.SpawnOnServer();
  ClientRobot* robot = peers.ServerRobotOf(entity);
  step(1);  // the robot starts before the kill
  {
    engine::net::NetSession::Scope scope(peers.server);
    robot->Kill(nullptr, DamageSourceType::None, -1);
  }
  // Checked at 4.8 s and again at 5.2 s. The 0.2 s on either side leaves room for the length of a
  // frame.
  stepSeconds(4.8);
  EXPECT_FALSE(robot->IsDetached());
  EXPECT_FALSE(robot->GetNetworkID().IsZero());
  stepSeconds(0.4);
  EXPECT_TRUE(robot->IsDetached());
  const engine::Ref<ClientRobot> handle(robot);
  EXPECT_TRUE(handle) << "the base robot leaves the network and keeps its body";
}

}  // namespace
