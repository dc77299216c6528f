#pragma once
// A screen of mode cards: the single-player modes or the multiplayer modes.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class GameModeSelectScreen : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // The main card box.
  void SetMainButtonsVisible(bool visible) { _mainButtonsVisible = visible; }
  bool MainButtonsVisible() const { return _mainButtonsVisible; }

 private:
  bool _mainButtonsVisible = true;
};
