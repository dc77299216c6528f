#pragma once
// A named group of upgrades: one entry of the last-bot-standing drop table.

#include <string>
#include <vector>

#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "engine/core/Template.h"

class FirstPersonMover;

class UpgradeTypeAndLevelList {
 public:
  std::string Description;
  // The icon object of the drop.
  engine::Template IconTemplate;
  std::vector<UpgradeTypeAndLevel> Upgrades;
  // Below 1: no limit on how often the group drops.
  int MaxSpawnCount = -1;
  bool IsPowerUpgrade = false;
  bool IsFinalUpgrade = false;

  bool Contains(UpgradeType type) const {
    for (const UpgradeTypeAndLevel& entry : Upgrades)
      if (entry.UpgradeType == type) return true;
    return false;
  }
  // Every listed entry's catalogue description is compatible with the robot;
  // stops at the first that is not (an entry without a description counts
  // as not compatible).
  bool AreAllUpgradesCompatible(FirstPersonMover* character) const;
};
