#pragma once
// The table of fire kinds, one definition per fire type, set in the scene;
// weapons, projectiles, hazards, body parts and explosions look theirs up by
// type. The first definition of a type counts; a type without one (or a
// scene without the manager) answers none.
#include <vector>

#include "arena/FireSpreadDefinition.h"
#include "core/Singleton.h"

class FireManager : public Singleton<FireManager> {
 public:
  std::vector<FireSpreadDefinition> FireSpreadDefinitions;

  // The definitions the game ships (templates/arena/fire/), one per kind.
  void ReadShippedDefinitions();

  static const FireSpreadDefinition* GetFireSpreadDefinition(FireType fireType) {
    const FireManager* manager = Instance();
    if (manager == nullptr) return nullptr;
    for (const FireSpreadDefinition& definition : manager->FireSpreadDefinitions)
      if (definition.FireType == fireType) return &definition;
    return nullptr;
  }
};
