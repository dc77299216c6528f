/*
 * Sends a running backend the requests it must refuse: bad credentials, oversized or malformed
 * bodies, reads of another player's private data, floods and ill-formed names. Requests go over
 * HTTP through the fixture's helpers, while server->store() reads the stored state directly, so a
 * test can compare the answer a client gets with what was kept. Time is the fixture's now, which
 * the flood test moves by hand to open a new rate window.
 */
#include "BackendFixture.h"

namespace backend_testing {
namespace {

using HostileRequestsTest = BackendFixture;

// Well-formed JSON for a depth of 1 or more: nested(2) is [[]]. A refusal of nested(40) is
// therefore about depth and not about syntax. The depth must not be negative, as it becomes an
// unsigned length.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST_F(HostileRequestsTest, RefusedRequestsLeaveTheStoreUnchanged) {
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"BlockList", "[]"}}}}, ada).status, 200);
  const auto before = server->store().UserData(ada.PlayFabId, false);

  json elevenKeys = json::object();
  for (int i = 0; i < 11; ++i) elevenKeys["K" + std::to_string(i)] = "v";
  struct Case {
    const char* what;
    std::string body;
    httplib::Headers headers;
    int status;
  };
  const httplib::Headers adaTicket{{"X-Authorization", ada.Ticket}};
  // The made-up ticket has the 64 characters of a real one, so its length cannot give it away. A
  // value of 33 * 1024 = 33,792 characters passes the body limit that stops 70 * 1024 = 71,680
  // with 413, and is then refused as a value with 400.
  const Case cases[] = {
      {"no ticket", R"({"Data":{"BlockList":"x"}})", {}, 401},
      {"a made-up ticket", R"({"Data":{"BlockList":"x"}})", {{"X-Authorization", std::string(64, 'a')}}, 401},
      {"an entity token as a ticket", R"({"Data":{"BlockList":"x"}})", {{"X-Authorization", ada.EntityToken}}, 401},
      {"a 70 KB body", json{{"Data", {{"BlockList", std::string(70 * 1024, 'x')}}}}.dump(), adaTicket, 413},
      {"a key with SQL in it", R"({"Data":{"a;DROP TABLE players":"x"}})", adaTicket, 400},
      {"eleven keys", json{{"Data", elevenKeys}}.dump(), adaTicket, 400},
      {"JSON 40 deep", R"({"Data":{"BlockList":"x"},"Extra":)" + nested(40) + "}", adaTicket, 400},
      {"not JSON", "{\"Data\":", adaTicket, 400},
      {"a number as a value", R"({"Data":{"BlockList":5}})", adaTicket, 400},
      {"a bad permission", R"({"Data":{"BlockList":"x"},"Permission":"Everyone"})", adaTicket, 400},
      {"a value over 32 KiB", json{{"Data", {{"BlockList", std::string(33 * 1024, 'x')}}}}.dump(), adaTicket, 400},
  };
  for (const Case& c : cases) {
    const Answer answer = Post("/Client/UpdateUserData", c.body, c.headers);
    EXPECT_EQ(answer.status, c.status) << c.what;
    // A 413 is exempt: its body is not required to carry the JSON error fields.
    if (answer.status != 413) EXPECT_TRUE(answer.body.contains("errorCode")) << c.what;
    // No answer names a table, a statement or a secret.
    EXPECT_EQ(answer.body.dump().find("SQL"), std::string::npos) << c.what;
    EXPECT_EQ(answer.body.dump().find(ada.Ticket), std::string::npos) << c.what;
  }
  const auto after = server->store().UserData(ada.PlayFabId, false);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.at("BlockList").Value, "[]");
  EXPECT_TRUE(server->store().UserData(bob.PlayFabId, false).empty());
  EXPECT_EQ(server->store().IntegrityCheck(), "ok");
}

