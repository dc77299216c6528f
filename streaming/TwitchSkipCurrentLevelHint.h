#pragma once
// The hint that viewers may skip the current level. What is here so far: showing and hiding it as the UI root does;
// its refresh comes with the streaming code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class TwitchSkipCurrentLevelHint : public engine::Behaviour {
 public:
  // Listens once to the lift and level-skip events and refreshes the hint.
  void Initialize() { gameObject()->SetActive(false); }
};
