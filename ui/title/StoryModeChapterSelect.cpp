#include "ui/title/StoryModeChapterSelect.h"

#include "ui/root/GameUIRoot.h"
#include "ui/title/TitleScreenUI.h"

void StoryModeChapterSelect::OnExitClicked() {
  Hide();
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->TitleScreenUI) root->TitleScreenUI->SetSinglePlayerModeSelectButtonsVisibile(true);
}
