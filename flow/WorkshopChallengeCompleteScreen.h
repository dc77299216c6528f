#pragma once
// The result screen of a won workshop challenge. What is here so far: showing and hiding it as the UI root does;
// its content comes with the workshop code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class WorkshopChallengeCompleteScreen : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
