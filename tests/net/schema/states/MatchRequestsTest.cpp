// Over a loopback network with a server and two clients, one of them the
// custom match's host: the host's start request is honoured and another
// player's is ignored; a client's challenge pick, the host's or not, is
// honoured once; a host's level upload reaches the
// server and is acknowledged, and another client then downloads it; the mode
// managers' answers read from their states.
#include <gtest/gtest.h>

#include <string>

#include "core/util/StringUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/ui/RectTransform.h"
#include "modes/BattleRoyaleCustomGameManager.h"
#include "modes/BattleRoyaleCustomGameSettingsPanel.h"
#include "modes/CoopCustomGameManager.h"
#include "net/schema/NetworkInternal_User.h"
#include "online/MultiplayerLevelStreamingManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "tests/flow/progression/ChallengeRows.h"

namespace {

// One peer: its session, and the managers its received events go to.
struct Peer : engine::net::NetworkCallbacks,
              IClientRequestsStartingLevelNowEventListener,
              IClientPicksChallengeEventListener,
              ISendLevelDataEventListener,
              IClientRequestStreamingLevelDownloadListener,
              IServerReceivedLevelFromClientListener,
              IClientCustomizeBattleRoyaleEventListener,
              IClientCustomizeCoopGameEventListener {
  // Each peer keeps its own session and managers, so three peers in one process hold separate
  // match and streaming state, and what the server took can be told apart from what a client still
  // holds.
  engine::net::NetSession session;
  MultiplayerMatchManager match;
  MultiplayerLevelStreamingManager streaming;
  BattleRoyaleCustomGameManager custom;
  // The session calls back into this object, and each override below hands the event to this
  // peer's own managers. A test therefore reads the result from server.match, server.streaming or
  // server.custom.
  Peer() { session.AddGlobalListener(*this); }
  void OnEvent(ClientRequestsStartingLevelNowEvent& e) override { match.OnEvent(e); }
  void OnEvent(ClientPicksChallengeEvent& e) override { match.OnEvent(e); }
  void OnEvent(SendLevelDataEvent& e) override { streaming.OnEvent(e); }
  void OnEvent(ClientRequestStreamingLevelDownload& e) override { streaming.OnEvent(e); }
  void OnEvent(ServerReceivedLevelFromClient& e) override { streaming.OnEvent(e); }
  // The streaming manager goes along because the settings name the workshop ids whose uploads it
  // may then accept.
  void OnEvent(ClientCustomizeBattleRoyaleEvent& e) override { custom.ReceiveCustomization(e, &streaming); }
  void OnEvent(ClientCustomizeCoopGameEvent& e) override { match.OnEvent(e); }
};

// Only the server's match manager is wired to the two mode managers. Tests read their states
// directly from the fixture, so nothing here depends on those states being replicated to the
// clients.
class MatchRequestsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    NetworkInternal_User::Install();
    ASSERT_TRUE(server.session.StartServer(network.CreateEndpoint(), kPort));
    // Each client is connected before the next one starts, which fixes the order of the server's
    // connection list: index 0 is the host and index 1 the other player. The BindConnection calls
    // below rely on that order.
    for (Peer* p : {&host, &other}) {
      ASSERT_TRUE(p->session.StartClient(network.CreateEndpoint()));
      p->session.Connect("loopback", kPort);
      ASSERT_TRUE(PumpUntil([&] { return p->session.IsConnected(); }));
    }
    ASSERT_EQ(server.session.connections().size(), 2u);
    // The IsHost flag on the record, found through the connection's bound id, is what makes a
    // sender the host. The record of the other player leaves the flag at its default.
    hostRecord.SetPlayFabID("HOST");
    hostRecord.SetIsHost(true);
    otherRecord.SetPlayFabID("OTHER");
    // The registry is given pointers to fixture members, so TearDown clears it before those
    // members are destroyed.
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&hostRecord);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&otherRecord);
    MultiplayerPlayerInfoManager::BindConnection(*server.session.connections()[0], "HOST");
    MultiplayerPlayerInfoManager::BindConnection(*server.session.connections()[1], "OTHER");
    server.match.battleRoyaleManager = &battleRoyale;
    server.match.arenaCoopManager = &coop;
    battleRoyale.state = &brState;
    coop.state = &coopState;
  }
  // The registry is emptied first, then the clients shut down before the server, then the
  // process-wide network state is cleared, so the next test starts from nothing. The base fixture
  // is torn down last.
  void TearDown() override {
    MultiplayerPlayerInfoManager::Clear();
    for (Peer* p : {&other, &host, &server}) p->session.Shutdown();
    engine::net::ClearProcessNetworkState();
    EngineFixture::TearDown();
  }
  // Ticks all three peers in rounds until the condition holds or the rounds run out. The condition
  // is tested before each round and once more at the end, so one that already holds costs no tick
  // and one met in the last round still counts. It is called many times, so it must not change
  // anything.
  template <class F>
  bool PumpUntil(F&& done, int ticks = 600) {
    for (int i = 0; i < ticks && !done(); ++i)
      for (Peer* p : {&server, &host, &other}) {
        // All peers share one process, so the session being ticked has to be the current one while
        // its handlers run.
        engine::net::NetSession::Scope scope(p->session);
        p->session.Tick();
      }
    return done();
  }
  // The condition never holds, so exactly this many rounds run. It suits checks that something did
  // not happen, where there is no change to wait for.
  void Pump(int ticks) {
    PumpUntil([] { return false; }, ticks);
  }
  // Runs code as if in the given peer's process. Events are posted through static functions that
  // name no session, so the scope decides who the sender is.
  template <class F>
  void As(Peer& p, F&& f) {
    engine::net::NetSession::Scope scope(p.session);
    f();
  }

  static constexpr std::uint16_t kPort = 27143;
  // Members are destroyed in reverse order, so the network declared here outlives the sessions,
  // and the states below outlive the managers that point at them.
  engine::net::LoopbackNetwork network{7};
  Peer server, host, other;
  PlayerInfoState hostRecord{PlayerInfoState_Meta::Instance()};
  PlayerInfoState otherRecord{PlayerInfoState_Meta::Instance()};
  BattleRoyaleManagerState brState{BattleRoyaleManagerState_Meta::Instance()};
  ArenaCoopManagerState coopState{ArenaCoopManagerState_Meta::Instance()};
  BattleRoyaleManager battleRoyale;
  ArenaCoopManager coop;
};

