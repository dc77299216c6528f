#pragma once
// The list of challenges, in single-player, public co-op or private co-op form. What is here so far: opening, hiding
// and its exit; the list comes with the challenge code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class ChallengeSelectionUI : public engine::Behaviour {
 public:
  void Show(bool coop, bool privateCoop) {
    _openedForCoop = coop;
    _privateCoop = privateCoop;
    gameObject()->SetActive(true);
  }
  void Hide() { gameObject()->SetActive(false); }
  // Back to the title, to the multiplayer cards when opened for co-op, else to the single-player cards.
  void OnExitButtonClicked();
  bool OpenedForCoop() const { return _openedForCoop; }

 private:
  bool _openedForCoop = false;
  bool _privateCoop = false;
};
