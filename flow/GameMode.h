#pragma once
// The mode the game runs in; stored and compared as a 32-bit number.

#include <cstdint>
#include <string_view>

enum class GameMode : std::int32_t {
  None = 0,
  Story = 1,
  Endless = 2,
  Twitch = 3,
  Challenge = 4,
  LevelEditor = 5,
  SingleLevelPlaytest = 6,
  MultiplayerDuel = 7,
  BattleRoyale = 8,
  EndlessCoop = 9,
  CoopChallenge = 10,
  Adventure = 11,
};

// The mode's name as written in reports and logs ("Story"); the number for a
// value outside the list.
std::string_view GameModeName(GameMode mode);
