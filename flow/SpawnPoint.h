#pragma once
// A place in a level where the level builder puts a robot.
//
// What is here so far: the kind of enemy placed there, the AI activation
// trigger a spawn point may be tied to, and the placeable markers of the
// common kinds; placing robots comes with the game-flow code.

#include <string>
#include <utility>
#include <vector>

#include "core/persistence/records/EnemyType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LevelEditorBaseTrigger;

class SpawnPoint : public engine::Behaviour {
 public:
  // The kind of enemy spawned here.
  ::EnemyType EnemyType = ::EnemyType::None;
  // The trigger that wakes the robot placed here; none: it wakes with combat.
  engine::Ref<LevelEditorBaseTrigger> ActivationTrigger;

  // The placeable spawn-point markers: catalogue path and the kind each spawns.
  static const std::vector<std::pair<std::string, ::EnemyType>>& MarkerTemplates();
  // Registers the markers' templates with the engine (once).
  static void RegisterTemplates();
};
