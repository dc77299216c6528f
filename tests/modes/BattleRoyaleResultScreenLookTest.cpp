// The last-bot-standing result screen as an eliminated player sees it once
// the match is settled, drawn on the OpenGL device over the mode's HUD and
// compared with its golden image: game over, the winner's name under its
// heading, the auto-exit count and the buttons for the next game and the
// main menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modes/BattleRoyaleManager.h"
#include "modes/BattleRoyaleResultScreen.h"
#include "modes/BattleRoyaleUI.h"
#include "net/schema/states/BattleRoyaleManagerState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/GameRequestType.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "tests/ui/GoldenImage.h"
#include "tests/ui/root/GoldenUIRootFixture.h"

namespace {

using uitest::GoldenScreen;

class BattleRoyaleResultScreenLookTest : public GoldenUIRootFixture {
 protected:
  void SetUp() override {
    GoldenUIRootFixture::SetUp();
    if (IsSkipped()) return;
    InGame(GameMode::BattleRoyale);
    MultiplayerLoginManager::_playFabID = "P4";
    for (int i = 1; i <= 6; ++i) {
      auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
      record->SetPlayFabID("P" + std::to_string(i));
      record->SetDisplayName(i == 2 ? "Bea" : "Player" + std::to_string(i));
      MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
      records.push_back(std::move(record));
    }
    battle = engine::GameObject::Create("Battle")->AddComponent<BattleRoyaleManager>();
    battle->state = &brState;
    battle->TimeToShowAutoShutDownLabel = 15.0f;
    GameRequest request;
    request.GameType = GameRequestType::RandomBattleRoyale;
    MultiplayerMatchmakingManager::LastDuelRequest = request;
  }
  void TearDown() override {
    MultiplayerMatchmakingManager::LastDuelRequest.reset();
    MultiplayerPlayerInfoManager::Clear();
    MultiplayerLoginManager::_playFabID.clear();
    UninstallUI();
    UIRootFixture::TearDown();
  }

  std::vector<std::unique_ptr<PlayerInfoState>> records;
  BattleRoyaleManagerState brState{BattleRoyaleManagerState_Meta::Instance()};
  BattleRoyaleManager* battle = nullptr;
};

TEST_F(BattleRoyaleResultScreenLookTest, ASettledMatchShowsItsWinnerToAnEliminatedPlayer) {
  BattleRoyaleUI* hud = root->BattleRoyaleUI.get();
  ASSERT_NE(hud, nullptr);
  hud->Show();
  brState.SetWinnerName("Bea");
  brState.SetTimeUntilAutoShutDown(12.0f);
  brState.SetMatchProgress(static_cast<int>(BattleRoyaleMatchProgress::MatchSettled));
  BattleRoyaleResultScreen& result = *hud->ResultScreen;
  result.Show();
  stepSeconds(2.0);  // the intro animation runs to its end
  ASSERT_TRUE(result.IsVisible());
  ASSERT_EQ(result.WinnerNameLabel->text(), "Bea");
  GoldenScreen::Expect(*module, "lbs-result", std::string(VORNAK_TEST_DATA_DIR) + "/golden");
}

}  // namespace
