#include "combat/upgrades/UpgradeUI.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "ui/root/GameUIRoot.h"

void UpgradeUI::Show(bool challengeUpgradeConfigMode, bool isStoryCutsceneMode, bool /*isMultiplayerSelection*/) {
  _authoringChallengeUpgrades = challengeUpgradeConfigMode;
  _isInStoryCutsceneMode = isStoryCutsceneMode;
  _isInRandomSelectionMode = false;
  gameObject()->SetActive(true);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::UpgradeUIOpened);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

void UpgradeUI::Hide() {
  gameObject()->SetActive(false);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::UpgradeUIClosed);
}

bool UpgradeUI::IsVisible() const { return gameObject()->activeInHierarchy(); }
