#pragma once
// The panel at the end of story chapter 2. What is here so far: showing and hiding it as the UI root does;
// its button comes with the story scenes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class EndChapter2Panel : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
