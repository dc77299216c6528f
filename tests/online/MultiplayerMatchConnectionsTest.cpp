// The match server's connections over a loopback server and client: a client
// joining is announced with its connection, a player's connection going is
// announced with his backend id (his record kept, marked disconnected, the
// host role handed on to one player), and the kind of game the server serves, from its
// program argument or the local host's request, decides whether its co-op
// game waits for the host's settings.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CommandLineArgumentParser.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "modes/ArenaCoopManager.h"
#include "modes/CoopCustomGameManager.h"
#include "net/schema/events/ClientCustomizeCharacterEvent.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/MultiplayerCharacterCustomizationManager.h"
#include "tests/online/MatchLevelFixture.h"
#include "ui/settings/SettingsManager.h"

namespace {

using engine::net::NetConnection;
using engine::net::NetSession;

// Both peers live in one process, and the listeners set up here write what they hear into plain
// vectors. The tests read those by index and size, so a second visit by the client adds to them
// instead of starting afresh. googletest builds a new fixture object for each test, so they begin
// empty.
class MultiplayerMatchConnectionsTest : public onlinetest::MatchLevelFixture {
 protected:
  MultiplayerMatchConnectionsTest() : MatchLevelFixture(27651, GameMode::EndlessCoop, false) {}
  void SetUp() override {
    MatchLevelFixture::SetUp();
    // The base SetUp has to come first, because events is already dereferenced here.
    events->AddEventListener(GlobalEvents::PlayerJoinedMultiplayerMatch,
                             engine::Delegate<void(NetConnection*)>::Bind(events, [this](NetConnection* connection) {
                               joined.push_back(connection);
                               // Which peer is active depends on the moment of the call, so it is
                               // noted inside the listener. Asked later from the test body, it
                               // would say nothing about the dispatch.
                               joinedOnServer.push_back(engine::net::Network::IsServer());
                             }));
    events->AddEventListener(GlobalEvents::PlayerDisconnected,
                             engine::Delegate<void(std::string)>::Bind(
                                 events, [this](std::string playFabID) { left.push_back(std::move(playFabID)); }));
    // All three records share one platform, which makes second and third both candidates for the
    // host role once the host has gone.
    for (PlayerInfoState* record : {&host, &second, &third}) record->SetPlatformID(6);
    host.SetPlayFabID("host");
    host.SetIsHost(true);
    second.SetPlayFabID("second");
    third.SetPlayFabID("third");
    // The manager is handed pointers to the fixture's own members, so a test can compare what it
    // looks up with &host. They go in as host, second, third, and the first test expects the role
    // to pass to second.
    for (PlayerInfoState* record : {&host, &second, &third}) MultiplayerPlayerInfoManager::AddPlayerInfoState(record);
  }
  void TearDown() override {
    // The player list is static and holds addresses of this fixture's members. Unless it is
    // emptied here, the next test would start with pointers to destroyed records.
    MultiplayerPlayerInfoManager::Clear();
    MatchLevelFixture::TearDown();
  }
  // The client (again) connects to the server.
  bool ClientConnects() {
    // After ClientLeaves the client is shut down and has to be started again on a new endpoint,
    // while a running one is left as it is. A failed start returns false, which the callers'
    // ASSERT_TRUE turns into the end of the test.
    if (!peers.client.IsRunning() && !peers.client.StartClient(peers.network.CreateEndpoint())) return false;
    peers.client.Connect("loopback", 27651);
    // Both ends must agree before a test goes on, since the tests use the server's connection as
    // well as the client's.
    return peers.Pump([&] { return peers.client.IsConnected() && !peers.server.connections().empty(); });
  }
  bool ClientLeaves() {
    peers.client.Shutdown();
    // The client's own shutdown is not enough to wait for: the tests look at what the server
    // announces, so the server must have dropped the connection first.
    return peers.Pump([&] { return peers.server.connections().empty(); });
  }

  PlayerInfoState host{PlayerInfoState_Meta::Instance()};
  PlayerInfoState second{PlayerInfoState_Meta::Instance()};
  PlayerInfoState third{PlayerInfoState_Meta::Instance()};
  std::vector<NetConnection*> joined;
  std::vector<bool> joinedOnServer;
  std::vector<std::string> left;
};

TEST_F(MultiplayerMatchConnectionsTest, AJoinAndALeaveReachTheListenersWithTheirArguments) {
  ASSERT_TRUE(ClientConnects());
  ASSERT_EQ(joined.size(), 1u) << "the client's own link is no join";
  EXPECT_EQ(joined[0], peers.server.connections().front()) << "the server's connection to the newcomer";
  EXPECT_TRUE(joinedOnServer[0]);
  // This binding ties the connection to a player id, and it is where the "host" expected in left
  // comes from. Nothing else in the test links the two.
  MultiplayerPlayerInfoManager::BindConnection(*joined[0], "host");

  ASSERT_TRUE(ClientLeaves());
  EXPECT_EQ(left, (std::vector<std::string>{"host"}));
  EXPECT_TRUE(host.IsDisconnected()) << "the record stays, marked";
  EXPECT_TRUE(host.DisconnectedBeforeMatchStarted()) << "no co-op game has started";
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerInfoState("host"), &host);
  EXPECT_FALSE(host.IsHost());
  EXPECT_TRUE(second.IsHost()) << "the next player of the host's platform hosts now";
  EXPECT_FALSE(third.IsHost()) << "one host per platform";

