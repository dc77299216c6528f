#pragma once
// A marker outside the arena where an escaped human's robot first appears in
// a level that hides the arena. The level manager finds the active ones in
// the scene; which human a point serves is set on it.

#include "engine/core/Behaviour.h"

class OutsideArenaSpawnPoint : public engine::Behaviour {
 public:
  bool IsFirstEscapedHuman = false;
  bool IsSecondEscapedHuman = false;
  // Never used for a first spawn (only for later ones the level arranges).
  bool DisableForInitialSpawning = false;
};
