// The duel's HUD on a client: the waiting label, the status panel (names and
// pings of the two players, the higher team first; clone icons that shatter
// one per change), the result screen's next-game label and auto-exit, and
// the seconds left to choose upgrades.
#include "modes/Multiplayer1v1UI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "net/schema/states/GameFlow1v1ManagerState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "tests/modes/DuelRecord.h"
#include "tests/ui/root/UIRootFixture.h"

namespace {

// Plays the duel's server by hand: a test writes the replicated state or a player's record, then
// dispatches the event that tells the HUD to read it. Keep that order, or the HUD reads the old
// values.
class Multiplayer1v1UITest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame(GameMode::MultiplayerDuel);
    hud = root->Multiplayer1v1UI.get();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use hud without
    // checking it.
    ASSERT_NE(hud, nullptr);
    duel.state = &duelState;
    GameFlow1v1Manager::SetInstance(&duel);
    // The pings sit at the colour limits: 99 is the last value under 100, and 1000 already takes
    // the colour for over 1000.
    ada = modestest::DuelRecord("A", "Ada", 0, 99);
    bea = modestest::DuelRecord("B", "Bea", 1, 1000);
  }
  // The instance, the records and the last request are static and would reach the next test. They
  // are cleared here because duel, ada and bea are destroyed only after TearDown.
  void TearDown() override {
    GameFlow1v1Manager::SetInstance(nullptr);
    MultiplayerPlayerInfoManager::Clear();
    MultiplayerMatchmakingManager::LastDuelRequest.reset();
    UIRootFixture::TearDown();
  }
  void Progress(MatchProgress1v1 p) {
    duelState.SetMatchProgress(static_cast<int>(p));
    events->Dispatch(GlobalEvents::Multiplayer1v1GameProgressUpdated);
  }
  void ClonesChanged() { events->Dispatch(GlobalEvents::MultiplayerClonesUpdated); }
  PlayerStatusPanel1v1& Panel() { return *hud->PlayerStatsPanel; }
  Multiplayer1v1ResultScreen& Result() { return *hud->WinUI; }

  // Owned by root; valid only until the base fixture tears down.
  Multiplayer1v1UI* hud = nullptr;
  // Declared before duel, which points to it, so that it is destroyed after duel.
  GameFlow1v1ManagerState duelState{GameFlow1v1ManagerState_Meta::Instance()};
  GameFlow1v1Manager duel;
  std::unique_ptr<PlayerInfoState> ada;
  std::unique_ptr<PlayerInfoState> bea;
};

TEST_F(Multiplayer1v1UITest, ThePanelNamesBothPlayersAndShattersOneCloneAtATime) {
  hud->Show();
  EXPECT_TRUE(hud->WaitingOnOpponentLabel->activeSelf());
  EXPECT_FALSE(Active(&Panel()));
  Progress(MatchProgress1v1::SelectingUpgrades);
  EXPECT_FALSE(hud->WaitingOnOpponentLabel->activeSelf());
  ASSERT_TRUE(Active(&Panel())) << "held open while the players choose";
  EXPECT_EQ(Panel().PlayerNamelabel1->text(), "Bea") << "the higher team first";
  EXPECT_EQ(Panel().PlayerNamelabel2->text(), "Ada");
  EXPECT_EQ(Panel().PlayerPing1->text(), "Ping: 1000");
  EXPECT_EQ(Panel().PlayerPing1->color(), Panel().PingOver1000);
  EXPECT_EQ(Panel().PlayerPing2->color(), Panel().PingUnder100);
  // 100 is the first value of the middle colour, as 1000 was the first of the highest.
  bea->SetPing(100);
  events->Dispatch(GlobalEvents::MultiplayerPingUpdated);
  EXPECT_EQ(Panel().PlayerPing1->color(), Panel().PingUnder1000);
  // Icons are counted by row, not by team: 1 is Bea's row and 2 is Ada's.
  EXPECT_EQ(Panel().GetNumCloneIcons(1), 3);
  EXPECT_EQ(Panel().GetNumCloneIcons(2), 3);

  // Bea loses two clones at once: one icon after the wait, the second at the next change.
  bea->SetNumClones(1);
  ClonesChanged();
  // The record already says 1, but the icon stays until the wait before shattering is over.
  EXPECT_EQ(Panel().GetNumCloneIcons(1), 3);
  EXPECT_TRUE(Panel().cloneLossAnimationInProgress());
  stepSeconds(static_cast<double>(Panel().WaitBeforeShatterClone) + 0.1);
  EXPECT_EQ(Panel().GetNumCloneIcons(1), 2);
  // Two more seconds prove that the second icon does not follow by itself, though 2 icons now
  // stand for 1 clone.
  stepSeconds(2.0);
  EXPECT_EQ(Panel().GetNumCloneIcons(1), 2) << "one icon per change";
  // The record has not changed since; the event alone makes the panel compare again and shatter
  // the next icon.
  ClonesChanged();
  stepSeconds(static_cast<double>(Panel().WaitBeforeShatterClone) + 0.1);
  EXPECT_EQ(Panel().GetNumCloneIcons(1), 1);
  // A gained clone rebuilds the holder at once.
  ada->SetNumClones(4);
  ClonesChanged();
  // No time is stepped before this check: a gain from 3 to 4 has no animation to wait for.
  EXPECT_EQ(Panel().GetNumCloneIcons(2), 4);

  // A hidden panel hears no clone change, so nothing slides in or shatters.
  Panel().SetVisible(false);
  // The record drops from 4 to 2 while the panel is hidden, and the icons stay at 4 even after the
  // wait.
  ada->SetNumClones(2);
  ClonesChanged();
  stepSeconds(static_cast<double>(Panel().WaitBeforeShatterClone) + 0.1);
  EXPECT_EQ(Panel().GetNumCloneIcons(2), 4);
  EXPECT_FALSE(Active(&Panel()));
}