TEST_F(MatchRequestsTest, StartNowIsHonouredOnlyFromTheHost) {
  server.match.GameRequest = GameRequestType::BattleRoyaleInviteCodeJoin;
  // The refused request is tried first, while the timer still holds -1. After the host's request
  // has set it to 10, an ignored request and an honoured one would look the same.
  brState.SetTimeToGameStart(-1.0f);
  As(other, [] { ClientRequestsStartingLevelNowEvent::Post(engine::net::GlobalTargets::OnlyServer); });
  Pump(30);
  EXPECT_EQ(brState.TimeToGameStart(), -1.0f);
  As(host, [] { ClientRequestsStartingLevelNowEvent::Post(engine::net::GlobalTargets::OnlyServer); });
  // The exact comparison works because ticking the sessions does not count this timer down.
  ASSERT_TRUE(PumpUntil([&] { return brState.TimeToGameStart() == 10.0f; }));

  // In a co-op invite game the host's request ends the wait for players.
  server.match.GameRequest = GameRequestType::CoopInviteCodeCreate;
  // This flag is what keeps the match from counting as started, so IsMatchStarted turning true
  // shows that the host's request cleared it.
  coopState.SetIsWaitingForPlayersToJoin(true);
  As(other, [] { ClientRequestsStartingLevelNowEvent::Post(engine::net::GlobalTargets::OnlyServer); });
  Pump(30);
  EXPECT_FALSE(coop.IsMatchStarted());
  As(host, [] { ClientRequestsStartingLevelNowEvent::Post(engine::net::GlobalTargets::OnlyServer); });
  ASSERT_TRUE(PumpUntil([&] { return coop.IsMatchStarted(); }));
}

