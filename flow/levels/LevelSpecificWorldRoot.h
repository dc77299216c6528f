#pragma once
// Marks the object under which the current level's objects and its loose
// pieces (severed parts, broken armour, dead robots) live, so that they go
// away with the level.
#include "core/Singleton.h"
#include "engine/core/Transform.h"

class LevelSpecificWorldRoot : public Singleton<LevelSpecificWorldRoot> {
 public:
  // The level root's transform; none (the scene root) while no level root exists.
  static engine::Transform* GetTransform() {
    LevelSpecificWorldRoot* root = Instance();
    return root != nullptr ? root->transform() : nullptr;
  }
};
