#pragma once
// How the crowd in the stands reacts.

#include <cstdint>

enum class AudienceReactionType : std::int32_t {
  None = 0,
  Idle = 1,
  VictoryCheer = 2,
  PlayerDeath = 3,
  GameOver = 4,
  IntroAmazed = 5,
};
