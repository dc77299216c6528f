#include "flow/ChallengeSelectionUI.h"

#include "ui/root/GameUIRoot.h"
#include "ui/title/TitleScreenUI.h"

void ChallengeSelectionUI::OnExitButtonClicked() {
  Hide();
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->TitleScreenUI) return;
  if (_openedForCoop) {
    root->TitleScreenUI->SetMultiplayerPlayerModeSelectButtonsVisibile(true);
  } else {
    root->TitleScreenUI->SetSinglePlayerModeSelectButtonsVisibile(true);
  }
}
