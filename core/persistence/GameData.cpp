#include "core/persistence/GameData.h"

#include "combat/UpgradeManager.h"

GameData::GameData() : HumanFacts(std::make_shared<HumanFactSet>()) {}

void GameData::RepairAnyMissingFields(bool addAllStartUpgradesIfMissing) {
  if (addAllStartUpgradesIfMissing) UpgradeManager::AddStartUpgradesIfMissing(PlayerUpgrades);
}
