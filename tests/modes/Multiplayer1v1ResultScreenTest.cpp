// The duel's result screen as a player sees it when the match is settled,
// drawn on the OpenGL device and compared with its golden image: the winner's
// name on the banner, the rematch button of a duel by invite and the way back
// to the main menu, over the arena's HUD.
#include "modes/Multiplayer1v1ResultScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GlobalEvents.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/Multiplayer1v1UI.h"
#include "net/schema/states/GameFlow1v1ManagerState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "tests/ui/GoldenImage.h"
#include "tests/ui/root/GoldenUIRootFixture.h"

namespace {

using uitest::GoldenScreen;

class Multiplayer1v1ResultScreenTest : public GoldenUIRootFixture {
 protected:
  void SetUp() override {
    GoldenUIRootFixture::SetUp();
    if (IsSkipped()) return;
    InGame(GameMode::MultiplayerDuel);
    duel.state = &duelState;
    GameFlow1v1Manager::SetInstance(&duel);
  }
  void TearDown() override {
    GameFlow1v1Manager::SetInstance(nullptr);
    MultiplayerPlayerInfoManager::Clear();
    MultiplayerMatchmakingManager::LastDuelRequest.reset();
    UninstallUI();
    UIRootFixture::TearDown();
  }
  std::unique_ptr<PlayerInfoState> Record(const std::string& id, const std::string& name, int team) {
    auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
    record->SetPlayFabID(id);
    record->SetDisplayName(name);
    record->SetTeamIndex(team);
    record->SetNumClones(team == 0 ? 0 : 2);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
    return record;
  }

  GameFlow1v1ManagerState duelState{GameFlow1v1ManagerState_Meta::Instance()};
  GameFlow1v1Manager duel;
};

TEST_F(Multiplayer1v1ResultScreenTest, ADuelByInviteSettledShowsItsWinnerAndTheRematch) {
  const auto ada = Record("A", "Ada", 0);
  const auto bea = Record("B", "Bea", 1);
  GameRequest invite;
  invite.GameType = GameRequestType::DuelInviteCodeJoin;
  MultiplayerMatchmakingManager::LastDuelRequest = invite;
  duelState.SetWinnerName("Bea");
  duelState.SetTimeUntilAutoShutDown(60.0f);
  Multiplayer1v1UI* hud = root->Multiplayer1v1UI.get();
  ASSERT_NE(hud, nullptr);
  hud->Show();
  duelState.SetMatchProgress(static_cast<int>(MatchProgress1v1::MatchSettled));
  events->Dispatch(GlobalEvents::Multiplayer1v1GameProgressUpdated);
  stepSeconds(2.0);  // the intro animation runs to its end
  Multiplayer1v1ResultScreen& result = *hud->WinUI;
  ASSERT_TRUE(result.IsVisible());
  ASSERT_EQ(result.WinnerName->text(), "Bea");
  ASSERT_EQ(result.NextGameLabel->text(), "Rematch!");
  // The name sits on the banner: in the winning and the losing colours alike
  // it must not take the banner's own colour.
  ASSERT_EQ(result.ColorSwappers.size(), 2u);
  for (int index : {0, 1}) {
    for (const engine::Ref<UIColorSwapper>& swapper : result.ColorSwappers) swapper->SetColorIndex(index);
    EXPECT_NE(result.WinnerName->color(), result.ColorSwappers[0]->ImageToColor->color()) << index;
  }
  result.ColorSwappers[0]->SetColorIndex(1);
  result.ColorSwappers[1]->SetColorIndex(1);
  GoldenScreen::Expect(*module, "duel-result", std::string(VORNAK_TEST_DATA_DIR) + "/golden");
}

}  // namespace
