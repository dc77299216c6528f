/*
 * Answers which difficulty configurations a spawner serves, keeps a handle to its spawned robot,
 * and measures the character controller of its enemy template. Measuring builds the robot once,
 * copies the numbers and destroys it; later calls read a cache.
 */
#include "ai/LevelEnemySpawner.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CharacterController.h"
#include "robots/FirstPersonMover.h"

// With configurations {1, 3}, index 3 belongs and index 2 does not; an empty list accepts any
// index.
bool LevelEnemySpawner::IsPartOfDifficultyGroup(int configurationIndex) const {
  return DifficultyConfigurations.empty() || std::find(DifficultyConfigurations.begin(), DifficultyConfigurations.end(),
                                                       configurationIndex) != DifficultyConfigurations.end();
}

FirstPersonMover* LevelEnemySpawner::GetSpawnedFirstPersonMover() const { return _spawnedFirstPersonMover.get(); }

void LevelEnemySpawner::SetSpawnedFirstPersonMover(FirstPersonMover* mover) { _spawnedFirstPersonMover = mover; }

std::optional<LevelEnemySpawner::ControllerShape> LevelEnemySpawner::GetEnemyTemplateController() const {
  if (EnemyTemplate == nullptr) return std::nullopt;
  // Shared by all spawners and keyed by template name. Templates without a controller are stored
  // too, as an empty optional, so they are not built again on every call.
  static std::map<std::string, std::optional<ControllerShape>> measured;
  const auto known = measured.find(EnemyTemplate->name());
  if (known != measured.end()) return known->second;
  // Built under an inactive holder, so nothing on it wakes.
  engine::GameObject* holder = engine::GameObject::Create("EnemyTemplateMeasure");
  holder->SetActive(false);
  std::optional<ControllerShape> shape;
  if (engine::GameObject* robot = engine::Instantiate(*EnemyTemplate, holder->transform())) {
    if (const auto* controller = robot->GetComponentInChildren<engine::CharacterController>(true))
      shape = ControllerShape{controller->center(), controller->radius(), controller->height()};
  }
  // The shape holds plain copies, so it outlives the robot it was read from.
  engine::DestroyImmediate(holder);
  measured.emplace(EnemyTemplate->name(), shape);
  return shape;
}
