#pragma once
// The result screen of last bot standing. What is here so far: showing and hiding it as the UI root does;
// the results come with the mode.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BattleRoyaleResultScreen : public engine::Behaviour {
 public:
  bool IsVisible() const { return gameObject()->activeInHierarchy(); }
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
