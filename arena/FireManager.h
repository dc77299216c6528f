#pragma once
// Holds the scene's fire definitions, one per fire type; hits look theirs up
// by type. A type without a definition answers none.
#include <array>
#include <optional>

#include "arena/FireSpreadDefinition.h"

class FireManager {
 public:
  static const FireSpreadDefinition* GetFireSpreadDefinition(FireType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(_definitions.size()) || !_definitions[static_cast<std::size_t>(i)])
      return nullptr;
    return &*_definitions[static_cast<std::size_t>(i)];
  }
  static void SetFireSpreadDefinition(FireType type, std::optional<FireSpreadDefinition> definition) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(_definitions.size())) return;
    if (definition) definition->FireType = type;
    _definitions[static_cast<std::size_t>(i)] = definition;
  }

 private:
  static inline std::array<std::optional<FireSpreadDefinition>, 11> _definitions{};
};
