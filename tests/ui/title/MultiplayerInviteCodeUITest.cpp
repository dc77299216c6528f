/*
 * Tests the panel that shows a private match's invite code while players gather: revealing and
 * copying the code, its settings panels, when it hides, and how it shares the screen with the
 * pause menu, touch controls and connecting screen. Match progress comes from fake manager states
 * that Duel() and Battle() write; a test then dispatches the matching global event, on which the
 * panel decides whether to stay. Click tests raycast through the real event system, so they see
 * whatever covers a button. The last test opens the panel through the matchmaker instead of
 * calling it directly.
 */
#include "ui/title/MultiplayerInviteCodeUI.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalEvents.h"
#include "engine/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "input/TouchControlsUI.h"
#include "modes/BattleRoyaleCustomGameSettingsPanel.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/Multiplayer1v1CustomGameSettingsPanel.h"
#include "modes/MultiplayerCoopCustomGameSettingsPanel.h"
#include "net/schema/states/BattleRoyaleManagerState.h"
#include "net/schema/states/GameFlow1v1ManagerState.h"
#include "online/MultiplayerConnectingScreen.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/EscMenu.h"
#include "ui/widgets/UIFactory.h"

namespace {

class MultiplayerInviteCodeUITest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    panel = root->MultiplayerInviteCodeUI.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(Active(panel)) << "hidden when the UI root initialises";
  }
  void TearDown() override {
    // The registered instances are members of this fixture, so they are unregistered before the
    // fixture is destroyed and the pointers would dangle.
    GameFlow1v1Manager::SetInstance(nullptr);
    BattleRoyaleManager::SetInstance(nullptr);
    UIRootFixture::TearDown();
  }
  // Makes the duel manager the current instance and sets its progress. The state object is built
  // on the first call and reused, so later calls change the same match. No event is sent here; the
  // caller dispatches it once the new progress is in place.
  void Duel(MatchProgress1v1 progress) {
    if (!duelState) duelState = std::make_unique<GameFlow1v1ManagerState>(GameFlow1v1ManagerState_Meta::Instance());
    duel.state = duelState.get();
    GameFlow1v1Manager::SetInstance(&duel);
    duelState->SetMatchProgress(static_cast<int>(progress));
  }
  // Does the same as Duel() for a battle royale match, with its own manager and state.
  void Battle(BattleRoyaleMatchProgress progress) {
    if (!battleState)
      battleState = std::make_unique<BattleRoyaleManagerState>(BattleRoyaleManagerState_Meta::Instance());
    battle.state = battleState.get();
    BattleRoyaleManager::SetInstance(&battle);
    battleState->SetMatchProgress(static_cast<int>(progress));
  }
  // Whether a click in the middle of `target` lands on it (or on what it holds).
  static bool ClickLandsOn(const engine::GameObject* target) {
    engine::Vector3 corners[4];
    static_cast<const engine::RectTransform*>(target->transform())->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 50) and (300,
    // 90) give (200, 70).
    const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current()->RaycastAll({middle.x, middle.y}, hits);
    if (hits.empty()) return false;
    // Climbs from the topmost hit to the root, because the ray may strike a child, such as a
    // button's label, which still counts as a click on the button.
    for (const engine::Transform* at = hits.front().gameObject->transform(); at != nullptr; at = at->parent())
      if (at == target->transform()) return true;
    // Names the object in the way, which the plain false seen by EXPECT_TRUE would not tell.
    ADD_FAILURE() << "the click on " << target->name() << " lands on " << hits.front().gameObject->name();
    return false;
  }
  bool CodeShown() const { return panel->InviteCodeText->gameObject()->activeSelf(); }

  MultiplayerInviteCodeUI* panel = nullptr;
  GameFlow1v1Manager duel;
  BattleRoyaleManager battle;
  // Owns the state that duel.state merely points to; the same holds for battleState and
  // battle.state.
  std::unique_ptr<GameFlow1v1ManagerState> duelState;
  std::unique_ptr<BattleRoyaleManagerState> battleState;
};

