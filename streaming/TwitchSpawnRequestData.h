#pragma once
// One viewer's request to spawn a robot, shared by reference between the
// queue, the round record, the audience flyer that carries it out and the
// spawned robot.
//
// What is here so far: the values the audience flyer and the spawn pass on;
// the queue, prices and the extension's form come with the streaming code.

#include <memory>
#include <string>

#include "engine/core/Template.h"

struct TwitchSpawnRequestData {
  std::string UserName;
  // The robot to spawn (a template of the enemy factory), or none.
  const engine::Template* EnemyTemplate = nullptr;
  bool IsAlliedWithPlayer = false;
  bool IsArmored = false;
  int BitsSpent = 0;
};

using TwitchSpawnRequestHandle = std::shared_ptr<TwitchSpawnRequestData>;
