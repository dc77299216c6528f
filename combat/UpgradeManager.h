#pragma once
// The owner of the player's start upgrades: the designer-set list a new run
// begins with. The challenge rules that disable or add start upgrades come
// with the upgrade code.

#include <map>
#include <utility>
#include <vector>

#include "combat/UpgradeStation.h"
#include "core/Singleton.h"
#include "core/persistence/records/UpgradeType.h"

class UpgradeManager : public Singleton<UpgradeManager> {
 public:
  struct StartUpgrade {
    UpgradeType Type = UpgradeType::SwordUnlock;
    int Level = 1;
  };
  // The upgrade room's station.
  UpgradeStation Station;
  // Designer-set start upgrades, in order.
  std::vector<StartUpgrade> StartUpgrades;

  // A new map holding every start upgrade at its start level.
  static std::map<UpgradeType, int> CreateDefaultPlayerUpgrades() {
    std::map<UpgradeType, int> upgrades;
    AddStartUpgradesIfMissing(upgrades);
    return upgrades;
  }

  // Adds each start upgrade whose type is not yet a key; existing levels stay.
  static void AddStartUpgradesIfMissing(std::map<UpgradeType, int>& upgrades) {
    const UpgradeManager* manager = Instance();
    if (manager == nullptr) return;
    for (const StartUpgrade& start : manager->StartUpgrades) upgrades.try_emplace(start.Type, start.Level);
  }
};
