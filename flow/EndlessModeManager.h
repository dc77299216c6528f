#pragma once
// The run of endless mode. What is here so far: the difficulty tier being
// played, set as the run climbs; the levels, scores and tier rules come with
// the game-flow code.
#include "core/Singleton.h"
#include "core/persistence/records/DifficultyTier.h"

class EndlessModeManager : public Singleton<EndlessModeManager> {
 public:
  DifficultyTier GetCurrentDifficultyTier() const { return _tier; }
  void SetCurrentDifficultyTier(DifficultyTier tier) { _tier = tier; }

 private:
  DifficultyTier _tier = DifficultyTier::None;
};