TEST_F(MultiplayerInviteCodeUITest, TheCodeStaysRevealedAcrossASecondShowing) {
  InGame(GameMode::MultiplayerDuel);
  // The second argument says whether the match settings are opened with the code; the later call
  // with false closes them and gives up the mouse cursor.
  panel->ShowWithCode("AB12", true);
  EXPECT_TRUE(Active(panel));
  EXPECT_FALSE(CodeShown()) << "hidden until asked for";
  EXPECT_TRUE(panel->ShowInviteCodeButton->gameObject()->activeSelf());
  EXPECT_TRUE(panel->SettingsPanel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->SettingsPanel->ConnectingGraphic->activeSelf()) << "opened, waiting for the match";
  EXPECT_TRUE(panel->ShouldEnableMouseCursor());
  EXPECT_EQ(inputManager->GetCurrentControllerTarget(), panel->DuelCopyCodeButton->gameObject());
  panel->OnShowInviteCodeClicked();
  EXPECT_TRUE(CodeShown());
  // A new code replaces the text but does not hide it again, since the player has already asked to
  // see it.
  panel->ShowWithCode("CD34", false);
  EXPECT_TRUE(CodeShown()) << "a later showing keeps the revealed code";
  EXPECT_EQ(panel->InviteCodeText->text(), "CD34");
  EXPECT_FALSE(panel->SettingsPanel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->ShouldEnableMouseCursor());
}

TEST_F(MultiplayerInviteCodeUITest, CopyingPutsTheCodeOnTheClipboardAndConfirmsForAWhile) {
  InGame(GameMode::MultiplayerDuel);
  // A code that looks like markup shows that the clipboard gets the raw characters and that the
  // label does not interpret them.
  panel->ShowWithCode("<b>x</b>", true);
  EXPECT_EQ(panel->CopyButtonText->text(), "Copy");
  panel->CopyInviteCodeClicked();
  EXPECT_EQ(engine::Application::GetClipboardText(), "<b>x</b>");
  EXPECT_EQ(panel->CopyButtonText->text(), "Copied!");
  EXPECT_EQ(panel->BattleRoyalCopyButtonText->text(), "Copied!");
  // Checks at 1.9 and 2.1 seconds bracket the two seconds for which "Copied!" is shown.
  stepSeconds(1.9);
  EXPECT_EQ(panel->CopyButtonText->text(), "Copied!");
  stepSeconds(0.2);
  EXPECT_EQ(panel->CopyButtonText->text(), "Copy");
  EXPECT_FALSE(panel->InviteCodeText->supportRichText()) << "the code shows literally";
}

TEST_F(MultiplayerInviteCodeUITest, TheMatchLeavingItsWaitingStageHidesThePanel) {
  InGame(GameMode::MultiplayerDuel);
  Duel(MatchProgress1v1::WaitingForOpponent);
  panel->ShowWithCode("AB12", true);
  // Sent while the match is still waiting, this shows that the event alone does not close the
  // panel; the progress decides.
  events->Dispatch(GlobalEvents::Multiplayer1v1GameProgressUpdated);
  EXPECT_TRUE(Active(panel));
  Duel(MatchProgress1v1::CountingDownToStart);
  events->Dispatch(GlobalEvents::Multiplayer1v1GameProgressUpdated);
  EXPECT_FALSE(Active(panel));

  InGame(GameMode::BattleRoyale);
  panel->ShowWithCode("EF56", false);
  EXPECT_TRUE(panel->BattleRoyalePanel->activeSelf());
  EXPECT_FALSE(panel->DuelPanel->activeSelf());
  EXPECT_FALSE(panel->BattleRoyaleSettingsPanel->gameObject()->activeSelf());
  // The stage that hides the panel comes last, because nothing in the loop shows it again.
  for (const auto& [progress, stays] : {std::pair{BattleRoyaleMatchProgress::NotStarted, true},
                                        std::pair{BattleRoyaleMatchProgress::InWaitingArea, true},
                                        std::pair{BattleRoyaleMatchProgress::GarbageBotsGrabbingPlayers, false}}) {
    Battle(progress);
    events->Dispatch(GlobalEvents::BattleRoyaleMatchProgressChanged);
    EXPECT_EQ(Active(panel), stays) << static_cast<int>(progress);
  }
}