TEST_F(HostileRequestsTest, AnotherPlayerSeesPublicKeysOnly) {
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  ASSERT_EQ(Call("/Client/UpdateUserData",
                 json{{"Data", {{"BlockList", R"({"blockList":[]})"}}}, {"Permission", "Private"}}, ada)
                .status,
            200);
  ASSERT_EQ(Call("/Client/UpdateUserData", json{{"Data", {{"Shown", "yes"}}}, {"Permission", "Public"}}, ada).status,
            200);
  // The owner and a stranger send the same request body; only the ticket differs, and with it the
  // keys that come back.
  const Answer own = Call("/Client/GetUserData", json{{"PlayFabId", ada.PlayFabId}}, ada);
  EXPECT_TRUE(own.data()["Data"].contains("BlockList"));
  const Answer other = Call("/Client/GetUserData", json{{"PlayFabId", ada.PlayFabId}}, bob);
  ASSERT_EQ(other.status, 200);
  EXPECT_FALSE(other.data()["Data"].contains("BlockList"));
  EXPECT_EQ(other.data()["Data"]["Shown"]["Value"], "yes");
  // Read-only data is the server's to write.
  EXPECT_EQ(ServerCall("/Server/UpdateUserReadOnlyData",
                       json{{"PlayFabId", ada.PlayFabId}, {"Data", {{"exclusiveEmotes", "wave,bow"}}}})
                .status,
            200);
  EXPECT_EQ(Call("/Client/GetUserReadOnlyData", json::object(), ada).data()["Data"]["exclusiveEmotes"]["Value"],
            "wave,bow");
  // Read-only data is a separate set: the owner sees it through its own route and not among the
  // ordinary user data.
  EXPECT_FALSE(Call("/Client/GetUserData", json::object(), ada).data()["Data"].contains("exclusiveEmotes"));
}

TEST_F(HostileRequestsTest, FloodsAreSlowedDown) {
  const Player ada = Login("Ada");
  int refused = 0;
  // now is not moved inside the loop, so the 31 calls share one second and 31 - 30 = 1 is refused.
  for (int i = 0; i < 31; ++i)
    if (Call("/Client/GetTitleData", json::object(), ada).status == 429) ++refused;
  EXPECT_EQ(refused, 1);  // 30 a second per ticket
  now += 1;
  EXPECT_EQ(Call("/Client/GetTitleData", json::object(), ada).status, 200);

  // Ada's own sign-in above must fall out of the minute, or it could use up one of the ten: 12 -
  // 10 = 2.
  now += 60;
  int misses = 0;
  for (int i = 0; i < 12; ++i) {
    const int status = LoginWithCode(std::string(32, '0')).status;
    if (status == 429) ++misses;
  }
  EXPECT_EQ(misses, 2);  // ten logins a minute from one address
  // A valid code is refused as well: the limit counts attempts, whatever code they carry.
  EXPECT_EQ(LoginWithCode(Code("Ada")).status, 429);
  now += 60;
  EXPECT_EQ(LoginWithCode(Code("Ada")).status, 200);
}

TEST_F(HostileRequestsTest, DisplayNamesAndEventsAreChecked) {
  const Player ada = Login("Ada");
  // The accepted lengths run from 3 to 25: each limit is tried from both sides, 2 and 3, 25 and
  // 26.
  for (const auto& [name, status] : std::vector<std::pair<std::string, int>>{
           {"Ad", 400}, {"Ada", 200}, {std::string(25, 'a'), 200}, {std::string(26, 'a'), 400}})
    EXPECT_EQ(Call("/Client/UpdateUserTitleDisplayName", json{{"DisplayName", name}}, ada).status, status) << name;
  EXPECT_EQ(Call("/Client/WritePlayerEvent",
                 json{{"EventName", "starting_matchmake_request"}, {"Body", {{"TimeSinceStart", 0.5}}}}, ada)
                .status,
            200);
  EXPECT_EQ(Call("/Client/WritePlayerEvent", json{{"EventName", "bad name"}}, ada).status, 400);
  EXPECT_EQ(server->store().CountEvents(ada.PlayFabId, "starting_matchmake_request"), 1);
}

}  // namespace
}  // namespace backend_testing
