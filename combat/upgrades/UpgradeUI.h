#pragma once
// The upgrade screen. What is here so far: what the UI root asks of it (show,
// hide, and leaving it when its exit button is shown); the menu comes with the
// upgrade code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class UpgradeUI : public engine::Behaviour {
 public:
  bool ExitButtonActive = true;

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // Closes the screen when its exit button is shown.
  void HideIfExitButtonActive() {
    if (ExitButtonActive) Hide();
  }
};
