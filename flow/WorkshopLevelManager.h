#pragma once
// Workshop levels in play. What is here so far: the playtest flag, the skip
// of the current workshop level, the playtest's spawn-point override and the
// upgrades a playtest forbids, and the level lists the level choice reads
// (the playtest's one level, the workshop's endless levels), empty until the
// workshop code fills them; downloading and choosing come with it.

#include <memory>
#include <vector>

#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "engine/core/GameObject.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelDescription.h"
#include "levels/objects/LevelEditorPlaytestSpawnpoint.h"

class WorkshopLevelManager {
 public:
  static bool IsPlaytestActive() { return _isPlaytestActive; }
  static void SetPlaytestActive(bool active) { _isPlaytestActive = active; }
  // Skips to the next level through the upgrade room.
  static void SkipCurrentWorkshopLevel() {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch("LevelSkipped");
  }
  // During an editor playtest: the first playtest spawn point of the scene
  // that is switched on, else none.
  static LevelEditorPlaytestSpawnpoint* GetPlaytestOverrideSpawnPoint() {
    if (!_isPlaytestActive && !GameModeManager::IsLevelPlaytest()) return nullptr;
    for (LevelEditorPlaytestSpawnpoint* point : engine::FindObjectsOfType<LevelEditorPlaytestSpawnpoint>()) {
      if (point->IsActivated) return point;
    }
    return nullptr;
  }

  // The playtest's forbidden upgrades (editor data).
  static inline std::vector<UpgradeTypeAndLevel> PlaytestDisabledUpgrades;
  // An entry of the playtest's forbidden upgrades matches the upgrade.
  static bool PlaytestDisablesUpgrade(const UpgradeDescription* upgrade) {
    for (const UpgradeTypeAndLevel& entry : PlaytestDisabledUpgrades)
      if (UpgradeManager::UpgradesMatch(entry, upgrade)) return true;
    return false;
  }
  static bool CurrentPlaytestDisablesUpgrade(const UpgradeDescription* upgrade) {
    return PlaytestDisablesUpgrade(upgrade);
  }

  using LevelList = std::vector<std::shared_ptr<LevelDescription>>;
  // The playtest's one-level list.
  static const LevelList& GetPlaytestLevels() { return _playtestLevels; }
  static void SetPlaytestLevels(LevelList levels) { _playtestLevels = std::move(levels); }
  // The subscribed workshop levels for endless play.
  static const LevelList& GetWorkshopEndlessLevels() { return _workshopEndlessLevels; }
  // Those and the ones unsubscribed since they were loaded.
  static const LevelList& GetAllWorkShopEndlessLevelsIncludingUnsubscribed() { return _workshopEndlessLevels; }
  // The difficulty configuration a playtest plays.
  static int GetPlaytestDifficultyIndex() { return _playtestDifficultyIndex; }
  static void SetPlaytestDifficultyIndex(int index) { _playtestDifficultyIndex = index; }
  // A workshop level that cannot be played here leaves the endless list.
  static void RemoveEndlessWorkshopLevelDueToVersionIncompatible(const LevelDescription& level) { remove(level); }
  static void RemoveWorkshopLevelDueToNoEnemies(const LevelDescription& level) { remove(level); }

 private:
  static void remove(const LevelDescription& level) {
    std::erase_if(_workshopEndlessLevels, [&](const auto& entry) { return entry.get() == &level; });
  }
  static inline int _playtestDifficultyIndex = 0;
  static inline bool _isPlaytestActive = false;
  static inline LevelList _playtestLevels;
  static inline LevelList _workshopEndlessLevels;
};
