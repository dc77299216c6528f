// The match server admits a player only with a ticket the backend redeems for
// it: a forged ticket, a ticket used once already and a join request at a
// public match are refused, and an honest player's connection gets his
// record (name, sign-in platform, won matches from his profile) and is bound
// to him and told its match's invite code. A last-bot-standing match whose
// players have left the waiting area takes no one more.
#include "MatchServer.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <memory>

#include <sys/stat.h>

#include "core/CommandLineArgumentParser.h"
#include "engine/net/EnetTransport.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "modes/BattleRoyaleManager.h"
#include "net/schema/events/MatchInstance.h"
#include "net/schema/states/BattleRoyaleManagerState.h"
#include "online/ConnectProtocolToken.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerPlayerInfoState.h"
#include "online/PlayFabPlayerStatsManager.h"
#include "online/SingleplayerServerStarter.h"
#include "services/backend/Matchmaker.h"
#include "services/playfab/PlayFabServerAPI.h"
#include "tests/online/BackendLoginFixture.h"

namespace {

// Hears how a client's connect attempt ends, and what the server tells of its match.
struct ClientEnd final : engine::net::NetworkCallbacks, IMatchInstanceListener {
  void OnConnected(engine::net::NetConnection&) override { connected = true; }
  // Keeps what the server said about the match. Join waits for this event as well as for the
  // connection, because the two can arrive in different ticks.
  void OnEvent(MatchInstance& evnt) override {
    told = true;
    request = evnt.GameRequest();
    code = evnt.MatchID();
  }
  // A refusal by the server and an attempt that never got through are treated alike: both end the
  // waiting in Join.
  void OnConnectRefused(const engine::net::NetEndpoint&, engine::net::IProtocolToken*) override { refused = true; }
  void OnConnectFailed(const engine::net::NetEndpoint&, engine::net::IProtocolToken*) override { refused = true; }
  bool connected = false;
  bool refused = false;
  bool told = false;
  // -1 stands until an event arrives, so a test can tell a reported request kind from none.
  int request = -1;
  std::string code;
};

// Runs a real match server and real clients in one process, with a test backend behind them. The
// order of calls matters: log in, Ticket to have a match made and serverId filled, Serve to start
// the server for that match, then Join, which needs its port.
class MatchServerTest : public backend_testing::BackendLoginFixture {
 protected:
  void SetUp() override {
    // A match server process that waits to be told to go.
    program = std::string(::testing::TempDir()) + "/vornak-test-match-server.sh";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it is made executable. It only stands in for the process the backend starts; the server
    // under test is the one Serve creates. With exec the shell is replaced, so ending the process
    // ends the sleep too.
    std::ofstream(program) << "#!/bin/sh\nexec sleep 60\n";
    ::chmod(program.c_str(), 0755);
    // Handed over before the base SetUp runs, so that whatever is started there already finds the
    // program.
    matchServerProgram = program;
    BackendLoginFixture::SetUp();
  }
  void TearDown() override {
    // The clients go first, while the rest still exists. The calls after them reset static state
    // that would otherwise carry over into the next test: player records, the secret key and the
    // command line.
    for (auto& client : clients) client->Shutdown();
    clients.clear();
    MultiplayerPlayerInfoManager::Clear();
    SingleplayerServerStarter::ShutDown();
    services::PlayFabServerAPI::SetSecretKey({});
    CommandLineArgumentParser::SetCommandLineArgs({});
    BackendLoginFixture::TearDown();
  }
  // The backend's matchmaker makes a match of that kind (a public duel) for the logged-in player; its ticket.
  std::string Ticket(GameRequestType type = GameRequestType::RandomDuel) {
    GameRequest request;
    request.GameType = type;
    request.GreenRegions = {{10, CustomRegion::EUWest, false}};
    std::string ticket;
    CustomMatchmakerClientAPI::FindMatch(
        CustomMatchmakeRequest{request},
        [&](const CustomMatchmakeResult& result) {
          ticket = result.TicketID;
          serverId = result.PhotonSessionID;
        },
        [](const CustomMatchmakerError&) {});
    // The answer arrives through the callback while the engine steps. The wait gives up after 400
    // rounds of at least 5 ms, about two seconds, and returns an empty ticket, so callers check
    // for that before they go on.
    for (int i = 0; i < 400 && ticket.empty(); ++i) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ticket;
  }
  // A client asking with the token; true once connected, false once refused.
  bool Join(const std::string& ticket, GameRequestType type = GameRequestType::RandomDuel) {
    auto client = std::make_unique<engine::net::NetSession>();
    ClientEnd& end = ends.emplace_back();
    client->AddGlobalListener(end);
    {
      // The scope makes this client's session the current one while it starts and connects. It
      // closes before the waiting loop, so that the server's steps do not run under the client's
      // session.
      engine::net::NetSession::Scope scope(*client);
      EXPECT_TRUE(client->StartClient(std::make_unique<engine::net::EnetTransport>()));
      auto token = std::make_shared<ConnectProtocolToken>();
      token->MatchMakingTicket = ticket;
      token->GameRequestType = type;
      token->Exclusivity = static_cast<int>(Exclusivity::CrossNetwork);
      client->Connect("127.0.0.1", match->session()->localPort(), token);
    }
    // Connected, and the match's news in (or refused).
    for (int i = 0; i < 600 && !(end.connected && end.told) && !end.refused; ++i) {
      {
        engine::net::NetSession::Scope scope(*client);
        client->Tick();
      }
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    client->RemoveGlobalListener(end);
    // The session is kept, not closed, so an admitted player stays connected for the rest of the
    // test. Later checks on the player count and on a second join by the same player depend on
    // that.
    clients.push_back(std::move(client));
    return end.connected;
  }
  void Serve(const std::string& mode = "Normal") {
    // The command line is in place before the server is built. The mode given here has to fit the
    // kind of match that Ticket asked for.
    CommandLineArgumentParser::SetCommandLineArgs({"vornak-server", "-game_mode=" + mode, "-exclusivity=CrossNetwork"});
    const std::optional<services::backend::Matchmaker::Match> made = server->matchmaker().FindMatchById(serverId);
    // An ASSERT in a helper leaves only the helper. If this fails, the test itself carries on
    // without a match, and the next Join has no server to ask.
    ASSERT_TRUE(made.has_value());
    // Each match has its own secret, and the server calls the backend with it. It must be set
    // before the first player arrives with a ticket to redeem.
    services::PlayFabServerAPI::SetSecretKey(made->Secret);
    MultiplayerPlayerInfoState::RegisterNetworkTemplate();
    vornak::server::MatchServerSettings settings;
    settings.ServerId = serverId;
    settings.InviteCode = made->InviteCode;
    match = std::make_unique<vornak::server::MatchServer>(settings);
    ASSERT_TRUE(match->StartServing());
  }

  std::string program;
  std::string serverId;
  std::unique_ptr<vornak::server::MatchServer> match;
  std::vector<std::unique_ptr<engine::net::NetSession>> clients;
  // A deque, because adding at its end leaves references to earlier entries valid. Join holds such
  // a reference, and the tests read the latest result through ends.back().
  std::deque<ClientEnd> ends;
};

TEST_F(MatchServerTest, OnlyARedeemedTicketOfThisMatchIsAdmitted) {
  ASSERT_TRUE(Login());
  const std::string ada = MultiplayerLoginManager::GetLocalPlayFabID();
  ASSERT_TRUE(server->store().SetDisplayName(ada, "Ada Lovel"));
  // Written to the backend's store before the player joins, so that the 7 wins in his record below
  // can only have come from his profile.
  ASSERT_TRUE(server->store().UpdateStatistic(ada, PlayFabPlayerStatsManager::LastBotStandingWinsKey, 7));
  const std::string ticket = Ticket();
  ASSERT_FALSE(ticket.empty()) << "the matchmaker made no match";
  Serve();

  EXPECT_FALSE(Join("forged-ticket")) << "a ticket the backend never gave";
  // The ticket is genuine, but the kind of request does not fit a public duel. The same ticket is
  // admitted two lines further down, so a refusal on these grounds must not use it up.
  EXPECT_FALSE(Join(ticket, GameRequestType::DuelInviteCodeJoin)) << "a join at a public match";
  EXPECT_TRUE(match->players().empty());
  EXPECT_TRUE(Join(ticket));
  ASSERT_EQ(match->players().size(), 1u);
  EXPECT_EQ(match->players().begin()->second, ada);
  {
    // The record belongs to the server's session, so that session has to be current while it is
    // looked up.
    engine::net::NetSession::Scope scope(*match->session());
    const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(ada);
    ASSERT_NE(record, nullptr) << "the admitted player has his record";
    EXPECT_EQ(record->DisplayName(), "Ada Lovel");
    EXPECT_EQ(record->PlatformID(), 21) << "signed in through the games service";
    EXPECT_EQ(record->LastBotStandingWins(), 7);
    EXPECT_EQ(record->MatchGUID(), serverId);
    // The first player admitted gets team 0 and is the host.
    EXPECT_EQ(record->TeamIndex(), 0);
    EXPECT_TRUE(record->IsHost());
    EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayFabIDOfConnection(*match->session()->connections().front()), ada);
  }
  EXPECT_FALSE(Join(ticket)) << "a ticket is good once";

