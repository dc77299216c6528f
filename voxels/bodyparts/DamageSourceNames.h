#pragma once
// The damage sources' names, in value order, as commentary line names and
// kill lines spell them.

#include <array>
#include <cstddef>
#include <string_view>

#include "voxels/bodyparts/DamageSourceType.h"

inline constexpr std::array<std::string_view, 28> kDamageSourceNames = {
    "None",
    "Sword",
    "Hammer",
    "Arrow",
    "Lava",
    "FireTrap",
    "EnvironmentFire",
    "FlameBreath",
    "SawBlade",
    "EnergyBeam",
    "SpikeTrap",
    "Laser",
    "SpidertronGrenade",
    "RepairFire",
    "DeflectedArrow",
    "SpawnCampDeflectedArrow",
    "SpawnCampDeflectedFlameBreath",
    "SpeedHackBanFire",
    "AutoLaser",
    "FireGrenade",
    "Spear",
    "BattleCruiserMissile",
    "BattleCruiserRam",
    "BattleCruiserLaser",
    "ScriptedKill",
    "SmashFootImpact",
    "SpidertronBullet",
    "Claws",
};

// The source's name; empty for a value outside the list.
constexpr std::string_view DamageSourceTypeName(DamageSourceType source) {
  const auto index = static_cast<std::size_t>(static_cast<int>(source));
  return index < kDamageSourceNames.size() ? kDamageSourceNames[index] : std::string_view();
}
