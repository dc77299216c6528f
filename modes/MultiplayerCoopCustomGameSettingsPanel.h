#pragma once
// The endless co-op custom-game settings panel, hosted by the invite-code panel.
// What is here so far: showing and hiding it; its settings and start button
// come with the mode's code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MultiplayerCoopCustomGameSettingsPanel : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
