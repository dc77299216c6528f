// The matchmaking attempt against the stand-in backend on loopback: the
// regions are pinged at the backend's region ports, the request carries the
// pings with their green and yellow lists, the matchmaker's answer or error
// ends the attempt; a cancel while pinging sends nothing, an error is never
// overwritten by the timeout, and a login that never answers ends in the
// timeout after 60 s. The matchmaker client's function names and answers.
#include "online/MultiplayerMatchmakingManager.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "online/SingleplayerServerStarter.h"
#include "tests/online/BackendLoginFixture.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"

namespace {

using State = MultiplayerConnectionState;
using nlohmann::json;

// Records the requests the matchmaker is sent and answers with what the test holds.
class RecordingMatchmaker : public CustomMatchmakerClientAPI::Backend {
 public:
  // The request is noted before any answer goes out, so a test can count requests whatever the
  // outcome. The answer comes inside the call itself, with no frame in between. With neither error
  // nor result set, no callback runs and the attempt is left waiting.
  void FindMatch(const CustomMatchmakeRequest& request, const CustomMatchmakerClientAPI::ResultCallback& onResultFound,
                 const CustomMatchmakerClientAPI::ErrorCallback& onMatchmakeError) override {
    requests.push_back(request.Request);
    // The error wins if a test has set both, so a test that wants a match must leave the error
    // empty.
    if (error) {
      onMatchmakeError(CustomMatchmakerError{*error});
    } else if (result) {
      onResultFound(*result);
    }
  }
  std::vector<GameRequest> requests;
  std::optional<CustomMatchmakerErrorType> error;
  std::optional<CustomMatchmakeResult> result;
};

// Gives each test a logged-out start, a new manager and a new recording matchmaker that stays
// silent until the test sets an error or a result. The order of Login() and FindAndJoinMatch() is
// left to the test, since some cases turn on the search starting before the login.
class MultiplayerMatchmakingManagerTest : public backend_testing::BackendLoginFixture {
 protected:
  void SetUp() override {
    BackendLoginFixture::SetUp();
    // No level the online modes need is missing.
    engine::GameObject::Create("Downloads")->AddComponent<PlayfabLevelDownloadManager>()->ApplyTitleData({});
    ASSERT_TRUE(PlayfabLevelDownloadManager::HasDownloadedRequiredLevels());
    // This time is static and outlives the manager, so it is cleared at both ends of a test. A
    // stamp left by the test about the pause would otherwise be seen by the next search.
    MultiplayerMatchmakingManager::LastDisconnectTime = 0.0f;
    matchmaker = std::make_shared<RecordingMatchmaker>();
    // The fixture keeps its own shared pointer to the backend it installs. That is how a test can
    // choose the answer after SetUp and read the recorded requests later.
    CustomMatchmakerClientAPI::SetBackend(matchmaker);
    manager = engine::GameObject::Create("Matchmaking")->AddComponent<MultiplayerMatchmakingManager>();
  }
  // The backend, the level flags, the current request and the last request are all static state,
  // which a new manager does not reset. They are undone here before the base fixture takes down
  // what lies beneath them.
  void TearDown() override {
    CustomMatchmakerClientAPI::SetBackend(nullptr);
    PlayfabLevelDownloadManager::ResetSharedValues();
    MultiplayerMatchmakingManager::_currentGameRequest.reset();
    MultiplayerMatchmakingManager::LastDuelRequest.reset();
    MultiplayerMatchmakingManager::LastDisconnectTime = 0.0f;
    BackendLoginFixture::TearDown();
  }
  // Only the type is filled in, so any ping, list or forced region found in a recorded request was
  // put there by the manager.
  static GameRequest Request(GameRequestType type) {
    GameRequest request;
    request.GameType = type;
    return request;
  }
  // Frames with real time for the pings and the backend, until `done` or 10 s of wall time.
  template <class F>
  bool Until(F done) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the loop, so one met in the very last frame still counts. It is called
    // repeatedly and must therefore have no side effects.
    for (int i = 0; i < 2000 && !done(); ++i) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  static std::string Text(const char* key) { return LocalizationManager::GetTranslatedString(key); }

