#pragma once
// The tags a level's table entry can carry; each changes how the game treats
// the level.
#include <cstdint>

enum class LevelTags : std::int32_t {
  None = 0,
  GarbageEscape = 1,
  GarbageBotEscape = 2,
  NoTwitch = 3,
  LevelEditor = 4,
  ShowBigArenaTVOnStart = 5,
  WaitingRoom = 6,
  TransferConsciousnessToKiller = 7,
  DebugCoop = 8,
  CoopWaitingRoom = 9,
  ResetDifficultyTracking = 10,
};
