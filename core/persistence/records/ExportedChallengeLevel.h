#pragma once
// One level of a challenge as the challenge editor exports it: the level and
// the difficulty configuration the challenge plays it at ("level<i>.json"
// beside "ExportedChallengeData.json").

#include <cstdint>
#include <memory>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/LevelEditorLevelData.h"

struct ExportedChallengeLevel {
  std::shared_ptr<LevelEditorLevelData> LevelData;
  std::int32_t DifficultyIndex = 0;
};

VORNAK_JSON_RECORD(ExportedChallengeLevel, LevelData, DifficultyIndex)
