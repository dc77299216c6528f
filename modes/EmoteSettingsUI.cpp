#include "modes/EmoteSettingsUI.h"

#include "ui/root/GameUIRoot.h"

void EmoteSettingsUI::Hide() {
  gameObject()->SetActive(false);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}
