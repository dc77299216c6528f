#pragma once
// The feed of kills in a match. What is here so far: showing and hiding it as the UI root does;
// the feed comes with the online code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class KillFeedUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
