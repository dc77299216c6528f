#pragma once
// Spawns the enemies the streaming audience asks for.
//
// What is here so far: whether audience enemies still wait to be spawned,
// spawning one request's robot at a point (through the enemy factory, facing
// the player's robot, handed to the AI manager), counting the enemies the
// audience's flyers spawned, and the pool of name tags (also used for the
// tags of online players); the queue, the rounds and the chat come with the
// streaming code.

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/math/Vector3.h"
#include "streaming/TwitchSpawnRequestData.h"

namespace engine {
class Transform;
}

class TwitchEnemySpawnManager : public Singleton<TwitchEnemySpawnManager> {
 public:
  PooledTemplate TwitchEnemyNameTagPool;

  bool IsWaitingToSpawnEnemies() const { return _numEnemiesWaitingToSpawn > 0; }
  void SetNumEnemiesWaitingToSpawn(int count) { _numEnemiesWaitingToSpawn = count; }

  // The request's robot at the position, or none when the request names no
  // robot or the factory is missing.
  engine::Transform* SpawnEnemy(const TwitchSpawnRequestData& request, const engine::Vector3& targetPosition);
  // One more enemy came from the audience; the spawn count grows by it 0.1 s later.
  void OnSpawnedEnemyFromAudience();
  int GetEnemySpawnCountToIncrease() const { return _enemySpawnCountToIncrease; }
  float GetTimeToIncreaseEnemySpawnCount() const { return _timeToIncreaseEnemySpawnCount; }

 private:
  int _numEnemiesWaitingToSpawn = 0;
  int _enemySpawnCountToIncrease = 0;
  float _timeToIncreaseEnemySpawnCount = -1.0f;
};
