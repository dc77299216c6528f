#include "online/MultiplayerLoginManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
#include "ui/text/LocalizationManager.h"

namespace {

// The login against the stand-in backend on loopback, signed in to the
// games service as "Ada".
class MultiplayerLoginManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    services::HttpClient::SetDefault(nullptr);
    services::backend::BackendOptions options;
    options.ContentFolder = std::string(vornak::testing::ContentDirDefault()) + "/backend";
    options.LocalGamesService = true;
    options.SecretKey = "title-secret";
    options.Clock = [this] { return now; };
    server = std::make_unique<services::backend::BackendServer>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    services::PlayFabClientAPI::Configure(server->address(), "");
    MobileServicesManager::UseSignedInGamesService("Ada", server->address());
    MobileServicesManager::Implementation().SignIn();

    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Versions")->AddComponent<VersionNumberManager>()->SetVersionString("0.1.0");
    engine::GameObject::Create("Text")->AddComponent<LocalizationManager>();
    engine::GameObject::Create("Flags")->AddComponent<FeatureFlagManager>()->Initialize();
    manager = engine::GameObject::Create("Login")->AddComponent<MultiplayerLoginManager>();
    for (const char* name : {GlobalEvents::PlayfabLoginSuccess, GlobalEvents::PlayfabLoginFail,
                             GlobalEvents::PlayfabPlayerBanOrWarningFound}) {
      recorders.push_back(std::make_unique<Recorder>(Recorder{name, &heard}));
      events->AddEventListener(name, engine::Delegate<void()>::Bind(recorders.back().get(), &Recorder::Hear));
    }
    events->AddEventListener(GlobalEvents::MultiplayerLoginError,
                             GlobalEventManager::TypedCallback<MultiplayerLoginErrorData>::Bind(
                                 this, &MultiplayerLoginManagerTest::OnError));
    step();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    services::PendingCalls::Clear();
    services::PlayFabClientAPI::Configure("offline", "");
    MobileServicesManager::SetImplementation(nullptr);
    MobileServicesManager::ForceNullImplementation = true;
    MultiplayerLoginManager::_isLoggedinToPlayfab = false;
    MultiplayerLoginManager::_isBanned = false;
    MultiplayerLoginManager::_hasLoginSucceeded = false;
    MultiplayerLoginManager::_playFabID.clear();
    MultiplayerLoginManager::_blockList.reset();
    PlayFabPlayerDataManager::_banOrWarningMessage.reset();
    server.reset();
  }

  struct Recorder {
    std::string name;
    std::vector<std::string>* heard;
    void Hear() { heard->push_back(name); }
  };
  void OnError(MultiplayerLoginErrorData data) {
    heard.push_back(GlobalEvents::MultiplayerLoginError);
    error = data;
    banAtError = PlayFabPlayerDataManager::_banOrWarningMessage.has_value();
  }
  // Frames, with the backend's time to answer, until the login ended (10 s at most).
  bool Login() {
    heard.clear();
    MultiplayerLoginManager::AuthorizeWithPlayfab(false);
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
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      step();
      if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 100 && !services::PendingCalls::Empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      step();
    }
  }
  std::int64_t DataVersion() { return server->store().DataVersion(MultiplayerLoginManager::GetLocalPlayFabID()); }

  std::int64_t now = 1'800'000'000;
  std::unique_ptr<services::backend::BackendServer> server;
  GlobalEventManager* events = nullptr;
  MultiplayerLoginManager* manager = nullptr;
  std::vector<std::string> heard;
  std::vector<std::unique_ptr<Recorder>> recorders;
  MultiplayerLoginErrorData error;
  bool banAtError = false;
};

TEST_F(MultiplayerLoginManagerTest, ALoginSucceedsOnlyAfterTheFlagsAndLoadsTheBlockList) {
  ASSERT_TRUE(Login());
  EXPECT_EQ(heard, std::vector<std::string>{GlobalEvents::PlayfabLoginSuccess});
  EXPECT_TRUE(MultiplayerLoginManager::IsLoggedIntoPlayfab());
  EXPECT_TRUE(MultiplayerLoginManager::HasLoginSucceeded());
  EXPECT_EQ(MultiplayerLoginManager::GetLocalPlayFabID().size(), 16u);
  EXPECT_EQ(MultiplayerLoginManager::GetPlayFabEntity().Type, "title_player_account");
  EXPECT_TRUE(MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.empty());
  EXPECT_EQ(server->store().DisplayName(MultiplayerLoginManager::GetLocalPlayFabID()), "Ada");
}

