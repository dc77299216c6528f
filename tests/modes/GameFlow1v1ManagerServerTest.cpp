// The duel's server over a loopback server and two clients: the progress
// from the first player to the settled match (start values, the upgrade
// choice and its time limit, the countdown, a death's clone and points, the
// winner, the placements and the closing countdown), each player's robot at
// the upgrade choice and after his death, the host's settings held to the
// sliders' ranges, and the rematch that needs both players.
//
// Every peer runs in one process; the server's manager is driven with the
// network clock's time given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetworkModule.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/Multiplayer1v1CustomGameManager.h"
#include "modes/Multiplayer1v1DialogueManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/ClientCustomize1v1GameEvent.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerMatchEventRouter.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "online/MultiplayerSpawnPointInstantiator.h"
#include "online/UpgradeCollectionToken.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "tests/online/LoopbackPeers.h"

namespace {

using engine::net::NetSession;

class GameFlow1v1ManagerServerTest : public upgradestest::UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    Enter(GameMode::MultiplayerDuel);
    custom = engine::Instantiate(Multiplayer1v1CustomGameManager::MakeTemplate())
                 ->GetComponent<Multiplayer1v1CustomGameManager>();
    GameFlow1v1Manager::RegisterNetworkTemplate();
    MultiplayerSpawnPoint::RegisterNetworkTemplate();
    ASSERT_TRUE(peers.Start(true));
    ASSERT_TRUE(second.StartClient(peers.network.CreateEndpoint()));
    second.Connect("loopback", Port);
    ASSERT_TRUE(Pump([&] { return second.IsConnected(); }));
    NetSession::Scope scope(peers.server);
    onServer = GameFlow1v1Manager::CreateNetworked();
    ASSERT_NE(onServer, nullptr);
  }
  void TearDown() override {
    MultiplayerPlayerInfoManager::Clear();  // the records went with the test
    second.Shutdown();
    peers.Stop();
    UpgradeFixture::TearDown();
  }
  template <class F>
  bool Pump(F&& done) {
    for (int i = 0; i < 600 && !done(); ++i)
      for (NetSession* s : {&peers.server, &peers.client, &second}) {
        NetSession::Scope scope(*s);
        s->Tick();
      }
    return done();
  }
  // A player record joins the match on the client connection `index` (-1: none).
  std::unique_ptr<PlayerInfoState> Join(const std::string& playFabID, int index, bool host = false) {
    auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
    record->SetPlayFabID(playFabID);
    record->SetDisplayName(playFabID == "A" ? "Ada" : "Bea");
    record->SetIsHost(host);
    NetSession::Scope scope(peers.server);
    if (index >= 0) MultiplayerPlayerInfoManager::BindConnection(*peers.server.connections()[index], playFabID);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
    return record;
  }
  void Rules(float now) {
    NetSession::Scope scope(peers.server);
    onServer->UpdateServerRules(now);
  }
  // The player's robot on the server falls.
  void Kill(const std::string& playFabID) {
    NetSession::Scope scope(peers.server);
    auto* robot = engine::GameObject::Create(playFabID)->AddComponent<FirstPersonMover>();
    ASSERT_NE(engine::net::AttachObject(peers.server, NetTemplates::Mech_Player, *robot->gameObject()), nullptr);
    robot->GetState()->SetPlayFabID(playFabID);
    events->Dispatch<Character*>(GlobalEvents::CharacterKilled, robot);
  }
  MatchProgress1v1 Progress() const { return onServer->GetProgress(); }
  // The player's living robot on this peer, or none.
  static FirstPersonMover* RobotOf(const std::string& playFabID) {
    return dynamic_cast<FirstPersonMover*>(CharacterTracker::Instance()->TryGetLivingCharacterWithPlayFabID(playFabID));
  }

  static constexpr std::uint16_t Port = 27731;
  onlinetest::LoopbackPeers peers{Port};
  NetSession second;
  Multiplayer1v1CustomGameManager* custom = nullptr;
  GameFlow1v1Manager* onServer = nullptr;
};

