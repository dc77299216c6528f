#pragma once
// A match menu of one online mode: quick match, create a private match,
// join one by its code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class DuelInviteMenu : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // The menu's part of the cancel chain: back out of a sub-step, else close.
  void HandleEscPauseOrCancel(bool uiCancelDown) {
    (void)uiCancelDown;
    Hide();
  }
};