TEST_F(MultiplayerLoginManagerTest, MaintenanceOrAnAnswerWithoutItsFlagBlocksOnlinePlay) {
  for (const char* maintenance : {R"({"MaintanceEnabled":true,"MessageID":"m1"})", R"({"MessageID":"m2"})"}) {
    SCOPED_TRACE(maintenance);
    server->SetTitleData("Maintenance", maintenance, true);
    ASSERT_TRUE(Login());
    EXPECT_EQ(heard, (std::vector<std::string>{GlobalEvents::PlayfabLoginFail, GlobalEvents::MultiplayerLoginError}));
    EXPECT_EQ(error.errorDescription, LocalizationManager::GetTranslatedString("multiplayerDownMessage"));
    EXPECT_TRUE(MultiplayerLoginManager::IsLoggedIntoPlayfab());  // the backend login itself stands
    EXPECT_FALSE(MultiplayerLoginManager::HasLoginSucceeded());
    EXPECT_FALSE(MultiplayerLoginManager::IsBanned());
  }
}

TEST_F(MultiplayerLoginManagerTest, ADatedBanIsStoredBeforeTheLoginErrorWithItsDate) {
  ASSERT_TRUE(Login());
  const std::string id = MultiplayerLoginManager::GetLocalPlayFabID();
  ASSERT_TRUE(server->store().AddBan(
      id, {R"({"IsWarning":false,"PlayerAction":"speedhacking","GameMode":8,"NumDays":1,"MessageID":""})", now + 86400},
      now));
  ASSERT_TRUE(Login());
  EXPECT_EQ(heard,
            (std::vector<std::string>{GlobalEvents::PlayfabLoginFail, GlobalEvents::PlayfabPlayerBanOrWarningFound,
                                      GlobalEvents::MultiplayerLoginError}));
  EXPECT_TRUE(banAtError);
  EXPECT_TRUE(MultiplayerLoginManager::IsBanned());
  EXPECT_EQ(manager->GetLoginFailureCode(), 1002);
  EXPECT_EQ(error.errorTitle, LocalizationManager::GetTranslatedString("Check your internet connection"));
  const BanOrWarningMessage& ban = *PlayFabPlayerDataManager::_banOrWarningMessage;
  EXPECT_EQ(ban.NumDays, 1);
  EXPECT_EQ(ban.GameMode, GameMode::BattleRoyale);
  EXPECT_EQ(ban.BanDateTime, std::chrono::system_clock::from_time_t(static_cast<std::time_t>(now + 86400)));
}

TEST_F(MultiplayerLoginManagerTest, ABurstOfBlockListChangesUploadsOnceAndLeavingStillUploads) {
  ASSERT_TRUE(Login());
  const std::int64_t before = DataVersion();
  MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.push_back({"B1", "Bob", 0});
  MultiplayerLoginManager::UpdateLocalPlayerBlockList(false, 3);
  Play(3.0);
  MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.push_back({"C1", "Cid", 0});
  MultiplayerLoginManager::UpdateLocalPlayerBlockList(false, 3);
  Play(4.0);
  EXPECT_EQ(DataVersion(), before) << "nothing goes before 5 s of quiet";
  Play(1.5);
  EXPECT_EQ(DataVersion(), before + 1);
  const auto stored = server->store().UserData(MultiplayerLoginManager::GetLocalPlayFabID(), false);
  EXPECT_NE(stored.at("BlockList").Value.find("C1"), std::string::npos);
  EXPECT_EQ(stored.at("BlockList").Permission, "Private");

  MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.clear();
  MultiplayerLoginManager::UpdateLocalPlayerBlockList(false, 3);
  Play(1.0);
  engine::DestroyImmediate(manager->gameObject());  // the scene goes 1 s after the change
  Play(0.5);
  EXPECT_EQ(DataVersion(), before + 2);
}

TEST_F(MultiplayerLoginManagerTest, WithoutASignInNoLoginIsTriedAndNothingIsHeard) {
  MobileServicesManager::SetImplementation(nullptr);
  MobileServicesManager::ForceNullImplementation = true;
  EXPECT_FALSE(Login());
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(MultiplayerLoginManager::IsLoggedIntoPlayfab());
}

}  // namespace
