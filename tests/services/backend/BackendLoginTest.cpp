/*
 * Exercises the path from a one-time sign-in code to a session ticket, then the bans, profiles and
 * title data that depend on who is asking. Code gives a code for an account name, LoginWithCode
 * trades it for an answer to inspect, and Login gives a signed-in player to tests that need one.
 * Expiry is tested by moving now forward. Server routes take a key instead of a player's ticket,
 * and the tests also try wrong credentials on them.
 */
#include "BackendFixture.h"

namespace backend_testing {
namespace {

using LoginTest = BackendFixture;

TEST_F(LoginTest, ACodeSignsInOnceAndTheSameAccountKeepsItsPlayer) {
  const std::string code = Code("Ada");
  ASSERT_EQ(code.size(), 32u);  // 128 bits
  const Answer first = LoginWithCode(code);
  ASSERT_EQ(first.status, 200);
  EXPECT_TRUE(first.data()["NewlyCreated"].get<bool>());
  EXPECT_EQ(first.data()["SessionTicket"].get<std::string>().size(), 64u);  // 256 bits
  EXPECT_EQ(first.data()["EntityToken"]["Entity"]["Type"], "title_player_account");

  // The first login used the code up, so the same 32 digits now fail like a code that was never
  // issued.
  const Answer reused = LoginWithCode(code);
  EXPECT_EQ(reused.status, 401);
  EXPECT_EQ(reused.error(), "InvalidGoogleToken");

  // A fresh code for the same account leads back to the same player, but with a new ticket.
  const Answer again = LoginWithCode(Code("Ada"));
  ASSERT_EQ(again.status, 200);
  EXPECT_FALSE(again.data()["NewlyCreated"].get<bool>());
  EXPECT_EQ(again.data()["PlayFabId"], first.data()["PlayFabId"]);
  EXPECT_NE(again.data()["SessionTicket"], first.data()["SessionTicket"]);
}

TEST_F(LoginTest, UnknownAndExpiredCodesAndTicketsFail) {
  EXPECT_EQ(LoginWithCode("0123456789abcdef0123456789abcdef").status, 401);
  const std::string code = Code("Bob");
  // One second past the limit: 5 * 60 + 1 = 301.
  now += 301;  // codes last five minutes
  EXPECT_EQ(LoginWithCode(code).status, 401);

  const Player bob = Login("Bob");
  EXPECT_EQ(Call("/Client/GetTitleData", json::object(), bob).status, 200);
  // Exactly 24 * 3600 = 86,400 seconds after the login the ticket is already refused, so its last
  // good moment lies before the full day.
  now += 24 * 3600;  // tickets last a day
  const Answer expired = Call("/Client/GetTitleData", json::object(), bob);
  EXPECT_EQ(expired.status, 401);
  EXPECT_EQ(expired.body["errorCode"], 1074);
}

TEST_F(LoginTest, ABannedAccountIsRefusedWithTheReasonAndExpiry) {
  struct Case {
    const char* account;
    int hours;
    std::string expiry;
  };
  // Zero hours means a ban without end, told to the player as Indefinite. The dated expiry is the
  // time of the ban plus 24 hours, so this string depends on where the fixture's clock starts.
  for (const Case& c : {Case{"Temp", 24, "2027-01-16T08:00:00.000Z"}, Case{"Perm", 0, "Indefinite"}}) {
    const Player player = Login(c.account);
    // JSON text inside a JSON string: it comes back unparsed as the key of errorDetails, so it has
    // to survive character for character.
    const std::string reason = R"({"IsWarning":false,"PlayerAction":"speedhacking","NumDays":1})";
    ASSERT_EQ(ServerCall(
                  "/Server/BanUsers",
                  json{{"Bans", {{{"PlayFabId", player.PlayFabId}, {"Reason", reason}, {"DurationInHours", c.hours}}}}})
                  .status,
              200);
    const Answer refused = LoginWithCode(Code(c.account));
    EXPECT_EQ(refused.status, 400) << c.account;
    EXPECT_EQ(refused.body["errorCode"], 1002);
    EXPECT_EQ(refused.error(), "AccountBanned");
    // errorDetails is an object with the reason as key and a list holding the expiry as value. The
    // outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(refused.body["errorDetails"], (json{{reason, {c.expiry}}})) << c.account;
  }
  now += 25 * 3600;  // the dated ban runs out, the permanent one does not
  EXPECT_EQ(LoginWithCode(Code("Temp")).status, 200);
  EXPECT_EQ(LoginWithCode(Code("Perm")).status, 400);
}

// A match server reads the player's name, sign-in provider and statistics by
// its key; a client's ticket, a missing id and an unknown player get none.
TEST_F(LoginTest, AMatchServerReadsThePlayersProfile) {
  const Player ada = Login("Ada");
  ASSERT_EQ(Call("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", "Ada"}}, ada).status, 200);
  ASSERT_EQ(ServerCall("/Server/UpdatePlayerStatistics",
                       json{{"PlayFabId", ada.PlayFabId},
                            {"Statistics", {{{"StatisticName", "LastBotStandingWinsLive"}, {"Value", 4}}}}})
                .status,
            200);
  const json all{
      {"PlayFabId", ada.PlayFabId},
      {"ProfileConstraints", {{"ShowDisplayName", true}, {"ShowOrigination", true}, {"ShowStatistics", true}}}};
  const Answer profile = ServerCall("/Server/GetPlayerProfile", all);
  ASSERT_EQ(profile.status, 200) << profile.body.dump();
  const json& model = profile.data()["PlayerProfile"];
  EXPECT_EQ(model["PlayerId"], ada.PlayFabId);
  EXPECT_EQ(model["DisplayName"], "Ada");
  EXPECT_EQ(model["Origination"], "GooglePlayGames");
  ASSERT_EQ(model["Statistics"].size(), 1u);
  EXPECT_EQ(model["Statistics"][0]["Name"], "LastBotStandingWinsLive");
  EXPECT_EQ(model["Statistics"][0]["Value"], 4);
  // Without ProfileConstraints the same player's statistics are left out, though they exist.
  EXPECT_FALSE(ServerCall("/Server/GetPlayerProfile", json{{"PlayFabId", ada.PlayFabId}})
                   .data()["PlayerProfile"]
                   .contains("Statistics"))
      << "only what is asked for";

