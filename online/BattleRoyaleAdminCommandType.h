#pragma once
// The commands an administrator's client may ask a match server to carry out.

enum class BattleRoyaleAdminCommandType {
  None = 0,
  StartMatch = 1,
  TurnOnServerLogging = 2,
  TurnOnSwordVisualization = 3,
  TurnOffSwordVisualization = 4,
  ForcePlayerToSpectate = 5,
  MakeOneEnemyPlayerTeam = 6,
  SpawnWarfareBot = 8,
  ActivateLBSTournamentMode_1Winner = 9,
  ActivateLBSTournamentMode_2Winners = 10,
  ActivateLBSTournamentMode_3Winners = 11,
  ActivateLBSTournamentMode_4Winners = 12,
  ActivateLBSTournamentMode_5Winners = 13,
  ActivateLBSTournamentMode_6Winners = 14,
  ActivateLBSTournamentMode_7Winners = 15,
  ActivateLBSTournamentMode_8Winners = 16,
  ActivateLBSTournamentMode_9Winners = 17,
};
