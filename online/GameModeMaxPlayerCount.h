#pragma once
// One row of the matchmaking manager's table of the most players a public
// match of a mode holds.

#include "flow/GameMode.h"

struct GameModeMaxPlayerCount {
  ::GameMode GameMode = ::GameMode::None;
  int MaxPlayers = 0;
};
