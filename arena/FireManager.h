#pragma once
// The table of fire kinds, one definition per fire type, set in the scene;
// weapons, projectiles, hazards, body parts and explosions look theirs up by
// type. The first definition of a type counts; a type without one (or a
// scene without the manager) answers none.
#include <string_view>
#include <vector>

#include "arena/FireSpreadDefinition.h"
#include "core/Singleton.h"

namespace engine {
class TemplateValues;
}

class FireManager : public Singleton<FireManager> {
 public:
  std::vector<FireSpreadDefinition> FireSpreadDefinitions;

  // The definitions the game ships (templates/arena/fire/), one per kind.
  void ReadShippedDefinitions();
  // A definition from tuned values: each field under `prefix` + its name, the
  // fields the values lack kept from `base`.
  static FireSpreadDefinition ReadDefinition(const engine::TemplateValues& values, std::string_view prefix,
                                             FireSpreadDefinition base);

  static const FireSpreadDefinition* GetFireSpreadDefinition(FireType fireType) {
    const FireManager* manager = Instance();
    if (manager == nullptr) return nullptr;
    for (const FireSpreadDefinition& definition : manager->FireSpreadDefinitions)
      if (definition.FireType == fireType) return &definition;
    return nullptr;
  }
};
