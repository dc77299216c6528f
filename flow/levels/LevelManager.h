#pragma once
// The owner of the playable levels: reads the five level tables once at
// start-up into one list per mode and one per challenge, names the level set
// of the current mode, finds levels by id, chooses the next level (at random,
// in table order or the least played of the current endless tier) and keeps
// the count of levels won on which tiers and scores rest.
//
// What is here besides: the last spawned level, the current level root and
// the old roots waiting for destruction, and the level's fixed melee areas;
// spawning, swap-in and clean-up come with the level-flow code.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/melee/MeleeImpactArea.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "flow/levels/LevelDescription.h"

// A level table that cannot be read: the message names the resource, the
// line and the column.
class LevelTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A mode with no level set, or a challenge with no levels: a programming or
// content fault the callers do not handle.
class LevelSetError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class LevelManager : public Singleton<LevelManager> {
 public:
  using LevelList = std::vector<std::shared_ptr<LevelDescription>>;

  // Resource names of the five tables (text resources under the content folder).
  std::string PathUnderAssets = "levels/StoryLevels";
  std::string EndlessPathUnderAssets = "levels/EndlessLevels";
  std::string ChallengePathUnderAssets = "levels/ChallengeLevels";
  std::string Multiplayer1v1PathUnderAssets = "levels/DuelLevels";
  std::string BattleRoyalePathUnderAssets = "levels/BattleRoyaleLevels";

  // Called once by the game flow at start-up: reads the tables (a table that
  // cannot be read is logged and keeps the levels read before the fault).
  void Initialize();

  // The levels of one table, in table order. Throws LevelTableError.
  static LevelList parseLevelSpreadSheet(const std::string& resourceName);
  // The same over a table's text; the resource name only labels errors.
  static LevelList parseLevelSpreadSheetText(std::string_view text, const std::string& resourceName);
  // The entries whose id, lower-cased, contains the lower-cased challenge id.
  static LevelList filterChallengeLevels(const LevelList& levels, const std::string& challengeID);

  // The level set of the current mode; null in the level editor. Throws
  // LevelSetError for a challenge without levels and for a mode without a set.
  const LevelList* getLevelDescriptions() const;

  // None in the level editor and for an id no set knows.
  std::shared_ptr<LevelDescription> GetLevelWithID(const std::string& levelID) const;
  bool HasLevelWithID(const std::string& levelID) const { return GetLevelWithID(levelID) != nullptr; }
  // The current level id of the current game data; empty without one.
  std::string GetCurrentLevelID() const;
  std::shared_ptr<LevelDescription> GetCurrentLevelDescriptionShared() const {
    return GetLevelWithID(GetCurrentLevelID());
  }
  // The description of the current level id; none when no set knows it.
  const LevelDescription* GetCurrentLevelDescription() const;
  // The id of the last spawned level; empty before any.
  const std::string& GetLastSpawnedLevelID() const {
    static const std::string kNone;
    return _lastSpawnedLevel ? _lastSpawnedLevel->LevelID : kNone;
  }
  const LevelDescription* GetLastSpawnedLevelDescription() const { return _lastSpawnedLevel.get(); }
  // Noted when a level has been spawned.
  void SetLastSpawnedLevel(std::shared_ptr<LevelDescription> level) { _lastSpawnedLevel = std::move(level); }
  void SetLastSpawnedLevel(const LevelDescription& level) {
    _lastSpawnedLevel = std::make_shared<LevelDescription>(level);
  }
  // False while no spawned level is known, else whether its tags hold the tag.
  bool LastSpawnedLevelHasTag(LevelTags tag) const { return _lastSpawnedLevel && _lastSpawnedLevel->HasTag(tag); }

  int CountOfLevelsInSet() const;
  bool HasBeatenAllLevelsInSet() const { return GetNumberOfLevelsWon() >= CountOfLevelsInSet(); }
  bool IsOnLastLevelsInSet() const;
  bool IsCurrentLevelPlayfabHosted() const;
  void AddLevelToBattleRoyaleLevels(std::shared_ptr<LevelDescription> level) {
    _battleRoyaleLevels.push_back(std::move(level));
  }
  bool HasBattleRoyaleLevelWithID(const std::string& levelID) const;

  // --- Choosing the next level ---
  // Chooses the next level by the mode's rule and makes it current; None
  // for either filter means no filter.
  void PickNextLevel(LevelTags onlyIncludeLevelsWithTags, LevelTags excludeLevelsWithTags);
  // The id the mode's random rule gives. Throws LevelSetError when the
  // filtered set is empty.
  std::string GetRandomLevelID(LevelTags onlyIncludeLevelsWithTags, LevelTags excludeLevelsWithTags);
  // Starts a run over: no level won, the first level (or the story's start) current.
  void ResetCurrentLevelToStart();
  void MarkCurrentLevelAsWon();
  int GetNumberOfLevelsWon() const;
  bool HasPassedFirstLevel() const { return GetNumberOfLevelsWon() > 0; }

  // The level after the current one in the current set; empty at the end of
  // the set or when the current level is not found.
  std::string getLevelIDAfterCurrentLevel() const;
  // The least played level of the tier; empty (with an error logged) when
  // the tier has no level left.
  std::string getRandomLeastPlayedLevelIDInTier(DifficultyTier tier, LevelTags only, LevelTags exclude);
  LevelList getAllLevelsFilteredByDifficulty(DifficultyTier tier) const;
  std::string getStoryStartLevelForHighestMetaGameProgress() const;

