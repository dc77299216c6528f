#pragma once
// The weapons a robot can hold; stored and sent as a 32-bit number.
#include <cstdint>

enum class WeaponType : std::int32_t {
  None = 0,
  Sword = 1,
  Bow = 2,
  Hammer = 3,
  Grenade = 4,
  Spear = 5,
  Shield = 6,
  DualSword = 7,
  DualHammer = 8,
  ClawLeft = 9,
  ClawRight = 10,
};
