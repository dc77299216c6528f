#pragma once
// A challenge as the challenge editor exports it for a playtest or the
// workshop ("ExportedChallengeData.json" beside one file per level).

#include <optional>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/GameplayModifierType.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"

struct ExportedChallengeData {
  std::string Title;
  std::string Description;
  int NumLevels = 0;
  // The generated unique id of each level file, in level order (older exports have none).
  std::optional<std::vector<std::string>> UniqueLevelIDs;
  // The version of the game that exported it.
  std::string ExportedByVersion;
  std::vector<UpgradeTypeAndLevel> DisabledUpgrades;
  std::vector<UpgradeTypeAndLevel> RemovedFromStartUpgrades;
  std::vector<UpgradeTypeAndLevel> AdditionalStartUpgrades;
  int NumMindTransfers = 0;
  std::optional<std::vector<GameplayModifierType>> GameplayModifiers;
};

VORNAK_JSON_RECORD(ExportedChallengeData, Title, Description, NumLevels, UniqueLevelIDs, ExportedByVersion,
                   DisabledUpgrades, RemovedFromStartUpgrades, AdditionalStartUpgrades, NumMindTransfers,
                   GameplayModifiers)
