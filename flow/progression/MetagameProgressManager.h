#pragma once
// Where the player stands in the story, kept with a few lifetime facts in the
// saved record "MetagameData": the current and the highest progress step, the
// two humans who escaped in chapters 1 and 2, the level and mode of the last
// death, whether any level was ever beaten and the lowest story difficulty of
// the current stretch. Progress changes only through SetProgress (saved, then
// "CurrentMetagameProgressChanged"); the chapter select resets it to a
// chapter's start, and every story start repairs records of older versions.

#include <map>
#include <string>

#include "core/Singleton.h"
#include "core/persistence/records/EnemyType.h"
#include "core/persistence/records/MetagameData.h"
#include "flow/GameMode.h"

class MetagameProgressManager : public Singleton<MetagameProgressManager> {
 public:
  using MetagameData = ::MetagameData;
  using UpgradeTable = std::map<UpgradeType, int>;
  static constexpr const char* SaveKey = "MetagameData";

  // The consciousness transfers granted at the start of chapter 4 (scene data).
  int StartTransfersInChapter4 = 3;

  // Loads the record (a missing or unreadable one is replaced by a new record,
  // saved at once) and starts listening for the first level win and for
  // level spawns.
  void Initialize();

  MetagameProgress GetProgress() const { return _data.CurrentProgress; }
  bool CurrentProgressHasReached(MetagameProgress progress) const { return _data.CurrentProgress >= progress; }
  bool CurrentProgressEquals(MetagameProgress progress) const { return _data.CurrentProgress == progress; }
  bool HighestProgressReached(MetagameProgress progress) const { return _data.HighestProgressReached >= progress; }
  MetagameProgress GetHighestProgress() const { return _data.HighestProgressReached; }

  // Also lower than before; raises the highest progress, saves and tells.
  void SetProgress(MetagameProgress progress);
  // Back to the start of the story; the highest progress stays.
  void ResetProgress();
  // The chapter select: the chapter's first step, the difficulty tracking
  // restarted, saved; the highest progress stays and nothing is told.
  void ResetToChapter1() { resetTo(MetagameProgress::P0_None); }
  void ResetToChapter2() { resetTo(MetagameProgress::P2_FirstHumanEscaped); }
  void ResetToChapter3() { resetTo(MetagameProgress::P5_DestroyedAlphaCentauri); }
  void ResetToChapter4() { resetTo(MetagameProgress::P7_CompletedTowerAssault); }
  void ResetToChapter5() { resetTo(MetagameProgress::P10_ConqueredBattlecruiser); }

  // A chapter is beaten once the highest progress passed its last step.
  bool HasBeatChapter1() const { return _data.HighestProgressReached > MetagameProgress::P1_EmperorArrived; }
  bool HasBeatChapter2() const { return _data.HighestProgressReached > MetagameProgress::P4_HarvestStarted; }
  bool HasBeatChapter3() const { return _data.HighestProgressReached > MetagameProgress::P6_EnteredFleetBeacon; }
  bool HasBeatChapter4() const { return _data.HighestProgressReached > MetagameProgress::P9_ArrivedInSolarSystem; }
  bool HasBeatChapter5() const { return _data.HighestProgressReached > MetagameProgress::P11_StartedSpaceCombat; }

  bool HasBeatenFirstLevelOnce() const { return _data.HasBeatenFirstLevelOnce; }
  void SetLastLevelAndGameModeDiedOn(const std::string& levelDiedOn, GameMode lastGameModeDiedOn);
  const std::string& GetLastLevelDiedOn() const { return _data.LastLevelDiedOn; }
  GameMode GetLastGameModeDiedOn() const { return static_cast<GameMode>(_data.LastGameModeDiedOn); }
  const std::string& GetDifficultyLastMeasuredForLevelID() const { return _data.DifficultyLastMeasuredForLevelID; }
  DifficultyLevel GetMinDifficultyLevelForChapter() const { return _data.MinDifficultyLevelForChapter; }

  // Repairs records of older versions; every story start calls it.
  void MigrateMetagameProgressFromOldVersions();
  // The player's robot type and transfer count at the start of chapter 4.
  void SetCharacterTypeAndTransfersToStartOfChapter4(EnemyType enemyType);

  // The current human and the single-player upgrades become that escaped human.
  void SaveFirstEscapedHumanData() { saveEscapedHuman(_data.FirstEscapedHumansData); }
  void SaveSecondEscapedHumanData() { saveEscapedHuman(_data.SecondEscapedHumansData); }
  // The stored records themselves.
  EscapedHumanData& GetFirstEscapedHumanData() { return *_data.FirstEscapedHumansData; }
  EscapedHumanData& GetSecondEscapedHumanData() { return *_data.SecondEscapedHumansData; }
  UpgradeTable& GetUpgradesForFirstEscapedHuman() { return _data.FirstEscapedHumansData->Upgrades; }
  UpgradeTable& GetUpgradesForSecondEscapedHuman() { return _data.SecondEscapedHumansData->Upgrades; }
  // That escaped human becomes the running game's human, with their upgrades.
  void CopyFirstEscapedHumanDataToCurrentData() { copyToCurrent(*_data.FirstEscapedHumansData); }
  void CopySecondEscapedHumanDataToCurrentData() { copyToCurrent(*_data.SecondEscapedHumansData); }

  // The speech sequence to play instead of the current level's own intro;
  // empty for none.
  std::string GetLevelIntroOverrideForCurrentLevel() const;
  // The story-difficulty achievements' test: the whole stretch was played at
  // exactly that difficulty, up to that progress, measured last at that level.
  bool ShouldGiveAchievementForNewlyReachedProgress(DifficultyLevel targetDifficulty,
                                                    MetagameProgress triggerForMetagameProgress,
                                                    const std::string& targetLevelIDForLastMeasurement) const;

  const MetagameData& GetData() const { return _data; }

 protected:
  void OnDestroy() override;

 private:
  void saveData();
  void resetTo(MetagameProgress progress);
  void saveEscapedHuman(std::shared_ptr<EscapedHumanData>& slot);
  void copyToCurrent(const EscapedHumanData& human);
  void onFirstLevelDefeated();
  void onLevelSpawned();

  MetagameData _data;
  bool _listening = false;
};
