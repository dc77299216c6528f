/*
 * Gives a new record its own fact set, so HumanFacts is not null, and adds missing start upgrades
 * on request.
 */
#include "core/persistence/GameData.h"

#include "combat/upgrades/UpgradeManager.h"

GameData::GameData() : HumanFacts(std::make_shared<HumanFactSet>()) {}

void GameData::RepairAnyMissingFields(bool addAllStartUpgradesIfMissing) {
  if (!addAllStartUpgradesIfMissing) return;
  if (const UpgradeManager* upgrades = UpgradeManager::Instance()) upgrades->AddStartUpgradesIfMissing(PlayerUpgrades);
}