// Where the mode lets co-op clients pick the challenge, a client on attach
// asks for one its matchmaking request named; any client's first pick of a
// known challenge wins, and later picks change nothing.
TEST_F(MatchRequestsTest, AClientsFirstPickOfAKnownChallengeWins) {
  // These two rows are the known challenges. Siege is there so that the late pick further down is
  // refused for being second and not for being unknown.
  auto* challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
  challenges->CoopChallenges = {challengetest::Row("Gauntlet"), challengetest::Row("Siege")};
  // Posts the event directly, going around the checks in SendClientChallengePick, so the server's
  // own rules are tested apart from the client's.
  auto pick = [&](Peer& p, const char* id) {
    As(p, [&] {
      ClientPicksChallengeEvent::Post(engine::net::GlobalTargets::OnlyServer, std::string(id), std::string());
    });
    Pump(30);
  };
  GameRequest request;
  request.ChallengeIDsToInclude = {"Gauntlet"};
  MultiplayerMatchmakingManager::LastDuelRequest = request;
  // ClientsPickChallenge is still off here. Both sides are checked: the client does not send, and
  // the server drops a pick that is posted anyway.
  As(other, [&] { EXPECT_FALSE(coop.SendClientChallengePick()) << "the mode rules let no client pick"; });
  pick(other, "Gauntlet");
  EXPECT_EQ(coopState.ActiveChallengeID(), "") << "nor does the server take a pick";

  coop.ClientsPickChallenge = true;
  // An unknown id and an empty one are both dropped and do not use up the first pick, since
  // Gauntlet is still accepted afterwards.
  pick(host, "NoSuchChallenge");
  pick(other, "");
  EXPECT_EQ(coopState.ActiveChallengeID(), "");
  MultiplayerMatchmakingManager::LastDuelRequest.reset();
  As(other, [&] { EXPECT_FALSE(coop.SendClientChallengePick()) << "no request names a challenge"; });
  MultiplayerMatchmakingManager::LastDuelRequest = request;
  // True only says that the pick was sent. It takes the mode's permission, a request naming a
  // challenge and no active challenge; the state changes once the server has handled the event.
  As(other, [&] { EXPECT_TRUE(coop.SendClientChallengePick()); });
  ASSERT_TRUE(PumpUntil([&] { return coopState.ActiveChallengeID() == "Gauntlet"; }))
      << "the pick of a player who is not the host counts";
  EXPECT_EQ(ArenaCoopManager::_serverChallengeIDSelected, "Gauntlet");
  // The fixture has one coop manager for all peers, so the host sees the active challenge at once,
  // without replication.
  As(host, [&] { EXPECT_FALSE(coop.SendClientChallengePick()) << "a challenge is already active"; });
  pick(host, "Siege");
  EXPECT_EQ(coopState.ActiveChallengeID(), "Gauntlet");
  // The request is static and would otherwise carry over into later tests in this process.
  MultiplayerMatchmakingManager::LastDuelRequest.reset();
}

// A co-op game by invite waits for its host's settings: another player's are
// ignored, the host's are applied and end the wait.
TEST_F(MatchRequestsTest, TheCoopInviteGameTakesOnlyItsHostsSettings) {
  server.match.GameRequest = GameRequestType::CoopInviteCodeCreate;
  engine::GameObject::Create("CoopSettings")->AddComponent<CoopCustomGameManager>();
  // The static instance points at a fixture member, so it is set back to null at the end of the
  // test, before that member is destroyed.
  ArenaCoopManager::SetInstance(&coop);
  coopState.SetIsWaitingForInviteConfiguration(true);
  auto customize = [&](Peer& p, bool friendlyFire) {
    As(p, [&] { ClientCustomizeCoopGameEvent::Post(engine::net::GlobalTargets::OnlyServer, friendlyFire, 3, 1); });
  };
  // Both players send the same values, so friendly fire still being off after this call can only
  // mean that the sender was refused.
  customize(other, true);
  Pump(30);
  EXPECT_TRUE(coop.IsWaitingToStartInviteMatch());
  EXPECT_FALSE(coop.IsFriendlyFireOn());
  customize(host, true);
  ASSERT_TRUE(PumpUntil([&] { return !coop.IsWaitingToStartInviteMatch(); }));
  EXPECT_TRUE(coop.IsFriendlyFireOn());
  ArenaCoopManager::SetInstance(nullptr);
}

