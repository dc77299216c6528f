/*
 * Numbers the damage sources from 0 to 27 without gaps, in the order in which kDamageSourceNames
 * lists their names.
 */
#pragma once
// What dealt a hit; network events carry it in 5 bits.
enum class DamageSourceType : int {
  // Five bits hold 0 to 31, so four values remain.
  None = 0, Sword = 1, Hammer = 2, Arrow = 3, Lava = 4, FireTrap = 5, EnvironmentFire = 6,
  FlameBreath = 7, SawBlade = 8, EnergyBeam = 9, SpikeTrap = 10, Laser = 11, SpidertronGrenade = 12,
  RepairFire = 13, DeflectedArrow = 14, SpawnCampDeflectedArrow = 15, SpawnCampDeflectedFlameBreath = 16,
  SpeedHackBanFire = 17, AutoLaser = 18, FireGrenade = 19, Spear = 20, BattleCruiserMissile = 21,
  BattleCruiserRam = 22, BattleCruiserLaser = 23, ScriptedKill = 24, SmashFootImpact = 25,
  SpidertronBullet = 26, Claws = 27,
};
