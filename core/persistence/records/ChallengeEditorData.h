#pragma once
// The challenge editor's saved challenges. Each challenge counts as beaten
// while its beaten version is at least its saved version; every edit raises
// the saved version.

#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"

// One challenge of the editor.
struct LevelEditorChallengeData {
  // The challenge's GUID in text form.
  std::string UniqueChallengeID;
  // Upgrades the challenge adds at the start (for a repeatable one the level is the count).
  std::vector<UpgradeTypeAndLevel> AdditionalStartUpgrades;
  // Normal start upgrades the challenge takes away.
  std::vector<UpgradeTypeAndLevel> RemovedFromStartUpgrades;
  // Upgrades the challenge forbids.
  std::vector<UpgradeTypeAndLevel> DisabledUpgrades;
  int SavedVersionNumber = 0;
  int BeatenVersionNumber = -1;

  bool IsBeaten() const { return BeatenVersionNumber >= SavedVersionNumber; }
  void SetBeaten() { BeatenVersionNumber = SavedVersionNumber; }
};

VORNAK_JSON_RECORD(LevelEditorChallengeData, UniqueChallengeID, AdditionalStartUpgrades, RemovedFromStartUpgrades,
                   DisabledUpgrades, SavedVersionNumber, BeatenVersionNumber)

struct ChallengeEditorData {
  std::vector<LevelEditorChallengeData> Challenges;
};

VORNAK_JSON_RECORD(ChallengeEditorData, Challenges)