  // The same body that worked with the server's key fails with a player's ticket, so the
  // credential alone decides.
  EXPECT_EQ(Call("/Server/GetPlayerProfile", all, ada).status, 401);
  EXPECT_EQ(ServerCall("/Server/GetPlayerProfile", json::object()).status, 400);
  EXPECT_EQ(ServerCall("/Server/GetPlayerProfile", json{{"PlayFabId", "NOBODY"}}).error(), "AccountNotFound");
}

TEST_F(LoginTest, TheGamesServiceRouteNeedsItsSwitch) {
  // Drops the fixture's server so that one with other options can take its place.
  // LocalGamesService is left at its default in these options, and the route answers 403.
  server.reset();
  services::backend::BackendOptions options;
  options.ContentFolder = std::string(vornak::testing::ContentDirDefault()) + "/backend";
  server = std::make_unique<services::backend::BackendServer>(options);
  std::string error;
  ASSERT_TRUE(server->Start(error)) << error;
  EXPECT_EQ(Post("/GamesService/GetServerAuthCode", R"({"Account":"Ada"})").status, 403);
}

TEST_F(LoginTest, TitleDataAndMaintenanceComeFromTheContent) {
  const Player ada = Login("Ada");
  // An unknown key is left out of the answer and does not fail the request.
  const Answer titleData = Call("/Client/GetTitleData", json{{"Keys", {"FeatureFlags", "Nope"}}}, ada);
  ASSERT_EQ(titleData.status, 200);
  EXPECT_TRUE(titleData.data()["Data"].contains("FeatureFlags"));
  EXPECT_FALSE(titleData.data()["Data"].contains("Nope"));
  // Internal title data never reaches a client.
  EXPECT_FALSE(Call("/Client/GetTitleData", json::object(), ada).data()["Data"].contains("Admins"));
  EXPECT_EQ(ServerCall("/Server/GetTitleInternalData", json{{"Keys", {"Admins"}}}).data()["Data"]["Admins"], "[]");
  EXPECT_EQ(ServerCall("/Server/GetTitleInternalData", json::object(), "wrong").status, 401);

  const Answer maintenance = Call("/Client/ExecuteCloudScript",
                                  json{{"FunctionName", "CheckMaintance"}, {"GeneratePlayStreamEvent", false}}, ada);
  ASSERT_EQ(maintenance.status, 200);
  EXPECT_EQ(maintenance.data()["FunctionResult"]["MaintanceEnabled"], false);
  // Count is an upper bound: five are asked for and the single item there is comes back.
  EXPECT_EQ(Call("/Client/GetTitleNews", json{{"Count", 5}}, ada).data()["News"].size(), 1u);
}

}  // namespace
}  // namespace backend_testing
