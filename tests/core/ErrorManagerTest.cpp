/*
 * Feeds log messages, assertions and stack traces to ErrorManager and checks both its effect on
 * the game and the reports it posts. A recording client is installed as the default HTTP client,
 * so each test can read back the requests and their form bodies. The fixture creates a TimeManager
 * beside the ErrorManager, because a crash is expected to pause the game. Tests step the engine
 * before they look at the request list, and tear-down puts back the static client and time scale.
 */
#include "core/ErrorManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "services/http/HttpClient.h"
#include "ui/root/ErrorWindow.h"
#include "ui/root/GameUIRoot.h"

namespace {

// Keeps every request; answers each at once.
class RecordingHttpClient final : public services::HttpClient {
 public:
  // Stores the request, then hands back a response that is already complete with status 200, so a
  // caller waiting for it needs no real connection.
  std::shared_ptr<services::HttpResponse> Send(services::HttpRequest request) override {
    requests.push_back(std::move(request));
    auto response = std::make_shared<services::HttpResponse>();
    response->status = 200;
    response->Complete();
    return response;
  }
  std::vector<services::HttpRequest> requests;
};

class ErrorManagerTest : public engine::testing::EngineFixture {
 protected:
  // The recording client becomes the default before any component exists, so no report can reach
  // another client. The token is set by hand because it forms part of the URL that the first test
  // compares.
  void SetUp() override {
    http = std::make_shared<RecordingHttpClient>();
    services::HttpClient::SetDefault(http);
    time = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    errors = engine::GameObject::Create("Errors")->AddComponent<ErrorManager>();
    errors->LogCollectionInputToken = "00000000-1111-2222-3333-444444444444";
  }
  // The client and the time scale are static state that outlives the fixture. An offline client
  // replaces the recorder, and the scale returns to 1 for later tests whatever a paused game left
  // behind.
  void TearDown() override {
    EngineFixture::TearDown();
    services::HttpClient::SetDefault(std::make_shared<services::OfflineHttpClient>());
    engine::Time::SetTimeScale(1.0f);
  }
  // Returns a field's raw, still encoded value, which is why expectations read "first+failure". A
  // missing field gives "<absent>", so it can be told from an empty one.
  static std::string Field(const services::HttpRequest& request, const std::string& name) {
    const std::string key = name + "=";
    // The name must open the body or follow '&', so it cannot match the tail of a longer name. In
    // "LEVEL=Error&Message=x", looking for Message finds the '&' at 11, and the value starts at 11
    // + 8 + 1 = 20.
    std::size_t at = request.body.starts_with(key) ? 0 : request.body.find("&" + key);
    if (at == std::string::npos) return "<absent>";
    at += request.body[at] == '&' ? key.size() + 1 : key.size();
    // For the last field find gives npos. The count is then still far larger than the body, and
    // substr stops at the end.
    return request.body.substr(at, request.body.find('&', at) - at);
  }

  std::shared_ptr<RecordingHttpClient> http;
  TimeManager* time = nullptr;
  ErrorManager* errors = nullptr;
};

TEST_F(ErrorManagerTest, OnlyTheFirstCrashPausesShowsAndReports) {
  auto* uiObject = engine::GameObject::Create("UI");
  GameUIRoot* ui = uiObject->AddComponent<GameUIRoot>();
  auto* windowObject = engine::GameObject::Create("ErrorWindow", uiObject->transform());
  ui->ErrorWindow = windowObject->AddComponent<ErrorWindow>();
  // The window starts hidden, so finding it active later shows that the crash opened it.
  windowObject->SetActive(false);

  engine::Debug::LogWarning("just a warning");
  engine::Debug::LogAssertion("an engine assertion");
  EXPECT_FALSE(errors->HasCrashed());

  // Both errors fall in the same frame. The window and the single request carry the first one's
  // text, and the second adds nothing.
  engine::Debug::LogError("first failure");
  engine::Debug::LogError("second failure");
  step(1);
  EXPECT_TRUE(errors->HasCrashed());
  EXPECT_TRUE(time->IsGamePaused());
  EXPECT_TRUE(windowObject->activeSelf());
  EXPECT_TRUE(ui->ErrorWindow->message().starts_with("first failure "));
  ASSERT_EQ(http->requests.size(), 1u);
  const services::HttpRequest& post = http->requests[0];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.url, "https://logs-01.loggly.com/inputs/00000000-1111-2222-3333-444444444444/tag/Mobile");
  EXPECT_EQ(post.headers, (services::HttpFields{{"X-Forwarded-For", "0.0.0.0"}}));
  EXPECT_EQ(Field(post, "LEVEL"), "Error");
  EXPECT_EQ(Field(post, "Message"), "first+failure");
  EXPECT_EQ(Field(post, "Suppressed"), "False");
  EXPECT_EQ(Field(post, "Platform"), "Android");
}

