#include "editor/challenges/ChallengeConfigUI.h"

#include "combat/upgrades/UpgradeUI.h"
#include "ui/root/GameUIRoot.h"

void ChallengeConfigUI::OnConfigureUpgradesClicked() {
  const GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->UpgradeUI) root->UpgradeUI->Show(true, false, false);
}
