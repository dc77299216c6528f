#pragma once
// The ghost's victory screen. What is here so far: showing and hiding it as the UI root does;
// its scene comes with the story scenes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GhostWinUI : public engine::Behaviour {
 public:
  // The panel with the continue button (the cursor is wanted while it shows).
  engine::Ref<engine::GameObject> ContinuePanel;

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
