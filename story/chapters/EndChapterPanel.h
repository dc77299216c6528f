#pragma once
// The panel at the end of a story chapter. What is here so far: showing and hiding it as the UI root does;
// its button comes with the story scenes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class EndChapterPanel : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
