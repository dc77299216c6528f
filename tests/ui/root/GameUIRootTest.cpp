/*
 * Checks how the interface root arranges its screens: what starts hidden, which open screen a back
 * or pause input reaches, and when the cursor, the HUD and photo mode change. Most tests call
 * CloseCurrentMenu with two flags, cancel and pause; both false stands for the Escape key alone.
 * One call deals with the topmost matter only, so tests repeat it to walk down through stacked
 * screens. Others look at the built object tree itself, such as the aim assist wiring, the
 * developer panels and the layout log. The fixture supplies the root and the managers, and InGame
 * switches from the title to a running mode.
 */
#include "ui/root/GameUIRoot.h"

#include <gtest/gtest.h>

#include "combat/abilities/EnergySource.h"
#include "combat/abilities/EnergyUI.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorUI.h"
#include "editor/workspace/SectionConfigPanel.h"
#include "engine/input/mapping/TouchControls.h"
#include "flow/EndlessResultScreen.h"
#include "flow/WorkshopChallengeCompleteScreen.h"
#include "input/ControlMapper.h"
#include "input/TouchControlsUI.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimSwipeDetector.h"
#include "input/aim/CameraAimTargetingButton.h"
#include "input/aim/CameraAimTargetingRightPad.h"
#include "input/aim/ClearTargetOnLookPad.h"
#include "input/aim/LockOnTargetCrosshair.h"
#include "input/aim/TapTargeting.h"
#include "online/BlockListSettingsUI.h"
#include "online/KillFeedUI.h"
#include "online/MultiplayerPlayerList.h"
#include "online/ServerDisconnectedScreen.h"
#include "platform/DebugFPSMeasurementResultUIMenu.h"
#include "platform/DebugMenu.h"
#include "platform/GameplayVariablesDebugMenu.h"
#include "platform/MobileServicesButton.h"
#include "platform/MobileServicesDebugMenu.h"
#include "platform/MobileUserLabel.h"
#include "platform/SetVisibilityBasedOnMultiplayerInitialization.h"
#include "platform/SteamWorkshopItem.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "streaming/TwitchEnemySettingsMenu.h"
#include "streaming/TwitchModeSidebar.h"
#include "streaming/TwitchSetupScreen.h"
#include "streaming/TwitchSkipCurrentLevelHint.h"
#include "streaming/TwitchWorkshopSuggestionUI.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/CrosshairsUI.h"
#include "ui/root/ErrorWindow.h"
#include "ui/root/EscMenu.h"
#include "ui/root/LoadingScreen.h"
#include "ui/root/MessageMenu.h"
#include "ui/root/TutorialOverlay.h"
#include "ui/root/WinLoseDialog.h"
#include "ui/settings/SettingsMenu.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/title/WorkshopItemDetailsDisplay.h"
#include "ui/widgets/UIFactory.h"

