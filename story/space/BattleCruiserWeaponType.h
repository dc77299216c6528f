#pragma once
// The kinds of weapon a battle cruiser's model can mount; a cruiser lists the
// kinds it carries, and a firing pass plays each kind's sound once.

enum class BattleCruiserWeaponType : int {
  None = 0,
  Laser = 1,
  GatlingGun = 2,
  MissileLauncher = 3,
  AntiMissileTurret = 4,
};