// A duel level with a pad a team: each player's robot waits on his team's pad
// (its screen open) until he has chosen; then the server builds it there, and
// the pad is free again a few seconds later. A player whose time ran out is
// built with what he has.
TEST_F(GameFlow1v1ManagerServerTest, OnTheLevelsPadsARobotWaitsToBeBuiltUntilItsPlayerHasChosen) {
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  std::vector<MultiplayerSpawnPoint*> pads;
  {
    NetSession::Scope scope(peers.server);
    for (int team = 0; team < 2; ++team) {
      auto* instantiator = engine::GameObject::Create("Pad")->AddComponent<MultiplayerSpawnPointInstantiator>();
      instantiator->TeamIndex = team;
      instantiator->transform()->SetPosition({team == 0 ? -3.0f : 3.0f, 0.64f, 2.0f});
      step();
      ASSERT_NE(instantiator->GetSpawnPoint(), nullptr);
      pads.push_back(instantiator->GetSpawnPoint());
      // The robot stands on the pad's spot, a little off its middle.
      pads.back()->SpawnLocation->SetLocalPosition({0.5f, 0.0f, -0.75f});
    }
  }
  const auto a = Join("A", 0);
  const auto b = Join("B", 1);
  a->SetTeamIndex(0);
  b->SetTeamIndex(1);
  Rules(0.0f);
  Rules(1.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades);
  NetSession::Scope scope(peers.server);
  FirstPersonMover* ada = RobotOf("A");
  FirstPersonMover* bea = RobotOf("B");
  ASSERT_NE(ada, nullptr);
  ASSERT_NE(bea, nullptr);
  EXPECT_EQ(ada->transform()->position(), pads[0]->GetSpawnPosition());
  EXPECT_EQ(bea->transform()->position(), pads[1]->GetSpawnPosition());
  EXPECT_NE(ada->transform()->position(), pads[0]->transform()->position());
  std::vector<const IMultiplayerSpawnSpoint*> padStates;
  for (int team = 0; team < 2; ++team) {
    SCOPED_TRACE(team);
    padStates.push_back(pads[team]->state());
    ASSERT_NE(padStates.back(), nullptr);
    EXPECT_TRUE(padStates.back()->IsShowingUpgradeScreen());
    EXPECT_TRUE(pads[team]->IsCurrentlySpawningTeamIndex(team));
    EXPECT_EQ(padStates.back()->TeamIndex(), team);
  }
  EXPECT_TRUE(ada->GetState()->IsWaitingForConstruction());
  EXPECT_FALSE(ada->HasConstructionFinished());

  MultiplayerMatchManager::SetHasSelectedUpgradesAndCloseSpawnPoint("A");
  MultiplayerMatchManager::SpawnAllReadyPlayersWaitingAtSpawnPoints();
  EXPECT_FALSE(padStates[0]->IsShowingUpgradeScreen());
  EXPECT_FALSE(ada->GetState()->IsWaitingForConstruction()) << "chosen: built now";
  EXPECT_TRUE(bea->GetState()->IsWaitingForConstruction()) << "still choosing";
  stepSeconds(3.2);
  EXPECT_TRUE(pads[0]->CanSpawnPlayerWithTeam(0)) << "free again";
  EXPECT_FALSE(pads[1]->CanSpawnPlayerWithTeam(1));

  Rules(31.0f);  // B's time is up
  ASSERT_EQ(Progress(), MatchProgress1v1::CountingDownToStart);
  EXPECT_TRUE(b->HasConfirmedUpgrades());
  EXPECT_FALSE(padStates[1]->IsShowingUpgradeScreen());
  MultiplayerMatchManager::SpawnAllReadyPlayersWaitingAtSpawnPoints();
  EXPECT_FALSE(bea->GetState()->IsWaitingForConstruction());
}

