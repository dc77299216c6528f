#pragma once
// The in-match panel of a private match: its invite code, copying it, and
// the mode's custom-game settings panel.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MultiplayerInviteCodeUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // A custom-game settings panel is open in multiplayer.
  bool ShouldEnableMouseCursor() const { return _settingsPanelOpen; }
  void SetSettingsPanelOpen(bool open) { _settingsPanelOpen = open; }

 private:
  bool _settingsPanelOpen = false;
};