TEST_F(MultiplayerInviteCodeUITest, ThePauseMenuTakesTheInputAndTheTouchMenuButtonReplacesThePanelsOwn) {
  InGame(GameMode::MultiplayerDuel);
  panel->ShowWithCode("AB12", true);
  // While the pause menu is open the panel stops taking input, and it gets it back when the menu
  // closes.
  root->EscMenu->Show();
  EXPECT_FALSE(panel->InteractionCanvasGroup->interactable());
  root->EscMenu->Hide();
  EXPECT_TRUE(panel->InteractionCanvasGroup->interactable());

  TouchControlsUI* touch = root->TouchControlsUI.get();
  ASSERT_NE(touch, nullptr);
  // Builds a touch menu button by hand and gives it to the touch controls, so the test can switch
  // it on and off itself.
  engine::RectTransform* buttonRect = UIFactory::Rect("MenuButton", touch->GetComponent<engine::RectTransform>());
  touch->_menuButton = buttonRect->gameObject()->AddComponent<engine::Button>();
  touch->gameObject()->SetActive(true);
  // The panel adjusts its own menu button as frames run, so each change to the touch button needs
  // a frame before the check.
  Frame();
  EXPECT_FALSE(panel->EscMenuButton->gameObject()->activeSelf());
  buttonRect->gameObject()->SetActive(false);
  Frame();
  EXPECT_TRUE(panel->EscMenuButton->gameObject()->activeSelf());
  panel->EscMenuButton->onClick.Invoke();
  EXPECT_TRUE(root->EscMenu->gameObject()->activeSelf());
}

// A co-op match by invite keeps the connecting screen up until its host has sent his settings: the host still
// reaches the panel's code, its settings and the pause menu it opens.
TEST_F(MultiplayerInviteCodeUITest, TheHostReachesThePanelOverTheConnectingScreenOfACoopMatch) {
  InGame(GameMode::EndlessCoop);
  root->MultiplayerConnectingScreen->Show();
  panel->ShowWithCode("AB12", true);
  // Switched on by hand, since this test is about whether the button can be reached and not about
  // when it appears.
  panel->CoopSettingsPanel->StartGameButton->gameObject()->SetActive(true);
  Frame();
  EXPECT_TRUE(Active(root->MultiplayerConnectingScreen.get()));
  EXPECT_TRUE(ClickLandsOn(panel->ShowInviteCodeButton->gameObject()));
  EXPECT_TRUE(ClickLandsOn(panel->CoopSettingsPanel->StartGameButton->gameObject()));
  // The pause menu opened from the panel must also lie above the connecting screen, or the host
  // could not get back to the game.
  panel->EscMenuButton->onClick.Invoke();
  Frame();
  EXPECT_TRUE(ClickLandsOn(root->EscMenu->ReturnToGameButton.get()));
}

TEST_F(MultiplayerInviteCodeUITest, TheMatchmakerOpensThePanelForACreatedPrivateMatch) {
  InGame(GameMode::MultiplayerDuel);
  MultiplayerMatchmakingManager matchmaker;
  MatchInstance match(MatchInstance_Meta::Instance());
  match.SetMatchID("   ");
  // The request type marks the match as a private duel being created; the same match object is
  // received twice, with just its ID changed from blank to a real code.
  match.SetGameRequest(static_cast<int>(GameRequestType::DuelInviteCodeCreate));
  matchmaker.ReceiveMatchInstance(match, false);
  EXPECT_FALSE(Active(panel)) << "a blank code opens nothing";
  match.SetMatchID("ZX90");
  matchmaker.ReceiveMatchInstance(match, false);
  EXPECT_TRUE(Active(panel));
  EXPECT_EQ(panel->InviteCodeText->text(), "ZX90");
  // Opened by the matchmaker for a created match, the panel comes with its settings, as with
  // ShowWithCode(code, true).
  EXPECT_TRUE(panel->SettingsPanel->gameObject()->activeSelf());
}

}  // namespace
