#pragma once
// The kinds of robot; saved in game data as integers.

enum class EnemyType {
  None = 0,
};
