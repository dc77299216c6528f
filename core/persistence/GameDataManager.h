#pragma once
// The gameplay scene's owner of the per-mode progress records and the
// high-score lists. Answers every question about the current run against the
// record of the running mode, marks that record dirty on change and saves
// dirty records once per frame: as files in file mode, into the save
// container in container mode.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/GameData.h"
#include "core/persistence/records/EnemyType.h"
#include "core/persistence/records/HighScoreData.h"
#include "core/persistence/records/UpgradeType.h"
#include "voxels/MechBodyPartType.h"

class GameDataManager : public Singleton<GameDataManager> {
 public:
  static constexpr const char* StoryModeDataKey = "StoryModeData";
  static constexpr const char* EndlessModeDataKey = "EndlessModeData";
  static constexpr const char* TwitchModeDataKey = "TwitchModeData";
  static constexpr const char* EndlessHighScoresKey = "EndlessHighScores";
  static constexpr const char* TwitchHighScoresKey = "TwitchHighScores";

  static std::string getChallengeDataSavePath(const std::string& challengeID) { return "ChallengeData" + challengeID; }
  static std::string getChallengeHighScoreSavePath(const std::string& challengeID) {
    return "ChallengeHighScores" + challengeID;
  }

  void Initialize();
  // One-time migration of an installation: gives the saved runs the sword.
  // The flag that it ran is the settings manager's, set and saved there.
  void RepairAnyMissingFields();
  void CreateSingleLevelTemporaryGameData();
  // Both refuse a challenge id that is not a plain name (logged, nothing stored).
  void EnsureChallengeDataHasFiles(const std::string& challengeID);
  void IntializeChallengeData(const std::string& challengeID);
  void TryResetNumTransfersToTransferChallengeStart();

  HighScoreData SaveCurrentEndlessOrTwitchDataAsHighScore();
  void SaveHighScoreDataWithoutModifyingIt();
  // The current list, or null (with the error "Unsupported game mode!").
  std::vector<HighScoreData>* GetHighScores();

  void SetDirty();
  void SetNumClones(int numClones);
  void IncreaseNumClones(int numToAdd);
  int GetNumClones();
  void SetTwitchNumClones(int numTwitchClones);
  void IncreaseNumTwitchClones(int numToAdd);
  int GetNumberOfClonesSpawnedByTwitchAudience();
  // Appends the current level and the given template name to the beaten lists.
  void MarkCurrentLevelAsWon(const std::string& templateName = {});
  void MarkLevelAsExcluded(const std::string& levelID);
  void MarkCurrentLevelAsExcluded();
  bool IsLevelExcluded(const std::string& levelID);
  bool HasPlayedLevel(const std::string& levelID);
  void ClearLevelsWon();
  void SetCurrentLevelID(const std::string& levelID);
  void ResetCurrentLevelID();
  const std::string& GetCurrentLevelID();
  int GetNumberOfLevelsWon();
  int GetNumberOfStoryLevelsWon() const;
  int GetCurrentNumEndlessModeLevelsDefeated() const;
  int GetNumTimesPlayedLevelTemplate(const std::string& templateName);
  int GetNumTimesPlayedLevel(const std::string& levelID);
  void SetSectionsVisible(std::vector<std::string> sectionsVisible);
  void ResetSectionsVisible();
  const std::vector<std::string>& GetSectionsVisible();
  void ResetPlayerUpgrades();
  void ClearPlayerArmorData();
  void AddArmorToPlayerIfHasUpgrade();
  void SetAvailableSkillPoints(int value);
  int GetAvailableSkillPoints();
  std::map<UpgradeType, int>& GetPlayerUpgradeDictionary();
  void SetUpgradeDictironary(const std::map<UpgradeType, int>& upgradeDictionary);
  void SetUpgradeLevel(UpgradeType upgradeType, int level);
  void SetHumanFacts(std::shared_ptr<HumanFactSet> humanFacts);
  std::shared_ptr<HumanFactSet> GetHumanFacts();
  int GetNumHumansInStorage();
  void IncreaseNumHumansInStorage(int numHumansToHarvest);
  void ResetHumansInStorage();
  std::vector<MechBodyPartType>& GetPlayerArmorList();
  void RemovePlayerArmorIfPresent(MechBodyPartType bodyPartType);
  void UpdatePlayerArmorData(const std::vector<MechBodyPartType>& armorPiecesOnPlayer);
  std::vector<MechBodyPartDamage>& GetPlayerBodyPartDamages();
  void ClearPlayerDamageData();
  void SetPlayerBodyPartDamages(std::vector<MechBodyPartDamage> value);
  int GetTwitchCheerPoolBits();
  void SetTwitchCheerPoolBits(int value);
  void SetNumConsciousnessTransfersLeft(int value);
  void IncreaseConsciousnessTransfers(int increase);
  int GetNumConsciousnessTransfersLeft();
  void SetEnemyTypeOfTransferTarget(EnemyType characterType);
  EnemyType GetTransferredToEnemyType();
  void SetAllyEnemyTypeOfTransferTarget(EnemyType characterType);
  EnemyType GetAllyTransferredToEnemyType();
  void SaveMindTransferTypeSnapshot();
  void RestoreMindTransferTypeSnapshot();
  void SaveStoryCheckpointCharacter(const std::string& checkpointName);
  EnemyType GetStoryCheckpointEnemyType(const std::string& checkpointName, EnemyType defaultEnemyType);
  void ClearStoryCheckpointCharacter();
  void SetAdventureCheckPointID(const std::string& checkPointID);
  const std::string& GetAdventureCheckpointID();
  void SetAdventureCharacterModelOverride(int characterModelIndex);
  int GetAdventureCharacterModelOverride();
  void SetIgnoreFavouriteColor(bool value);
  bool ShouldIgnoreFavouriteColor();

  // The record of the running mode.
  GameData& getCurrentGameData();
  // Writes every dirty saved record (story, endless, streaming, current
  // challenge); a record whose write failed stays dirty.
  void SaveDirtyRecords();

 protected:
  void Update() override { SaveDirtyRecords(); }

 private:
  static GameData createNewGameData();
  static bool consciousnessTransferToKillerEnabled();
  static bool isGameModeEndlessChallenge();
  // Through the repository, which knows where each record lives.
  template <class T>
  static bool load(const std::string& key, T& value);
  template <class T>
  static bool store(const std::string& key, const T& value);
  template <class T>
  static bool has(const std::string& key);
  void loadOrCreate(const std::string& key, GameData& data) const;
  void loadOrCreateHighScores(const std::string& key, std::vector<HighScoreData>& list, bool storeNew) const;
  std::vector<HighScoreData>* currentHighScores();
  const std::string* currentHighScoresKey() const;
  void saveIfDirty(GameData& data, const std::string& key);
  void dispatch(const char* eventName) const;

  GameData _tempTitleScreenData;
  GameData _storyModeData;
  GameData _singleLevelPlaytestData;
  GameData _endlessModeData;
  GameData _twitchModeData;
  GameData _currentChallengeData;
  GameData _multiplayerGameData;
  bool _hasCurrentChallengeData = false;
  std::vector<HighScoreData> _endlessHighScores;
  std::vector<HighScoreData> _twitchHighScores;
  std::vector<HighScoreData> _currentChallengeModeHighScores;
  std::string _currentChallengeID;
  std::string _currentChallengeHighScoresKey;
};
