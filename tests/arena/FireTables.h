#pragma once
// Puts fire definitions into the scene's fire table for a test, making the
// table when the scene has none. A definition replaces the one of its type
// in place, so pointers taken to it stay valid.
#include <algorithm>

#include "arena/FireManager.h"
#include "engine/core/GameObject.h"

namespace firetest {

inline void Use(FireType type, FireSpreadDefinition definition) {
  FireManager* manager = FireManager::Instance();
  if (manager == nullptr) manager = engine::GameObject::Create("Fires")->AddComponent<FireManager>();
  definition.FireType = type;
  for (FireSpreadDefinition& existing : manager->FireSpreadDefinitions)
    if (existing.FireType == type) {
      existing = definition;
      return;
    }
  manager->FireSpreadDefinitions.reserve(16);  // later additions keep earlier pointers valid
  manager->FireSpreadDefinitions.push_back(definition);
}

inline void Remove(FireType type) {
  if (FireManager* manager = FireManager::Instance())
    std::erase_if(manager->FireSpreadDefinitions,
                  [type](const FireSpreadDefinition& definition) { return definition.FireType == type; });
}

// Lava that lights a touched part at once and then holds still: nothing
// spreads or burns away while a test looks.
inline void UseLastingLava() {
  FireSpreadDefinition lava;
  lava.StartSpreadProbability = 1.0f;
  lava.WaitBetweenSpreads = 100.0f;
  lava.WaitBeforeDestroy = 100.0f;
  Use(FireType::Lava, lava);
}

}  // namespace firetest
