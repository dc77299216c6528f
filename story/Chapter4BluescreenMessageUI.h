#pragma once
// The message screen of the chapter-4 mind transfer. What is here so far: showing and hiding it as the UI root does;
// its message comes with the story scenes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Chapter4BluescreenMessageUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
