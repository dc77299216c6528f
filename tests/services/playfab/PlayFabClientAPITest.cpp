/*
 * Drives the static PlayFab client against a BackendServer started in the test's own process, and
 * against an HTTP server that gives bad answers. The client keeps its address and session ticket
 * from call to call, so the fixture points it at the new server before each test and sets it
 * offline afterwards. A login has two steps: the games service hands out an auth code, and the
 * PlayFab login trades it for an account and a ticket. Each call is followed by pumping until its
 * callback has set a local flag or value; without the pump the test would go on before the answer.
 */
#include "services/playfab/PlayFabClientAPI.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "TestPaths.h"
#include "engine/LogCapture.h"
#include "services/backend/BackendServer.h"
#include "services/http/HttpClient.h"
#include "services/http/PendingCalls.h"
#include "services/playgames/GamesServiceClient.h"

namespace {

// Pumps the answers until `done` holds, 10 s at most.
template <class F>
bool pumpUntil(F done) {
  // The condition is tested before each pump, so one that already holds returns without pumping or
  // sleeping.
  for (int i = 0; i < 1000 && !done(); ++i) {
    services::PendingCalls::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Tests once more, since an answer delivered by the last pump has not been looked at yet; false
  // means the time ran out.
  return done();
}

class PlayFabClientAPITest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs against a server that did
  // not start; TearDown still runs.
  void SetUp() override {
    services::HttpClient::SetDefault(nullptr);
    services::backend::BackendOptions options;
    options.ContentFolder = std::string(vornak::testing::ContentDirDefault()) + "/backend";
    options.LocalGamesService = true;
    server = std::make_unique<services::backend::BackendServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    services::PlayFabClientAPI::Configure(server->address(), "");
  }
  void TearDown() override {
    // Pending calls go first: their callbacks hold references to locals of the test body, which
    // has already returned. The client is then set offline before the server it points at is
    // destroyed.
    services::PendingCalls::Clear();
    services::PlayFabClientAPI::Configure("offline", "");
    server.reset();
  }

  // Logs the account in through both steps and returns the result. Failures are recorded without
  // stopping the test, and the result then stays default-made, so a caller that needs the account
  // must check it, as the first test does with PlayFabId.
  services::LoginResult Login(const std::string& account) {
    std::string code;
    // The games client is a temporary, gone at the end of this statement and before the pump
    // below, so the callback captures only the local code. The empty error callback means that a
    // refusal shows up as the pump timing out.
    services::GamesServiceClient(account, server->address())
        .RequestServerAuthCode([&](const std::string& c) { code = c; }, [](const std::string&) {});
    EXPECT_TRUE(pumpUntil([&] { return !code.empty(); }));
    services::LoginResult result;
    bool done = false;
    services::PlayFabClientAPI::LoginWithGooglePlayGamesServices(
        code, true,
        [&](const services::LoginResult& r) {
          result = r;
          done = true;
        },
        [&](const services::PlayFabError& e) {
          // A refused login also sets done, so the wait ends at once and the error report is in
          // the test's output.
          ADD_FAILURE() << e.GenerateErrorReport();
          done = true;
        });
    EXPECT_TRUE(pumpUntil([&] { return done; }));
    return result;
  }

  std::unique_ptr<services::backend::BackendServer> server;
};

TEST_F(PlayFabClientAPITest, ALoginCarriesItsTicketToTheCallsAfterItAndNoLogLineShowsIt) {
  // Capturing starts before the login, so the lines logged while the code and the ticket are
  // exchanged are searched too.
  engine::LogCapture log(true);
  const services::LoginResult ada = Login("Ada");
  ASSERT_EQ(ada.PlayFabId.size(), 16u);
  EXPECT_EQ(ada.Entity.Type, "title_player_account");
  EXPECT_TRUE(services::PlayFabClientAPI::IsClientLoggedIn());

  services::PlayFabClientAPI::TitleData titleData;
  services::PlayFabClientAPI::GetTitleData(
      {"FeatureFlags"}, [&](const services::PlayFabClientAPI::TitleData& data) { titleData = data; },
      [](const std::string& report) { ADD_FAILURE() << report; });
  // A map that is still empty stands for no answer yet, so an answer without keys would end as a
  // timeout.
  ASSERT_TRUE(pumpUntil([&] { return !titleData.empty(); }));
  EXPECT_NE(titleData["FeatureFlags"].find("UseNewMatchmaker"), std::string::npos);

  bool written = false;
  services::PlayFabClientAPI::UpdateUserData(
      {{"BlockList", R"({"BlockList":[]})"}}, "Private", [&] { written = true; }, nullptr);
  // The read below is sent only after the write has been confirmed, so it cannot overtake it.
  ASSERT_TRUE(pumpUntil([&] { return written; }));
  services::PlayFabClientAPI::UserData data;
  services::PlayFabClientAPI::GetUserData(
      ada.PlayFabId, {"BlockList"}, [&](const services::PlayFabClientAPI::UserData& d) { data = d; }, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return !data.empty(); }));
  EXPECT_EQ(data["BlockList"].Permission, "Private");

  services::FunctionExecutionResult maintenance;
  bool answered = false;
  services::PlayFabClientAPI::ExecuteCloudScript(
      "CheckMaintance", nullptr, false,
      [&](const services::FunctionExecutionResult& r) {
        maintenance = r;
        answered = true;
      },
      nullptr);
  ASSERT_TRUE(pumpUntil([&] { return answered; }));
  EXPECT_EQ(maintenance.FunctionResult["MaintanceEnabled"], false);
  // Searches for the field names, not the secret values, so a line that quotes a whole request or
  // answer body is caught whatever the ticket is.
  for (const engine::LogEntry& entry : log.entries()) {
    EXPECT_EQ(entry.message.find("ServerAuthCode"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("SessionTicket"), std::string::npos) << entry.message;
  }
}

