#pragma once
// A robot's table of owned upgrades (type to level) and the look-ups that
// its controller, weapons and abilities make against it. A player's robot
// shares the table of his saved game data or replicated record; enemies and
// allies build theirs from a designer-set list.

#include <map>
#include <string>
#include <vector>

#include "combat/upgrades/UpgradeManager.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "engine/core/Behaviour.h"

class AbilityUpgrade;
class Character;

class UpgradeCollection : public engine::Behaviour {
 public:
  using Table = std::map<UpgradeType, int>;

  // Builds or binds the table; the base has none to offer.
  virtual void InitializeUpgrades();

  // False while there is no table.
  bool HasUpgrade(UpgradeType type) const {
    const Table* upgrades = levels();
    return upgrades != nullptr && upgrades->count(type) != 0;
  }
  // The owned level; 0 when not owned or without a table.
  int GetUpgradeLevel(UpgradeType type) const;
  // One entry per owned type, in the table's order.
  std::vector<UpgradeTypeAndLevel> GetUpgradeTypesAndLevels() const;
  // Sets the type to the level when not owned or owned lower.
  void AddUpgradeIfMissing(UpgradeType type, int level);
  // The description of each owned ability type at its owned level.
  std::vector<AbilityUpgrade*> GetAllAbilityUpgrades() const;

  // The catalogue entry at the owned level when it is a T; else null.
  template <class T>
  T* GetUpgrade(UpgradeType type) const {
    const Table* upgrades = levels();
    if (upgrades == nullptr) return nullptr;
    const auto found = upgrades->find(type);
    if (found == upgrades->end()) return nullptr;
    const UpgradeManager* manager = UpgradeManager::Instance();
    return manager != nullptr ? dynamic_cast<T*>(manager->GetUpgrade(type, found->second)) : nullptr;
  }
  // Value of the owned SingleValueUpgrade as a float, else the default.
  float GetUpgradedInt(UpgradeType type, float defaultValue) const;
  // Value of the owned SingleValueFloatUpgrade, else the default.
  float GetUpgradedFloat(UpgradeType type, float defaultValue) const;

 protected:
  // The table every look-up reads; null while there is none.
  virtual Table* levels() const { return _upgradeLevels; }

  // Null until InitializeUpgrades ran; a player's table is not owned here.
  Table* _upgradeLevels = nullptr;
};

// On player-controlled robots: the table is the one the upgrade manager
// returns for the robot's backend id (or an override), so a purchase
// written there is seen at once. The manager is asked at every look-up: an
// online player's table lives in his replicated record, whose every change
// brings a new table and lets the old one go.
class PlayerUpgradeCollection : public UpgradeCollection {
 public:
  void InitializeUpgrades() override;
  // The robot's table becomes the given one and the robot refreshes its upgrades.
  void SetUpgradeCollectionOverride(Table* upgrades);

 protected:
  Table* levels() const override;
  void OnDestroy() override;

 private:
  void onMultiplayerUpgradesUpdated();
  // A robot made before it was given its player (a match server spawns it, then names the player) takes up his
  // table once it has his id.
  void onCharacterGotPlayFabID(Character* character);
  std::string robotPlayFabID() const;

  bool _hasAddedEventListeners = false;
  // Bound to the manager's table of this backend id (empty offline); an
  // override in _upgradeLevels wins.
  bool _isBoundToPlayer = false;
  std::string _playFabID;
};

// On enemies and allies: built from the designer-set list, a later entry of
// a type overwriting an earlier one.
class PreconfiguredUpgradeCollection : public UpgradeCollection {
 public:
  std::vector<UpgradeTypeAndLevel> Upgrades;

  // Rebuilt on every call.
  void InitializeUpgrades() override;
  // Whether the list names the type; usable before the table exists.
  bool CheckHasUpgradeBeforeInitialized(UpgradeType type) const;

 private:
  Table _ownTable;
};