TEST_F(MatchRequestsTest, AnUploadedLevelIsAcknowledgedAndStreamedToAnotherClient) {
  std::string title;
  // A fixed seed gives the same title in every run. The unsigned product wraps modulo 2^32, which
  // is well defined: the first step turns 99 into 1873839200, whose upper half 28592 leaves 18
  // modulo 26, the letter s.
  std::uint32_t x = 99;
  for (int i = 0; i < 3000; ++i) {
    x = x * 1103515245u + 12345u;
    // The upper bits are used because the low bits of such a generator repeat after short cycles.
    // Letters this irregular carry about 4.7 bits each, so zipping cannot bring 3000 of them much
    // below 1760 bytes.
    title += static_cast<char>('a' + (x >> 16) % 26);
  }
  // The id 3141592653 is above 2147483647, the largest signed 32-bit value, so parsing it into an
  // int anywhere on the way would break the lookups below.
  const std::string level =
      R"({"WorkshopUploadID":3141592653,"GeneratedUniqueID":"u","LevelType":1,"Title":")" + title + "\"}";
  // Guards the test itself: with a single chunk, putting chunks back in order would go untested.
  ASSERT_GT(MultiplayerLevelStreamingManager::Chunkify(StringUtils::Zip(level)).size(), 1u);
  // The id is announced before the first upload, so the refusal that follows is due to the sender
  // and not to an unexpected id.
  server.streaming.SetAnnouncedUploadIDs({3141592653ull});
  As(other, [&] { other.streaming.SendLevelToServer(level); });  // not the host: never taken
  Pump(60);
  EXPECT_FALSE(server.streaming.HasLevelData(3141592653ull));
  // The sending flag is cleared by the server's acknowledgement. A refused upload gets none, so
  // this client still counts as sending.
  EXPECT_TRUE(other.streaming.IsSendingLevelToServer());

  As(host, [&] { host.streaming.SendLevelToServer(level); });
  ASSERT_TRUE(PumpUntil([&] { return !host.streaming.IsSendingLevelToServer(); }));
  ASSERT_TRUE(server.streaming.HasLevelData(3141592653ull));
  EXPECT_EQ(server.streaming.GetLevelJSON("3141592653"), level);

  bool downloaded = false;
  // The id is a number in the JSON and in HasLevelData, but a decimal string here and in
  // GetLevelJSON.
  As(other, [&] { other.streaming.RequestDownloadFromServer("3141592653", [&] { downloaded = true; }); });
  ASSERT_TRUE(PumpUntil([&] { return downloaded; }));
  EXPECT_FALSE(other.streaming.IsWaitingForServerToSendLevel());
  EXPECT_EQ(other.streaming.GetLevelJSON("3141592653"), level);
}

// The host's settings name the levels to expect; each upload is then taken
// only for those ids, and the settings report when all have arrived.
TEST_F(MatchRequestsTest, TheHostsCustomSettingsNameTheUploadsToExpect) {
  auto settings = [&](Peer& p, std::vector<std::uint64_t> ids) {
    As(p, [&] {
      // The false leaves the standard levels out, as IsUsingStandardLevels confirms below. The ids
      // travel in a shared token.
      ClientCustomizeBattleRoyaleEvent::Post(engine::net::GlobalTargets::OnlyServer, false,
                                             std::make_shared<ULongListToken>(std::move(ids)));
    });
    Pump(30);
  };
  settings(other, {5});
  EXPECT_FALSE(server.custom.HasWorkshopLevels());
  settings(host, {11, 12});
  ASSERT_EQ(server.custom.WorkshopLevelIDs(), (std::vector<std::uint64_t>{11, 12}));
  EXPECT_FALSE(server.custom.IsUsingStandardLevels());
  EXPECT_FALSE(server.custom.HasServerReceivedAllWorkshopLevelData());
  // The choice is random, so either id passes.
  const std::string id = server.custom.GetRandomWorkshopLevelID();
  EXPECT_TRUE(id == "11" || id == "12") << id;
  for (const char* uploadID : {"11", "12"}) {
    // Each upload is awaited before the next begins, since the sending flag is one for the whole
    // manager and does not tell which level was acknowledged.
    As(host, [&] {
      host.streaming.SendLevelToServer(R"({"WorkshopUploadID":)" + std::string(uploadID) + R"(,"LevelType":1})");
    });
    ASSERT_TRUE(PumpUntil([&] { return !host.streaming.IsSendingLevelToServer(); })) << uploadID;
  }
  EXPECT_TRUE(server.custom.HasServerReceivedAllWorkshopLevelData());
}

