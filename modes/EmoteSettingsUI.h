#pragma once
// The emote settings page with its emote library page. What is here so far:
// showing and hiding them as the settings screen and the UI root do; the
// pages come with the emotes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class EmoteSettingsUI : public engine::Behaviour {
 public:
  // The emote library page.
  engine::Ref<engine::GameObject> EmoteSelectionUI;

  void Show() { gameObject()->SetActive(true); }
  void Hide();
  bool IsLibraryOpen() const { return EmoteSelectionUI && EmoteSelectionUI->activeInHierarchy(); }
  // From the library page back to the active emotes.
  void HideEmoteLibraryUI() {
    if (EmoteSelectionUI) EmoteSelectionUI->SetActive(false);
  }
};
