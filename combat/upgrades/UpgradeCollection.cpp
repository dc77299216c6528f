/*
 * Answers what upgrades a robot owns by joining two sources: a type-to-level table reached through
 * levels(), and the UpgradeManager, which turns a type and level into a description object. The
 * look-ups go through the virtual levels(), so the subclasses differ only in where the table comes
 * from. InitializeUpgrades has to run first; until a table exists, look-ups return zero, empty or
 * the caller's default, and additions are dropped. Player robots also listen to global events, so
 * they can bind or rebind after initialization.
 */
#include "combat/upgrades/UpgradeCollection.h"

#include <stdexcept>

#include "combat/upgrades/UpgradeDescription.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"

void UpgradeCollection::InitializeUpgrades() { throw std::logic_error("Override in subclasses!"); }

int UpgradeCollection::GetUpgradeLevel(UpgradeType type) const {
  const Table* upgrades = levels();
  if (upgrades == nullptr) return 0;
  const auto found = upgrades->find(type);
  return found == upgrades->end() ? 0 : found->second;
}

std::vector<UpgradeTypeAndLevel> UpgradeCollection::GetUpgradeTypesAndLevels() const {
  std::vector<UpgradeTypeAndLevel> entries;
  const Table* upgrades = levels();
  if (upgrades == nullptr) return entries;
  entries.reserve(upgrades->size());
  for (const auto& [type, level] : *upgrades) entries.push_back({type, level});
  return entries;
}

// Never lowers a level: with level 2 owned, asking for 1 changes nothing and asking for 3 stores
// 3. The write goes into whatever table levels() returns, so on a bound player robot it changes
// the manager's table, not a private copy.
void UpgradeCollection::AddUpgradeIfMissing(UpgradeType type, int level) {
  Table* upgrades = levels();
  if (upgrades == nullptr) return;
  const auto found = upgrades->find(type);
  if (found == upgrades->end() || found->second < level) (*upgrades)[type] = level;
}

std::vector<AbilityUpgrade*> UpgradeCollection::GetAllAbilityUpgrades() const {
  std::vector<AbilityUpgrade*> abilities;
  const UpgradeManager* manager = UpgradeManager::Instance();
  const Table* upgrades = levels();
  if (upgrades == nullptr || manager == nullptr) return abilities;
  for (const auto& [type, level] : *upgrades)
    if (manager->IsAbilityUpgrade(type)) abilities.push_back(GetUpgrade<AbilityUpgrade>(type));
  return abilities;
}

// The default also applies when the type is owned but its catalogue entry is of another class,
// because GetUpgrade casts dynamically.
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

UpgradeCollection::Table* PlayerUpgradeCollection::levels() const {
  // The override is tested first, so it hides the bound table for as long as it is set.
  if (_upgradeLevels != nullptr) return _upgradeLevels;
  if (!_isBoundToPlayer) return nullptr;
  const UpgradeManager* manager = UpgradeManager::Instance();
  return manager != nullptr ? manager->GetPlayerUpgradeDictionary(_playFabID) : nullptr;
}

void PlayerUpgradeCollection::InitializeUpgrades() {
  if (levels() == nullptr) {
    const std::string id = robotPlayFabID();
    const UpgradeManager* manager = UpgradeManager::Instance();
    // Binding waits until the manager has a table for the id; otherwise the robot stays unbound
    // and the event handlers can bind it later.
    if (manager != nullptr && manager->GetPlayerUpgradeDictionary(id) != nullptr) {
      _playFabID = id;
      _isBoundToPlayer = true;
    }
  }
  // Repeated calls must not register the handlers twice. The flag is set only after registration,
  // so a call made without an event manager can be followed by a successful one.
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(
        GlobalEvents::MultiplayerUpgradesUpdated,
        engine::Delegate<void()>::Bind(this, &PlayerUpgradeCollection::onMultiplayerUpgradesUpdated));
    events->AddEventListener(
        GlobalEvents::CharacterGotPlayFabID,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &PlayerUpgradeCollection::onCharacterGotPlayFabID));
    _hasAddedEventListeners = true;
  }
}

void PlayerUpgradeCollection::SetUpgradeCollectionOverride(Table* upgrades) {
  // Only the pointer is kept, so the table must outlive its use here. Passing null returns the
  // robot to its bound table, if any.
  _upgradeLevels = upgrades;
  if (FirstPersonMover* robot = gameObject()->GetComponent<FirstPersonMover>()) robot->SetUpgradesNeedsRefreshing();
}

void PlayerUpgradeCollection::onMultiplayerUpgradesUpdated() {
  const std::string id = robotPlayFabID();
  const UpgradeManager* manager = UpgradeManager::Instance();
  // Checked before anything is changed, so a failed look-up leaves the current table or override
  // in place.
  if (id.empty() || manager == nullptr || manager->GetPlayerUpgradeDictionary(id) == nullptr) return;
  // levels() would otherwise keep returning the override instead of the manager's table.
  _upgradeLevels = nullptr;
  _playFabID = id;
  _isBoundToPlayer = true;
  if (FirstPersonMover* robot = gameObject()->GetComponent<FirstPersonMover>()) robot->SetUpgradesNeedsRefreshing();
}

void PlayerUpgradeCollection::onCharacterGotPlayFabID(Character* character) {
  // The event is global and may concern another robot, so the game objects are compared.
  if (character == nullptr || character->gameObject() != gameObject() || _isBoundToPlayer) return;
  onMultiplayerUpgradesUpdated();
}

void PlayerUpgradeCollection::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // The delegates are bound to this object, so they must be removed before it goes away, using
    // the same event and method pairs as at registration.
    events->RemoveEventListener(
        GlobalEvents::MultiplayerUpgradesUpdated,
        engine::Delegate<void()>::Bind(this, &PlayerUpgradeCollection::onMultiplayerUpgradesUpdated));
    events->RemoveEventListener(
        GlobalEvents::CharacterGotPlayFabID,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &PlayerUpgradeCollection::onCharacterGotPlayFabID));
  }
}

void PreconfiguredUpgradeCollection::InitializeUpgrades() {
  // Clearing also discards levels added since the last call.
  _ownTable.clear();
  // List order decides, not the higher level: levels 3 then 1 for one type leave 1.
  for (const UpgradeTypeAndLevel& entry : Upgrades) _ownTable[entry.UpgradeType] = entry.Level;
  _upgradeLevels = &_ownTable;
}

// Reads the list rather than the table, so types added through AddUpgradeIfMissing are not seen.
bool PreconfiguredUpgradeCollection::CheckHasUpgradeBeforeInitialized(UpgradeType type) const {
  for (const UpgradeTypeAndLevel& entry : Upgrades)
    if (entry.UpgradeType == type) return true;
  return false;
}
