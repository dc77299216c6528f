/*
 * Takes matchmaking from its plain helpers up to a live search. The first tests call the helpers
 * directly and stop searches that were never started, so they need no login. The last one logs in
 * through the backend fixture, queues a second client's ticket and runs a private search against
 * it. That search reports through callbacks that write into the test's locals, and the test steps
 * frames until one of them changes.
 */
#include "online/PlayFabMatchmaking20.h"

#include <set>

#include <httplib.h>

#include "BackendLoginFixture.h"
#include "online/PlayFabBanManager.h"

namespace {

using nlohmann::json;
using PlayFabMatchmaking20::Matchmaking20Config;

TEST(Matchmaking20ConfigTest, InviteCodesQueuesAndTheBestRegion) {
  std::set<char> seen;
  // 2000 codes of 4 characters give 8000 samples, so a banned character that the generator could
  // still produce is very unlikely to be missed.
  for (int i = 0; i < 2000; ++i) {
    const std::string code = Matchmaking20Config::GenerateInviteCode();
    ASSERT_EQ(code.size(), 4u);
    seen.insert(code.begin(), code.end());
  }
  for (const char c : std::string("ABEILOSUZ01468")) EXPECT_EQ(seen.count(c), 0u) << c;

  struct Case {
    const char* name;
    const char* queue;
  };
  // A name without a queue, the empty one included, yields the text "NULL", not a null pointer or
  // an empty string.
  for (const Case& c : {Case{"RandomDuel", "DuelInvite"}, Case{"Normal", "DuelInvite"},
                        Case{"BattleRoyaleInvite", "BattleRoyale"}, Case{"CoopInviteCodeCreate", "EndlessCoop"},
                        Case{"CoopChallenge", "CoopChallenge"}, Case{"MultiplayerDuel", "NULL"}, Case{"", "NULL"}})
    EXPECT_EQ(Matchmaking20Config::TranslateGameModeToQueue(std::string(c.name)), c.queue) << c.name;
  EXPECT_EQ(Matchmaking20Config::TranslateGameModeToQueue(GameRequestType::CoopChallengeInviteCreate), "CoopChallenge");
  EXPECT_EQ(Matchmaking20Config::TranslateGameModeToQueue(GameRequestType::RandomAnyQuickMatch), "NULL");

  // The nesting matches the attributes Bob's ticket is posted with further down.
  const auto member = [](const char* region) { return json{{"Attributes", {{"DataObject", {{"Region", region}}}}}}; };
  // Two votes each: the tie goes to Japan, which is listed first here.
  EXPECT_EQ(Matchmaking20Config::GetBestRegionFromMembers(
                json::array({member("Japan"), member("EUWest"), member("EUWest"), member("Japan")})),
            "Japan");
  // Attributes as escaped text, as the backend may hand them back.
  EXPECT_EQ(Matchmaking20Config::GetBestRegionFromMembers(
                json::array({json{{"Attributes", {{"DataObject", R"({\"Region\":\"Brazil\"})"}}}}, member("")})),
            "Brazil");
  // With no region named by anyone the answer stays empty; no default is put in.
  EXPECT_EQ(Matchmaking20Config::GetBestRegionFromMembers(json::array({member("")})), "");
}

// The "nothing" is the backend: the error callback does run, once, when a stop asks for it.
TEST(Matchmaking20ConfigTest, StoppingASearchThatNeverStartedCallsNothing) {
  PlayFabMatchmaking20::Matchmaking20Private search;
  // The first stop comes before a callback is set and has to manage without one.
  search.StopSearching(true);
  int called = 0;
  search.ErrorCallback = [&] { ++called; };
  search.StopSearching(true);
  // Repeating the stop must not report again, so two stops leave the count at 1.
  search.StopSearching(true);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(services::PendingCalls::Empty());  // no backend call
  PlayFabMatchmaking20::Matchmaking20Quick quick;
  quick.StopSearching(true);
  EXPECT_EQ(quick.CurrentGameMode, GameMode::None);
}

TEST(MatchCreatorTest, TheArgumentLineAndTheSpeedHackBanReason) {
  MatchCreationRequest request;
  request.GameID = "g1";
  request.GameMode = "BattleRoyaleInvite";
  request.IsPrivate = true;
  request.Challenges = "c1";
  request.Exclusivity = "CrossNetwork";
  // The whole line is compared, so the order of the arguments and the capital in True count too.
  EXPECT_EQ(MatchCreator::ArgumentLine(request),
            "-game_id=g1 -game_mode=BattleRoyaleInvite -is_private=True -challenges=c1 -exclusivity=CrossNetwork");
  // The reason is itself JSON text, so it is parsed and checked field by field.
  const json reason = json::parse(PlayFabBanManager::SpeedHackBanReason());
  EXPECT_EQ(reason["IsWarning"], false);
  EXPECT_EQ(reason["NumDays"], 1);
  EXPECT_EQ(reason["PlayerAction"], "speedhacking");
  EXPECT_EQ(reason["MessageID"], "");
}

using Matchmaking20PrivateTest = backend_testing::BackendLoginFixture;

TEST_F(Matchmaking20PrivateTest, APrivateTicketMeetsItsCodeOrGivesUpOnce) {
  ASSERT_TRUE(Login());
  // Bob, another client, waits in the duel queue with code K7MQ in EU-West.
  httplib::Client bobClient("127.0.0.1", server->port());
  const json bob = OtherClientsEntity("Bob");
  ASSERT_TRUE(bob.is_object());
  // The post blocks until it is answered, so Bob's request is dealt with before the search below
  // starts.
  ASSERT_TRUE(bobClient.Post("/Match/CreateMatchmakingTicket", {{"X-EntityToken", bob["EntityToken"]}},
                             json{{"Creator",
                                   {{"Entity", bob["Entity"]},
                                    {"Attributes", {{"DataObject", {{"InviteCode", "K7MQ"}, {"Region", "EUWest"}}}}}}},
                                  {"GiveUpAfterSeconds", 60},
                                  {"QueueName", "DuelInvite"}}
                                 .dump(),
                             "application/json"));

  PlayFabMatchmaking20::Matchmaking20Private search;
  // Doubles as the signal that the search succeeded: it stays empty until the callback delivers a
  // region.
  std::string region;
  int errors = 0;
  search.StartSearching(
      GameRequestType::DuelInviteCodeJoin, "K7MQ", {}, {"EUWest"}, [&](const std::string& r) { region = r; },
      [&] { ++errors; });
  // One frame, then the real time the backend takes to answer what it sent: a
  // loaded machine must not run the game clock past the search's limits.
  const auto stepAnswered = [&] {
    step();
    // At most 1000 waits of 2 ms, about two seconds of real time, so a lost answer cannot hang the
    // test.
    for (int wait = 0; wait < 1000 && !services::PendingCalls::Empty(); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      services::PendingCalls::Pump();
    }
  };
  for (int i = 0; i < 600 && region.empty(); ++i) stepAnswered();
  EXPECT_EQ(region, "EUWest");
  EXPECT_EQ(errors, 0);

  // The same object searches again. Bob's code is K7MQ and no ticket here carries ZZZZ, so only
  // the error can end this one.
  search.StartSearching(
      GameRequestType::DuelInviteCodeJoin, "ZZZZ", {}, {"EUWest"}, [&](const std::string&) {}, [&] { ++errors; });
  // 900 frames, or 15 s at 60 frames a second, leave room beyond the 10 s limit.
  for (int i = 0; i < 60 * 15 && errors == 0; ++i) stepAnswered();
  EXPECT_EQ(errors, 1);  // 10 s of polling every 4 s, then the error once
  // The search has already reported its failure, so a stop that asks for the error must not add a
  // second.
  search.StopSearching(true);
  EXPECT_EQ(errors, 1);
}

}  // namespace
