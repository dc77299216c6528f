#pragma once
// The settings screen. What is here so far: opening and closing it; its tabs
// and controls come with the settings screen.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class SettingsMenu : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide();
};