namespace {

class GameUIRootTest : public UIRootFixture {
 protected:
  // A dialog whose back input passes through.
  void ShowStickyDialog() {
    // Clearing the back flag is what makes the dialog sticky: cancel neither closes it nor reaches
    // the pause menu, while pause still opens the menu over it. It has no buttons, so nothing in
    // it can be pressed to close it.
    MessageMenu::Args args;
    args.HideOnBackButtonPress = false;
    args.ButtonLayout = MessageMenu::ButtonLayout::NoButton;
    root->MessageMenu->Show(std::move(args));
  }
};

TEST_F(GameUIRootTest, StartUpHidesEveryScreen) {
  for (const engine::GameObject* screen : std::initializer_list<const engine::GameObject*>{
           root->EscMenu->gameObject(), root->SettingsMenu->gameObject(), root->MessageMenu->gameObject(),
           root->EulaMenu->gameObject(), root->WinLoseDialog->gameObject(), root->ErrorWindow->gameObject(),
           root->TutorialOverlayBow->gameObject(), root->LoadingScreen->gameObject(),
           root->ChapterLoadingScreen->gameObject(), root->UpgradeUI->gameObject(), root->KillFeedUI->gameObject(),
           root->MultiplayerPlayerList->gameObject(), root->DebugMenu->gameObject(),
           root->TwitchModeSidebar->gameObject(), root->TwitchWorkshopSuggestionUI->gameObject(),
           root->TwitchSkipCurrentLevelHint->gameObject(), root->BlockListSettingsUI->gameObject()}) {
    EXPECT_FALSE(screen->activeSelf()) << screen->name();
  }
  EXPECT_FALSE(inputManager->IsCursorEnabled());
  // Asserted rather than expected, because the next line goes through both pointers.
  ASSERT_TRUE(root->LevelEditorUI && root->LevelEditorUI->SectionConfigPanel);
  EXPECT_FALSE(root->LevelEditorUI->SectionConfigPanel->gameObject()->activeSelf()) << "the section panel waits closed";
}

TEST_F(GameUIRootTest, AtTheTitleEscapeOpensTheSettingsAndPauseOpensTheQuitDialog) {
  root->TitleScreenUI->Show();
  // At the title the plain Escape key has no menu to close, so it opens the settings; the cancel
  // that follows then finds them open and closes them.
  root->CloseCurrentMenu(false, false);  // the Escape key alone
  EXPECT_TRUE(Active(root->SettingsMenu.get()));
  root->CloseCurrentMenu(true, false);
  EXPECT_FALSE(Active(root->SettingsMenu.get()));

  root->CloseCurrentMenu(false, true);  // pause
  ASSERT_TRUE(root->MessageMenu->IsShown());
  // The quit question uses the two-button layout. Backing out of it counts as a refusal, so the
  // dialog goes away and no quit is requested.
  EXPECT_EQ(root->MessageMenu->Layout(), MessageMenu::ButtonLayout::EnableDisableButtons);
  root->CloseCurrentMenu(true, false);  // back inside the quit dialog closes it
  EXPECT_FALSE(root->MessageMenu->IsShown());
  EXPECT_FALSE(engine::Application::quitRequested());
}

// The streamer setup screen opens the enemy settings over itself: back closes them and leaves the setup screen
// as it was; the next back leaves the setup screen.
TEST_F(GameUIRootTest, AtTheTitleBackClosesTheEnemySettingsBeforeTheStreamerSetup) {
  root->TitleScreenUI->Show();
  // The setup screen belongs to the title screen, while the enemy settings hang directly on the
  // root. The root therefore has to check the enemy settings first, or one back would close the
  // setup screen underneath them.
  TwitchSetupScreen* setup = root->TitleScreenUI->TwitchSetupUI.get();
  setup->Show();
  setup->OnEnemyConfigButtonClicked();
  ASSERT_TRUE(Active(root->TwitchEnemySettingsMenu.get()));
  root->CloseCurrentMenu(false, false);  // the Escape key alone
  EXPECT_FALSE(Active(root->TwitchEnemySettingsMenu.get()));
  EXPECT_TRUE(Active(setup));
  root->CloseCurrentMenu(true, false);
  EXPECT_FALSE(Active(setup));
}

TEST_F(GameUIRootTest, CancelClosesTheRemappingScreenBeforeTheSettings) {
  InGame();
  root->SettingsMenu->Show();
  // The remapping screen lies over the settings, so two cancels are needed: the first closes the
  // mapper and leaves the settings open, the second closes the settings. The reset count of 1
  // shows that cancelling went through the mapper's reset exactly once.
  root->ControlMapper->Open();
  root->CloseCurrentMenu(true, false);
  EXPECT_FALSE(root->ControlMapper->isOpen());
  EXPECT_EQ(root->ControlMapper->ResetCount(), 1);
  EXPECT_TRUE(Active(root->SettingsMenu.get()));
  root->CloseCurrentMenu(true, false);
  EXPECT_FALSE(Active(root->SettingsMenu.get()));
}

TEST_F(GameUIRootTest, InGameCancelNeverOpensThePauseMenuAndPauseDoesOverAStickyDialog) {
  InGame();
  // Cancel with nothing open does nothing during play. Opening the pause menu is left to pause and
  // to Escape.
  root->CloseCurrentMenu(true, false);
  EXPECT_FALSE(Active(root->EscMenu.get()));
  ShowStickyDialog();
  root->CloseCurrentMenu(true, false);
  EXPECT_TRUE(root->MessageMenu->IsShown()) << "cancel passes through a dialog without the back flag";
  EXPECT_FALSE(Active(root->EscMenu.get()));
  // The sticky dialog stays shown beneath the pause menu; pause does not have to close it first.
  // The opened menu also stops the game and brings the cursor back.
  root->CloseCurrentMenu(false, true);
  EXPECT_TRUE(Active(root->EscMenu.get()));
  EXPECT_TRUE(root->MessageMenu->IsShown());
  EXPECT_TRUE(time->IsGamePaused());
  EXPECT_TRUE(inputManager->IsCursorEnabled());

  root->CloseCurrentMenu(false, true);  // pause again closes the menu
  EXPECT_FALSE(Active(root->EscMenu.get()));
  EXPECT_FALSE(time->IsGamePaused());
  // The lock is tested with the Escape key alone, which would otherwise open the pause menu here.
  root->SetEscMenuDisabled(true);
  root->CloseCurrentMenu(false, false);
  EXPECT_FALSE(Active(root->EscMenu.get()));
}

TEST_F(GameUIRootTest, AResultOrDisconnectedScreenBlocksCancelAndPause) {
  InGame();
  // An empty score is enough, as only the screen being open matters. Both inputs are tried against
  // it, because pause would normally open the menu even where cancel does not.
  root->EndlessResultScreen->Show(HighScoreData{}, 0.0f);
  root->CloseCurrentMenu(false, true);
  root->CloseCurrentMenu(true, false);
  EXPECT_FALSE(Active(root->EscMenu.get()));
  EXPECT_TRUE(inputManager->IsCursorEnabled()) << "the result screen wants the pointer";
  // The result screen is hidden first, so that the disconnected screen alone has to block the
  // pause input.
  root->EndlessResultScreen->Hide();
  root->ServerDisconnectedScreen->Show();
  root->CloseCurrentMenu(false, true);
  EXPECT_FALSE(Active(root->EscMenu.get()));
}

TEST_F(GameUIRootTest, InPhotoModeCancelLeavesItAndPauseAlsoOpensTheMenu) {
  InGame();
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  // A tracked player is in place before photo mode is switched on.
  tracker->SetPlayer(engine::GameObject::Create("Player")->AddComponent<Character>());
  photo->TriggerPhotoModeOnOff(true, true);
  ASSERT_TRUE(PhotoManager::IsInPhotoMode());
  root->RefreshCursorEnabled();
  EXPECT_FALSE(inputManager->IsCursorEnabled()) << "photo mode hides the cursor";
  // The flag governs entering only: with it cleared, cancel must still be able to leave, or the
  // player would be stuck in photo mode. It is set again below because the test enters a second
  // time.
  photo->_isPhotoModeActivatable = false;  // leaving still works
  root->CloseCurrentMenu(true, false);
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  EXPECT_FALSE(Active(root->EscMenu.get()));
  photo->_isPhotoModeActivatable = true;
  photo->TriggerPhotoModeOnOff(true, true);
  ASSERT_TRUE(PhotoManager::IsInPhotoMode());
  // Pause does two things in one call here, leaving photo mode and opening the menu, whereas
  // cancel above stopped after the first.
  root->CloseCurrentMenu(false, true);
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  EXPECT_TRUE(Active(root->EscMenu.get()));
  EXPECT_TRUE(inputManager->IsCursorEnabled());
}

TEST_F(GameUIRootTest, TheUpgradeScreenClosesOnPauseExceptInLastBotStanding) {
  InGame(GameMode::BattleRoyale);
  root->UpgradeUI->Show();
  // In Last Bot Standing the upgrade screen stays open and the pause menu comes up over it. In
  // Endless the same input closes the upgrade screen and goes no further.
  root->CloseCurrentMenu(false, true);
  EXPECT_TRUE(Active(root->UpgradeUI.get()));
  EXPECT_TRUE(Active(root->EscMenu.get()));
  // Closed before the mode changes, so that the second half starts without a pause menu and can
  // show that none opens.
  root->EscMenu->Hide();

  InGame(GameMode::Endless);
  root->UpgradeUI->Show();  // the exit button follows the mode the menu opens in
  root->CloseCurrentMenu(false, true);
  EXPECT_FALSE(Active(root->UpgradeUI.get()));
  EXPECT_FALSE(Active(root->EscMenu.get())) << "phones do not open the pause menu after it";
}

TEST_F(GameUIRootTest, TheTouchMenuButtonEndsWithThePauseMenuUnlessItIsLocked) {
  InGame();
  root->TouchControlsUI->_menuButton = engine::GameObject::Create("Menu")->AddComponent<engine::Button>();
  // The fixture's root was initialized without this button, so a second root is built and given
  // the button before InitializeUI runs. The braces keep the log capture to the rebuild, and the
  // fixture's pointer moves to the new root, which the rest of the test uses.
  root->_isInitialized = false;
  {
    engine::LogCapture quiet(true);
    GameUIRoot* rebuilt = GameUIRootBuilder::Build();
    rebuilt->TouchControlsUI->_menuButton = root->TouchControlsUI->_menuButton;
    rebuilt->InitializeUI();
    root = rebuilt;
  }
  root->EscMenu->Show();
  // The click must leave the menu open even though it was open already, so a plain toggle would
  // fail here. With the lock set, the same click leaves it closed.
  root->TouchControlsUI->_menuButton->onClick.Invoke();
  EXPECT_TRUE(Active(root->EscMenu.get())) << "open before, open after";
  root->EscMenu->Hide();
  root->SetEscMenuDisabled(true);
  root->TouchControlsUI->_menuButton->onClick.Invoke();
  EXPECT_FALSE(Active(root->EscMenu.get()));
}

TEST_F(GameUIRootTest, EscapeInPlayPausesAndResumes) {
  InGame();
  // Goes through a real key press and the input code instead of calling CloseCurrentMenu, so it
  // also covers the way from the key to the menu.
  Press(engine::KeyCode::Escape);
  EXPECT_TRUE(Active(root->EscMenu.get()));
  EXPECT_TRUE(time->IsGamePaused());
  Press(engine::KeyCode::Escape);
  EXPECT_FALSE(Active(root->EscMenu.get()));
  EXPECT_FALSE(time->IsGamePaused());
}

TEST_F(GameUIRootTest, TheHUDFollowsTheHideGameUISetting) {
  root->SetPlayerHUDVisible(true);
  EXPECT_TRUE(Active(root->EnergyUI.get()));
  EXPECT_TRUE(root->CrosshairsUI->CanBeVisible());
  EXPECT_TRUE(Active(root->TouchControlsUI.get()));
  settings->SetHideGameUI(true);
  // The setting is followed by another call to SetPlayerHUDVisible, and the result is read after
  // that. Asking for a visible HUD then still leaves the energy bar and crosshairs hidden, because
  // the setting wins over the argument.
  root->SetPlayerHUDVisible(true);
  EXPECT_FALSE(Active(root->EnergyUI.get()));
  EXPECT_FALSE(root->CrosshairsUI->CanBeVisible());
  EXPECT_TRUE(root->TouchControlsUI->IsHUDVisible()) << "the touch controls follow the switch alone";
}

TEST_F(GameUIRootTest, TheEnergyBarHasASegmentPerUnitOfThePlayersEnergyAndShowsItsRefusalsForAWhile) {
  EXPECT_FALSE(Active(root->EnergyUI.get())) << "the bar waits for the HUD";
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  engine::GameObject* robot = engine::GameObject::Create("Player");
  auto* energy = robot->AddComponent<EnergySource>();
  // A maximum of 4 gives four segments with 3 dividers between them and a bar of 4 times the width
  // per unit. A current energy of 1 fills 1 / 4 = 0.25 of it.
  energy->SetMaxEnergy(4.0f);
  energy->SetCurrentEnergy(1.0f);
  tracker->SetPlayer(robot->AddComponent<Character>());
  root->SetPlayerHUDVisible(true);
  Frame();
  EnergyUI* bar = root->EnergyUI.get();
  // The bar sits directly under the root, not inside another screen that could hide it.
  EXPECT_EQ(bar->transform()->parent(), root->transform());
  EXPECT_EQ(bar->GetNumDividers(), 3);
  EXPECT_FLOAT_EQ(dynamic_cast<engine::RectTransform*>(bar->transform())->rect().width(), 4.0f * bar->WidthPerEnergy);
  EXPECT_FLOAT_EQ(bar->FillImage->fillAmount(), 0.25f);
  EXPECT_FALSE(bar->InsufficientEnergyText->gameObject()->activeSelf());

  // The language changes after the bar was built, so the text must be looked up when the refusal
  // is shown and not once at start-up.
  loc->SetCurrentLanguage("fr");
  events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, 2.0f);
  EXPECT_TRUE(bar->InsufficientEnergyText->gameObject()->activeInHierarchy());
  EXPECT_EQ(bar->InsufficientEnergyText->text(), "Pas assez d'énergie !");
  // The extra 0.2 seconds carry the clock safely past the end of the label's time, so the check
  // does not depend on the exact frame.
  stepSeconds(static_cast<double>(bar->InsufficientLabelDuration) + 0.2);
  EXPECT_FALSE(bar->InsufficientEnergyText->gameObject()->activeSelf());