  // A connection no player was bound to goes without a word.
  ASSERT_TRUE(ClientConnects());
  // Joins are announced whether or not a player is bound, so this count rises to 2, while left
  // stays at the 1 entry from the bound visit.
  EXPECT_EQ(joined.size(), 2u);
  ASSERT_TRUE(ClientLeaves());
  EXPECT_EQ(left.size(), 1u);
}

TEST_F(MultiplayerMatchConnectionsTest, AnInviteGamesHostSendsHisSettingsToTheServer) {
  // The component that receives the settings exists before the client sends anything; the test
  // later reads the result from it.
  auto* custom = engine::GameObject::Create("CoopSettings")->AddComponent<CoopCustomGameManager>();
  ASSERT_TRUE(ClientConnects());
  MultiplayerPlayerInfoManager::BindConnection(*joined[0], "host");
  MultiplayerMatchManager& match = router->Match;
  match.GameRequest = GameRequestType::CoopInviteCodeCreate;
  ServerStarts(match);
  // The co-op manager is not made during the start itself but a moment later, so the server's time
  // is moved on by 0.15 before it is looked up.
  StepAs(peers.server, 0.15);
  ASSERT_NE(match.arenaCoopManager, nullptr);
  ASSERT_TRUE(match.arenaCoopManager->IsWaitingToStartInviteMatch());

  CoopCustomGameSettings chosen;
  // The two values are checked by different routes: the 4 skill points come back from the server's
  // settings, friendly fire from the co-op manager that applies them.
  chosen.FriendlyFire = true;
  chosen.StartSkillPoints = 4;
  {
    // The scope makes the client the acting peer, so the settings travel from it to the server. It
    // closes before the pumping, which serves both peers.
    NetSession::Scope scope(peers.client);
    ASSERT_TRUE(CoopCustomGameManager::SendCustomizationToServer(chosen));
  }
  ASSERT_TRUE(peers.Pump([&] { return custom->HasReceivedCustomizationSettings(); }))
      << "the match hands the host's settings to the server's co-op settings";
  EXPECT_EQ(custom->GetServerSettings().StartSkillPoints, 4);
  EXPECT_FALSE(match.arenaCoopManager->IsWaitingToStartInviteMatch());
  EXPECT_TRUE(match.arenaCoopManager->IsFriendlyFireOn());
}

// Counts the customisations that reach the server.
struct CustomisationCounter : engine::net::NetworkCallbacks, IClientCustomizeCharacterEventListener {
  int received = 0;
  // The event's content is ignored. Counting each arrival, kept or not, is what lets the test tell
  // repeated sends from a single one.
  void OnEvent(ClientCustomizeCharacterEvent&) override { ++received; }
};

