#pragma once
// Where the arena lift stands or is heading.

#include <cstdint>
#include <string_view>

enum class ArenaLiftPosition : std::int32_t { StartArea = 0, UpgradeRoom = 1, Arena = 2 };

// "StartArea", "UpgradeRoom" or "Arena".
std::string_view ArenaLiftPositionName(ArenaLiftPosition position);
