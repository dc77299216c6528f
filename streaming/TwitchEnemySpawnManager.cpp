#include "streaming/TwitchEnemySpawnManager.h"

#include <algorithm>

#include "ai/controllers/AIManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "arena/lift/AudienceManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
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

void TwitchEnemySpawnManager::StartAudienceMemberSpawnEnemy(const TwitchSpawnRequestHandle& request,
                                                            const engine::Vector3& spawnLocation) {
  AudienceManager* crowd = AudienceManager::Instance();
  if (crowd == nullptr ||
      !crowd->MakeRandomAudienceMemberSpawnEnemy(request, spawnLocation + engine::Vector3(0.0f, 5.0f, 0.0f)))
    return;
  ++_numEnemiesInSpawnAnimation;
}

void TwitchEnemySpawnManager::Update() {
  if (!GameModeManager::IsTwitchMode()) return;
  if (_enemySpawnCountToIncrease < 1 || engine::Time::time() <= _timeToIncreaseEnemySpawnCount) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  for (int spawned = 0; spawned < _enemySpawnCountToIncrease; ++spawned) {
    _numEnemiesInSpawnAnimation = std::max(0, _numEnemiesInSpawnAnimation - 1);
    if (events != nullptr) events->Dispatch(GlobalEvents::TwitchEnemySpawnedFromAudience);
  }
  _enemySpawnCountToIncrease = 0;
  _timeToIncreaseEnemySpawnCount = -1.0f;
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->RefreshIsLevelWon();
}
