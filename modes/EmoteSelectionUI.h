#pragma once
// The emote wheel. What is here so far: showing and hiding it as the UI root does;
// the wheel comes with the emotes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class EmoteSelectionUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
