#pragma once
// The duel's HUD, waiting label and result screen. What is here so far: showing and hiding it as the UI root does;
// the HUD comes with the duel mode.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Multiplayer1v1UI : public engine::Behaviour {
 public:
  // The result screen is shown.
  bool ShouldEnableMouseCursor() const { return _resultShown; }
  void SetResultShown(bool shown) { _resultShown = shown; }
  void Hide() { gameObject()->SetActive(false); }

 private:
  bool _resultShown = false;
};
