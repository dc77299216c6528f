#pragma once
// The owner of the level being played: which level was spawned last.
//
// What is here so far: the id of the last spawned level; spawning, clean-up
// and the level tables come with the level-flow code.

#include <string>

#include "core/Singleton.h"

class LevelManager : public Singleton<LevelManager> {
 public:
  // The id of the last spawned level; empty before any.
  const std::string& GetLastSpawnedLevelID() const { return _lastSpawnedLevelID; }

 private:
  std::string _lastSpawnedLevelID;
};
