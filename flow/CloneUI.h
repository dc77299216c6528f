#pragma once
// The clone counter of the player's HUD. What is here so far: showing and hiding it as the UI root does;
// the counter itself comes with the game-flow code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CloneUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
