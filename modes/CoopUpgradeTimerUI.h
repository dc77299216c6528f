#pragma once
// The co-op upgrade timer. What is here so far: showing and hiding it as the UI
// root and the co-op manager do; the label comes with the co-op menus.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CoopUpgradeTimerUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
