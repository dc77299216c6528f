/*
 * Drives the in-game pause menu through its click handlers and its cancel/pause entry point, and
 * checks which parts are visible, whether the game is paused and what is announced. Set-up puts
 * the fixture in a game first, since the menu is tested as it opens during play. The match tests
 * also fill static matchmaking, battle royale and player-info state, which tear-down clears again.
 * That state is prepared before Show, and the menu is closed and reopened to see a change.
 */
#include "ui/root/EscMenu.h"

#include <gtest/gtest.h>

#include "modes/ArenaCoopManager.h"
#include "modes/BattleRoyaleManager.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/BlockListMultiplayerUI.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/ReportUserMenu.h"
#include "platform/AchievementProgressUI.h"
#include "platform/GameplayAchievementManager.h"
#include "tests/platform/AchievementsKit.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/settings/SettingsMenu.h"

namespace {

class EscMenuTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame();
    menu = root->EscMenu.get();
  }
  // These statics outlive a test, and two of them were given objects from the test's own stack, so
  // they are cleared before the base fixture takes the interface down.
  void TearDown() override {
    MultiplayerMatchmakingManager::LastDuelRequest.reset();
    BattleRoyaleManager::SetInstance(nullptr);
    MultiplayerPlayerInfoManager::Clear();
    UIRootFixture::TearDown();
  }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  EscMenu* menu = nullptr;
};

TEST_F(EscMenuTest, CancelBacksOutOfALeavingConfirmationBeforeClosing) {
  menu->Show();
  EXPECT_FALSE(Shown(menu->ExitButton)) << "no quit on phones";
  menu->OnMainMenuClicked();
  EXPECT_TRUE(Shown(menu->MainMenuConfirmUI));
  // True stands for cancel, which goes back one step: the first call only swaps the confirmation
  // for the normal buttons, the second closes the menu. False stands for pause and skips that
  // step.
  menu->HandleEscPauseOrCancel(true);
  EXPECT_TRUE(Active(menu));
  EXPECT_FALSE(Shown(menu->MainMenuConfirmUI));
  EXPECT_TRUE(Shown(menu->MainMenuButton));
  menu->HandleEscPauseOrCancel(true);
  EXPECT_FALSE(Active(menu));

  menu->Show();
  menu->OnMainMenuClicked();
  menu->HandleEscPauseOrCancel(false);  // pause closes at once
  EXPECT_FALSE(Active(menu));
}

TEST_F(EscMenuTest, OpeningAndClosingAnnounceThemselvesAndPause) {
  std::vector<bool> announced;
  struct Listener : engine::Behaviour {
    std::vector<bool>* out = nullptr;
    void On(bool open) { out->push_back(open); }
  };
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
  listener->out = &announced;
  // The event is static, so the listener is bound to it without going through the menu instance.
  EscMenu::OnEscMenuOpen().AddListener(engine::Delegate<void(bool)>::Bind(listener, &Listener::On));
  menu->Show();
  EXPECT_TRUE(time->IsGamePaused());
  menu->Hide();
  EXPECT_FALSE(time->IsGamePaused());
  EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

TEST_F(EscMenuTest, TheSettingsScreenBlocksTheMenuUntilItCloses) {
  menu->Show();
  menu->OnSettingsClicked();
  EXPECT_TRUE(Active(root->SettingsMenu.get()));
  EXPECT_FALSE(menu->EscMenuCanvasGroup->interactable());
  Frame();
  EXPECT_FALSE(menu->EscMenuCanvasGroup->interactable());
  root->SettingsMenu->Hide();
  // The menu is expected to be usable again only after a frame has run with the settings closed;
  // Hide alone is not relied on.
  Frame();
  EXPECT_TRUE(menu->EscMenuCanvasGroup->interactable());
  EXPECT_TRUE(Active(menu));
}

TEST_F(EscMenuTest, AchievementProgressIsShownInWholePercentRoundedDown) {
  auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<GameplayAchievementManager>();
  // 999 of 1000 is 99.9 percent: the label cuts it to 99%, so 100% is not claimed early, while the
  // fill keeps the exact 0.999.
  achievementskit::Fill(*achievements, 1000, 999);
  menu->Show();
  EXPECT_EQ(menu->AchievementProgressLabel->text(), "99%");
  EXPECT_NEAR(menu->AchievementProgressFill->fillAmount(), 0.999f, 1e-4f);
}

TEST_F(EscMenuTest, OnlyTheHostSeesStartMatchThenFinalZone) {
  InGame(GameMode::BattleRoyale);
  BattleRoyaleManager battle;
  BattleRoyaleManager::SetInstance(&battle);
  auto state = std::make_unique<BattleRoyaleManagerState>(BattleRoyaleManagerState_Meta::Instance());
  // The manager gets only the bare pointer; the unique_ptr in this test keeps ownership and must
  // last as long as the menu reads the state.
  battle.state = state.get();
  state->SetMatchProgress(static_cast<int>(BattleRoyaleMatchProgress::InWaitingArea));
  menu->Show();
  EXPECT_FALSE(Shown(menu->StartBattleRoyalePlaytestButton)) << "not the host";
  menu->Hide();
  GameRequest created;
  // Being host is decided by the last request: one that created an invite code makes this player
  // the host and brings up both the button and the code.
  created.GameType = GameRequestType::BattleRoyaleInviteCodeCreate;
  MultiplayerMatchmakingManager::LastDuelRequest = created;
  MultiplayerMatchmakingManager::_lastInviteCode = "K3Y9";
  menu->Show();
  EXPECT_TRUE(Shown(menu->StartBattleRoyalePlaytestButton));
  EXPECT_EQ(menu->StartBattleRoyalePlaytestLabel->text(), "Start Match!");
  EXPECT_EQ(menu->InviteCodeLabel->text(), "K3Y9");
  menu->Hide();
  state->SetMatchProgress(static_cast<int>(BattleRoyaleMatchProgress::FightingStarted));
  menu->Show();
  EXPECT_EQ(menu->StartBattleRoyalePlaytestLabel->text(), "Final Zone!");
  menu->CopyInvitationCode();
  EXPECT_EQ(engine::Application::GetClipboardText(), "K3Y9");
}

TEST_F(EscMenuTest, ClosingTheMenuInAMatchClosesTheReportDialogAndThePlayerList) {
  InGame(GameMode::MultiplayerDuel);
  PlayerInfoState other(PlayerInfoState_Meta::Instance());
  other.SetPlayFabID("P");
  other.SetDisplayName("Pat");
  MultiplayerPlayerInfoManager::AddPlayerInfoState(&other);
  menu->Show();
  // The entry pointer is taken once and used again after Hide, where its options must have been
  // folded away too. An empty list would make at(0) throw and fail the test here.
  BlockListMultiplayerEntryUI* entry = menu->BlockListMultiplayerUI->Entries().at(0).get();
  entry->ShowOptions();
  entry->ReportButton->onClick.Invoke();
  ASSERT_TRUE(Active(menu->ReportUserMenu.get()));
  menu->Hide();
  EXPECT_FALSE(Active(menu->ReportUserMenu.get()));
  EXPECT_FALSE(Active(menu->BlockListMultiplayerUI.get()));
  EXPECT_FALSE(entry->OptionsVisible());
  // Opening again must start from the default page, with nothing left of the player list or report
  // dialog visited before.
  menu->Show();
  EXPECT_EQ(menu->navigationState(), EscMenu::NavigationState::Default);
  EXPECT_FALSE(menu->BlockListMultiplayerUI->HasEntryOptionsVisible());
}

}  // namespace
