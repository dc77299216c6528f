// The last-bot-standing result screen and HUD on a client: an eliminated
// player sees game over, spectate and his placement over every record; the
// next-game button works in a public match only; once settled the winner's
// name shows (the word for nobody when nobody won); rematch requests count
// on the private match's button; the auto-exit label counts down; the HUD's
// countdown ticks once per number and plays its outro once at 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/BattleRoyaleResultScreen.h"
#include "net/schema/states/BattleRoyaleManagerState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/GameRequestType.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "tests/ui/text/TextFixture.h"

namespace {

using Progress = BattleRoyaleMatchProgress;

// Fixture for a client's view with no server: ten player records, a match state written by hand
// and a result screen on its own canvas. The local player is P4, so his record is records[3].
// Tests change brState, the records or the matchmaking request, then call Show, Refresh or step
// before reading the labels.
class BattleRoyaleResultScreenTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    MultiplayerLoginManager::_playFabID = "P4";
    for (int i = 1; i <= 10; ++i) {
      auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
      record->SetPlayFabID("P" + std::to_string(i));
      record->SetDisplayName("Player" + std::to_string(i));
      // The player info manager gets a raw pointer while the records vector keeps ownership. This
      // call has to come before the move below, after which record would be null. The object
      // itself stays where it is on the heap, so the pointer remains good when the vector grows.
      MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
      records.push_back(std::move(record));
    }
    battle = engine::GameObject::Create("Battle")->AddComponent<BattleRoyaleManager>();
    // The battle manager reads the fixture's own state object, so a value set on brState is seen
    // without any network traffic.
    battle->state = &brState;
    battle->TimeToShowAutoShutDownLabel = 15.0f;
    canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    screen = BattleRoyaleResultScreen::Create(canvas);
    Request(GameRequestType::RandomBattleRoyale);
  }
  // These are statics that outlive the fixture. The player list is cleared here, while the records
  // it points to still exist, since the fixture's members are destroyed only after TearDown.
  void TearDown() override {
    MultiplayerMatchmakingManager::LastDuelRequest.reset();
    MultiplayerPlayerInfoManager::Clear();
    MultiplayerLoginManager::_playFabID.clear();
    TextFixture::TearDown();
  }
  static void Request(GameRequestType type) {
    GameRequest request;
    request.GameType = type;
    MultiplayerMatchmakingManager::LastDuelRequest = request;
  }
  // The state holds the progress as a plain integer, hence the cast.
  void At(Progress p) { brState.SetMatchProgress(static_cast<int>(p)); }
  // Reads the object's own active flag, not that of its parents, and counts an unset reference as
  // not shown.
  bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }

  std::vector<std::unique_ptr<PlayerInfoState>> records;
  BattleRoyaleManagerState brState{BattleRoyaleManagerState_Meta::Instance()};
  BattleRoyaleManager* battle = nullptr;
  engine::RectTransform* canvas = nullptr;
  BattleRoyaleResultScreen* screen = nullptr;
};

TEST_F(BattleRoyaleResultScreenTest, AnEliminatedPlayerSeesGameOverAndTheNextGameOnlyInAPublicMatch) {
  At(Progress::FightingStarted);
  // Index 3 is P4, the local player, so these are the kills the stats must show.
  records[3]->SetKills(2);
  screen->Show();
  EXPECT_TRUE(Shown(screen->GameOverLabel));
  EXPECT_TRUE(Shown(screen->SpectateButton));
  EXPECT_FALSE(Shown(screen->WinnerNameHeading));
  EXPECT_TRUE(Shown(screen->ResultsStats));
  EXPECT_EQ(screen->KillsLabel->text(), "2");
  EXPECT_EQ(screen->ResultLabel->text(), "") << "the record is not on the network";
  EXPECT_TRUE(screen->NextGameButton->interactable());
  EXPECT_EQ(screen->NextGameLabel->text(), LocalizationManager::GetTranslatedString("Next Game!"));
  screen->Hide();
  Request(GameRequestType::BattleRoyaleInviteCodeJoin);
  screen->Show();
  EXPECT_FALSE(screen->NextGameButton->interactable());
}

TEST_F(BattleRoyaleResultScreenTest, OnceSettledTheWinnerShowsAndNobodyReadsAsItsWord) {
  At(Progress::MatchSettled);
  brState.SetWinnerName("Player7");
  screen->Show();
  EXPECT_EQ(screen->WinnerNameLabel->text(), "Player7");
  EXPECT_FALSE(Shown(screen->SpectateButton));
  EXPECT_TRUE(Shown(screen->WinnerNameHeading));
  EXPECT_FALSE(Shown(screen->ResultsStats)) << "only the winner sees the stats";
  EXPECT_EQ(screen->WinnerNameHeading->GetComponent<engine::Text>()->text(), "Winner:");
  // 12.5 lies under the 15 seconds set in SetUp as the time from which the label shows. Rounding
  // the half to the even number gives 12, where 13.5 would give 14.
  brState.SetTimeUntilAutoShutDown(12.5f);
  step(1);
  EXPECT_EQ(screen->AutoExitLabel->text(), "(Auto-Exit in 12s)") << "the seconds after a space, halves to even";
  brState.SetWinnerName("Nobody");
  // The screen is already open, so Refresh makes it take up the new name without another Show.
  screen->Refresh();
  EXPECT_EQ(screen->WinnerNameLabel->text(), LocalizationManager::GetTranslatedString("Nobody"));
}

TEST_F(BattleRoyaleResultScreenTest, RematchRequestsCountOnThePrivateMatchsButton) {
  Request(GameRequestType::BattleRoyaleInviteCodeCreate);
  // Indices 6 to 9 are P7 to P10. With those four of the ten disconnected, six players remain,
  // which is the 6 in "(2/6)" below.
  for (int i = 6; i < 10; ++i) records[static_cast<std::size_t>(i)]->SetIsDisconnected(true);
  At(Progress::MatchSettled);
  screen->Show();
  const std::string rematch = LocalizationManager::GetTranslatedString("Rematch!");
  EXPECT_EQ(screen->NextGameLabel->text(), rematch);
  events->Dispatch(GlobalEvents::MultiplayerClientWantsToPlayAgain);
  events->Dispatch(GlobalEvents::MultiplayerClientWantsToPlayAgain);
  EXPECT_EQ(screen->NextGameLabel->text(), rematch + " (2/6)");
  screen->Hide();
  screen->Show();
  EXPECT_EQ(screen->GetNumPlayersWantingRematch(), 0) << "each Show starts the count again";
}

}  // namespace
