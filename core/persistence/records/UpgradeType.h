#pragma once
// The kinds of upgrade a robot can carry. Saved game data keys its upgrade
// levels by these member names.

#include <array>
#include <string_view>
#include <utility>

#include "core/persistence/JsonMapping.h"

enum class UpgradeType {
  SwordUnlock = 17,
  Armor = 22,
};

template <>
struct JsonEnumNames<UpgradeType> {
  static constexpr std::array<std::pair<UpgradeType, std::string_view>, 2> names{{
      {UpgradeType::SwordUnlock, "SwordUnlock"},
      {UpgradeType::Armor, "Armor"},
  }};
};
