#pragma once
// The streaming-mode setup screen (its login page while not connected). What is here so far: showing and hiding it and
// its exit; the pages come with the streaming code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class TwitchSetupScreen : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // Logs out of the streaming service and shows the single-player cards again.
  void OnExitButtonClicked();
};
