/*
 * Keeps one table, NET_TEMPLATES, from which both the compile-time ids and the run-time entries
 * are made, so the two cannot drift apart. Expanding it here with NET_TEMPLATE_ID gives a constant
 * for each template; NetTemplates.cpp expands it again with NET_TEMPLATE_ENTRY into the array that
 * All returns. NetworkInternal_User::EnvironmentSetup walks that array, looks up each state type
 * by name in NetTypeCatalogue and registers the id, the state's type key and the template's name
 * with the session.
 */
#pragma once
// The ids of the network templates from which entities are created: fixed,
// numbered from 1 with no gap, and the same on every peer (they travel in
// entity creations). Each template names the state type its entities carry.

#include <span>

// One row of the table as plain data. The state is held by name, not as a type or descriptor, so
// this header needs none of the state headers; the link to a real descriptor is made when the
// templates are registered.
struct NetTemplateEntry {
  // The row's place in All is id - 1 while the table stays in order: SawBlade, id 1, is entry 0
  // and Mech_Zombie4, id 93, is entry 92.
  int id;
  // A string literal made from the table's first argument, so it lives for the whole program and
  // nobody frees it.
  const char* name;
  // Must equal the descriptor's name letter for letter, since the catalogue compares whole names;
  // a template whose state is not found is skipped at registration. Templates may share a state:
  // ids 1 to 3 all carry SawBladeState.
  const char* stateType;  // the state class its entities carry
};