  const std::string second = Ticket();
  EXPECT_EQ(serverId, server->matchmaker().FindMatchById(serverId)->ServerId);
  // This ticket is new and unused, so the refusal rests on the player alone: his first client is
  // still connected, and the count stays at one.
  EXPECT_FALSE(Join(second)) << "the player is connected already";
  EXPECT_EQ(match->players().size(), 1u);
}

// The admitted player hears his match: the host of a private last-bot-standing match gets its invite code with the
// kind he asked for (his client opens the invite panel on it); a public duel's player hears a blank code.
TEST_F(MatchServerTest, TheAdmittedPlayerIsToldTheMatchAndItsInviteCode) {
  ASSERT_TRUE(Login());
  const std::string ticket = Ticket(GameRequestType::BattleRoyaleInviteCodeCreate);
  ASSERT_FALSE(ticket.empty()) << "the matchmaker made no match";
  const std::string code = server->matchmaker().FindMatchById(serverId)->InviteCode;
  // Checked first because a blank code would equal the listener's initial value, and the
  // comparison below would then prove nothing.
  ASSERT_FALSE(code.empty());
  Serve("BattleRoyaleInvite");
  ASSERT_TRUE(Join(ticket, GameRequestType::BattleRoyaleInviteCodeCreate));
  ASSERT_TRUE(ends.back().told) << "the server told nothing of the match";
  EXPECT_EQ(ends.back().code, code);
  EXPECT_EQ(ends.back().request, static_cast<int>(GameRequestType::BattleRoyaleInviteCodeCreate));
}

TEST_F(MatchServerTest, APublicMatchTellsNoInviteCode) {
  ASSERT_TRUE(Login());
  const std::string ticket = Ticket();
  ASSERT_FALSE(ticket.empty());
  Serve();
  ASSERT_TRUE(Join(ticket));
  // The code starts out blank in the listener, so without this check the test would pass even if
  // the server had sent nothing.
  ASSERT_TRUE(ends.back().told);
  EXPECT_EQ(ends.back().code, "");
  EXPECT_EQ(ends.back().request, static_cast<int>(GameRequestType::RandomDuel));
}

TEST_F(MatchServerTest, ALastBotStandingMatchUnderWayTakesNoOneMore) {
  ASSERT_TRUE(Login());
  const std::string ticket = Ticket(GameRequestType::RandomBattleRoyale);
  ASSERT_FALSE(ticket.empty());
  Serve("BattleRoyale");
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::BattleRoyale);
  // The state lives on the stack and the manager only points to it, so the manager is taken out as
  // the current instance at the end of the test, before the state goes out of scope.
  BattleRoyaleManagerState brState{BattleRoyaleManagerState_Meta::Instance()};
  auto* battle = engine::GameObject::Create("Battle")->AddComponent<BattleRoyaleManager>();
  battle->state = &brState;
  BattleRoyaleManager::SetInstance(battle);
  // The progress is set after the ticket was given and the server started, so nothing but the
  // match being under way can be the reason for the refusal.
  brState.SetMatchProgress(static_cast<int>(BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers));
  EXPECT_FALSE(Join(ticket, GameRequestType::RandomBattleRoyale)) << "the players are being fetched";
  EXPECT_TRUE(match->players().empty());
  // A limit of 0 leaves no seat in the match for the matchmaker to hand out.
  EXPECT_EQ(server->matchmaker().FindMatchById(serverId)->MaxPlayers, 0) << "the backend was told";
  BattleRoyaleManager::SetInstance(nullptr);
}