TEST_F(MultiplayerMatchConnectionsTest, AClientsCustomisationReachesOnlyItsOwnPlayersRecordAndIsRepeatedUntilKept) {
  engine::GameObject::Create("SceneTransitions")->AddComponent<SceneTransitionManager>();
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
  settings->Initialize();
  // The voice 3, pitch 0.25, model 2 and colour 5 all differ, so a value landing in the wrong
  // field of the record would show.
  settings->SetEmoteVoiceID(3);
  settings->SetEmotePitchAdjustment(0.25f);
  settings->SetMultiplayerCharacterModelIndex(2);
  engine::GameObject::Create("Looks")
      ->AddComponent<MultiplayerCharacterCustomizationManager>()
      ->SetMultiplayerFavColorIndex(5);
  // The client now goes by the same id as the host record. The field is static, so it is cleared
  // again at the end of the test.
  MultiplayerLoginManager::_playFabID = "host";
  CustomisationCounter counter;
  peers.server.AddGlobalListener(counter);
  ASSERT_TRUE(ClientConnects());
  MultiplayerMatchManager& match = router->Match;
  // Time advances in steps of 0.25, and each step is followed by pumping whose condition is never
  // true, so it runs to its limit of 4 instead of stopping early. Since 0.25 is exact in binary,
  // 11.0 gives exactly 44 steps.
  const auto clientRunsFor = [&](double seconds) {
    for (double t = 0.0; t < seconds; t += 0.25) {
      StepAs(peers.client, 0.25);
      peers.Pump([] { return false; }, 4);
    }
  };

  // Not yet bound to a player: the server keeps nothing and the client repeats, five times.
  {
    NetSession::Scope scope(peers.client);
    match.WaitThenSendClientCustomizationEvent();
  }
  clientRunsFor(0.25);
  EXPECT_EQ(counter.received, 0) << "half a second first";
  clientRunsFor(11.0);
  // The first send plus five repeats make 6. All of them reached the server, yet the host's record
  // stays untouched because the connection has no player.
  EXPECT_EQ(counter.received, 6);
  EXPECT_FALSE(host.HasReceivedCustomizationEvent());

  MultiplayerPlayerInfoManager::BindConnection(*joined[0], "host");
  {
    NetSession::Scope scope(peers.client);
    match.WaitThenSendClientCustomizationEvent();
  }
  clientRunsFor(11.0);
  // One more arrival on top of the earlier 6. The same 11 seconds that allowed five repeats before
  // now bring none.
  EXPECT_EQ(counter.received, 7) << "kept at once, so never repeated";
  EXPECT_TRUE(host.HasReceivedCustomizationEvent());
  EXPECT_EQ(host.EmoteVoiceID(), 3);
  EXPECT_EQ(host.EmoteVoicePitchAdjustment(), 0.25f);
  EXPECT_EQ(host.CharacterModelIndex(), 2);
  EXPECT_EQ(host.FavouriteColor(), 5);
  EXPECT_FALSE(second.HasReceivedCustomizationEvent());
  // The counter is a local variable, so the server must let go of it before the test body ends and
  // the fixture is torn down.
  peers.server.RemoveGlobalListener(counter);
  MultiplayerLoginManager::_playFabID.clear();
}

// The kind of game a co-op server serves, and what its co-op game does with it.
struct ServedCase {
  const char* argument;  // the server's program argument, if any
  // An empty value leaves the matchmaking manager's last request unset.
  std::optional<GameRequestType> localHostsRequest;
  GameRequestType served;
  bool byInvite;
};

class MultiplayerMatchServedGameTest : public onlinetest::MatchLevelFixture,
                                       public ::testing::WithParamInterface<ServedCase> {
 protected:
  MultiplayerMatchServedGameTest() : MatchLevelFixture(27653) {}
  void SetUp() override {
    MatchLevelFixture::SetUp();
    std::vector<std::string> args{"vornak"};
    if (GetParam().argument != nullptr) args.emplace_back(GetParam().argument);
    // Arguments and the last request are static state, and both are in place before the test body
    // starts the server, which decides the kind of game from them.
    CommandLineArgumentParser::SetCommandLineArgs(args);
    if (GetParam().localHostsRequest) {
      GameRequest request;
      request.GameType = *GetParam().localHostsRequest;
      MultiplayerMatchmakingManager::LastDuelRequest = request;
    }
  }
  void TearDown() override {
    // Cleared after each case, so that one case's argument or request cannot decide the next one's
    // game.
    CommandLineArgumentParser::SetCommandLineArgs({});
    MultiplayerMatchmakingManager::LastDuelRequest.reset();
    MatchLevelFixture::TearDown();
  }
};

TEST_P(MultiplayerMatchServedGameTest, AnInviteGameWaitsForItsHostsSettingsAndAPublicOneDoesNot) {
  const ServedCase& c = GetParam();
  MultiplayerMatchManager& match = router->Match;
  // None of the cases expects RandomDuel, so a match that kept this value would fail the check
  // below.
  match.GameRequest = GameRequestType::RandomDuel;  // what a server knows before its start
  ServerStarts(match);
  EXPECT_EQ(match.GameRequest, c.served);
  StepAs(peers.server, 0.15);
  ArenaCoopManager* coop = match.arenaCoopManager;
  ASSERT_NE(coop, nullptr);
  EXPECT_EQ(coop->IsInviteGame, c.byInvite);
  EXPECT_EQ(coop->IsWaitingToStartInviteMatch(), c.byInvite);
}

// The second case sets the two sources against each other: the argument asks for a public endless
// game, the local request for an invite game, and the argument wins. The first case has only an
// argument, the last two only a request.
INSTANTIATE_TEST_SUITE_P(Starts, MultiplayerMatchServedGameTest,
                         ::testing::Values(ServedCase{"-game_mode=CoopInvite", std::nullopt,
                                                      GameRequestType::CoopInviteCodeCreate, true},
                                           ServedCase{"-game_mode=EndlessCoop", GameRequestType::CoopInviteCodeCreate,
                                                      GameRequestType::RandomEndlessCoop, false},
                                           ServedCase{nullptr, GameRequestType::CoopInviteCodeJoin,
                                                      GameRequestType::CoopInviteCodeJoin, true},
                                           ServedCase{nullptr, GameRequestType::RandomEndlessCoop,
                                                      GameRequestType::RandomEndlessCoop, false}));

}  // namespace
