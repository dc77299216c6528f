#pragma once
// The credits panel with the links of the people who made the game.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CreditsUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // Back to the title screen.
  void OnExitButtonClicked() { Hide(); }
};