  // Whether a level's built-in level-editor data holds arrow-deflecting
  // enemies / infantry command bots for its difficulty index; answers are
  // kept per template name.
  bool doesLevelIDHaveDeflectors(const std::string& levelID);
  bool doesLevelIDHaveInfantryCommandBots(const std::string& levelID);
  static bool doesLegacyLevelContainEnemiesWithDeflectArrows(const std::vector<EnemyCount>& enemies);

  // The level sets, as read.
  const LevelList& StoryModeLevels() const { return _storyModeLevels; }
  const LevelList& EndlessLevels() const { return _endlessLevels; }
  const LevelList& TwitchLevels() const { return _twitchLevels; }
  const LevelList& Multiplayer1v1Levels() const { return _multiplayer1v1Levels; }
  const LevelList& BattleRoyaleLevels() const { return _battleRoyaleLevels; }
  const std::map<std::string, LevelList>& ChallengeLevels() const { return _challengeLevels; }

  // --- The level in the scene ---
  // The current level is being spawned (robots attached meanwhile wait for it).
  bool IsSpawningCurrentLevel() const { return _isSpawningCurrentLevel; }
  void SetIsSpawningCurrentLevel(bool spawning) { _isSpawningCurrentLevel = spawning; }
  // Whether the current level hides the arena around it; set when a level is spawned.
  bool IsCurrentLevelHidingTheArena() const { return _currentLevelHidesArena; }
  void SetCurrentLevelHidingTheArena(bool hides) { _currentLevelHidesArena = hides; }
  // The current level was built from a level file.
  bool IsWorkshopLevel() const { return _isWorkshopLevel; }
  void SetIsWorkshopLevel(bool workshop) { _isWorkshopLevel = workshop; }

  // The difficulty configuration of the level being played (0 for levels
  // without configurations); set when a level is spawned.
  int GetCurrentWorkshopLevelDifficultyIndex() const { return _currentWorkshopLevelDifficultyIndex; }
  void SetCurrentWorkshopLevelDifficultyIndex(int index) { _currentWorkshopLevelDifficultyIndex = index; }

  // The level root of the current level (none before a level is spawned).
  engine::Transform* GetCurrentLevelRoot() const { return _currentLevelRoot.get(); }
  void SetCurrentLevelRoot(engine::Transform* root) { _currentLevelRoot = root; }
  // Whether the transform lies under the current level root (true while no
  // level root is known).
  static bool IsChildOfPrimaryLevelRoot(const engine::Transform* transform) {
    const LevelManager* levels = Instance();
    const engine::Transform* root = levels != nullptr ? levels->_currentLevelRoot.get() : nullptr;
    return root == nullptr || (transform != nullptr && transform->IsChildOf(root));
  }
  // Old level roots still waiting to be destroyed after a swap-in (only live ones count).
  bool HasLevelRootsWaitingForDestruction() const {
    for (const auto& root : _levelRootsWaitingForDestruction)
      if (root) return true;
    return false;
  }
  void AddLevelRootWaitingForDestruction(engine::Transform* root) {
    _levelRootsWaitingForDestruction.emplace_back(root);
  }

  // The melee area of the level object placed with that unique index; none
  // for an index the level does not know (or whose area is gone).
  MeleeImpactArea* GetNonMovingMeleeImpactAreaWithID(int environmentMeleeAreaID) const {
    const auto it = _nonMovingMeleeImpactAreas.find(environmentMeleeAreaID);
    return it == _nonMovingMeleeImpactAreas.end() ? nullptr : it->second.get();
  }
  // Noted by the spawning of a level object that carries a melee area.
  void TrackNonMovingMeleeImpactArea(int uniqueIndex, MeleeImpactArea* area) {
    _nonMovingMeleeImpactAreas[uniqueIndex] = area;
  }
  // Forgotten again when that object's area reference is switched off.
  void UnTrackNonMovingMeleeImpactArea(int uniqueIndex, const MeleeImpactArea* area) {
    const auto it = _nonMovingMeleeImpactAreas.find(uniqueIndex);
    if (it != _nonMovingMeleeImpactAreas.end() && it->second.get() == area) _nonMovingMeleeImpactAreas.erase(it);
  }

 private:
  void parseLevelSpreadSheets();
  LevelList readTable(const std::string& resourceName) const;
  const LevelList* findLevelSet() const;
  bool templateHas(const std::string& levelID, std::unordered_map<std::string, bool>& cache, bool infantry);

  LevelList _storyModeLevels;
  LevelList _endlessLevels;
  LevelList _twitchLevels;
  LevelList _multiplayer1v1Levels;
  LevelList _battleRoyaleLevels;
  std::map<std::string, LevelList> _challengeLevels;
  bool _tieBreakToWorkshopLevel = true;
  std::unordered_map<std::string, bool> _deflectorsByTemplate;
  std::unordered_map<std::string, bool> _infantryByTemplate;

  std::shared_ptr<LevelDescription> _lastSpawnedLevel;
  bool _currentLevelHidesArena = false;
  bool _isWorkshopLevel = false;
  bool _isSpawningCurrentLevel = false;
  int _currentWorkshopLevelDifficultyIndex = 0;
  engine::Ref<engine::Transform> _currentLevelRoot;
  std::vector<engine::Ref<engine::Transform>> _levelRootsWaitingForDestruction;
  std::unordered_map<int, engine::Ref<MeleeImpactArea>> _nonMovingMeleeImpactAreas;
};
