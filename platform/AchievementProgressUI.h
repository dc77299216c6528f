#pragma once
// The list of achievements and how far each is. What is here so far: showing and hiding it as the UI root does;
// the list comes with the achievements code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class AchievementProgressUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