  std::shared_ptr<RecordingMatchmaker> matchmaker;
  MultiplayerMatchmakingManager* manager = nullptr;
};

TEST_F(MultiplayerMatchmakingManagerTest, PingsEveryRegionThenSendsTheRequestWithItsPingLists) {
  ASSERT_TRUE(Login());
  // An error is the quickest way to end the attempt. The wait below can then use
  // hasConnectionError() as the sign that the request has been sent and answered.
  matchmaker->error = CustomMatchmakerErrorType::ErrorMatchmaking;
  MultiplayerMatchmakingManager::FindAndJoinMatch(Request(GameRequestType::RandomDuel));
  // With the login already done, a single frame is enough to reach the pinging state. Waiting
  // longer here could miss it, as loopback pings come back quickly.
  step();
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::PingingRegions);
  ASSERT_TRUE(Until([] { return MultiplayerMatchmakingManager::hasConnectionError(); }));
  ASSERT_EQ(matchmaker->requests.size(), 1u);
  const GameRequest& sent = matchmaker->requests[0];
  EXPECT_EQ(sent.RegionPings.size(), 8u) << "the backend listens for every region";
  EXPECT_EQ(sent.RegionPings, manager->GetRegionPings());
  // Neighbours are compared from the second entry on, and equal times are allowed because two
  // loopback pings may well measure the same.
  for (std::size_t i = 1; i < sent.RegionPings.size(); ++i)
    EXPECT_LE(sent.RegionPings[i - 1].PingTime, sent.RegionPings[i].PingTime) << "sorted";
  // Only the sum is checked, since which of the two lists a region lands in depends on its
  // measured time. A region too slow for both lists would bring the sum below 8.
  EXPECT_EQ(sent.GreenRegions.size() + sent.YellowRegions.size(), 8u) << "loopback answers fast";
  EXPECT_FALSE(sent.ForceRegion.has_value());
  EXPECT_EQ(sent.Exclusivity, Exclusivity::CrossNetwork);
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionErrorMessage(), Text("errorMatchmaking"));

  // An error stays: the timeout never writes over it.
  const std::string shown = MultiplayerMatchmakingManager::GetConnectionErrorMessage();
  // One frame of 61 s jumps past the 60 s limit, and the next frame gives a timeout still pending
  // the chance to act. Both the state and the text are compared, because a timeout would keep the
  // state and change only the text.
  stepFrame(61.0);
  step();
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::ConnectionError);
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionErrorMessage(), shown);
}

TEST_F(MultiplayerMatchmakingManagerTest, CancellingWhilePingingSendsNothing) {
  ASSERT_TRUE(Login());
  MultiplayerMatchmakingManager::FindAndJoinMatch(Request(GameRequestType::RandomDuel));
  step();
  // The cancel has to land while the pings are out, so the test stops here if that state was
  // missed.
  ASSERT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::PingingRegions);
  MultiplayerMatchmakingManager::CancelQuickJoinMatch();
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::None);
  // Three more seconds let a routine that survived the cancel finish its pings and send, which the
  // empty request list would then reveal.
  Play(3.0);
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::None);
  EXPECT_TRUE(matchmaker->requests.empty());
  stepFrame(61.0);
  step();
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::None) << "no timeout after a cancel";
}

