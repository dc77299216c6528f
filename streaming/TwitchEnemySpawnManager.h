#pragma once
// Spawns the enemies the streaming audience asks for.
//
// What is here so far: whether audience enemies still wait to be spawned;
// the spawning itself comes with the streaming code.

#include "core/Singleton.h"

class TwitchEnemySpawnManager : public Singleton<TwitchEnemySpawnManager> {
 public:
  bool IsWaitingToSpawnEnemies() const { return _numEnemiesWaitingToSpawn > 0; }
  void SetNumEnemiesWaitingToSpawn(int count) { _numEnemiesWaitingToSpawn = count; }

 private:
  int _numEnemiesWaitingToSpawn = 0;
};
