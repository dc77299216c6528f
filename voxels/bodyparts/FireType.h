#pragma once
// Which fire a hit carries; each value selects one fire definition and travels
// in network damage events.
enum class FireType : int {
  None = 0,
  Lava = 1,
  Weapon1 = 2,
  Weapon2 = 3,
  FlameBreathPlayer = 4,
  FlameBreathEnemy = 5,
  BanFire = 6,
  FireGrenade = 7,
  NoDamageDarkenAroundImpact = 8,
  NoDamageDarkenAroundImpactWeak = 9,
  NonSpreading = 10,
};