TEST_F(GameFlow1v1ManagerServerTest, TheDuelRunsFromTheFirstPlayerToItsClose) {
  Rules(0.0f);
  EXPECT_EQ(Progress(), MatchProgress1v1::NotStarted) << "nobody yet";
  const auto a = Join("A", 0);
  Rules(1.0f);
  EXPECT_EQ(Progress(), MatchProgress1v1::WaitingForOpponent);
  // The start values: the defaults' clones and points, the start upgrades.
  EXPECT_EQ(a->NumClones(), 3);
  EXPECT_EQ(a->SkillPoints(), 2);
  EXPECT_FALSE(a->HasConfirmedUpgrades()) << "points to spend";
  const auto* token = dynamic_cast<const UpgradeCollectionToken*>(a->Upgrades());
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->UpgradeCollection,
            (std::map<UpgradeType, int>{{UpgradeType::SwordUnlock, 1}, {UpgradeType::KickUnlock, 1}}));

  const auto b = Join("B", 1);
  Rules(2.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades);
  EXPECT_EQ(b->TimeStartedSelectingUpgrades(), 2.0f);
  a->SetHasConfirmedUpgrades(true);
  Rules(31.9f);
  EXPECT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades) << "B may still choose";
  Rules(32.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::CountingDownToStart) << "his time is up";
  Rules(34.9f);
  EXPECT_EQ(Progress(), MatchProgress1v1::CountingDownToStart);
  Rules(35.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::Fighting);

  // A death: a clone less, the points per death, and after the wait a new choice.
  Kill("B");
  EXPECT_EQ(b->NumClones(), 2);
  EXPECT_EQ(b->SkillPoints(), 3);
  Rules(37.9f);
  EXPECT_EQ(Progress(), MatchProgress1v1::Fighting);
  Rules(38.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades);
  EXPECT_FALSE(b->HasConfirmedUpgrades());
  EXPECT_EQ(a->TimeStartedSelectingUpgrades(), 38.0f);
  a->SetHasConfirmedUpgrades(true);
  b->SetHasConfirmedUpgrades(true);
  Rules(38.5f);
  Rules(41.5f);
  ASSERT_EQ(Progress(), MatchProgress1v1::Fighting);
  Kill("B");
  Kill("B");
  EXPECT_EQ(b->NumClones(), 0);
  EXPECT_EQ(Progress(), MatchProgress1v1::Fighting) << "his last robot still fights";
  Kill("B");
  ASSERT_EQ(Progress(), MatchProgress1v1::MatchSettled);
  EXPECT_EQ(onServer->state->WinnerName(), "Ada");
  EXPECT_EQ(a->GamePlacement(), 1);
  EXPECT_EQ(b->GamePlacement(), 2);

  // The closing countdown, then the server lets the players go.
  EXPECT_EQ(onServer->GetTimeLeftToAutoExit(), 20.0f);
  Rules(50.0f);
  Rules(55.0f);
  EXPECT_FLOAT_EQ(onServer->GetTimeLeftToAutoExit(), 15.0f);
  EXPECT_TRUE(second.IsConnected());
  Rules(80.0f);
  EXPECT_EQ(onServer->GetTimeLeftToAutoExit(), 0.0f);
  EXPECT_TRUE(Pump([&] { return !second.IsConnected() && !peers.client.IsConnected(); }));
}

TEST_F(GameFlow1v1ManagerServerTest, APlayerWhoLeavesLosesAndTheTwoMustBothAskForTheRematch) {
  const auto a = Join("A", 0);
  const auto b = Join("B", 1);
  Rules(0.0f);
  Rules(1.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades);
  {
    NetSession::Scope scope(peers.server);
    MultiplayerPlayerInfoManager::MarkPlayerDisconnected("A");
    events->Dispatch<std::string>(GlobalEvents::PlayerDisconnected, "A");
  }
  ASSERT_EQ(Progress(), MatchProgress1v1::MatchSettled) << "the opponent is gone";
  EXPECT_EQ(onServer->state->WinnerName(), "Bea");

  // Back for the rematch: each player's connection counts once.
  a->SetIsDisconnected(false);
  a->SetNumClones(0);
  NetSession::Scope scope(peers.server);
  const std::uint32_t first = peers.server.connections()[0]->connectionId();
  const std::uint32_t other = peers.server.connections()[1]->connectionId();
  EXPECT_FALSE(onServer->OnRematchRequestedServer(0)) << "no player behind it";
  EXPECT_TRUE(onServer->OnRematchRequestedServer(first));
  EXPECT_FALSE(onServer->OnRematchRequestedServer(first)) << "the same player twice";
  EXPECT_EQ(Progress(), MatchProgress1v1::MatchSettled);
  EXPECT_TRUE(onServer->OnRematchRequestedServer(other));
  EXPECT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades) << "both asked";
  EXPECT_EQ(a->NumClones(), 3) << "fresh records";
  EXPECT_EQ(a->GamePlacement(), 0);
}

