#pragma once
// Spawns the enemies the streaming audience asks for.
//
// What is here so far: whether audience enemies still wait to be spawned,
// sending a spectator of the crowd to carry a request to its spawn location,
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

  // Starts hearing the audience's spawn commands (once); the commands come with the spawning code.
  void Initialize() { _isListening = true; }
  bool IsListening() const { return _isListening; }

  // Enemies still to come: waiting to be spawned or carried in by a spectator.
  bool IsWaitingToSpawnEnemies() const { return _numEnemiesWaitingToSpawn > 0 || _numEnemiesInSpawnAnimation > 0; }
  void SetNumEnemiesWaitingToSpawn(int count) { _numEnemiesWaitingToSpawn = count; }

  // A random spectator flies the request to 5 units above the location and
  // spawns its enemy there; the enemy counts as in its spawn animation until
  // the spawn is counted. With every seat taken no flight starts and nothing
  // is counted (so a level is not held open for an enemy that never comes).
  void StartAudienceMemberSpawnEnemy(const TwitchSpawnRequestHandle& request, const engine::Vector3& spawnLocation);
  int GetNumEnemiesInSpawnAnimation() const { return _numEnemiesInSpawnAnimation; }

  // The request's robot at the position, or none when the request names no
  // robot or the factory is missing.
  engine::Transform* SpawnEnemy(const TwitchSpawnRequestData& request, const engine::Vector3& targetPosition);
  // One more enemy came from the audience; the spawn count grows by it 0.1 s later.
  void OnSpawnedEnemyFromAudience();
  int GetEnemySpawnCountToIncrease() const { return _enemySpawnCountToIncrease; }
  float GetTimeToIncreaseEnemySpawnCount() const { return _timeToIncreaseEnemySpawnCount; }

 protected:
  // In the streaming mode: once due, each spawn from the audience is counted
  // as finished ("TwitchEnemySpawnedFromAudience" once each) and the game
  // flow looks again whether the level is won.
  void Update() override;

 private:
  bool _isListening = false;
  int _numEnemiesWaitingToSpawn = 0;
  int _numEnemiesInSpawnAnimation = 0;
  int _enemySpawnCountToIncrease = 0;
  float _timeToIncreaseEnemySpawnCount = -1.0f;
};