// After a session ended the search waits out what is left of the pause; a second request meanwhile replaces the
// first, so the matchmaker is asked once.
TEST_F(MultiplayerMatchmakingManagerTest, AfterASessionTheSearchWaitsTheRestOfThePauseAndANewRequestReplacesTheOld) {
  ASSERT_TRUE(Login());
  matchmaker->error = CustomMatchmakerErrorType::ErrorMatchmaking;
  // With a pause of 3 s and the session ended 1 s before the search, 2 s are left. After 1.5 s the
  // search still waits, with about 0.5 s to go; after another 1.0 s some 3.5 s have passed since
  // the session and it has moved on.
  manager->MinTimeToWaitAfterDisconnects = 3.0f;
  // Time runs on first so that the stamp taken next differs from the 0 written in SetUp.
  Play(1.0);
  MultiplayerMatchmakingManager::LastDisconnectTime = engine::Time::time();
  Play(1.0);
  MultiplayerMatchmakingManager::FindAndJoinMatch(Request(GameRequestType::RandomDuel));
  step();
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::WaitingAfterLastGame);
  // The second request has another type, so the one recorded request tells which of the two
  // searches went through.
  MultiplayerMatchmakingManager::FindAndJoinMatch(Request(GameRequestType::RandomBattleRoyale));
  Play(1.5);
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::WaitingAfterLastGame) << "2 s were left";
  EXPECT_TRUE(matchmaker->requests.empty());
  Play(1.0);
  EXPECT_NE(MultiplayerMatchmakingManager::GetConnectionState(), State::WaitingAfterLastGame)
      << "the second already passed since the session ended counts";
  ASSERT_TRUE(Until([] { return MultiplayerMatchmakingManager::hasConnectionError(); }));
  // The extra second comes after the error, so that a first routine still running would have time
  // to send a second request before the count is taken.
  Play(1.0);
  ASSERT_EQ(matchmaker->requests.size(), 1u) << "the first request's routine was stopped";
  EXPECT_EQ(matchmaker->requests[0].GameType, GameRequestType::RandomBattleRoyale);
}

// Login() is deliberately not called. The state stays None during the wait, so the limit has to be
// counted from the call to FindAndJoinMatch and not from a change of state: nothing has happened
// at 59 s, and at 61 s the error is there.
TEST_F(MultiplayerMatchmakingManagerTest, ALoginThatNeverAnswersEndsInTheTimeoutAfterSixtySeconds) {
  MultiplayerMatchmakingManager::FindAndJoinMatch(Request(GameRequestType::RandomDuel));
  step();
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::None) << "waiting for the login";
  stepFrame(59.0);
  step();
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::None);
  stepFrame(2.0);
  step();
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::ConnectionError);
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionErrorMessage(), Text("errorTimeoutConsoles"));
  EXPECT_TRUE(matchmaker->requests.empty());
}

TEST_F(MultiplayerMatchmakingManagerTest, ALoginSucceedingLaterStartsTheSearchOnce) {
  matchmaker->error = CustomMatchmakerErrorType::NoSuitableRegion;
  // The search starts before the login here, so the request has to be held until the login
  // succeeds.
  MultiplayerMatchmakingManager::FindAndJoinMatch(Request(GameRequestType::RandomDuel));
  step();
  ASSERT_TRUE(Login());
  ASSERT_TRUE(Until([] { return MultiplayerMatchmakingManager::hasConnectionError(); }));
  EXPECT_EQ(matchmaker->requests.size(), 1u);
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionErrorMessage(), Text("errorNoRegionsConsoles"));
  // A second login would start the same search again if the manager were still listening, and the
  // count would rise to 2.
  ASSERT_TRUE(Login());
  Play(1.0);
  EXPECT_EQ(matchmaker->requests.size(), 1u) << "the listener went with the first login";
}

TEST_F(MultiplayerMatchmakingManagerTest, APreferredRegionSkipsPingingExceptForAJoinByCode) {
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
  settings->Initialize();
  settings->SetPreferredRegion(PreferredRegion::EUWest);
  // These two checks make sure the setting took hold, so that a later failure points at the
  // matchmaking and not at the preparation.
  ASSERT_EQ(SettingsManager::Instance(), settings);
  ASSERT_EQ(settings->GetPreferredRegion(), PreferredRegion::EUWest);
  ASSERT_TRUE(Login());
  matchmaker->error = CustomMatchmakerErrorType::ErrorMatchmaking;
  MultiplayerMatchmakingManager::FindAndJoinMatch(Request(GameRequestType::RandomDuel));
  ASSERT_TRUE(Until([] { return MultiplayerMatchmakingManager::hasConnectionError(); }));
  ASSERT_EQ(matchmaker->requests.size(), 1u);
  // No region is measured in this case: the single entry carries -1 as its ping time, and the same
  // entry fills both the ping list and the green list.
  const RegionPing forced{-1, CustomRegion::EUWest, true};
  EXPECT_EQ(matchmaker->requests[0].RegionPings, std::vector<RegionPing>{forced});
  EXPECT_EQ(matchmaker->requests[0].GreenRegions, std::vector<RegionPing>{forced});
  EXPECT_EQ(matchmaker->requests[0].ForceRegion, CustomRegion::EUWest);

  GameRequest join = Request(GameRequestType::DuelInviteCodeJoin);
  join.InviteCodeToJoin = "C3PQ";
  // The preferred region is still set, so the type of the request is the only reason for this
  // search to ping.
  MultiplayerMatchmakingManager::FindAndJoinMatch(join);
  // The wait counts requests instead of asking for an error, because the error left by the first
  // search could satisfy that question too early.
  ASSERT_TRUE(Until([this] { return matchmaker->requests.size() == 2; }));
  EXPECT_EQ(matchmaker->requests[1].RegionPings.size(), 8u) << "a join by code pings";
  EXPECT_FALSE(matchmaker->requests[1].ForceRegion.has_value());
}