// The upgrade choice starts with a robot for each player, on his start
// position, facing the other, built (the level has no pad to build it on)
// and controlled by his own connection; a player
// whose robot fell gets a new one at the next choice, the survivor keeps his.
TEST_F(GameFlow1v1ManagerServerTest, EachPlayerFightsWithHisOwnRobot) {
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  const auto a = Join("A", 0);
  const auto b = Join("B", 1);
  const auto confirmedAt = [&](float now) {
    Rules(now);
    ASSERT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades);
    a->SetHasConfirmedUpgrades(true);
    b->SetHasConfirmedUpgrades(true);
  };
  Rules(0.0f);
  EXPECT_EQ(CharacterTracker::Instance()->GetAllLivingCharacters().size(), 0u) << "no robot without an opponent";
  confirmedAt(1.0f);
  Rules(2.0f);
  Rules(5.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::Fighting);
  NetSession::Scope scope(peers.server);
  FirstPersonMover* ada = RobotOf("A");
  FirstPersonMover* bea = RobotOf("B");
  ASSERT_NE(ada, nullptr);
  ASSERT_NE(bea, nullptr);
  EXPECT_EQ(ada->entity()->controller(), peers.server.connections()[0]);
  EXPECT_EQ(bea->entity()->controller(), peers.server.connections()[1]);
  ASSERT_EQ(onServer->StartPositions.size(), 2u);
  EXPECT_EQ(ada->transform()->position(), onServer->StartPositions[0]);
  EXPECT_EQ(bea->transform()->position(), onServer->StartPositions[1]);
  EXPECT_GT(engine::Vector3::Dot(ada->transform()->forward(),
                                 (onServer->StartPositions[1] - onServer->StartPositions[0]).normalized()),
            0.99f)
      << "facing the other";
  EXPECT_TRUE(ada->HasConstructionFinished()) << "no pad here, so nothing to build it on: it stands built";

  bea->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_EQ(b->NumClones(), 2);
  confirmedAt(8.0f);
  ASSERT_NE(RobotOf("B"), nullptr) << "a new robot to choose on";
  Rules(8.5f);
  Rules(12.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::Fighting);
  EXPECT_EQ(RobotOf("A"), ada) << "the survivor keeps his robot";
  FirstPersonMover* next = RobotOf("B");
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, bea);
  EXPECT_EQ(next->entity()->controller(), peers.server.connections()[1]);
}

// A robot that falls before the fight (while its player chooses, or in the
// countdown) costs a clone as in the fight, and after the wait its player
// chooses again on a new robot: the duel never fights with a player who has
// none. A death once the match is settled changes nothing.
TEST_F(GameFlow1v1ManagerServerTest, ADeathBeforeTheFightCountsAndItsPlayerGetsANewRobot) {
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  const auto a = Join("A", 0);
  const auto b = Join("B", 1);
  const auto fell = [&](const std::string& id) {
    NetSession::Scope scope(peers.server);
    RobotOf(id)->Kill(nullptr, DamageSourceType::None, -1);
  };
  Rules(0.0f);
  Rules(1.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades);
  ASSERT_NE(RobotOf("B"), nullptr);

  fell("B");  // while the players choose
  EXPECT_EQ(b->NumClones(), 2);
  EXPECT_EQ(b->SkillPoints(), 3);
  Rules(3.9f);
  EXPECT_EQ(RobotOf("B"), nullptr) << "the wait";
  Rules(4.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades);
  EXPECT_EQ(b->TimeStartedSelectingUpgrades(), 4.0f) << "his choice starts again";
  ASSERT_NE(RobotOf("B"), nullptr) << "on a new robot";

  a->SetHasConfirmedUpgrades(true);
  b->SetHasConfirmedUpgrades(true);
  Rules(5.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::CountingDownToStart);
  fell("A");  // in the countdown
  EXPECT_EQ(a->NumClones(), 2);
  Rules(7.9f);
  EXPECT_EQ(Progress(), MatchProgress1v1::CountingDownToStart);
  Rules(8.0f);
  ASSERT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades) << "no fight without A's robot";
  ASSERT_NE(RobotOf("A"), nullptr);
  a->SetHasConfirmedUpgrades(true);
  b->SetHasConfirmedUpgrades(true);
  Rules(8.5f);
  Rules(11.5f);
  EXPECT_EQ(Progress(), MatchProgress1v1::Fighting);

  // Settled: a robot falling afterwards is no death of the duel.
  {
    NetSession::Scope scope(peers.server);
    MultiplayerPlayerInfoManager::MarkPlayerDisconnected("A");
    events->Dispatch<std::string>(GlobalEvents::PlayerDisconnected, "A");
  }
  ASSERT_EQ(Progress(), MatchProgress1v1::MatchSettled);
  fell("B");
  EXPECT_EQ(b->NumClones(), 2);
  Rules(20.0f);
  EXPECT_EQ(Progress(), MatchProgress1v1::MatchSettled);
}