TEST_F(ErrorManagerTest, KnownFailuresAreSuppressedOncePerStackTraceOrIgnored) {
  // These calls share one stack trace and so make one report. Of the sixteen calls in this test,
  // three lead to a request, and none counts as a crash or pauses the game.
  for (int i = 0; i < 10; ++i)
    errors->HandleLog("stats failed", "PlayFabPlayerStatsManager.Refresh", engine::LogType::Error);
  errors->HandleLog("entity failed", "at engine::net::EntityBehaviour::Attached", engine::LogType::Exception);
  errors->HandleLog("socket invoked wrong io operation and will be deleted", "x", engine::LogType::Error);
  errors->HandleLog("peer out of bound or host has been already removed", "x", engine::LogType::Error);
  errors->HandleLog(ErrorManager::SplashScreenNetworkRunningError, "SplashScreen", engine::LogType::Error);
  errors->HandleLog("console", "at MakeSureConsoleAlwaysOnlyOne", engine::LogType::Error);
  errors->HandleLog("[TwitchChatClient] lost connection", "x", engine::LogType::Error);
  step(1);
  EXPECT_FALSE(errors->HasCrashed());
  EXPECT_FALSE(time->IsGamePaused());
  EXPECT_TRUE(ErrorManager::HasSuppressedDestroyForceCrash());
  ASSERT_EQ(http->requests.size(), 3u);
  for (const auto& request : http->requests) EXPECT_EQ(Field(request, "Suppressed"), "True");
  EXPECT_NE(Field(http->requests[2], "ErrorData"), "<absent>");
}

TEST_F(ErrorManagerTest, ReportFieldsInOrderWithShortStackTrace) {
  const std::string trace(1000, 't');
  // The empty error data leaves no ErrorData field in the list of names below.
  const services::HttpFields report = errors->BuildReport(engine::LogType::Exception, "msg", trace, "", true);
  std::vector<std::string> names;
  for (const auto& [name, value] : report) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"LEVEL", "Message", "Stack_Trace", "ShortStackTrace", "Suppressed",
                                             "DeviceUID", "Platform", "CPU", "Memory", "IsServer", "IsEditor"}));
  // The full trace is sent uncut, while the short one keeps its first 450 characters.
  EXPECT_EQ(report[2].second.size(), 1000u);
  EXPECT_EQ(report[3].second, std::string(450, 't'));
  EXPECT_EQ(report[0].second, "Exception");

  const services::HttpFields shortTrace = errors->BuildReport(engine::LogType::Error, "m", "", "data", false);
  for (const auto& [name, value] : shortTrace) EXPECT_NE(name, "ShortStackTrace");
  // With data given, ErrorData stands just before the two closing fields, IsServer and IsEditor.
  EXPECT_EQ(shortTrace[shortTrace.size() - 3].first, "ErrorData");
}

TEST_F(ErrorManagerTest, ContextInfoIsCappedAndPickedByStackTrace) {
  const std::string a(200, 'a'), b(200, 'b'), c(200, 'c');
  errors->AddContextInfoForFutureCrash("NetSession::Dispatch", a);
  errors->AddContextInfoForFutureCrash("NetSession::Dispatch", b);
  errors->AddContextInfoForFutureCrash("NetSession::Dispatch", c);
  // The joined text has 200 + 1 + 200 + 1 + 200 = 602 characters. Keeping the last 500 drops the
  // first 102, so the oldest context loses its start and 98 of its characters remain.
  const std::string joined = a + "|" + b + "|" + c;
  EXPECT_EQ(errors->GetContextInfoForFutureCrash("NetSession::Dispatch"), joined.substr(joined.size() - 500));

  errors->AddContextInfoForFutureCrash("Other", "other context");
  errors->HandleLog("crash", "in NetSession::Dispatch then Other", engine::LogType::Exception);
  step(1);
  ASSERT_EQ(http->requests.size(), 1u);
  EXPECT_EQ(Field(http->requests[0], "ErrorData"), "other+context");  // the last key added wins

  errors->ClearContextInfoForFutureCrash("Other");
  EXPECT_EQ(errors->GetContextInfoForFutureCrash("Other"), "");
}

TEST_F(ErrorManagerTest, ExpectedFailuresAndAsserts) {
  // With true as last argument a repeated stack trace is reported once; with false it is sent
  // again. Three calls therefore give two requests.
  errors->LogExceptionWithoutPausingGame("file unreadable", "Load", "", true);
  errors->LogExceptionWithoutPausingGame("file unreadable", "Load", "", true);
  errors->LogExceptionWithoutPausingGame("file unreadable", "Load", "", false);
  step(1);
  EXPECT_EQ(http->requests.size(), 2u);
  EXPECT_FALSE(errors->HasCrashed());

  Asserter::Assert(true, "fine");
  EXPECT_FALSE(errors->HasCrashed());
  // A failed assertion counts as a crash at once, before the next frame; its request is looked at
  // only after a step.
  Asserter::Assert(false, "broken");
  EXPECT_TRUE(errors->HasCrashed());
  step(1);
  EXPECT_EQ(Field(http->requests.back(), "Message"), "Assert+Failed%3A+broken");
}

TEST_F(ErrorManagerTest, WithoutNetworkTheReportFailsQuietly) {
  // Replaces the recorder from SetUp. The crash must still be registered when its report cannot be
  // sent, and three frames give the failed request time to end.
  services::HttpClient::SetDefault(std::make_shared<services::OfflineHttpClient>());
  errors->HandleLog("crash", "trace", engine::LogType::Exception);
  step(3);
  EXPECT_TRUE(errors->HasCrashed());
}

}  // namespace