TEST_F(MultiplayerMatchmakingManagerTest, AMatchFoundIsJoinedWithTheTicketInTheConnectToken) {
  ASSERT_TRUE(Login());
  // The session named here does not exist, which holds the attempt in Connecting long enough to
  // look at the relay settings.
  matchmaker->result = CustomMatchmakeResult{"ticket-1", "no-such-session", "EU"};
  GameRequest request = Request(GameRequestType::CoopChallengeInviteCreate);
  request.ChallengeIDsToInclude = {"Gauntlet"};
  MultiplayerMatchmakingManager::FindAndJoinMatch(request);
  ASSERT_TRUE(Until([] { return MultiplayerMatchmakingManager::GetConnectionState() == State::Connecting; }));
  ASSERT_TRUE(MultiplayerMatchmakingManager::LastDuelRequest.has_value());
  EXPECT_EQ(MultiplayerMatchmakingManager::LastDuelRequest->GameType, GameRequestType::CoopChallengeInviteCreate);
  // The region comes from the matchmaker's result and not from the pings or the request.
  EXPECT_EQ(manager->GetRelayConfig().Region, "EU");
  EXPECT_EQ(manager->GetRelayConfig().RoomJoinTimeout, 20);
  EXPECT_TRUE(manager->GetRelayConfig().UsePunchThrough);
  EXPECT_FALSE(manager->GetRelayConfig().ApplicationId.empty());
  // The session never shows: the attempt ends in the timeout.
  stepFrame(61.0);
  step();
  EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionState(), State::ConnectionError);
  SingleplayerServerStarter::ShutDown();
}

TEST_F(MultiplayerMatchmakingManagerTest, MatchmakerErrorsShowTheirTexts) {
  struct Case {
    CustomMatchmakerErrorType type;
    const char* key;
  };
  const Case cases[] = {
      {CustomMatchmakerErrorType::ErrorMatchmaking, "errorMatchmaking"},
      {CustomMatchmakerErrorType::MatchFull, "matchErrorFull"},
      {CustomMatchmakerErrorType::InviteMatchFull, "matchErrorFull"},
      {CustomMatchmakerErrorType::InviteCodeNotFound, "Invite Failed"},
      {CustomMatchmakerErrorType::WrongPlatformExclusivity, "errorIncompatibleVersion"},
      {CustomMatchmakerErrorType::NoQuickJoinFound, "Not found!"},
      {CustomMatchmakerErrorType::DifferentGameVersionFromMatch, "MATCH_ERROR_DIFFERENT_GAME_VERSION"},
  };
  for (const Case& c : cases) {
    // Each call writes over the message before it, so one manager serves the whole table. It is
    // only the timeout that leaves an existing error alone.
    manager->ShowConnectionErrorForCustomMatchmakerError(CustomMatchmakerError{c.type});
    EXPECT_EQ(MultiplayerMatchmakingManager::GetConnectionErrorMessage(), Text(c.key)) << c.key;
  }
  // A type without a text throws instead of showing some general message, so a new error type
  // needs its own entry.
  EXPECT_THROW(manager->ShowConnectionErrorForCustomMatchmakerError(
                   CustomMatchmakerError{static_cast<CustomMatchmakerErrorType>(42)}),
               std::out_of_range);
}

