#pragma once
// What an arena TV screen shows.

#include <cstdint>

enum class ArenaTVChannel : std::int32_t {
  None = 0,
  Commentators = 1,
  Main = 2,
  WorkshopLevel = 3,
  HumanFacts = 4,
};