  // Another refusal shows the label again, in the language of the moment.
  bar->SetErrorLabelVisible("Jumping disabled by mag boots!");
  // The event has to put its own message back after the label was used for another one; otherwise
  // the mag boots text would show for an energy refusal.
  events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, 2.0f);
  EXPECT_TRUE(bar->InsufficientEnergyText->gameObject()->activeInHierarchy());
  EXPECT_EQ(bar->InsufficientEnergyText->text(), "Pas assez d'énergie !");
  loc->SetCurrentLanguage("de");
  events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, 2.0f);
  EXPECT_EQ(bar->InsufficientEnergyText->text(), "Nicht genug Energie!");
  // The stored message stays the English source text while the label shows the German one. If the
  // translation were stored instead, the next language change would have nothing to look up.
  EXPECT_EQ(bar->ErrorText(), "Not Enough Energy!");
}

TEST_F(GameUIRootTest, TheStreamerSideBarAndSuggestionPanelShowWithTheirParts) {
  TwitchModeSidebar* bar = root->TwitchModeSidebar.get();
  bar->Show();
  // The holder is checked in the hierarchy and not only by its own flag, so a hidden parent
  // between it and the side bar would fail the test as well.
  ASSERT_NE(bar->SelectedUserNameHolder.get(), nullptr);
  EXPECT_TRUE(bar->SelectedUserNameHolder->gameObject()->activeInHierarchy());
  EXPECT_EQ(UIFactory::FindLabel(bar->gameObject())->text(), "Selected viewers");
  TwitchWorkshopSuggestionUI* suggestion = root->TwitchWorkshopSuggestionUI.get();
  suggestion->Show();
  ASSERT_NE(suggestion->VotingPanel.get(), nullptr);
  EXPECT_TRUE(suggestion->VotingPanel->activeInHierarchy());
  for (const engine::Text* text :
       {suggestion->TitleText.get(), suggestion->ViewerWhoSuggestedText.get(), suggestion->QueueLengthText.get()})
    EXPECT_NE(text, nullptr);
  for (const engine::Animator* thumb : {suggestion->ThumbsUpAnimator.get(), suggestion->ThumbsDownAnimator.get()}) {
    ASSERT_NE(thumb, nullptr);
    EXPECT_NE(thumb->runtimeAnimatorController(), nullptr) << "its controller loads";
  }
  bar->Hide();
  suggestion->Hide();
  EXPECT_FALSE(Active(bar));
  EXPECT_FALSE(Active(suggestion));
}