// HandleResult is called directly, without a manager or a backend, and must turn every answer into
// exactly one kind of outcome. An answer it cannot use becomes ErrorMatchmaking.
TEST(CustomMatchmakerClientAPITest, AnswersAndErrorNamesBecomeResultsOrTypes) {
  struct Case {
    const char* name;
    json answer;
    std::optional<CustomMatchmakerErrorType> error;
  };
  const json connect{{"PhotonSessionID", "s1"}, {"PhotonRegionCode", "EU"}, {"TicketID", "t1"}, {"ServerID", "s1"}};
  // The less obvious rows: an answer may arrive as a string holding JSON, error names are matched
  // with their case, an error beats connect data sent along with it, and a null answer counts as a
  // failure.
  const Case cases[] = {
      {"match", json{{"MatchConnectData", connect}, {"ErrorResponse", nullptr}}, std::nullopt},
      {"as text", json(json{{"MatchConnectData", connect}}.dump()), std::nullopt},
      {"full", json{{"ErrorResponse", "INVITE_MATCH_FULL"}}, CustomMatchmakerErrorType::InviteMatchFull},
      {"lower case", json{{"ErrorResponse", "invite_code_not_found"}}, CustomMatchmakerErrorType::ErrorMatchmaking},
      {"both", json{{"MatchConnectData", connect}, {"ErrorResponse", "NO_SUITABLE_REGION"}},
       CustomMatchmakerErrorType::NoSuitableRegion},
      {"unknown", json{{"ErrorResponse", "SERVER_ON_FIRE"}}, CustomMatchmakerErrorType::ErrorMatchmaking},
      {"no result", json(), CustomMatchmakerErrorType::ErrorMatchmaking},
      {"platform", json{{"ErrorResponse", "WRONG_PLATFORM_EXCLUSIVITY"}},
       CustomMatchmakerErrorType::WrongPlatformExclusivity},
  };
  for (const Case& c : cases) {
    services::FunctionExecutionResult result;
    result.FunctionResult = c.answer;
    std::optional<CustomMatchmakeResult> found;
    std::optional<CustomMatchmakerErrorType> failed;
    CustomMatchmakerClientAPI::HandleResult(
        result, [&](const CustomMatchmakeResult& r) { found = r; },
        [&](const CustomMatchmakerError& e) { failed = e.Type; });
    // For a match this compares two empty optionals, which also proves that the error callback was
    // not called.
    EXPECT_EQ(failed, c.error) << c.name;
    if (!c.error) {
      ASSERT_TRUE(found.has_value()) << c.name;
      EXPECT_EQ(found->TicketID, "t1");
      EXPECT_EQ(found->PhotonSessionID, "s1");
      EXPECT_EQ(found->PhotonRegionCode, "EU");
    }
  }
  services::FunctionExecutionResult scriptError;
  scriptError.FunctionResult = json::object();
  // A script error is reported apart from the function's result. It gives the general error type,
  // and its three parts are logged joined by bars.
  scriptError.Error = services::FunctionExecutionResult::ScriptError{"JavascriptException", "boom", "at line 1"};
  engine::LogCapture log;
  std::optional<CustomMatchmakerErrorType> failed;
  CustomMatchmakerClientAPI::HandleResult(
      scriptError, [](const CustomMatchmakeResult&) {}, [&](const CustomMatchmakerError& e) { failed = e.Type; });
  EXPECT_EQ(failed, CustomMatchmakerErrorType::ErrorMatchmaking);
  EXPECT_TRUE(log.Contains("JavascriptException | boom | at line 1"));
}

