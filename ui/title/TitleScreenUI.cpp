#include "ui/title/TitleScreenUI.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Application.h"
#include "input/InputManager.h"
#include "platform/AnalyticsManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/MessageMenu.h"
#include "ui/settings/SettingsMenu.h"
#include "ui/text/LocalizedStrings.h"
#include "ui/title/GameModeSelectScreen.h"

void TitleScreenUI::SelectFirstButton() {
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(FirstSelectedButton.get());
}

void TitleScreenUI::OnCloseModeSelectButtonClicked() {
  if (SingleplayerModeSelectScreen) SingleplayerModeSelectScreen->Hide();
  if (MultiplayerModeSelectScreen) MultiplayerModeSelectScreen->Hide();
  SelectFirstButton();
}

void TitleScreenUI::OnOptionsButtonClicked() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->SettingsMenu) return;
  root->SettingsMenu->Show();
  root->RefreshCursorEnabled();
}

void TitleScreenUI::OnExitButtonClicked() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->MessageMenu) return;
  MessageMenu::Args args;
  args.HideOnBackButtonPress = true;
  args.Title = LocalizedStrings::QUIT() + "?";
  args.Description = LocalizedStrings::QUIT_DESCRIPTION();
  args.ButtonLayout = MessageMenu::ButtonLayout::EnableDisableButtons;
  args.LeftButtonText = LocalizedStrings::EXIT();
  args.RightButtonText = LocalizedStrings::BACK();
  args.OnButtonPressed = [](MessageMenu::PressedButton pressed) {
    if (pressed != MessageMenu::PressedButton::Enable) return;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::ExitGame);
    AnalyticsManager::OnExitGame();
    engine::Application::Quit();
  };
  root->MessageMenu->Show(std::move(args));
  root->RefreshCursorEnabled();
}

void TitleScreenUI::SetSinglePlayerModeSelectButtonsVisibile(bool visible) {
  if (SingleplayerModeSelectScreen) SingleplayerModeSelectScreen->SetMainButtonsVisible(visible);
}

void TitleScreenUI::SetMultiplayerPlayerModeSelectButtonsVisibile(bool visible) {
  if (MultiplayerModeSelectScreen) MultiplayerModeSelectScreen->SetMainButtonsVisible(visible);
}