// The host's panel starts a private game with its toggle's choice and no
// workshop level: the server then holds every (no) level and plays the
// standard ones as the toggle says; a later choice replaces the first.
TEST_F(MatchRequestsTest, TheHostsPanelSendsItsStandardLevelsChoiceAndNoLevels) {
  BattleRoyaleCustomGameSettingsPanel* panel = nullptr;
  BattleRoyaleCustomGameManager* hostCustom = nullptr;
  // The panel and the host's manager are created in the host's scope, as the host's own process
  // would do it.
  As(host, [&] {
    hostCustom = engine::GameObject::Create("CustomGame")->AddComponent<BattleRoyaleCustomGameManager>();
    auto* canvas = engine::RectTransform::Create("Canvas", static_cast<engine::RectTransform*>(nullptr));
    panel = BattleRoyaleCustomGameSettingsPanel::Create(canvas);
    panel->Show();
  });
  ASSERT_TRUE(panel->UseStandardLevelsToggle->isOn()) << "standard levels are in until the host says otherwise";
  EXPECT_FALSE(server.custom.CustomSettings().has_value());
  // No settings yet counts as not ready. Further down, settings with an empty list count as
  // complete, because there is nothing to wait for.
  EXPECT_FALSE(server.custom.HasServerReceivedAllWorkshopLevelData());

  panel->UseStandardLevelsToggle->SetIsOn(false);
  // The click posts an event, so it has to run in the host's scope; flipping the toggle above
  // changes only the panel.
  As(host, [&] { panel->StartGameButton->onClick.Invoke(); });
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(hostCustom->GetUploadingLevelCount(), 0);
  EXPECT_FALSE(hostCustom->IsUploadingLevel());
  ASSERT_TRUE(PumpUntil([&] { return server.custom.CustomSettings().has_value(); }));
  EXPECT_FALSE(server.custom.CustomSettings()->IncludeStandardLevels);
  EXPECT_TRUE(server.custom.CustomSettings()->WorkshopLevelIDs.empty());
  EXPECT_FALSE(server.custom.HasWorkshopLevels());
  EXPECT_TRUE(server.custom.HasServerReceivedAllWorkshopLevelData());

  panel->UseStandardLevelsToggle->SetIsOn(true);
  // The first start hid the panel, so the handler is called directly. The server's answer going
  // from false to true shows that the new settings replaced the old.
  As(host, [&] { panel->OnStartGameClicked(); });
  ASSERT_TRUE(PumpUntil([&] { return server.custom.IsUsingStandardLevels(); }));
  EXPECT_TRUE(server.custom.HasServerReceivedAllWorkshopLevelData());
}

TEST(ModeManagersTest, CountdownsAndTimersFromTheStates) {
  BattleRoyaleManagerState brState(BattleRoyaleManagerState_Meta::Instance());
  BattleRoyaleManager br;
  EXPECT_EQ(br.GetSecondsToGameStart(), -1);  // detached
  EXPECT_FALSE(br.IsProgressUpTo(BattleRoyaleMatchProgress::MatchSettled));
  br.state = &brState;
  // Each entry pairs a player count with seconds. The one with the highest count not above the
  // players present applies: 4 players get 30 seconds, and 7 fall back to the entry for 6 and get
  // 20.
  br.PrivateCountdownForPlayersConfigs = {{2, 40.0f}, {4, 30.0f}, {6, 20.0f}};
  br.ApplyCountdownForPlayers(1, false);  // below every entry
  EXPECT_EQ(brState.TimeToGameStart(), -1.0f);
  // The running value is -1, which means no countdown. It must not be compared as a time, or 30
  // would count as longer and never be taken.
  br.ApplyCountdownForPlayers(4, false);
  EXPECT_EQ(brState.TimeToGameStart(), 30.0f);
  br.ApplyCountdownForPlayers(7, false);  // shorter: taken
  EXPECT_EQ(brState.TimeToGameStart(), 20.0f);
  br.ApplyCountdownForPlayers(2, false);  // longer: the running one stays
  EXPECT_EQ(brState.TimeToGameStart(), 20.0f);
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while -1 stays -1.
  for (const auto& [value, seconds] : {std::pair{2.5f, 2}, {3.5f, 4}, {-1.0f, -1}}) {
    brState.SetTimeToGameStart(value);
    EXPECT_EQ(br.GetSecondsToGameStart(), seconds) << value;
  }
  brState.SetWinnerName("Nobody");
  EXPECT_TRUE(br.NobodyWon());
  brState.SetTimeUntilAutoShutDown(-3.0f);
  EXPECT_EQ(br.GetTimeLeftToAutoExit(), 0.0f);

  ArenaCoopManagerState coopState(ArenaCoopManagerState_Meta::Instance());
  ArenaCoopManager coop;
  coop.state = &coopState;
  coop.SelectUpgradesDuration = 30;
  // Taken as a real time, -100 would put 1100 seconds between start and now, far beyond the 30
  // allowed.
  coopState.SetUpgradeTimerStartTime(-100.0f);
  EXPECT_FALSE(coop.IsTooLateToGetUpgrades(1000.0f));  // a start time of -100 never counts
  coopState.SetUpgradeTimerStartTime(100.0f);
  EXPECT_EQ(coop.GetSecondsLeftOfUpgradeTime(124.5f), 6);  // 5.5 rounds to the even 6
  EXPECT_FALSE(coop.IsTooLateToGetUpgrades(124.5f));
  // The upgrade time ends at 130, but joining it closes earlier: with 5.5 seconds left it is still
  // open, with 5 it is not.
  EXPECT_TRUE(coop.IsTooLateToGetUpgrades(125.0f));
}

}  // namespace