// The ids are written out, not counted by the compiler, so a new template goes at the end with the
// next number, 94; renumbering would change ids that peers exchange. A row line added at the end
// also needs a backslash on the line before it. The macro has no class scope despite its place
// here, which lets NetTemplates.cpp expand it too.
struct NetTemplates {
// clang-format off
#define NET_TEMPLATES(T)                                                                                      \
  T(SawBlade, 1, SawBladeState) T(SawBladeMindSpace, 2, SawBladeState)                                        \
  T(SawBladeWithCeilingHolder, 3, SawBladeState) T(Magnet, 4, MagnetState)                                    \
  T(MovingPlatformStateHolder, 5, MovingPlatformState) T(SpikeTrap, 6, SpikeTrapState)                        \
  T(AnalysisBotEnemy, 7, FirstPersonMoverState) T(AntiMissileEscortShip, 8, BattleCruiserState)              \
  T(BattleCruiser, 9, BattleCruiserState) T(BattleCruiserControllerPlayer, 10, BattleCruiserState)            \
  T(BattleCruiserFlagship, 11, BattleCruiserState) T(BattleCruiserGatling, 12, BattleCruiserState)            \
  T(BattleCruiserMissiles, 13, BattleCruiserState) T(BattleCruiserRam, 14, BattleCruiserState)                \
  T(BattleCruiserSniper, 15, BattleCruiserState) T(FleetAnalysisBot1, 16, FirstPersonMoverState)              \
  T(FleetAnalysisBot2, 17, FirstPersonMoverState) T(FleetAnalysisBot3, 18, FirstPersonMoverState)             \
  T(FleetAnalysisBot4, 19, FirstPersonMoverState) T(GarbageRobotAngry, 20, GarbageBotState)                   \
  T(GarbageRobotEscape, 21, GarbageBotState) T(GarbageRobotHappy, 22, GarbageBotState)                        \
  T(HumanBattleCruiser, 23, BattleCruiserState) T(ImperialRepairBot, 24, CharacterState)                      \
  T(Mech_Bowman1, 25, FirstPersonMoverState) T(Mech_Bowman2, 26, FirstPersonMoverState)                       \
  T(Mech_Bowman2_Stationary, 27, FirstPersonMoverState) T(Mech_Bowman3, 28, FirstPersonMoverState)            \
  T(Mech_Bowman4, 29, FirstPersonMoverState) T(Mech_Bowman4_Stationary, 30, FirstPersonMoverState)            \
  T(Mech_Bowman5, 31, FirstPersonMoverState) T(Mech_BusinessHammer, 32, FirstPersonMoverState)                \
  T(Mech_BusinessJetpack, 33, FirstPersonMoverState) T(Mech_BusinessSword, 34, FirstPersonMoverState)         \
  T(Mech_CheerBot, 35, FirstPersonMoverState) T(Mech_Emperor_Combat, 36, FirstPersonMoverState)               \
  T(Mech_Emperor_NonCombat, 37, FirstPersonMoverState) T(Mech_FlameRaptor, 38, FirstPersonMoverState)         \
  T(Mech_FleetCaptain, 39, FirstPersonMoverState) T(Mech_FleetCaptain2, 40, FirstPersonMoverState)            \
  T(Mech_FleetCaptain3, 41, FirstPersonMoverState) T(Mech_FleetCaptain4, 42, FirstPersonMoverState)           \
  T(Mech_FleetCaptain5, 43, FirstPersonMoverState) T(Mech_FleetCaptain6, 44, FirstPersonMoverState)           \
  T(Mech_FleetOverseer, 45, FirstPersonMoverState) T(Mech_Hammer1, 46, FirstPersonMoverState)                 \
  T(Mech_Hammer2, 47, FirstPersonMoverState) T(Mech_Hammer3, 48, FirstPersonMoverState)                       \
  T(Mech_Hammer5, 49, FirstPersonMoverState) T(Mech_JetpackHammer, 50, FirstPersonMoverState)                 \
  T(Mech_JetpackSpear1, 51, FirstPersonMoverState) T(Mech_JetpackSpear2, 52, FirstPersonMoverState)           \
  T(Mech_KickBot, 53, FirstPersonMoverState) T(Mech_KickBot2, 54, FirstPersonMoverState)                      \
  T(Mech_LaserRaptor, 55, FirstPersonMoverState) T(Mech_MindSpaceAvatar, 56, FirstPersonMoverState)           \
  T(Mech_MindSpaceHammer, 57, FirstPersonMoverState) T(Mech_MindSpaceSpear, 58, FirstPersonMoverState)        \
  T(Mech_Player, 59, FirstPersonMoverState) T(Mech_PlayerDummy, 60, FirstPersonMoverState)                    \
  T(Mech_Spear1, 61, FirstPersonMoverState) T(Mech_Spear2, 62, FirstPersonMoverState)                         \
  T(Mech_Spear3, 63, FirstPersonMoverState) T(Mech_Spear4, 64, FirstPersonMoverState)                         \
  T(Mech_Sprinter1, 65, FirstPersonMoverState) T(Mech_Sprinter2, 66, FirstPersonMoverState)                   \
  T(Mech_SprinterBowman, 67, FirstPersonMoverState) T(Mech_Swordsman1, 68, FirstPersonMoverState)             \
  T(Mech_Swordsman2, 69, FirstPersonMoverState) T(Mech_Swordsman3, 70, FirstPersonMoverState)                 \
  T(Mech_Swordsman4, 71, FirstPersonMoverState) T(Mech_Swordsman5, 72, FirstPersonMoverState)                 \
  T(MindSpaceSpidertron, 73, MortarWalkerState) T(Spidertron5000, 74, MortarWalkerState)                      \
  T(Spidertron6000, 75, MortarWalkerState) T(BattleRoyaleFinalZone, 76, BattleRoyaleFinalZoneState)           \
  T(BattleRoyaleManager, 77, BattleRoyaleManagerState) T(BattleRoyaleTransportBot, 78, BattleRoyaleTransportBotState) \
  T(GameFlow1v1Manager, 79, GameFlow1v1ManagerState) T(LevelState, 80, LevelState)                            \
  T(MultiplayerSpawnPoint, 81, MultiplayerSpawnSpoint) T(PlayerInfoState, 82, PlayerInfoState)                \
  T(TestPlayer, 83, TestBallState) T(UpgradeDropRobotStation, 84, UpgradeDropRobotState)                      \
  T(ArenaCoopManager, 85, ArenaCoopManagerState) T(MultiplayerUpgradeBotController, 86, MultiplayerUpgradeBotState) \
  T(TimeAttackManager, 87, TimeAttackManagerState) T(MortarProjectile, 88, GrenadeState)                      \
  T(ShockwaveGrenade, 89, GrenadeState) T(Mech_Zombie1, 90, FirstPersonMoverState)                            \
  T(Mech_Zombie2, 91, FirstPersonMoverState) T(Mech_Zombie3, 92, FirstPersonMoverState)                       \
  T(Mech_Zombie4, 93, FirstPersonMoverState)
  // clang-format on

#define NET_TEMPLATE_ID(Name, Id, State) static constexpr int Name = Id;
  // T(Magnet, 4, MagnetState) becomes a constant Magnet equal to 4, used as NetTemplates::Magnet.
  // The state argument is dropped, so T(LevelState, 80, LevelState) declares just the one name.
  // Two rows with the same name would not compile, but two with the same id would.
  NET_TEMPLATES(NET_TEMPLATE_ID)
#undef NET_TEMPLATE_ID

  // Every template in id order.
  static std::span<const NetTemplateEntry> All();
};
