#pragma once
// The names the level tables write enumeration values with: each value's
// name exactly as declared (case matters); a decimal number is taken as the
// value itself. None answers for a text that names no value.

#include <optional>
#include <string_view>

#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/EnemyType.h"
#include "core/persistence/records/MetagameData.h"
#include "flow/levels/LevelTags.h"

namespace LevelTableNames {
std::optional<DifficultyTier> ParseDifficultyTier(std::string_view text);
std::optional<EnemyType> ParseEnemyType(std::string_view text);
std::optional<MetagameProgress> ParseMetagameProgress(std::string_view text);
std::optional<LevelTags> ParseLevelTag(std::string_view text);

// The declared name of a tier ("Gold"); "None" for a value outside the list.
std::string_view DifficultyTierName(DifficultyTier tier);
}  // namespace LevelTableNames
