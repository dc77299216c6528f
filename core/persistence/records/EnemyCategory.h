#pragma once
// The broad families of robot that lock-on rules, kill achievements and the
// audience's spawn choice group robots by; saved as integers.

enum class EnemyCategory {
  None = 0,
  KickBots = 1,
  Spidertrons = 2,
  FleetCommanders = 3,
  FleetAnalysisBots = 4,
  Raptors = 5,
  StationaryArchers = 6,
  MovingArchers = 7,
  SwordBots = 8,
  HammerBots = 9,
  SpearBots = 10,
};
