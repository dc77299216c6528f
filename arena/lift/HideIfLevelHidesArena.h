#pragma once
// Hides its object while the level hides the arena (or, with
// `HideOnlyInMultiplayer`, while a multiplayer mode runs), checked when the
// level editor starts or opens a level, when the hide toggle changes and when
// a level is spawned.

#include "engine/core/Behaviour.h"

class HideIfLevelHidesArena : public engine::Behaviour {
 public:
  bool HideOnlyInMultiplayer = false;

  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _hasAddedListeners = false;
};
