#pragma once
// An object that appears (hidden until then, unless told otherwise) and
// moves to its end position when the level is won, by the two-position
// mover beside it.

#include "engine/core/Behaviour.h"

class WinLevelMoveTrigger : public engine::Behaviour {
 public:
  bool HideInitially = true;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onLevelDefeated();

  bool _hasAddedListener = false;
};
