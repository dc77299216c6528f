#pragma once
// The banner naming the player being spectated. What is here so far: showing and hiding it as the UI root does;
// the banner comes with the online code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CurrentlySpectatingUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
