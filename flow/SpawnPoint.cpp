/*
 * Maps each marker's catalogue path to an enemy kind and registers an engine template per entry,
 * so building a marker yields an object with a SpawnPoint already set to that kind.
 */
#include "flow/SpawnPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

const std::vector<std::pair<std::string, ::EnemyType>>& SpawnPoint::MarkerTemplates() {
  static const std::vector<std::pair<std::string, ::EnemyType>> markers = {
      {"Prefabs/LevelObjects/SpawnPoints/Swordsman", ::EnemyType::Swordsman1},
      {"Prefabs/LevelObjects/SpawnPoints/Bowman", ::EnemyType::Bowman1},
      {"Prefabs/LevelObjects/SpawnPoints/Sprinter", ::EnemyType::Sprinter1},
      {"Prefabs/LevelObjects/SpawnPoints/Hammer", ::EnemyType::Hammer1},
      {"Prefabs/LevelObjects/SpawnPoints/Spidertron", ::EnemyType::Spidertron5000},
      {"Prefabs/LevelObjects/SpawnPoints/KickBot", ::EnemyType::KickBot},
  };
  return markers;
}

void SpawnPoint::RegisterTemplates() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const auto& [path, type] : MarkerTemplates()) {
    // A path that already has a template keeps it.
    if (engine::Template::Find(path) != nullptr) continue;
    // The callback can run long after this loop, so it holds its own copy of the kind.
    const ::EnemyType kind = type;
    engine::Template::Register(engine::Template(path, [kind](engine::GameObject& root, const engine::TemplateValues&) {
      root.AddComponent<SpawnPoint>()->EnemyType = kind;
    }));
  }
}
