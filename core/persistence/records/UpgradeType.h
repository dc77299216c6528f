#pragma once
// The kinds of upgrade a robot can carry: the key of every upgrade table in
// save data, network events, challenge settings and enemy definitions. Stored
// by value (0 to 49) in events, tokens and challenge files; saved game data
// keys its upgrade levels by these member names. A dictionary key that names
// none of them is skipped when read.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/persistence/JsonMapping.h"

enum class UpgradeType : std::int32_t {
  None = 0,
  BlockSwords = 1,
  BlockArrows = 2,
  EnergyCapacity = 3,
  EnergyRecharge = 4,
  KickUnlock = 5,
  KickPower = 6,
  UnbalanceOpponentSword = 7,
  GoodForm = 8,
  BowUnlock = 9,
  ArrowWidth = 10,
  Jetpack = 11,
  GetUp = 12,
  Clone = 13,
  SeekingArrows = 14,
  AimTime = 15,
  Hammer = 16,
  SwordUnlock = 17,
  FireSword = 18,
  FireArrow = 19,
  FlameBreath = 20,
  FireHammer = 21,
  Armor = 22,
  Repair = 23,
  EnergyLaser = 24,
  Dash = 25,
  Size = 26,
  RaptorMount = 27,
  RaptorTamer = 28,
  EmpHammer = 29,
  KillsAbsorbsUpgrades = 30,
  FireGrenade = 31,
  SpearUnlock = 32,
  UnbalanceOpponentSpear = 33,
  FireSpear = 34,
  EMPSpear = 35,
  ShieldBash = 36,
  ShieldSize = 37,
  SummonAlly = 38,
  CoopClone = 39,
  DualWieldingSwordHammer = 40,
  FireResistance = 41,
  GiveArmor = 42,
  ShootDownArrows = 43,
  SmashJump = 44,
  HammerSpikeWave = 45,
  Claws = 46,
  FireClaws = 47,
  JumpAtEnemy = 48,
  UnbalanceOpponentHeavySword = 49,
};

// The number of upgrade types (values 0 to UpgradeTypeCount - 1).
inline constexpr int UpgradeTypeCount = 50;

// Whether a stored number names an upgrade type.
constexpr bool IsKnownUpgradeType(std::int64_t value) { return value >= 0 && value < UpgradeTypeCount; }

template <>
struct JsonEnumNames<UpgradeType> {
  // A saved table that names a type this build does not know drops that entry only.
  static constexpr bool skipUnknownKeys = true;
  static constexpr std::array<std::pair<UpgradeType, std::string_view>, UpgradeTypeCount> names{{
      {UpgradeType::None, "None"},
      {UpgradeType::BlockSwords, "BlockSwords"},
      {UpgradeType::BlockArrows, "BlockArrows"},
      {UpgradeType::EnergyCapacity, "EnergyCapacity"},
      {UpgradeType::EnergyRecharge, "EnergyRecharge"},
      {UpgradeType::KickUnlock, "KickUnlock"},
      {UpgradeType::KickPower, "KickPower"},
      {UpgradeType::UnbalanceOpponentSword, "UnbalanceOpponentSword"},
      {UpgradeType::GoodForm, "GoodForm"},
      {UpgradeType::BowUnlock, "BowUnlock"},
      {UpgradeType::ArrowWidth, "ArrowWidth"},
      {UpgradeType::Jetpack, "Jetpack"},
      {UpgradeType::GetUp, "GetUp"},
      {UpgradeType::Clone, "Clone"},
      {UpgradeType::SeekingArrows, "SeekingArrows"},
      {UpgradeType::AimTime, "AimTime"},
      {UpgradeType::Hammer, "Hammer"},
      {UpgradeType::SwordUnlock, "SwordUnlock"},
      {UpgradeType::FireSword, "FireSword"},
      {UpgradeType::FireArrow, "FireArrow"},
      {UpgradeType::FlameBreath, "FlameBreath"},
      {UpgradeType::FireHammer, "FireHammer"},
      {UpgradeType::Armor, "Armor"},
      {UpgradeType::Repair, "Repair"},
      {UpgradeType::EnergyLaser, "EnergyLaser"},
      {UpgradeType::Dash, "Dash"},
      {UpgradeType::Size, "Size"},
      {UpgradeType::RaptorMount, "RaptorMount"},
      {UpgradeType::RaptorTamer, "RaptorTamer"},
      {UpgradeType::EmpHammer, "EmpHammer"},
      {UpgradeType::KillsAbsorbsUpgrades, "KillsAbsorbsUpgrades"},
      {UpgradeType::FireGrenade, "FireGrenade"},
      {UpgradeType::SpearUnlock, "SpearUnlock"},
      {UpgradeType::UnbalanceOpponentSpear, "UnbalanceOpponentSpear"},
      {UpgradeType::FireSpear, "FireSpear"},
      {UpgradeType::EMPSpear, "EMPSpear"},
      {UpgradeType::ShieldBash, "ShieldBash"},
      {UpgradeType::ShieldSize, "ShieldSize"},
      {UpgradeType::SummonAlly, "SummonAlly"},
      {UpgradeType::CoopClone, "CoopClone"},
      {UpgradeType::DualWieldingSwordHammer, "DualWieldingSwordHammer"},
      {UpgradeType::FireResistance, "FireResistance"},
      {UpgradeType::GiveArmor, "GiveArmor"},
      {UpgradeType::ShootDownArrows, "ShootDownArrows"},
      {UpgradeType::SmashJump, "SmashJump"},
      {UpgradeType::HammerSpikeWave, "HammerSpikeWave"},
      {UpgradeType::Claws, "Claws"},
      {UpgradeType::FireClaws, "FireClaws"},
      {UpgradeType::JumpAtEnemy, "JumpAtEnemy"},
      {UpgradeType::UnbalanceOpponentHeavySword, "UnbalanceOpponentHeavySword"},
  }};
};

// The member name of a type ("SwordUnlock"); empty for a value outside the list.
constexpr std::string_view UpgradeTypeName(UpgradeType type) {
  const auto value = static_cast<std::int64_t>(type);
  return IsKnownUpgradeType(value) ? JsonEnumNames<UpgradeType>::names[static_cast<std::size_t>(value)].second
                                   : std::string_view();
}
