#pragma once
// The kinds of upgrade a robot can carry. Saved game data keys its upgrade
// levels by these member names.

#include <array>
#include <string_view>
#include <utility>

#include "core/persistence/JsonMapping.h"

enum class UpgradeType {
  KickUnlock = 5,
  SwordUnlock = 17,
  FireSword = 18,
  Armor = 22,
  Dash = 25,
  Size = 26,
  RaptorTamer = 28,
  HammerSpikeWave = 45,
};

template <>
struct JsonEnumNames<UpgradeType> {
  static constexpr std::array<std::pair<UpgradeType, std::string_view>, 8> names{{
      {UpgradeType::KickUnlock, "KickUnlock"},
      {UpgradeType::SwordUnlock, "SwordUnlock"},
      {UpgradeType::FireSword, "FireSword"},
      {UpgradeType::Armor, "Armor"},
      {UpgradeType::Dash, "Dash"},
      {UpgradeType::Size, "Size"},
      {UpgradeType::RaptorTamer, "RaptorTamer"},
      {UpgradeType::HammerSpikeWave, "HammerSpikeWave"},
  }};
};
