#include "ui/settings/SettingsMenu.h"

#include "ui/root/GameUIRoot.h"

void SettingsMenu::Hide() {
  gameObject()->SetActive(false);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}