// With the first flag set, the second adds the -dev ending. With the first clear and the second
// set, the third decides between the V2 name and the -dev name.
TEST(CustomMatchmakerClientAPITest, TheFunctionFollowsTheFlagsAndTheBuild) {
  EXPECT_EQ(CustomMatchmakerClientAPI::FunctionName(true, false, true), "customMatchmakerFindMatchForGameVersion");
  EXPECT_EQ(CustomMatchmakerClientAPI::FunctionName(true, true, true), "customMatchmakerFindMatchForGameVersion-dev");
  EXPECT_EQ(CustomMatchmakerClientAPI::FunctionName(false, true, true), "customMatchmakerFindMatchForGameVersionV2");
  EXPECT_EQ(CustomMatchmakerClientAPI::FunctionName(false, true, false), "customMatchmakerFindMatchForGameVersion-dev");
}

TEST(GameRequestTest, WritesEveryFieldByNameAndAJoinWithoutPingsHasEmptyLists) {
  GameRequest join;
  join.GameType = GameRequestType::DuelInviteCodeJoin;
  join.InviteCodeToJoin = "C3PQ";
  // The JSON is const, and nlohmann's operator[] needs the key to exist on a const value. An unset
  // field must therefore be written as null or as an empty list, never left out.
  const json written = CustomMatchmakerClientAPI::MakeParameter(join);
  EXPECT_EQ(written["GameRequest"]["GameType"], "DuelInviteCodeJoin");
  EXPECT_EQ(written["GameRequest"]["Exclusivity"], "CrossNetwork");
  EXPECT_TRUE(written["GameRequest"]["RegionPings"].empty());
  EXPECT_TRUE(written["GameRequest"]["ForceRegion"].is_null());
  EXPECT_EQ(written["PlatformName"], "Android");
  EXPECT_EQ(written["IsMobileBuild"], true);
  GameRequest pinged;
  pinged.RegionPings = {{42, CustomRegion::EUWest, false}};
  pinged.ForceRegion = CustomRegion::Japan;
  // ToJson gives the bare request, whereas MakeParameter puts it under GameRequest and adds the
  // platform fields beside it.
  const json request = pinged.ToJson();
  EXPECT_EQ(request["RegionPings"][0]["Region"], "EUWest");
  EXPECT_EQ(request["RegionPings"][0]["PingTime"], 42);
  EXPECT_EQ(request["ForceRegion"], "Japan");
}

TEST(MultiplayerMatchmakingTablesTest, RegionsAndPlayerCounts) {
  EXPECT_EQ(MultiplayerMatchmakingManager::CustomRegionToPhotonRegion(CustomRegion::USWest), "USW");
  EXPECT_EQ(MultiplayerMatchmakingManager::CustomRegionToPhotonRegion("Brazil"), "SA");
  // EUEast is a value of the enum but has no relay region, so it throws just like a name nobody
  // knows.
  EXPECT_THROW(MultiplayerMatchmakingManager::CustomRegionToPhotonRegion(CustomRegion::EUEast), std::out_of_range);
  EXPECT_THROW(MultiplayerMatchmakingManager::CustomRegionToPhotonRegion("Mars"), std::out_of_range);
  EXPECT_EQ(MultiplayerMatchmakingManager::GetMaxNumberOfPlayersForThisMode(GameRequestType::CoopInviteCodeJoin), 5);
  EXPECT_EQ(MultiplayerMatchmakingManager::GetMaxNumberOfPlayersForThisMode(GameRequestType::RandomAnyQuickMatch), 4);
  EXPECT_EQ(MultiplayerMatchmakingManager::MakeJoinGameRequestFromCreate(GameRequestType::CoopChallengeInviteCreate),
            GameRequestType::CoopChallengeInviteJoin);
  // A type that is not a Create type comes back unchanged with a log line, so the caller gets a
  // usable type and no exception.
  engine::LogCapture log;
  EXPECT_EQ(MultiplayerMatchmakingManager::MakeJoinGameRequestFromCreate(GameRequestType::RandomDuel),
            GameRequestType::RandomDuel);
  EXPECT_TRUE(log.Contains("[MakeJoinGameRequestFromCreate] Game is not Create type RandomDuel"));
  // Unlike the conversion above, naming a region never throws for an unlisted value: it gives a
  // fixed text.
  EXPECT_EQ(RegionPing::RegionToString(static_cast<CustomRegion>(12)), "Region-Not-Implemented");
}

}  // namespace