// ---------------------------------------------------------------- aim assist
TEST_F(GameUIRootTest, TheRootCarriesTheAimAssistThatVTogglesAndTheHudDrives) {
  InGame();
  Frame();
  AutoAimController* aim = AutoAimController::Instance();
  ASSERT_NE(aim, nullptr) << "the interface makes the player's aim assist";
  // The static instance and the one found under the root must be the same object, which rules out
  // a second controller elsewhere. The search includes inactive children.
  EXPECT_EQ(root->gameObject()->GetComponentInChildren<AutoAimController>(true), aim) << "it lives under the root";
  EXPECT_TRUE(aim->AutoLockingEnabled()) << "lock-on starts on";
  Press(engine::KeyCode::V);
  EXPECT_FALSE(aim->AutoLockingEnabled());
  Press(engine::KeyCode::V);
  EXPECT_TRUE(aim->AutoLockingEnabled());

  // Every marker and aim touch input drives this controller.
  const auto* crosshair = root->gameObject()->GetComponentInChildren<LockOnTargetCrosshair>(true);
  ASSERT_NE(crosshair, nullptr);
  EXPECT_EQ(crosshair->_autoAimController.get(), aim);
  // Three aim components share the look pad's object, and each must point to the one controller
  // found above. A component left without it, or bound to another, would act on a different target
  // than the V key and the marker.
  const engine::GameObject* lookPad = root->TouchControlsUI->_lookPad->gameObject();
  const auto* swipe = lookPad->GetComponent<AutoAimSwipeDetector>();
  const auto* clear = lookPad->GetComponent<ClearTargetOnLookPad>();
  const auto* cameraAim = lookPad->GetComponent<CameraAimTargetingRightPad>();
  ASSERT_TRUE(swipe && clear && cameraAim);
  EXPECT_EQ(swipe->_autoAimController.get(), aim);
  EXPECT_EQ(clear->_autoAimController.get(), aim);
  EXPECT_EQ(cameraAim->_autoAimController.get(), aim);
  const auto* button = root->TouchControlsUI->gameObject()->GetComponentInChildren<CameraAimTargetingButton>(true);
  ASSERT_NE(button, nullptr);
  // The button reaches the controller indirectly: it points to the right pad component, which
  // points to the controller. The tap component below holds both links and the touch controls as
  // well.
  EXPECT_EQ(button->_targetingRightPad.get(), cameraAim);
  const auto* tap = root->TouchControlsUI->gameObject()->GetComponentInChildren<TapTargeting>(true);
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->_autoAimController.get(), aim);
  EXPECT_EQ(tap->_autoAimTargetingRightPad.get(), cameraAim);
  EXPECT_EQ(tap->_touchControl.get(), root->TouchControlsUI.get());
}

