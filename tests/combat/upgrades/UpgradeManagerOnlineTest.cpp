// Online purchases over a loopback server and client: the client keeps its
// request pending (its price already taken from the shown points) until the
// player's record confirms it or it expires; the server credits only the
// player bound to the connection that asked, and only what he may buy.
//
// Both peers run in one process and share the upgrade manager and the
// player records; the record's change callback ("MultiplayerUpgradesUpdated")
// is raised by the test where the replicated record would raise it.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/upgrades/MultiplayerUpgradeBotController.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "engine/net/NetworkModule.h"
#include "flow/progression/EndlessModeManager.h"
#include "modes/ArenaCoopManager.h"
#include "modes/CoopCustomGameManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/ClientCustomizeCoopGameEvent.h"
#include "net/schema/events/ClientSelectedUpgradeEvent.h"
#include "net/schema/states/ArenaCoopManagerState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/UpgradeCollectionToken.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "tests/online/LoopbackPeers.h"

namespace {

using upgradestest::UpgradeFixture;

class UpgradeManagerOnlineTest : public UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    Enter(GameMode::EndlessCoop);
    for (const auto& d : upgrades->UpgradeDescriptions) d->IsAvailableInCoop = true;
    for (PlayerInfoState* record : {&me, &other}) {
      auto token = std::make_shared<UpgradeCollectionToken>();
      token->UpgradeCollection = {{UpgradeType::SwordUnlock, 1}};
      record->SetUpgrades(token);
      record->SetSkillPoints(3);
    }
    me.SetPlayFabID("Me");
    other.SetPlayFabID("Other");
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&me);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&other);
    MultiplayerLoginManager::_playFabID = "Me";
    ASSERT_TRUE(peers.Start(true));
    ASSERT_EQ(peers.server.connections().size(), 1u);
    MultiplayerPlayerInfoManager::BindConnection(*peers.server.connections()[0], "Me");
  }
  void TearDown() override {
    peers.Stop();
    MultiplayerPlayerInfoManager::Clear();
    MultiplayerLoginManager::_playFabID.clear();
    UpgradeFixture::TearDown();
  }
  bool RequestAsClient(UpgradeType type) {
    engine::net::NetSession::Scope scope(peers.client);
    return upgrades->TryRequestMultiplayerUpgradeFromServer(Get(type), false);
  }
  int ShownPoints() const { return upgrades->GetAvailableSkillPoints("Me"); }
  int OwnedBy(const char* id, UpgradeType type) const { return MultiplayerPlayerInfoManager::GetUgradeLevel(id, type); }
  // What the replicated record's callback would do on the client.
  void RecordChanged() { events->Dispatch(GlobalEvents::MultiplayerUpgradesUpdated); }

  PlayerInfoState me{PlayerInfoState_Meta::Instance()};
  PlayerInfoState other{PlayerInfoState_Meta::Instance()};
  onlinetest::LoopbackPeers peers{27461};
};

TEST_F(UpgradeManagerOnlineTest, APendingRequestIsShownAtOnceAndConfirmedForTheSenderOnly) {
  int changes = 0;
  std::function<void()> onChange = [&] { ++changes; };
  events->AddEventListener(GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged,
                           engine::Delegate<void()>(onChange));
  ASSERT_TRUE(RequestAsClient(UpgradeType::BlockSwords));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ShownPoints(), 2);  // the price is taken at once
  EXPECT_TRUE(upgrades->IsWaitingForServerToConfirmUnlock(Get(UpgradeType::BlockSwords)));
  EXPECT_FALSE(RequestAsClient(UpgradeType::BlockSwords));  // already pending

  ASSERT_TRUE(peers.Pump([&] { return OwnedBy("Me", UpgradeType::BlockSwords) == 1; }));
  EXPECT_EQ(me.SkillPoints(), 2);
  EXPECT_EQ(OwnedBy("Other", UpgradeType::BlockSwords), -1);
  EXPECT_EQ(other.SkillPoints(), 3);
  RecordChanged();
  EXPECT_EQ(changes, 2);
  EXPECT_FALSE(upgrades->IsWaitingForServerToConfirmUnlock(Get(UpgradeType::BlockSwords)));
  EXPECT_EQ(ShownPoints(), 2);  // the record's own points now
}