// A profile answer's missing or odd parts leave the redeemed identity's values.
TEST(MatchServerIdentityTest, TheProfileFillsWhatItHolds) {
  using vornak::server::MatchServer;
  // The starting point for each row: an id, the ticket's name, and zero for platform and wins. A
  // field the profile cannot supply has to come out with these values.
  const MatchServer::Identity redeemed{"P1", "Ticket name", 0, 0};
  struct Case {
    const char* profile;
    const char* name;
    int platform;
    int wins;
  };
  // The first row is complete and shows that other statistics are passed over. The later ones each
  // spoil something: missing fields, an empty name, an unknown provider, wins given as text or as
  // a negative number, a profile that is a string, and an answer that is an array. None of them
  // may throw.
  const Case cases[] = {
      {R"({"PlayerProfile":{"DisplayName":"Bea","Origination":"GooglePlayGames",
           "Statistics":[{"Name":"Other","Value":9},{"Name":"LastBotStandingWinsLive","Value":3}]}})",
       "Bea", 21, 3},
      {R"({"PlayerProfile":{"Origination":"XBoxLive"}})", "Ticket name", 6, 0},
      {R"({"PlayerProfile":{"DisplayName":"","Origination":"NoSuchProvider",
           "Statistics":[{"Name":"LastBotStandingWinsLive","Value":"many"}]}})",
       "Ticket name", 0, 0},
      {R"({"PlayerProfile":{"Statistics":[{"Name":"LastBotStandingWinsLive","Value":-4}]}})", "Ticket name", 0, 0},
      {R"({"PlayerProfile":"none"})", "Ticket name", 0, 0},
      {R"([])", "Ticket name", 0, 0},
  };
  for (const Case& c : cases) {
    const MatchServer::Identity identity = MatchServer::IdentityFromProfile(nlohmann::json::parse(c.profile), redeemed);
    // The id comes from the redeemed ticket and stays the same whatever the profile holds.
    EXPECT_EQ(identity.PlayFabID, "P1") << c.profile;
    EXPECT_EQ(identity.DisplayName, c.name) << c.profile;
    EXPECT_EQ(identity.PlatformID, c.platform) << c.profile;
    EXPECT_EQ(identity.LastBotStandingWins, c.wins) << c.profile;
  }
}

TEST(MatchServerServesTest, AServerTakesItsOwnKindAndQuickJoinsOnly) {
  using vornak::server::MatchServer;
  // The first argument is the kind the server was started for, the second the kind the player asks
  // for. A quick match fits the public duel here but not the private co-op match.
  EXPECT_TRUE(MatchServer::Serves(GameRequestType::RandomDuel, GameRequestType::RandomDuel));
  EXPECT_TRUE(MatchServer::Serves(GameRequestType::RandomDuel, GameRequestType::RandomAnyQuickMatch));
  EXPECT_FALSE(MatchServer::Serves(GameRequestType::RandomDuel, GameRequestType::DuelInviteCodeJoin));
  EXPECT_FALSE(MatchServer::Serves(GameRequestType::RandomDuel, GameRequestType::RandomBattleRoyale));
  // For invite matches the two kinds differ by design: the server is started for the creator's
  // request and has to accept the matching join as well.
  EXPECT_TRUE(MatchServer::Serves(GameRequestType::CoopInviteCodeCreate, GameRequestType::CoopInviteCodeJoin));
  EXPECT_FALSE(MatchServer::Serves(GameRequestType::CoopInviteCodeCreate, GameRequestType::RandomAnyQuickMatch));
}

}  // namespace