// A layout names each element by its path under the screen; a path that names nothing leaves the element where
// the builder put it (the challenge-complete screen's buttons sat in the screen's middle, on each other).
TEST_F(GameUIRootTest, EveryScreenFindsTheElementsItsLayoutPlaces) {
  // The fixture keeps the log of the build. The check goes by the words "no element" in a message,
  // so a change to that wording must be made here too, or the test would pass without checking
  // anything.
  for (const engine::LogEntry& entry : buildLog)
    EXPECT_EQ(entry.message.find("no element"), std::string::npos) << entry.message;
}

// The developer panels wait hidden over the debug menu, each opened by a button of its third column and closed by
// its own; the games service's button sits in the settings and the signed-in name and online mark on the title,
// both hidden while offline.
TEST_F(GameUIRootTest, TheDeveloperPanelsAndTheGamesServiceControlsHaveTheirPlaces) {
  DebugMenu* debug = root->DebugMenu.get();
  const std::pair<const char*, engine::Component*> panels[] = {
      {"GamesServiceButton", debug->ServicesDebugMenu.get()},
      {"PerformanceTestButton", debug->PerformanceTestMenu.get()},
      {"GameplayVariablesButton", debug->GameplayVariablesMenu.get()}};
  root->DebugMenu->Show();
  // Each round opens one panel by its button and closes it again by its own, so every panel starts
  // from the hidden state and a failure names the button concerned.
  for (const auto& [buttonName, panel] : panels) {
    ASSERT_NE(panel, nullptr) << buttonName;
    EXPECT_EQ(panel->transform()->parent(), debug->transform()) << buttonName;
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << buttonName;
    // The button is found by its path under the debug menu, for example
    // Panel/DeveloperPanels/GamesServiceButton, so renaming or moving an object on that path
    // breaks the lookup.
    engine::Transform* button = debug->transform()->Find(std::string("Panel/DeveloperPanels/") + buttonName);
    ASSERT_NE(button, nullptr) << buttonName;
    button->GetComponent<engine::Button>()->onClick.Invoke();
    // Opening is checked in the whole hierarchy, since the panel is a child of the debug menu and
    // needs it active too. Closing is checked by the panel's own flag, because the debug menu
    // stays open.
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << buttonName;
    Frame();
    panel->transform()->Find("Panel/CloseButton")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << buttonName;
  }
  EXPECT_NE(debug->ServicesDebugMenu->_inputField.get(), nullptr);
  EXPECT_NE(debug->PerformanceTestMenu->_startTestButton.get(), nullptr);
  EXPECT_EQ(debug->PerformanceTestMenu->_testConfiguration.PerformanceMeasurementDuration, 60.0f);
  EXPECT_NE(debug->GameplayVariablesMenu->_EnableCTIfAutoIsOffToggle.get(), nullptr);

  auto* services = root->SettingsMenu->GetComponentInChildren<MobileServicesButton>(true);
  ASSERT_NE(services, nullptr);
  EXPECT_EQ(services->_button.get(), services->GetComponent<engine::Button>()) << "on the button it listens to";

  root->TitleScreenUI->gameObject()->SetActive(true);
  Frame();
  // The search has to include inactive objects: offline, both the name and the online mark are
  // expected to be switched off, and a search of active objects would find neither.
  auto* name = root->TitleScreenUI->GetComponentInChildren<MobileUserLabel>(true);
  auto* online = root->TitleScreenUI->GetComponentInChildren<SetVisibilityBasedOnMultiplayerInitialization>(true);
  ASSERT_NE(name, nullptr);
  ASSERT_NE(online, nullptr);
  EXPECT_FALSE(name->gameObject()->activeSelf()) << "not signed in";
  EXPECT_FALSE(online->gameObject()->activeSelf()) << "not signed in";
}

