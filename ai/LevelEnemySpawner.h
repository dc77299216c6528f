#pragma once
// A placed spawn point of a level's enemy: which robot template it spawns,
// which difficulty configurations it belongs to, and the robot once spawned.
//
// What is here so far: the template, the configurations, the spawned robot's
// humanoid controller and the shape of the template's character controller
// (the editor's bounds box of a spawner without colliders); spawning, riders
// and the editor preview come with the enemy code.

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Template;
}
class FirstPersonMover;

class LevelEnemySpawner : public engine::Behaviour {
 public:
  // The robot template it spawns (none when unset).
  const engine::Template* EnemyTemplate = nullptr;
  // The difficulty configurations it belongs to; empty: shared by all.
  std::vector<int> DifficultyConfigurations;

  bool IsPartOfDifficultyGroup(int configurationIndex) const;

  // The spawned robot's humanoid controller: none until the enemy has been
  // spawned (and never in the level editor).
  FirstPersonMover* GetSpawnedFirstPersonMover() const;
  void SetSpawnedFirstPersonMover(FirstPersonMover* mover);

  struct ControllerShape {
    engine::Vector3 Center;
    float Radius = 0.5f;
    float Height = 2.0f;
  };
  // The first character controller on the enemy template or beneath it (the
  // template is built once, asleep, to measure it).
  std::optional<ControllerShape> GetEnemyTemplateController() const;

 private:
  engine::Ref<FirstPersonMover> _spawnedFirstPersonMover;
};
