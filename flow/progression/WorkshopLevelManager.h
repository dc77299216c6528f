#pragma once
// Level playtests and workshop levels in play. The level editor asks for a
// playtest of its exported folder and returns to the main menu; the scene
// start then plays that one level (or, for a last-bot-standing level, asks
// for an invite match), and a won playtest marks the played version of the
// edited level's difficulty beaten. Also answers the playtest's questions
// (its level list, difficulty, forbidden upgrades, spawn point), reads tier
// tags of workshop items and skips the current workshop level. This build
// has no workshop: its lists stay empty.
//
// The request survives the scene reload only through the static values.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/upgrades/UpgradeManager.h"
#include "core/Singleton.h"
#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "flow/levels/LevelDescription.h"

class LevelEditorPlaytestSpawnpoint;

class WorkshopLevelManager : public Singleton<WorkshopLevelManager> {
 public:
  using LevelList = std::vector<std::shared_ptr<LevelDescription>>;
  static constexpr const char* PlaytestLevelID = "workshop-playtest";

  // Set by the level editor's play and publish-playtest buttons before they
  // return to the main menu.
  static void SetAfterSceneLoadPlaytestPath(const std::string& folder, int difficultyIndex,
                                            const std::string& sourcePath);
  static bool HasAfterSceneLoadPlaytest() { return !_playtestAfterSceneLoadPath.empty(); }
  static const std::string& GetAfterSceneLoadPlaytestPath() { return _playtestAfterSceneLoadPath; }
  // Starts the pending playtest; false (nothing started, the request
  // forgotten) when its level file cannot be read.
  static bool StartAfterSceneLoadPlaytest();
  static bool StartPlaytest(const std::string& folder);
  static void ClearPlaytestData() { _playtestAfterSceneLoadPath.clear(); }
  // The whole text of the pending folder's "LevelData.json" (empty when unreadable).
  static std::string LoadLevelJSONForLevelPlaytest();
  // The playtest's level was won: the played version of its difficulty is beaten.
  static void MarkPlaytestComplete();

  static bool IsPlaytestActive() { return _isPlaytestActive; }
  static void SetPlaytestActive(bool active) { _isPlaytestActive = active; }
  static int GetPlaytestDifficultyIndex() { return _playtestDifficultyIndex; }
  static const std::string& GetPlaytestSourcePath() { return _playtestSourcePath; }

  // The playtest's one-level list (empty without a running level playtest).
  static const LevelList& GetPlaytestLevels();
  static const LevelList& GetLevelsForPlaytest() { return GetPlaytestLevels(); }
  // The workshop's levels (empty in this build).
  static const LevelList& GetWorkshopEndlessLevels();
  static const LevelList& GetAllWorkShopEndlessLevels() { return GetWorkshopEndlessLevels(); }
  static const LevelList& GetAllWorkShopBattleRoyaleLevels();
  static LevelList GetAllWorkShopEndlessLevelsIncludingUnsubscribed();
  static void RemoveEndlessWorkshopLevelDueToVersionIncompatible(const LevelDescription& level);
  static void RemoveWorkshopLevelDueToNoEnemies(const LevelDescription&) {}
  static void WatchAndLoadWorkshopLevels() {}
  static void LoadWorkshopLevels() {}
  static std::string GetCurrentWorkshopLevelDescription() { return {}; }
  static std::shared_ptr<SteamWorkshopItem> GetCurrentLevelWorkshopItem();

  // The upgrades a playtest forbids (scene data).
  std::vector<UpgradeTypeAndLevel> PlaytestDisabledUpgrades;
  static bool PlaytestDisablesUpgrade(const UpgradeDescription* upgrade);
  static bool CurrentPlaytestDisablesUpgrade(const UpgradeDescription* upgrade) {
    return PlaytestDisablesUpgrade(upgrade);
  }
  // During a playtest: the first playtest spawn point of the scene that is
  // switched on, else none.
  static LevelEditorPlaytestSpawnpoint* GetPlaytestOverrideSpawnPoint();

  // Tier tags of workshop items, compared without regard to case; "Bronze"
  // to "Insanium" name their tiers, every other tag None.
  static DifficultyTier TryParseDifficultyFromTag(std::string_view tag);
  static bool IsDifficultyTier(std::string_view tag, DifficultyTier tier) {
    return TryParseDifficultyFromTag(tag) == tier;
  }
  static bool ContainsDifficultyTier(const std::vector<std::string>& tags, DifficultyTier tier);

  // Skips to the next level through the upgrade room ("LevelSkippedByPlayer").
  static void SkipCurrentWorkshopLevel();

 protected:
  void Update() override;

 private:
  static inline std::string _playtestAfterSceneLoadPath;
  static inline int _playtestDifficultyIndex = -1;
  static inline std::string _playtestSourcePath;
  static inline bool _isPlaytestActive = false;

  LevelList _endlessWorkshopLevels;
  LevelList _battleRoyaleLevels;
  LevelList _unsubscribedEndlessWorkshopLevels;
  LevelList _levelsForPlaytest;
};
