#include "combat/upgrades/UpgradeCollection.h"

#include <stdexcept>

#include "combat/upgrades/UpgradeDescription.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"

void UpgradeCollection::InitializeUpgrades() { throw std::logic_error("Override in subclasses!"); }

int UpgradeCollection::GetUpgradeLevel(UpgradeType type) const {
  if (_upgradeLevels == nullptr) return 0;
  const auto found = _upgradeLevels->find(type);
  return found == _upgradeLevels->end() ? 0 : found->second;
}

std::vector<UpgradeTypeAndLevel> UpgradeCollection::GetUpgradeTypesAndLevels() const {
  std::vector<UpgradeTypeAndLevel> entries;
  if (_upgradeLevels == nullptr) return entries;
  entries.reserve(_upgradeLevels->size());
  for (const auto& [type, level] : *_upgradeLevels) entries.push_back({type, level});
  return entries;
}

void UpgradeCollection::AddUpgradeIfMissing(UpgradeType type, int level) {
  if (_upgradeLevels == nullptr) return;
  const auto found = _upgradeLevels->find(type);
  if (found == _upgradeLevels->end() || found->second < level) (*_upgradeLevels)[type] = level;
}

std::vector<AbilityUpgrade*> UpgradeCollection::GetAllAbilityUpgrades() const {
  std::vector<AbilityUpgrade*> abilities;
  const UpgradeManager* manager = UpgradeManager::Instance();
  if (_upgradeLevels == nullptr || manager == nullptr) return abilities;
  for (const auto& [type, level] : *_upgradeLevels)
    if (manager->IsAbilityUpgrade(type)) abilities.push_back(GetUpgrade<AbilityUpgrade>(type));
  return abilities;
}

float UpgradeCollection::GetUpgradedInt(UpgradeType type, float defaultValue) const {
  const SingleValueUpgrade* upgrade = GetUpgrade<SingleValueUpgrade>(type);
  return upgrade != nullptr ? static_cast<float>(upgrade->Value) : defaultValue;
}

float UpgradeCollection::GetUpgradedFloat(UpgradeType type, float defaultValue) const {
  const SingleValueFloatUpgrade* upgrade = GetUpgrade<SingleValueFloatUpgrade>(type);
  return upgrade != nullptr ? upgrade->Value : defaultValue;
}

std::string PlayerUpgradeCollection::robotPlayFabID() const {
  const Character* robot = gameObject()->GetComponent<Character>();
  return robot != nullptr ? robot->GetPlayFabID() : std::string();
}

void PlayerUpgradeCollection::InitializeUpgrades() {
  if (_upgradeLevels != nullptr) return;
  if (UpgradeManager* manager = UpgradeManager::Instance())
    _upgradeLevels = manager->GetPlayerUpgradeDictionary(robotPlayFabID());
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(
        GlobalEvents::MultiplayerUpgradesUpdated,
        engine::Delegate<void()>::Bind(this, &PlayerUpgradeCollection::onMultiplayerUpgradesUpdated));
    _hasAddedEventListeners = true;
  }
}

void PlayerUpgradeCollection::SetUpgradeCollectionOverride(Table* upgrades) {
  _upgradeLevels = upgrades;
  if (FirstPersonMover* robot = gameObject()->GetComponent<FirstPersonMover>()) robot->SetUpgradesNeedsRefreshing();
}

void PlayerUpgradeCollection::onMultiplayerUpgradesUpdated() {
  const std::string id = robotPlayFabID();
  UpgradeManager* manager = UpgradeManager::Instance();
  if (id.empty() || manager == nullptr) return;
  Table* upgrades = manager->GetPlayerUpgradeDictionary(id);
  if (upgrades == nullptr) return;
  _upgradeLevels = upgrades;
  if (FirstPersonMover* robot = gameObject()->GetComponent<FirstPersonMover>()) robot->SetUpgradesNeedsRefreshing();
}

void PlayerUpgradeCollection::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(
        GlobalEvents::MultiplayerUpgradesUpdated,
        engine::Delegate<void()>::Bind(this, &PlayerUpgradeCollection::onMultiplayerUpgradesUpdated));
}

void PreconfiguredUpgradeCollection::InitializeUpgrades() {
  _ownTable.clear();
  for (const UpgradeTypeAndLevel& entry : Upgrades) _ownTable[entry.UpgradeType] = entry.Level;
  _upgradeLevels = &_ownTable;
}

bool PreconfiguredUpgradeCollection::CheckHasUpgradeBeforeInitialized(UpgradeType type) const {
  for (const UpgradeTypeAndLevel& entry : Upgrades)
    if (entry.UpgradeType == type) return true;
  return false;
}