// A robot that leaves the arena downwards (off the level's edge, down the
// lift's open shaft) dies at the kill height as if felled, costing its clone;
// a fall with no clone left ends the duel. One on the floor or just above the
// kill height fights on.
TEST_F(GameFlow1v1ManagerServerTest, ARobotThatFallsBelowTheArenaDiesAndItsLastFallEndsTheDuel) {
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  const auto a = Join("A", 0);
  const auto b = Join("B", 1);
  float now = 0.0f;
  const auto toTheFight = [&] {
    Rules(now += 1.0f);
    ASSERT_EQ(Progress(), MatchProgress1v1::SelectingUpgrades);
    a->SetHasConfirmedUpgrades(true);
    b->SetHasConfirmedUpgrades(true);
    Rules(now += 0.5f);
    Rules(now += 3.0f);
    ASSERT_EQ(Progress(), MatchProgress1v1::Fighting);
  };
  const auto standAt = [&](const std::string& id, float y) {
    NetSession::Scope scope(peers.server);
    FirstPersonMover* robot = RobotOf(id);
    ASSERT_NE(robot, nullptr);
    robot->transform()->SetPosition({0.0f, y, -20.6f});
  };
  Rules(now);
  toTheFight();
  for (const float y : {0.64f, -2.9f}) {
    standAt("B", y);
    Rules(now += 0.1f);
    EXPECT_NE(RobotOf("B"), nullptr) << y;
  }
  EXPECT_EQ(b->NumClones(), 3);

  standAt("B", -20.95f);  // on the lift in the upgrade room, where the shaft ends
  Rules(now += 0.1f);
  EXPECT_EQ(RobotOf("B"), nullptr) << "fallen out of the fight";
  EXPECT_EQ(b->NumClones(), 2);
  EXPECT_NE(RobotOf("A"), nullptr);
  Rules(now += 3.0f);  // the wait before the next choice
  b->SetNumClones(0);
  toTheFight();
  standAt("B", -5.0f);
  Rules(now += 0.1f);
  ASSERT_EQ(Progress(), MatchProgress1v1::MatchSettled) << "his last robot fell";
  EXPECT_EQ(onServer->state->WinnerName(), "Ada");
  EXPECT_EQ(b->GamePlacement(), 2);
  standAt("A", -5.0f);
  Rules(now += 0.1f);
  EXPECT_NE(RobotOf("A"), nullptr) << "settled: the winner's robot is left alone";
}

// The host's settings travel to the server's router: held to the sliders'
// ranges, they become the match's and the records' values before the fight;
// the same request from the other player changes nothing.
TEST_F(GameFlow1v1ManagerServerTest, TheHostsSettingsArriveClampedAndNobodyElsesCount) {
  auto* router = engine::GameObject::Create("Router")->AddComponent<MultiplayerMatchEventRouter>();
  router->Match.gameFlow1v1Manager = onServer;
  const auto a = Join("A", 0, true);
  const auto b = Join("B", 1);
  const auto send = [&](NetSession& from, int startPoints, int perDeath, int clones) {
    NetSession::Scope scope(from);
    ASSERT_TRUE(ClientCustomize1v1GameEvent::Post(
        engine::net::GlobalTargets::OnlyServer, engine::net::Delivery::ReliableOrdered, startPoints, perDeath, clones));
  };
  send(second, 7, 4, 1);  // B is not the host
  for (int i = 0; i < 40; ++i) Pump([] { return false; });
  EXPECT_FALSE(custom->HasReceivedCustomServerSettings());
  EXPECT_EQ(b->NumClones(), 3);

  send(peers.client, 5, -3, 1000);
  ASSERT_TRUE(Pump([&] { return custom->HasReceivedCustomServerSettings(); }));
  EXPECT_EQ(custom->GetStartClones(), 10) << "the slider's most";
  EXPECT_EQ(custom->GetStartSkillPoints(), 5);
  EXPECT_EQ(custom->GetSkillPointsPerDeath(), 0) << "the slider's least";
  EXPECT_EQ(a->NumClones(), 10) << "records made before take the new values";
  EXPECT_EQ(b->SkillPoints(), 5);
}

}  // namespace
