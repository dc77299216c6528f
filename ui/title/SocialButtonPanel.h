#pragma once
// The title's panel of social links (the game's channels and pages).
//
// What is here so far: hiding it at start-up and showing it with focus on
// its first button once the title data has arrived; its links come with the
// title news.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SocialButtonPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> FirstButton;

  void HideOnStartup() { gameObject()->SetActive(false); }
  void ShowAndSelectFirstButton();
};
