#pragma once
// The time-attack timer of a challenge. What is here so far: showing and hiding it as the UI root does;
// the timer comes with the challenge code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class TimeAttackUI : public engine::Behaviour {
 public:
  void Hide() { gameObject()->SetActive(false); }
};
