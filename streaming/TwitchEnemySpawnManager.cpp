#include "streaming/TwitchEnemySpawnManager.h"

#include "ai/controllers/AIManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

engine::Transform* TwitchEnemySpawnManager::SpawnEnemy(const TwitchSpawnRequestData& request,
                                                       const engine::Vector3& targetPosition) {
  EnemyFactory* factory = EnemyFactory::Instance();
  if (factory == nullptr || request.EnemyTemplate == nullptr) return nullptr;
  engine::Vector3 lookAt = targetPosition + engine::Vector3(0.0f, 0.0f, 1.0f);
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    if (const Character* player = tracker->GetPlayer()) lookAt = player->transform()->position();
  engine::Transform* robot = factory->SpawnEnemy(*request.EnemyTemplate, targetPosition, lookAt);
  if (robot != nullptr)
    if (AIManager* ai = AIManager::Instance()) ai->OnEnemySpawnedWhileCombatActive(robot);
  return robot;
}

void TwitchEnemySpawnManager::OnSpawnedEnemyFromAudience() {
  ++_enemySpawnCountToIncrease;
  _timeToIncreaseEnemySpawnCount = engine::Time::time() + 0.1f;
}
