#include "streaming/TwitchSetupScreen.h"

#include "streaming/TwitchManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/TitleScreenUI.h"

void TwitchSetupScreen::OnExitButtonClicked() {
  if (TwitchManager* twitch = TwitchManager::Instance()) twitch->LogOut();
  Hide();
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->TitleScreenUI) root->TitleScreenUI->SetSinglePlayerModeSelectButtonsVisibile(true);
}
