#pragma once
// The co-op upgrade timer. What is here so far: showing and hiding it as the UI root does;
// the timer comes with the co-op mode.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CoopUpgradeTimerUI : public engine::Behaviour {
 public:
  void Hide() { gameObject()->SetActive(false); }
};
