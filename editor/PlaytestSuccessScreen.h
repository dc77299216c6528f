#pragma once
// The result screen of a level playtest. What is here so far: showing and hiding it as the UI root does;
// its content comes with the level editor.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class PlaytestSuccessScreen : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