TEST_F(UpgradeManagerOnlineTest, TheServerRefusesWhatThePlayerMayNotBuy) {
  engine::LogCapture log(true);
  auto send = [&](int type, int level) {
    engine::net::NetSession::Scope scope(peers.client);
    ClientSelectedUpgradeEvent::Post(engine::net::GlobalTargets::OnlyServer, type, level);
  };
  send(static_cast<int>(UpgradeType::BowUnlock), 1);    // needs the kick and the block first
  send(77, 1);                                          // no such type
  send(static_cast<int>(UpgradeType::BlockSwords), 9);  // no such level
  send(0, 1);
  peers.Settle();
  EXPECT_EQ(OwnedBy("Me", UpgradeType::BowUnlock), -1);
  EXPECT_EQ(me.SkillPoints(), 3);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "cannot be bought now"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "unknown upgrade type 77"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no upgrade"));

  // A connection bound to no player is refused.
  MultiplayerPlayerInfoManager::UnbindConnection(*peers.server.connections()[0]);
  send(static_cast<int>(UpgradeType::BlockSwords), 1);
  peers.Settle();
  EXPECT_EQ(OwnedBy("Me", UpgradeType::BlockSwords), -1);
  EXPECT_EQ(OwnedBy("Other", UpgradeType::BlockSwords), -1);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "bound to no player"));
}

TEST_F(UpgradeManagerOnlineTest, AnUnansweredRequestExpiresAndGivesThePointsBack) {
  engine::LogCapture log(true);
  MultiplayerPlayerInfoManager::UnbindConnection(*peers.server.connections()[0]);
  ASSERT_TRUE(RequestAsClient(UpgradeType::KickUnlock));
  peers.Settle();
  EXPECT_EQ(ShownPoints(), 2);
  stepSeconds(static_cast<double>(UpgradeManager::PendingRequestTimeout) - 0.5);
  EXPECT_EQ(ShownPoints(), 2);
  stepSeconds(1.0);
  EXPECT_EQ(ShownPoints(), 3);
  EXPECT_FALSE(upgrades->IsWaitingForServerToConfirmUnlock(Get(UpgradeType::KickUnlock)));
  EXPECT_TRUE(RequestAsClient(UpgradeType::KickUnlock));  // may be asked again
}

TEST_F(UpgradeManagerOnlineTest, TheServerCreditsRepeatableAndTransferredUpgrades) {
  // Drops credit what the catalogue knows; transfers only what may pass on.
  upgrades->AddUpgradesToPlayerAsMultiplayerServer(
      "Other", {{UpgradeType::GoodForm, 1}, {UpgradeType::GoodForm, 1}, {UpgradeType::Jetpack, 1}});
  EXPECT_EQ(OwnedBy("Other", UpgradeType::GoodForm), 2);
  EXPECT_EQ(OwnedBy("Other", UpgradeType::Jetpack), -1);
  Get(UpgradeType::KickUnlock)->CanBeTransferredInMultiplayer = false;
  upgrades->TransferUpgradesToPlayerAsMultiplayerServer("Other",
                                                        {{UpgradeType::KickUnlock, 1}, {UpgradeType::BlockSwords, 1}});
  EXPECT_EQ(OwnedBy("Other", UpgradeType::KickUnlock), -1);
  EXPECT_EQ(OwnedBy("Other", UpgradeType::BlockSwords), 1);
  EXPECT_EQ(other.SkillPoints(), 3);  // crediting takes no points
}

}  // namespace

