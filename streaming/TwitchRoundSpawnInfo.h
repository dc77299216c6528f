#pragma once
// What viewers spawned this round. What is here so far: showing and hiding it as the UI root does;
// its content comes with the streaming code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class TwitchRoundSpawnInfo : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
