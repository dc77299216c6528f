#pragma once
// The story mode's chapter select: the chapters reached, restarts and the
// story difficulty.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class StoryModeChapterSelect : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // Back to the single-player cards.
  void OnExitClicked();
};
