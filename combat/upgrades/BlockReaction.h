#pragma once
// How a blocked or struck opponent staggers (read from the attacker's
// unbalance upgrade by the sword-block logic).

#include <cstdint>

enum class BlockReaction : std::int32_t {
  None = 0,
  RecoverGracefully = 1,
  KnockAside = 2,
  KnockAsideHard = 3,
  SendFalling = 4,
};