namespace {

// Two co-op stations on the server, one holding the player of the client's
// connection and one holding another player: a release request frees only
// the sender's station; one from a connection bound to nobody frees none.
TEST_F(UpgradeManagerOnlineTest, AReleaseRequestFreesOnlyTheStationHoldingTheSender) {
  std::vector<MultiplayerUpgradeBotController*> controllers;
  int id = 0;
  for (const char* held : {"Me", "Other"}) {
    engine::net::NetSession::Scope scope(peers.server);
    auto* station = engine::GameObject::Create("UpgradeStation")->AddComponent<UpgradeStation>();
    station->MultiplayerID = ++id;
    upgrades->CoopUpgradeStations.emplace_back(station);
    engine::GameObject* object = engine::GameObject::Create("MultiplayerUpgradeBotController");
    auto* controller = object->AddComponent<MultiplayerUpgradeBotController>();
    ASSERT_NE(engine::net::AttachObject(peers.server, NetTemplates::MultiplayerUpgradeBotController, *object), nullptr);
    controller->state()->SetUpgradeStationID(id);
    station->SetMultiplayerController(controller);
    controller->state()->SetGrabbedPlayfabID(held);
    controller->state()->SetGrabState(static_cast<int>(MultiplayerUpgradeBotGrabState::HasGrabbedPlayer));
    controllers.push_back(controller);
  }
  engine::net::NetSession::Scope scope(peers.server);
  {
    engine::LogCapture log(true);
    EXPECT_FALSE(MultiplayerUpgradeBotController::OnClientRequestsUpgradeBotRelease(nullptr, true));
  }
  EXPECT_TRUE(controllers[0]->HasAnyGrabbedPlayer());
  EXPECT_TRUE(MultiplayerUpgradeBotController::OnClientRequestsUpgradeBotRelease(peers.server.connections()[0], true));
  EXPECT_EQ(controllers[0]->GetGrabState(), MultiplayerUpgradeBotGrabState::HasReleasedPlayerWithWelding);
  EXPECT_FALSE(controllers[0]->HasAnyGrabbedPlayer());
  EXPECT_EQ(controllers[1]->GetGrabState(), MultiplayerUpgradeBotGrabState::HasGrabbedPlayer);
  EXPECT_EQ(controllers[1]->state()->GrabbedPlayfabID(), "Other");
  // Asked again, nobody holds him any more.
  engine::LogCapture log(true);
  EXPECT_FALSE(
      MultiplayerUpgradeBotController::OnClientRequestsUpgradeBotRelease(peers.server.connections()[0], false));
}

// The co-op upgrade robot on a client follows the server's controller: the
// client builds its copy from the network template, binds it to the station
// of the same id, takes the robot the server says it holds into the hand
// (also when the station's id arrives after the grab), and lets go, welding,
// when the server says so.
TEST_F(UpgradeManagerOnlineTest, AClientsUpgradeRobotGrabsAndReleasesWhomTheServerSays) {
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  auto* station = engine::GameObject::Create("UpgradeStation")->AddComponent<UpgradeStation>();
  station->MultiplayerID = 7;
  upgrades->CoopUpgradeStations.emplace_back(station);
  auto* player = engine::GameObject::Create("Player")->AddComponent<FirstPersonMover>();
  MultiplayerUpgradeBotController* onServer = nullptr;
  {
    engine::net::NetSession::Scope scope(peers.server);
    ASSERT_NE(engine::net::AttachObject(peers.server, NetTemplates::Mech_Player, *player->gameObject()), nullptr);
    player->state()->SetPlayFabID("Me");
    tracker->TrackLivingCharacter(player);
    engine::net::NetEntity* entity = peers.server.Instantiate(NetTemplates::MultiplayerUpgradeBotController);
    ASSERT_NE(entity, nullptr);
    onServer = entity->gameObject()->GetComponent<MultiplayerUpgradeBotController>();
    ASSERT_NE(onServer, nullptr);
    onServer->state()->SetUpgradeStationID(7);
    onServer->OnServerGrabbedPlayer(player);
  }
  const auto clientCopy = [&]() -> MultiplayerUpgradeBotController* {
    for (MultiplayerUpgradeBotController* c : engine::FindObjectsOfType<MultiplayerUpgradeBotController>())
      if (c != onServer) return c;
    return nullptr;
  };
  ASSERT_TRUE(peers.Pump([&] { return clientCopy() != nullptr; })) << "the client builds its copy";
  ASSERT_TRUE(peers.Pump([&] { return station->IsHoldingPlayer(); }));
  EXPECT_EQ(station->GetMultiplayerController(), clientCopy()) << "the client's copy drives the station";
  EXPECT_EQ(station->GetGrabbedPlayer(), player);
  EXPECT_EQ(clientCopy()->GetGrabState(), MultiplayerUpgradeBotGrabState::HasGrabbedPlayer);

  {
    engine::net::NetSession::Scope scope(peers.server);
    onServer->ServerReleaseGrabbedPlayer(true);
  }
  ASSERT_TRUE(peers.Pump([&] { return !station->IsHoldingPlayer(); }));
  EXPECT_EQ(clientCopy()->GetGrabState(), MultiplayerUpgradeBotGrabState::HasReleasedPlayerWithWelding);
  EXPECT_FALSE(clientCopy()->HasAnyGrabbedPlayer());
}

// The server's start of a co-op game gives each co-op station its upgrade
// robot controller, once, and every peer's station follows its copy; a game by
// invite waits for its host's settings and applies them when they come.
TEST_F(UpgradeManagerOnlineTest, TheCoopGamesStartGivesEveryStationItsUpgradeRobotOnEveryPeer) {
  std::vector<UpgradeStation*> stations;
  for (int id : {3, 5}) {
    auto* station = engine::GameObject::Create("UpgradeStation")->AddComponent<UpgradeStation>();
    station->MultiplayerID = id;
    upgrades->CoopUpgradeStations.emplace_back(station);
    stations.push_back(station);
  }
  ArenaCoopManagerState coopState{ArenaCoopManagerState_Meta::Instance()};
  ArenaCoopManager coop;
  coop.state = &coopState;
  coop.IsInviteGame = true;
  {
    engine::net::NetSession::Scope scope(peers.client);
    coop.serverInitializeData();  // a client starts nothing
  }
  EXPECT_TRUE(coop.GetUpgradeBotControllers().empty());
  {
    engine::net::NetSession::Scope scope(peers.server);
    coop.serverInitializeData();
    coop.serverInitializeData();  // a second start makes no second robot
  }
  ASSERT_EQ(coop.GetUpgradeBotControllers().size(), 2u);
  EXPECT_EQ(coop.GetUpgradeBotControllers()[0]->state()->UpgradeStationID(), 3);
  EXPECT_EQ(coop.GetUpgradeBotControllers()[1]->state()->UpgradeStationID(), 5);
  EXPECT_TRUE(coopState.IsWaitingForPlayersToJoin());
  EXPECT_FALSE(coopState.HasRoundStarted());
  EXPECT_EQ(coopState.UpgradeTimerStartTime(), -100.0f);
  EXPECT_FALSE(coop.IsTooLateToGetUpgrades(50.0f));
  EXPECT_TRUE(coopState.IsWaitingForInviteConfiguration());
  EXPECT_FALSE(flow->HasRoundStarted()) << "combat starts a second later";

  const auto followsAClientCopy = [&](const UpgradeStation* station) {
    const MultiplayerUpgradeBotController* controller = station->GetMultiplayerController();
    if (controller == nullptr) return false;
    for (const auto& made : coop.GetUpgradeBotControllers())
      if (made.get() == controller) return false;
    return controller->state() != nullptr && controller->state()->UpgradeStationID() == station->MultiplayerID;
  };
  ASSERT_TRUE(peers.Pump([&] { return followsAClientCopy(stations[0]) && followsAClientCopy(stations[1]); }))
      << "the client built both robots and bound each to its own station";
  stepSeconds(1.1);
  EXPECT_TRUE(flow->HasRoundStarted());

  auto* settings = engine::GameObject::Create("CoopSettings")->AddComponent<CoopCustomGameManager>();
  ArenaCoopManager::SetInstance(&coop);
  ClientCustomizeCoopGameEvent hostSettings{ClientCustomizeCoopGameEvent_Meta::Instance()};
  hostSettings.SetProperties(true, 0, 0);
  {
    engine::net::NetSession::Scope scope(peers.server);
    settings->ProcessClientCustomizationEvent(hostSettings, false);
  }
  ArenaCoopManager::SetInstance(nullptr);
  EXPECT_TRUE(coopState.IsFriendlyFireOn());
  EXPECT_FALSE(coopState.IsWaitingForInviteConfiguration());
}

// The host of an endless co-op game by invite picks the starting tier and the
// start skill points: the levels won start at those that reach the tier, every
// player starts with the host's points, no clones and the default upgrades, and
// a late joiner gets a point more per level won since. In a co-op challenge by
// invite only the host's friendly fire counts.
TEST_F(UpgradeManagerOnlineTest, TheHostsStartingTierAndSkillPointsReachEveryPlayer) {
  auto* tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>();
  tiers->TierDescriptions = {{DifficultyTier::Bronze, "Bronze", {}, 4, ""},
                             {DifficultyTier::Silver, "Silver", {}, 6, ""},
                             {DifficultyTier::Gold, "Gold", {}, -1, ""}};
  auto* settings = engine::GameObject::Create("CoopSettings")->AddComponent<CoopCustomGameManager>();
  settings->DefaultSettings.StartingTier = DifficultyTier::Bronze;
  settings->DefaultSettings.StartSkillPoints = 1;
  ArenaCoopManagerState coopState{ArenaCoopManagerState_Meta::Instance()};
  ArenaCoopManager coop;
  coop.state = &coopState;
  coop.IsInviteGame = true;
  ArenaCoopManager::SetInstance(&coop);
  engine::net::NetSession::Scope scope(peers.server);

  coop.serverInitializeData();
  EXPECT_TRUE(coopState.IsWaitingForInviteConfiguration());
  EXPECT_EQ(coopState.NumLevelsWon(), 0);
  EXPECT_EQ(me.SkillPoints(), 3) << "nothing is given before the host's settings";

  ClientCustomizeCoopGameEvent hostSettings{ClientCustomizeCoopGameEvent_Meta::Instance()};
  hostSettings.SetProperties(true, 2, tiers->GetDifficultyIndex(DifficultyTier::Gold));
  settings->ProcessClientCustomizationEvent(hostSettings, false);
  EXPECT_FALSE(coopState.IsWaitingForInviteConfiguration());
  EXPECT_TRUE(coopState.IsFriendlyFireOn());
  EXPECT_EQ(coopState.NumLevelsWon(), 10);
  const std::map<UpgradeType, int> defaults = upgrades->CreateDefaultPlayerUpgrades();
  for (const PlayerInfoState* record : {&me, &other}) {
    EXPECT_EQ(record->SkillPoints(), 2) << record->PlayFabID();
    EXPECT_EQ(record->NumClones(), 0);
    EXPECT_TRUE(record->HasConfirmedUpgrades());
    const auto* token = dynamic_cast<const UpgradeCollectionToken*>(record->Upgrades());
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->UpgradeCollection, defaults);
  }

