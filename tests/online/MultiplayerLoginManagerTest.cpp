/*
 * Runs complete logins against a backend held by the fixture and checks three things: the events
 * heard and their order, the login manager's static state, and what the backend has stored. A test
 * may change the backend's data and call Login() again; heard then holds the events of the latest
 * login only. Changes to the block list are uploaded after a quiet time, which the tests follow
 * through DataVersion().
 */
#include "online/MultiplayerLoginManager.h"

#include <gtest/gtest.h>

#include "BackendLoginFixture.h"

namespace {

using MultiplayerLoginManagerTest = backend_testing::BackendLoginFixture;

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
  // The second answer has no flag at all and must block play just like one that says true, so an
  // incomplete answer never lets a player in.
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
  // The id is known only after a login, so the first one succeeds and the ban is added for the
  // second to find.
  const std::string id = MultiplayerLoginManager::GetLocalPlayFabID();
  // The ban ends 86400 seconds from now, one day, in agreement with NumDays. GameMode 8 is read
  // back below as BattleRoyale.
  ASSERT_TRUE(server->store().AddBan(
      id, {R"({"IsWarning":false,"PlayerAction":"speedhacking","GameMode":8,"NumDays":1,"MessageID":""})", now + 86400},
      now));
  ASSERT_TRUE(Login());
  EXPECT_EQ(heard,
            (std::vector<std::string>{GlobalEvents::PlayfabLoginFail, GlobalEvents::PlayfabPlayerBanOrWarningFound,
                                      GlobalEvents::MultiplayerLoginError}));
  // The ban must already be stored when the login error is heard, so that a listener can show it.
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
  // Seven seconds after the first change but only four after the second. A delay counted from the
  // first would have run out at five, so each change must start the wait anew; 1.5 s more makes
  // 5.5 and lets one upload through with both names.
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
  // Only one of the five quiet seconds has passed. Destroying the manager must send the waiting
  // change at once, or the emptied list would be lost.
  engine::DestroyImmediate(manager->gameObject());  // the scene goes 1 s after the change
  Play(0.5);
  EXPECT_EQ(DataVersion(), before + 2);
}

TEST_F(MultiplayerLoginManagerTest, WithoutASignInNoLoginIsTriedAndNothingIsHeard) {
  MobileServicesManager::SetImplementation(nullptr);
  MobileServicesManager::ForceNullImplementation = true;
  // Login() reports false here, and the empty list shows that not even a failure event was raised.
  EXPECT_FALSE(Login());
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(MultiplayerLoginManager::IsLoggedIntoPlayfab());
}

}  // namespace
