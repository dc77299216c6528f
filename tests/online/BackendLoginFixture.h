/*
 * Runs a real backend server inside the test process, points the PlayFab client and the games
 * service at its address, and records the login events the game raises. Login and Play alternate
 * engine frames with short real sleeps, because answers travel over HTTP while the game only moves
 * on with frames. What the listeners hear goes into one shared list in order of arrival, and Login
 * reads that list to see that the login has ended. The login's state is static and outlives a
 * test, so SetUp and TearDown must run as a pair.
 */
#pragma once
// A game scene signed in to the games service as "Ada", with the stand-in
// backend on a loopback port and the managers the backend login needs.

#include "online/MultiplayerLoginManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "TestPaths.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/VersionNumberManager.h"
#include "core/persistence/FeatureFlagManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "online/PlayFabPlayerDataManager.h"
#include "platform/MobileServicesManager.h"
#include "services/backend/BackendServer.h"
#include "services/http/HttpClient.h"
#include "services/http/PendingCalls.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "services/playgames/PlayGamesClient.h"
#include "ui/text/LocalizationManager.h"

namespace backend_testing {

// The login against the stand-in backend on loopback, signed in to the
// games service as "Ada".
class BackendLoginFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    services::HttpClient::SetDefault(nullptr);
    services::backend::BackendOptions options;
    options.ContentFolder = std::string(vornak::testing::ContentDirDefault()) + "/backend";
    options.LocalGamesService = true;
    options.SecretKey = "title-secret";
    // Read once, here: a derived fixture must fill matchServerProgram before it calls this SetUp,
    // as a later change does not reach the options.
    options.MatchServerProgram = matchServerProgram;
    // The clock reads `now` at each call, so a test moves the backend's time by assigning to the
    // member. It holds `this`, so the server must not outlive the fixture.
    options.Clock = [this] { return now; };
    server = std::make_unique<services::backend::BackendServer>(options);
    std::string error;
    // A fatal failure here ends SetUp; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(server->Start(error)) << error;
    services::PlayFabClientAPI::Configure(server->address(), "");
    MobileServicesManager::UseSignedInGamesService("Ada", server->address());
    MobileServicesManager::Implementation().Init();

    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Versions")->AddComponent<VersionNumberManager>()->SetVersionString("0.1.0");
    engine::GameObject::Create("Text")->AddComponent<LocalizationManager>();
    engine::GameObject::Create("Flags")->AddComponent<FeatureFlagManager>()->Initialize();
    manager = engine::GameObject::Create("Login")->AddComponent<MultiplayerLoginManager>();
    for (const char* name : {GlobalEvents::PlayfabLoginSuccess, GlobalEvents::PlayfabLoginFail,
                             GlobalEvents::PlayfabPlayerBanOrWarningFound}) {
      // Each delegate keeps the recorder's address. Held by value, the recorders would move when
      // the vector grows and leave the earlier delegates pointing at freed memory.
      recorders.push_back(std::make_unique<Recorder>(Recorder{name, &heard}));
      events->AddEventListener(name, engine::Delegate<void()>::Bind(recorders.back().get(), &Recorder::Hear));
    }
    events->AddEventListener(
        GlobalEvents::MultiplayerLoginError,
        GlobalEventManager::TypedCallback<MultiplayerLoginErrorData>::Bind(this, &BackendLoginFixture::OnError));
    step();
  }
  // The scene goes first, then the process-wide services and the login's statics, and the server
  // last, so the steps before it never run against a destroyed backend. A static left set, such as
  // a login marked as succeeded, would still be there for the next test in the same process.
  void TearDown() override {
    EngineFixture::TearDown();
    services::PendingCalls::Clear();
    services::PlayFabClientAPI::Configure("offline", "");
    MobileServicesManager::SetImplementation(nullptr);
    MobileServicesManager::ForceNullImplementation = true;
    services::playgames::PlayGamesClient::Install(nullptr);
    MultiplayerLoginManager::_isLoggedinToPlayfab = false;
    MultiplayerLoginManager::_isBanned = false;
    MultiplayerLoginManager::_hasLoginSucceeded = false;
    MultiplayerLoginManager::_playFabID.clear();
    MultiplayerLoginManager::_blockList.reset();
    PlayFabPlayerDataManager::_banOrWarningMessage.reset();
    server.reset();
  }

  // A `void()` callback is not told which event fired, so each event name gets a recorder of its
  // own. The list is borrowed from the fixture.
  struct Recorder {
    std::string name;
    std::vector<std::string>* heard;
    void Hear() { heard->push_back(name); }
  };
  // Notes whether the ban notice was already stored at the moment the error was raised, which a
  // look after the login could not tell. After several errors `heard` has them all, `error` only
  // the last.
  void OnError(MultiplayerLoginErrorData data) {
    heard.push_back(GlobalEvents::MultiplayerLoginError);
    error = data;
    banAtError = PlayFabPlayerDataManager::_banOrWarningMessage.has_value();
  }
  // Frames, with the backend's time to answer, until the login ended (10 s at most).
  bool Login() {
    // Without this, the ending of an earlier login would end this one at once.
    heard.clear();
    MultiplayerLoginManager::AuthorizeWithPlayfab(false);
    // True means that the login ended, not that it succeeded: the caller looks in `heard` for
    // which ending it was. A ban or warning event alone does not end the wait. The sleeps add up
    // to 1000 x 5 ms, with the frames' own time on top.
    for (int i = 0; i < 1000; ++i) {
      for (const std::string& name : heard)
        if (name == GlobalEvents::PlayfabLoginSuccess || name == GlobalEvents::MultiplayerLoginError ||
            name == GlobalEvents::PlayfabLoginFail)
          return true;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Frames for `seconds` of game time, waiting for answers on the way.
  void Play(double seconds) {
    // Counts 60 frames to the second: Play(2.0) makes 120 steps and sleeps before six of them go
    // on to the next, at i = 0, 20, 40, 60, 80 and 100.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      step();
      if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Calls still open get up to 100 more frames with 10 ms of sleep each, so more game time than
    // `seconds` can pass.
    for (int i = 0; i < 100 && !services::PendingCalls::Empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      step();
    }
  }
  // Another client's login on the backend: its entity token and entity
  // ({"EntityToken", "Entity"}); null when the login failed.
  nlohmann::json OtherClientsEntity(const std::string& account) {
    httplib::Client client("127.0.0.1", server->port());
    const auto code =
        client.Post("/GamesService/GetServerAuthCode", nlohmann::json{{"Account", account}}.dump(), "application/json");
    if (!code) return nullptr;
    // With exceptions off, an unreadable body gives a discarded value, which is not an object, so
    // it ends in the null return below.
    const nlohmann::json answer = nlohmann::json::parse(code->body, nullptr, false);
    if (!answer.is_object() || !answer.contains("data")) return nullptr;
    const auto login = client.Post(
        "/Client/LoginWithGooglePlayGamesServices",
        nlohmann::json{{"ServerAuthCode", answer["data"]["ServerAuthCode"]}, {"CreateAccount", true}}.dump(),
        "application/json");
    if (!login) return nullptr;
    const nlohmann::json logged = nlohmann::json::parse(login->body, nullptr, false);
    return logged.is_object() && logged.contains("data") ? logged["data"]["EntityToken"] : nlohmann::json();
  }
  // Reads the server's store directly, without a request. The local id is set by the login, so log
  // in first.
  std::int64_t DataVersion() { return server->store().DataVersion(MultiplayerLoginManager::GetLocalPlayFabID()); }

  std::int64_t now = 1'800'000'000;
  // What the backend's matchmaker starts for a new match (none: it starts none).
  std::string matchServerProgram;
  std::unique_ptr<services::backend::BackendServer> server;
  GlobalEventManager* events = nullptr;
  MultiplayerLoginManager* manager = nullptr;
  std::vector<std::string> heard;
  std::vector<std::unique_ptr<Recorder>> recorders;
  MultiplayerLoginErrorData error;
  bool banAtError = false;
};

}  // namespace backend_testing
