#pragma once
// The owner of the playable levels: reads the five level tables once at
// start-up into one list per mode and one per challenge, names the level set
// of the current mode, finds levels by id, chooses the next level (at random,
// in table order or the least played of the current endless tier) and keeps
// the count of levels won on which tiers and scores rest.
//
// It also turns the current level id into a live level under the level
// world root (from a built-in level-editor resource, a level file or a level
// template, with the table's enemies placed at the level's spawn points),
// tears the level down again, and keeps the old roots waiting for
// destruction and the level's fixed melee areas.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/melee/MeleeImpactArea.h"
#include "core/Singleton.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "flow/levels/LevelDescription.h"

namespace engine {
class Sprite;
}
class AdventureCheckPoint;
class AutomatedLaserBlastSource;
class JumpPad;
class LevelHazard;
class OutsideArenaSpawnPoint;
class StoryCheckpoint;
class SpawnPoint;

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

  // Built-in level texts of an asynchronous spawn are read on a worker, so
  // the frame that takes them up depends on how fast the worker ran. False:
  // read at once on the main thread and taken up at the same end of frame
  // every run (tests and scripted runs that count frames).
  static inline bool ReadsResourcesOnWorker = true;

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
  // The built-in picture of the current level: "Data/LevelEditorLevels/" +
  // its template name + "_thumbnail" (a PNG); none without a current level or
  // a picture.
  std::shared_ptr<engine::Sprite> GetPreviewSpriteForCurrentLevel() const;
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
  // The spawn routine: builds the current level (or, with an override id,
  // that level without making it current) under the level world root and
  // announces it with "LevelSpawned". Not async: runs to its end within the
  // call. The callback runs once at the end of a successful spawn.
  engine::Routine SpawnCurrentLevel(bool isAsync, std::string overrideLevelID = {},
                                    engine::Delegate<void()> completeCallback = nullptr);
  // Runs the spawn routine to its end at once.
  void SpawnCurrentLevelNow();
  // Waits for the end of the frame, then spawns the current level.
  engine::Routine waitThenSpawnCurrentLevel(bool isAsync);
  // Whether the last spawn routine built its level (or a replacement).
  bool LastSpawnSucceeded() const { return _lastSpawnSucceeded; }
  // Builds a level root from level-editor data; the new root becomes current.
  engine::Routine CreateLevelTransformFromLevelEditorData(LevelEditorLevelData levelData, bool isAsync);
  // Reads a level file as level-editor data; throws when it cannot be read.
  static LevelEditorLevelData LoadLevelEditorLevelData(const std::string& levelJSONPath);
  // The whole text of a level file; empty, with an error naming the path,
  // when it is missing or cannot be read.
  static std::string LoadLevelJSONFromPath(const std::string& levelJSONPath);
  // Reads a level of an exported challenge, takes its difficulty index (and,
  // for an adventure level, whether it hides the arena) and builds its root
  // at once; none when the build fails. Throws when the file cannot be read.
  engine::Transform* LoadWorkshopChallengeLevel(const std::string& exportedLevelJSONPath);
  // Chooses the difficulty configuration of a level-editor level.
  void setCurrentDifficultyIndex(const LevelDescription& description, const LevelEditorLevelData* levelData);
  // The active spawn points of the type among the given ones; with the
  // mapping flag, those of its base type when the type itself has none.
  static std::vector<SpawnPoint*> getActiveSpawnPointsOfType(const std::vector<SpawnPoint*>& allSpawnPoints,
                                                             EnemyType enemyType, bool tryMapEnemyTypesToBaseType);
  // The type whose spawn points an enemy type falls back to (None: no base type).
  static EnemyType GetBaseTypeForSpawnPoints(EnemyType enemyType);

  // Tears the level down: "LevelCleanupStarted", then everything under the
  // level world root (and the additional root) goes; pooled objects go back
  // to their pools, a story ally is kept, unparented. The pad and hazard
  // trackers are emptied, laser sources kept only when they ask to be.
  void CleanUpLevelThisFrame();

  // --- Replacing the level while play goes on ---
  // Makes another level current: the old one is cleaned up at once and the
  // new one (after the additional level, when one is named) spawned 0.2 s of
  // game time later; the callback runs after "LevelSpawned". A request for
  // the current level does nothing.
  void SwapInLevel(const std::string& levelID, const std::string& additionalLevelIDToLoad,
                   engine::Delegate<void()> levelLoadedCallback);
  engine::Routine waitThenSwapInLevel(std::string additionalLevelIDToLoad,
                                      engine::Delegate<void()> levelLoadedCallback);
  // Makes another level current, keeping the old root alive (waiting for
  // destruction) while the new one spawns. Ids no set knows are ignored.
  void SwapInLevelWithoutCleaningUpOldOne(const std::string& levelID, engine::Delegate<void()> completeCallback);
  // Spawns a level beside the main one without making it current: its root
  // waits for destruction, the main root and the current id stay.
  void SwapInLevelAsNotCurrentLevelWithoutCleaningUpOldOne(const std::string& levelID,
                                                           engine::Delegate<void()> completeCallback);
  // Builds a built-in level-editor level of the current set as the
  // additional root under the level world root; the main root stays current.
  void SpawnLevelWithIDNextToMainLevel(const std::string& levelID);
  engine::Transform* GetAdditionalLevelWorldRoot() const { return _currentAdditionalLevelTransform.get(); }
  void MoveAdditionalLevelWorldRoot(const engine::Vector3& moveDelta);
  // True only during the spawn of a swap-in.
  bool IsCurrentlySwappingInLevel() const { return _currentlySwappingInLevel; }
  // Destroys the old roots kept alive after a swap-in; "LevelUnloaded".
  void CleanUpLevelRootsWaitingForDestruction();
  // A victory on this level is celebrated in the arena (no garbage-escape
  // level, the arena shown), and the players ride back down after it.
  bool ShouldCelebrateArenaVictoryForCurrentLevel() const;
  bool ShouldReturnToElevatorAfterVictory() const;

  // The current level is being spawned (robots attached meanwhile wait for it).
  bool IsSpawningCurrentLevel() const { return _isSpawningCurrentLevel; }
  void SetIsSpawningCurrentLevel(bool spawning) { _isSpawningCurrentLevel = spawning; }
  // Whether the current level hides the arena around it; set when a level is spawned.
  bool IsCurrentLevelHidingTheArena() const { return _currentLevelHidesArena; }
  void SetCurrentLevelHidingTheArena(bool hides) { _currentLevelHidesArena = hides; }
  // The current level was built from a level file.
  bool IsWorkshopLevel() const { return _isWorkshopLevel; }
  void SetIsWorkshopLevel(bool workshop) { _isWorkshopLevel = workshop; }
  const std::string& GetCurrentLevelIntroDialogueTag() const { return _currentLevelIntroDialogueTag; }
  const std::string& GetCurrentLevelTitle() const { return _currentLevelTitle; }
  const std::string& GetCurrentLevelAuthorName() const { return _currentLevelAuthorName; }

  // The difficulty configuration of the level being played (-1 while none);
  // set when a level is spawned.
  int GetCurrentWorkshopLevelDifficultyIndex() const { return _currentWorkshopLevelDifficultyIndex; }
  int GetWorkshopDifficultyIndex() const { return _currentWorkshopLevelDifficultyIndex; }
  void SetCurrentWorkshopLevelDifficultyIndex(int index) { _currentWorkshopLevelDifficultyIndex = index; }

  // The level root of the current level (none before a level is spawned, or
  // once it has been destroyed).
  engine::Transform* GetCurrentLevelRoot() const { return _currentLevelRoot.get(); }
  engine::Transform* GetCurrentLevelTransform() const { return _currentLevelRoot.get(); }
  bool HasAnyLevelLoaded() const { return static_cast<bool>(_currentLevelRoot); }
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

  // ---- jump pads and hazards the AIs look for (pads are not kept in the level editor)
  void TrackJumpPad(JumpPad* jumpPad);
  void UnTrackJumpPad(const JumpPad* jumpPad);
  // The nearest active tracked pad lower than belowWorldY whose seek distance
  // (when above 0) reaches the position; none when there is no such pad.
  engine::Transform* GetClosestJumppadTransformsBelowY(const engine::Vector3& position, float belowWorldY) const;
  void TrackLevelHazard(LevelHazard* levelHazard);
  void UnTrackLevelHazard(const LevelHazard* levelHazard);
  LevelHazard* GetClosestLevelHazard(const engine::Vector3& position) const;
  // Laser sources (not in the level editor). A source set to give way counts
  // as a million units further off; among equal distances the first tracked wins.
  void TrackAutomatedLaserBlastSource(AutomatedLaserBlastSource* source);
  void UnTrackAutomatedLaserBlastSource(const AutomatedLaserBlastSource* source);
  AutomatedLaserBlastSource* GetClosestAutomatedLaserSource(const engine::Vector3& position) const;
  // ---- where a player's first robot appears in a level that hides the arena
  // The first active point outside the arena meant for the first (or second)
  // escaped human, usable for a first spawn and with its sections shown.
  static OutsideArenaSpawnPoint* GetOutsideArenaSpawnPointForInitialSpawn(bool isFirstEscapedHuman);
  // The first active checkpoint with that id; for an empty id with no such
  // checkpoint, the first whose sections are shown; else none.
  static AdventureCheckPoint* GetAdventureCheckPointInLevel(const std::string& checkPointID);
  // The first active story checkpoint for the story ally (or, with false,
  // for the player) whose sections are shown; else none.
  static StoryCheckpoint* GetActiveStoryCheckPointInLevel(bool targetStoryAlly);

 private:
  void parseLevelSpreadSheets();
  LevelList readTable(const std::string& resourceName) const;
  const LevelList* findLevelSet() const;
  bool templateHas(const std::string& levelID, std::unordered_map<std::string, bool>& cache, bool infantry);
  // Ends a spawn that failed: the flags cleared, the indicator hidden.
  void endFailedSpawn();
  // After a spawn that could not build its level: the level is ruled out for
  // this game and the next one chosen; false when no other level is left.
  bool excludeAndPickAnother(const std::string& failedLevelID);
  static void destroyLevelObjectsSafely(const std::vector<engine::Transform*>& objects);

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
  bool _lastSpawnSucceeded = false;
  int _currentWorkshopLevelDifficultyIndex = 0;
  std::string _currentLevelIntroDialogueTag;
  std::string _currentLevelTitle;
  std::string _currentLevelAuthorName;
  engine::Ref<engine::Transform> _currentAdditionalLevelTransform;
  engine::Ref<engine::Transform> _currentLevelRoot;
  std::vector<engine::Ref<engine::Transform>> _levelRootsWaitingForDestruction;
  std::unordered_map<int, engine::Ref<MeleeImpactArea>> _nonMovingMeleeImpactAreas;
  std::vector<engine::Ref<JumpPad>> _jumpPads;
  std::vector<engine::Ref<LevelHazard>> _levelHazards;
  std::vector<engine::Ref<AutomatedLaserBlastSource>> _automatedLaserBlastSources;
  bool _currentlySwappingInLevel = false;
};