  coopState.SetNumLevelsWon(13);
  PlayerInfoState late{PlayerInfoState_Meta::Instance()};
  late.SetPlayFabID("Late");
  MultiplayerPlayerInfoManager::AddPlayerInfoState(&late);
  coop.initializePlayerInfoState(late);
  coop.giveSkillpointsToNewPlayers();
  EXPECT_EQ(late.SkillPoints(), 5) << "the host's 2 and one for each of the 3 levels won beyond the tier";
  EXPECT_EQ(me.SkillPoints(), 2) << "only the waiting records are given points";
  MultiplayerPlayerInfoManager::RemovePlayerInfoState(&late);

  coopState.SetNumLevelsWon(0);
  settings->ProcessClientCustomizationEvent(hostSettings, true);
  EXPECT_TRUE(coopState.IsFriendlyFireOn());
  EXPECT_EQ(coopState.NumLevelsWon(), 0) << "a co-op challenge by invite starts at the default tier";
  EXPECT_EQ(me.SkillPoints(), 1) << "and with the default start skill points";
  ArenaCoopManager::SetInstance(nullptr);
}

// The match's start of a co-op game creates the co-op manager on the network:
// the server's copy is initialised at once and gives each station its robot;
// the client builds its copy, attached to the same state, and follows the
// server's changes through the state's callbacks.
TEST_F(UpgradeManagerOnlineTest, TheCoopManagerIsMadeOnTheServerAndFollowedByEveryClient) {
  auto* station = engine::GameObject::Create("UpgradeStation")->AddComponent<UpgradeStation>();
  station->MultiplayerID = 4;
  upgrades->CoopUpgradeStations.emplace_back(station);
  MultiplayerMatchManager match;
  match.GameRequest = GameRequestType::CoopInviteCodeCreate;
  {
    engine::net::NetSession::Scope scope(peers.client);
    EXPECT_EQ(match.ServerStartCoopMatch(), nullptr) << "a client makes no co-op manager";
  }
  ArenaCoopManager* onServer = nullptr;
  {
    engine::net::NetSession::Scope scope(peers.server);
    onServer = match.ServerStartCoopMatch();
  }
  ASSERT_NE(onServer, nullptr);
  ASSERT_EQ(onServer->GetUpgradeBotControllers().size(), 1u);
  EXPECT_TRUE(onServer->state->IsWaitingForInviteConfiguration()) << "a game by invite waits for its host";
  EXPECT_EQ(onServer->state->UpgradeTimerStartTime(), -100.0f);

  ArenaCoopManager* onClient = nullptr;
  ASSERT_TRUE(peers.Pump([&] {
    for (ArenaCoopManager* m : engine::FindObjectsOfType<ArenaCoopManager>())
      if (m != onServer && m->state != nullptr && m->state->UpgradeTimerStartTime() == -100.0f) onClient = m;
    return onClient != nullptr && station->GetMultiplayerController() != nullptr &&
           station->GetMultiplayerController() != onServer->GetUpgradeBotControllers()[0].get();
  })) << "the client built the manager and the station's robot";
  EXPECT_TRUE(onClient->IsWaitingToStartInviteMatch());
  EXPECT_FALSE(onClient->IsMatchStarted());

  std::vector<std::string> heard;
  for (const char* name : {GlobalEvents::CoopInviteConfigurationReceived, GlobalEvents::CoopWaitingForPlayersComplete,
                           GlobalEvents::NumSharedCoopClonesChanged, GlobalEvents::LevelDefeated})
    events->AddEventListener(name, [&heard, name] { heard.emplace_back(name); });
  {
    engine::net::NetSession::Scope scope(peers.server);
    onServer->state->SetIsWaitingForInviteConfiguration(false);
    onServer->OnClientRequestsStartingMatch();
    onServer->CreateSharedClone();
  }
  ASSERT_TRUE(peers.Pump([&] { return onClient->IsMatchStarted() && onClient->GetNumSharedClones() == 1; }));
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (std::vector<std::string>{
                       GlobalEvents::CoopInviteConfigurationReceived, GlobalEvents::CoopInviteConfigurationReceived,
                       GlobalEvents::CoopWaitingForPlayersComplete, GlobalEvents::CoopWaitingForPlayersComplete,
                       GlobalEvents::NumSharedCoopClonesChanged, GlobalEvents::NumSharedCoopClonesChanged}))
      << "each peer's manager tells its own game";

  heard.clear();
  flow->SetHasWonRound(false);
  {
    engine::net::NetSession::Scope scope(peers.server);
    onServer->state->SetHasWonRound(true);
  }
  ASSERT_TRUE(peers.Pump([&] { return flow->HasWonRound(); })) << "the client's game flow takes the win";
  EXPECT_EQ(heard, (std::vector<std::string>{GlobalEvents::LevelDefeated}))
      << "the victory is played on the client only";

  {
    engine::net::NetSession::Scope scope(peers.server);
    engine::net::Network::Destroy(onServer->entity());
  }
  ASSERT_TRUE(peers.Pump([&] { return onClient->IsDetached(); }));
  EXPECT_EQ(onClient->state, nullptr);
  EXPECT_FALSE(onClient->IsMatchStarted()) << "a detached manager answers as none";
  EXPECT_EQ(onClient->GetSecondsLeftOfUpgradeTime(0.0f), -1);
}

}  // namespace
