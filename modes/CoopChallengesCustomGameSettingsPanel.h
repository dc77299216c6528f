#pragma once
// The co-op challenge custom-game settings panel, hosted by the invite-code panel.
// What is here so far: showing and hiding it; its settings and start button
// come with the mode's code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CoopChallengesCustomGameSettingsPanel : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