TEST_F(Multiplayer1v1UITest, TheResultScreenCountsRematchesAndExitsOnlyAtZero) {
  // The auto-exit disconnects through this manager, so the test watches it to see when the exit
  // happens.
  auto* transitions = engine::GameObject::Create("Transitions")->AddComponent<SceneTransitionManager>();
  GameRequest invite;
  invite.GameType = GameRequestType::DuelInviteCodeJoin;
  // Set before the match settles, since the kind of the last request decides between a rematch and
  // a next game.
  MultiplayerMatchmakingManager::LastDuelRequest = invite;
  duelState.SetWinnerName("Ada");
  // Far enough from 0 that no exit disturbs the counting of rematches.
  duelState.SetTimeUntilAutoShutDown(30.0f);
  hud->Show();
  Progress(MatchProgress1v1::MatchSettled);
  ASSERT_TRUE(Result().IsVisible());
  EXPECT_TRUE(hud->ShouldEnableMouseCursor());
  EXPECT_EQ(Result().WinnerName->text(), "Ada");
  EXPECT_EQ(Result().NextGameLabel->text(), "Rematch!");
  events->Dispatch<std::uint32_t>(GlobalEvents::MultiplayerClientWantsToPlayAgain, 7);
  EXPECT_EQ(Result().NextGameLabel->text(), "Rematch! (1/2)");
  events->Dispatch<std::uint32_t>(GlobalEvents::MultiplayerClientWantsToPlayAgain, 8);
  EXPECT_EQ(Result().NextGameLabel->text(), "Rematch! (1/2)") << "the second request leaves it";

  struct Case {
    float left;
    const char* label;
  };
  // Halves round to the even number: 3.5 gives 4 but 2.5 gives 2 and 0.5 gives 0. The label can
  // thus read 0s while time is left, so the exit must go by the time and not by the label.
  for (const Case& c :
       {Case{3.5f, "(Auto-Exit in 4s)"}, Case{2.5f, "(Auto-Exit in 2s)"}, Case{0.5f, "(Auto-Exit in 0s)"}}) {
    duelState.SetTimeUntilAutoShutDown(c.left);
    Frame();
    EXPECT_TRUE(Result().AutoExitLabel->gameObject()->activeSelf()) << c.left;
    EXPECT_EQ(Result().AutoExitLabel->text(), c.label);
    EXPECT_FALSE(transitions->IsDisconnecting()) << "not before 0";
  }
  duelState.SetTimeUntilAutoShutDown(0.0f);
  Frame();
  EXPECT_TRUE(transitions->IsDisconnecting());
}

// No request is set here, and TearDown resets the one of an invite test, so the label falls back
// to the next game.
TEST_F(Multiplayer1v1UITest, ARandomDuelOffersTheNextGame) {
  hud->Show();
  Progress(MatchProgress1v1::MatchSettled);
  EXPECT_EQ(Result().NextGameLabel->text(), "Next Game!");
  // Hiding the HUD must take the result screen along and give up the mouse cursor.
  hud->Hide();
  EXPECT_FALSE(Result().IsVisible());
  EXPECT_FALSE(hud->ShouldEnableMouseCursor());
}

TEST_F(Multiplayer1v1UITest, TheUpgradeCountdownShowsTheWholeSecondsLeft) {
  MultiplayerMatchManager match;
  match.MaxTimeToSelectUpgrades = 20.0f;
  MultiplayerMatchManager::SetInstance(&match);
  // The local player is found by this ID, so it has to match Ada's record.
  MultiplayerLoginManager::_playFabID = "A";
  // Begun at 10 s with 20 s allowed, the choice ends at 30 s; after 25.5 s that leaves 4.5 s. The
  // tolerance below allows for the stepping of frames.
  ada->SetTimeStartedSelectingUpgrades(10.0f);
  stepSeconds(25.5);
  const float left = MultiplayerPlayerInfoManager::GetTimeLeftForLocalPlayerToSelectUpgrades();
  EXPECT_NEAR(left, 4.5f, 0.05f);
  engine::Text& label = *hud->UpgradeCountdownLabel->Label;
  // -1 is no count that could be on the label, so the first call has to write its text.
  int shown = -1;
  MultiplayerUpgradeCountdownLabel::Format(4.5f, shown, label);
  EXPECT_EQ(label.text(), "(4s)");
  // Less than one whole second counts as 0, which empties the label instead of showing 0s.
  MultiplayerUpgradeCountdownLabel::Format(0.4f, shown, label);
  EXPECT_EQ(label.text(), "");
  // The match and the ID stay set, so the -1 can only come from the missing record; it keeps that
  // case apart from a time of 0.
  MultiplayerPlayerInfoManager::Clear();
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetTimeLeftForLocalPlayerToSelectUpgrades(), -1.0f) << "no record";
  // match is local to this test, so the static instance must let go of it before it is destroyed.
  MultiplayerMatchManager::SetInstance(nullptr);
  MultiplayerLoginManager::_playFabID.clear();
}

}  // namespace