TEST_F(GameUIRootTest, AnUnsetScreenReadsInactiveWithOneWarning) {
  // The pointer is cleared on a finished root, so every later look at the settings screen meets an
  // unset one. Two cursor refreshes and a cancel must get through this without a crash, reading
  // the screen as closed.
  root->SettingsMenu = nullptr;
  engine::LogCapture log(true);
  root->RefreshCursorEnabled();
  root->RefreshCursorEnabled();
  root->CloseCurrentMenu(true, false);
  std::size_t warnings = 0;
  // A match adds 1 and any other entry 0. Three calls follow the clearing, yet the sum must be 1:
  // the warning is given once and does not fill the log on every refresh.
  for (const engine::LogEntry& entry : log.entries())
    warnings += entry.message.find("SettingsMenu is not set") != std::string::npos;
  EXPECT_EQ(warnings, 1u);
}

TEST_F(GameUIRootTest, TheWorkshopChallengeScreenShowsItsItemAndStepsAsideForPhotoMode) {
  InGame();
  WorkshopChallengeCompleteScreen* screen = root->WorkshopChallengeCompleteScreen.get();
  ASSERT_NE(screen, nullptr);
  WorkshopItemDetailsDisplay* details = screen->WorkshopDetails.get();
  ASSERT_NE(details, nullptr);

  // No item (the store is inert): the details panel stays hidden.
  screen->Show(nullptr, false);
  // Without an item the screen itself still opens and only its details panel is left out, so the
  // player can always get on from it.
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  EXPECT_FALSE(details->gameObject()->activeSelf());
  EXPECT_TRUE(inputManager->IsCursorEnabled()) << "the screen wants the pointer";

  auto item = std::make_shared<SteamWorkshopItem>();
  // The title carries markup on purpose. With rich text off, the tags must appear as written and
  // the word must not turn bold.
  item->Title = "<b>Spike</b> pit";
  item->CreatorName = "Ada";
  screen->Show(item, true);
  EXPECT_TRUE(details->gameObject()->activeSelf());
  EXPECT_EQ(details->WorkshopItemTitleLabel->text(), "<b>Spike</b> pit");
  EXPECT_FALSE(details->WorkshopItemTitleLabel->supportRichText()) << "names are shown as plain text";

  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  tracker->SetPlayer(engine::GameObject::Create("Player")->AddComponent<Character>());
  // The same call enters and leaves photo mode, so each pair of calls below is one visit.
  photo->TriggerPhotoModeOnOff(true, true);
  ASSERT_TRUE(PhotoManager::IsInPhotoMode());
  EXPECT_FALSE(screen->gameObject()->activeSelf()) << "photo mode hides the open screen";
  photo->TriggerPhotoModeOnOff(true, true);
  EXPECT_TRUE(screen->gameObject()->activeSelf()) << "and leaving it brings the screen back";

  // Continuing closes the screen for good. The visit that follows shows that leaving photo mode
  // brings back only a screen that was open when it began, not one that happens to be inactive.
  screen->OnContinuePlayingClicked();
  EXPECT_FALSE(screen->IsOpen());
  photo->TriggerPhotoModeOnOff(true, true);
  photo->TriggerPhotoModeOnOff(true, true);
  EXPECT_FALSE(screen->gameObject()->activeSelf()) << "a closed screen stays closed after photo mode";
}

}  // namespace