TEST_F(PlayFabClientAPITest, OfflineRefusedAndUnreadableAnswersFailAsTheirKind) {
  // An answer that is not JSON, and one over 1 MiB.
  httplib::Server bad;
  bad.Post("/Client/GetPlayerStatistics", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("<html>busy</html>", "text/html");
  });
  bad.Post("/Client/WritePlayerEvent", [](const httplib::Request&, httplib::Response& response) {
    // 2,097,152 spaces, twice the limit. Spaces alone are not valid JSON either, so the error name
    // cannot tell the two refusals apart; the log line checked below does.
    response.set_content(std::string(2 * 1024 * 1024, ' '), "application/json");
  });
  const int badPort = bad.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { bad.listen_after_bind(); });
  while (!bad.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const services::LoginResult ada = Login("Ada");

  struct Case {
    const char* what;
    std::string address;
    const char* error;
    int code;
  };
  int closedPort = 0;
  {
    httplib::Server closed;
    closedPort = closed.bind_to_any_port("127.0.0.1");
  }
  engine::LogCapture log(true);
  // The order matters: the last case leaves the client pointing at the bad server, which the
  // oversized answer below relies on.
  for (const Case& c : {Case{"offline", "offline", "ServiceUnavailable", 1123},
                        Case{"refused", "http://127.0.0.1:" + std::to_string(closedPort), "ServiceUnavailable", 1123},
                        Case{"not JSON", "http://127.0.0.1:" + std::to_string(badPort), "InvalidResponse", 1}}) {
    services::PlayFabClientAPI::Configure(c.address, "");
    services::PlayFabError error;
    bool failed = false;
    // The ticket went with Configure: a call that needs one fails without being sent.
    services::PlayFabClientAPI::Call("/Client/GetPlayerStatistics", nlohmann::json::object(), "", nullptr,
                                     [&](const services::PlayFabError& e) {
                                       error = e;
                                       failed = true;
                                     });
    ASSERT_TRUE(pumpUntil([&] { return failed; })) << c.what;
    EXPECT_EQ(error.ErrorName, c.error) << c.what;
    EXPECT_EQ(error.Error, c.code) << c.what;
  }
  EXPECT_TRUE(
      log.Contains(engine::LogType::Warning, "/Client/GetPlayerStatistics answered with something that is not JSON"));
  bool failed = false;
  services::PlayFabClientAPI::Call("/Client/WritePlayerEvent", nlohmann::json::object(), "", nullptr,
                                   [&](const services::PlayFabError& e) {
                                     EXPECT_EQ(e.ErrorName, "InvalidResponse");
                                     failed = true;
                                   });
  ASSERT_TRUE(pumpUntil([&] { return failed; }));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "/Client/WritePlayerEvent answered more than 1 MiB"));
  failed = false;
  // No login has followed the Configure calls, so this fails for want of a ticket with 1074, and
  // not with the 1 that the HTML answer gave above.
  services::PlayFabClientAPI::GetPlayerStatistics({}, nullptr, [&](const services::PlayFabError& e) {
    EXPECT_EQ(e.Error, 1074);
    failed = true;
  });
  ASSERT_TRUE(pumpUntil([&] { return failed; }));
  (void)ada;
  // Stopping makes listen_after_bind return; a join before it would wait forever.
  bad.stop();
  serving.join();
}

TEST_F(PlayFabClientAPITest, ABannedLoginCarriesTheBansDetails) {
  // The first login gives the account an id to ban.
  const services::LoginResult ada = Login("Ada");
  ASSERT_TRUE(server->store().AddBan(ada.PlayFabId, {"{\"NumDays\":1}", std::nullopt}, server->Now()));
  std::string code;
  // The code is fetched by hand because Login would record the expected refusal as a test failure.
  services::GamesServiceClient("Ada", server->address())
      .RequestServerAuthCode([&](const std::string& c) { code = c; }, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return !code.empty(); }));
  services::PlayFabError error;
  bool failed = false;
  services::PlayFabClientAPI::LoginWithGooglePlayGamesServices(code, true, nullptr,
                                                               [&](const services::PlayFabError& e) {
                                                                 error = e;
                                                                 failed = true;
                                                               });
  ASSERT_TRUE(pumpUntil([&] { return failed; }));
  EXPECT_TRUE(error.Is(services::PlayFabErrorCode::AccountBanned));
  ASSERT_EQ(error.ErrorDetails.size(), 1u);
  // The ban's reason comes back as the key, unparsed: its NumDays of 1 has no effect on the end,
  // which is Indefinite because the ban was added with nullopt.
  EXPECT_EQ(error.ErrorDetails[0].first, "{\"NumDays\":1}");
  EXPECT_EQ(error.ErrorDetails[0].second, std::vector<std::string>{"Indefinite"});
}

}  // namespace
