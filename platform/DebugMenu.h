#pragma once
// The developer menu. What is here so far: showing and hiding it as the UI root does;
// its pages come with the developer tools.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class DebugMenu : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
