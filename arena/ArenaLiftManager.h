#pragma once
// The arena lift between the start area, the upgrade room and the arena.
//
// What is here so far: the lift's target position; moving the lift comes
// with the arena code.

#include "arena/ArenaLiftPosition.h"
#include "core/Singleton.h"

class ArenaLiftManager : public Singleton<ArenaLiftManager> {
 public:
  ArenaLiftPosition GetLiftTarget() const { return _liftTarget; }

 private:
  ArenaLiftPosition _liftTarget = ArenaLiftPosition::StartArea;
};
