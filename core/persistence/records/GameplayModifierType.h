#pragma once
// The rules a challenge can switch on; stored by value in challenge files.

#include <cstdint>

enum class GameplayModifierType : std::int32_t {
  None = 0,
  UpgradesAreRandom = 1,
  EnemiesHaveArmor = 2,
  SwordIsGreatsword = 3,
  TransferConsciousnessToKiller = 4,
  ExcludeLevelsWithDeflectors = 5,
  OneWeaponPerPlayer = 6,
  TimeAttack = 7,
};
