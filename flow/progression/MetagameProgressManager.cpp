/*
 * Holds one MetagameData record in memory and writes the whole record back through saveData when
 * it changes. Initialize has to run first: it loads the record and registers for two level events,
 * whose handlers keep the first-win flag and the difficulty tracking. The migration then fills
 * gaps in the loaded record that the escaped-human accessors depend on, and puts chapter start
 * values into the running game's data. A singleton that does not exist makes its step drop out or
 * fall back to a default.
 */
#include "flow/progression/MetagameProgressManager.h"

#include <algorithm>

#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/SaveDataContainer.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "ui/settings/SettingsManager.h"

namespace {

void dispatch(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}

void resetGameDataToStart() {
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetGameDataToStart();
}

void clearTransferTarget() {
  if (GameDataManager* data = GameDataManager::Instance()) data->SetEnemyTypeOfTransferTarget(EnemyType::None);
}

// Only the facts are filled in; the upgrades stay as a new EscapedHumanData has them.
std::shared_ptr<EscapedHumanData> generatedHuman() {
  auto human = std::make_shared<EscapedHumanData>();
  human->HumanFacts = HumanFactsManager::GetRandomFactSetOrEmpty();
  return human;
}

}  // namespace

void MetagameProgressManager::Initialize() {
  DataRepository* repository = DataRepository::Instance();
  if (DataRepository::IsUsingContainerMode()) {
    // The container always carries the member; an older container reads as a new record.
    if (repository != nullptr && repository->saveDataContainer != nullptr) {
      _data = repository->saveDataContainer->GetMetaGameData();
      saveData();
    }
  } else if (repository == nullptr || !repository->TryLoad(SaveKey, _data)) {
    // Also reached without a repository; saveData then returns at once and the new record lives in
    // memory only.
    _data = MetagameData{};
    saveData();
  }
  // A repeated Initialize reloads the record but must not register again, or each spawn would be
  // handled twice. Without an event manager the flag stays false, so a later call tries again.
  if (_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListenerOnce(
        GlobalEvents::LevelDefeated,
        GlobalEventManager::Callback::Bind(this, &MetagameProgressManager::onFirstLevelDefeated));
    events->AddEventListener(GlobalEvents::LevelSpawned,
                             GlobalEventManager::Callback::Bind(this, &MetagameProgressManager::onLevelSpawned));
    _listening = true;
  }
}

void MetagameProgressManager::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::LevelSpawned,
                                GlobalEventManager::Callback::Bind(this, &MetagameProgressManager::onLevelSpawned));
  }
}

void MetagameProgressManager::saveData() {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr) return;
  if (DataRepository::IsUsingContainerMode()) {
    if (repository->saveDataContainer != nullptr) repository->saveDataContainer->SetMetaGameData(_data);
    return;
  }
  repository->Save(_data, SaveKey);
}

// The highest step only rises: with the highest at P5, a call with P2 leaves current at P2 and
// highest at P5. The save comes before the event, so listeners find the new step already stored.
void MetagameProgressManager::SetProgress(MetagameProgress progress) {
  _data.CurrentProgress = progress;
  if (_data.HighestProgressReached < progress) _data.HighestProgressReached = progress;
  saveData();
  dispatch(GlobalEvents::CurrentMetagameProgressChanged);
}

void MetagameProgressManager::ResetProgress() {
  SetProgress(MetagameProgress::P0_None);
  dispatch(GlobalEvents::MetagameDataReset);
}

// Clearing the level ID is what restarts the difficulty tracking: onLevelSpawned takes an empty ID
// as the start of a new stretch.
void MetagameProgressManager::resetTo(MetagameProgress progress) {
  _data.CurrentProgress = progress;
  _data.DifficultyLastMeasuredForLevelID.clear();
  saveData();
}

void MetagameProgressManager::SetLastLevelAndGameModeDiedOn(const std::string& levelDiedOn,
                                                            GameMode lastGameModeDiedOn) {
  _data.LastLevelDiedOn = levelDiedOn;
  // The mode is saved as its number and cast back on reading, so renumbering GameMode would change
  // the meaning of existing records.
  _data.LastGameModeDiedOn = static_cast<std::int32_t>(lastGameModeDiedOn);
  saveData();
}

// The order of the steps matters. A record at P0 with two escaped humans is moved to P2 by step 2,
// and only then does step 3 see progress beyond P1 and create the first human. Zeroing the count
// keeps step 2 from running again at the next story start.
void MetagameProgressManager::MigrateMetagameProgressFromOldVersions() {
  // 1. (written with the next save)
  if (_data.HighestProgressReached < _data.CurrentProgress) _data.HighestProgressReached = _data.CurrentProgress;
  // 2. Older versions counted escaped humans instead of the second chapter's step.
  if (_data.CurrentProgress <= MetagameProgress::P1_EmperorArrived && _data.NumHumansEscaped > 0) {
    _data.NumHumansEscaped = 0;
    _data.CurrentProgress = MetagameProgress::P2_FirstHumanEscaped;
    saveData();
    resetGameDataToStart();
  }
  // 3. and 4. Humans the story needs but never stored (written with the next save).
  if (_data.CurrentProgress > MetagameProgress::P1_EmperorArrived &&
      (_data.FirstEscapedHumansData == nullptr || !_data.FirstEscapedHumansData->IsFilled()))
    _data.FirstEscapedHumansData = generatedHuman();
  if (_data.CurrentProgress > MetagameProgress::P4_HarvestStarted &&
      (_data.SecondEscapedHumansData == nullptr || !_data.SecondEscapedHumansData->IsFilled()))
    _data.SecondEscapedHumansData = generatedHuman();
  // 5.
  if (_data.CurrentProgress <= MetagameProgress::P6_EnteredFleetBeacon) clearTransferTarget();
  // 6. The first step of chapters 3, 4 and 5 starts with fresh game data.
  const MetagameProgress now = _data.CurrentProgress;
  if (now == MetagameProgress::P5_DestroyedAlphaCentauri || now == MetagameProgress::P7_CompletedTowerAssault ||
      now == MetagameProgress::P10_ConqueredBattlecruiser) {
    resetGameDataToStart();
    // Set after the reset, so that the chapter's own robot type and transfer count are what
    // remains.
    if (now == MetagameProgress::P7_CompletedTowerAssault)
      SetCharacterTypeAndTransfersToStartOfChapter4(EnemyType::Swordsman1);
  }
}

void MetagameProgressManager::SetCharacterTypeAndTransfersToStartOfChapter4(EnemyType enemyType) {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  data->SetEnemyTypeOfTransferTarget(enemyType);
  data->SetNumConsciousnessTransfersLeft(StartTransfersInChapter4);
}

// Builds a new record and swaps it into the slot instead of editing the old one, so others sharing
// the old pointer see no change. Facts and upgrades are copied, which keeps later changes to the
// running game out of the stored human.
void MetagameProgressManager::saveEscapedHuman(std::shared_ptr<EscapedHumanData>& slot) {
  auto human = std::make_shared<EscapedHumanData>();
  if (const std::shared_ptr<HumanFactSet> facts = HumanFactsManager::GetCurrentHumanFacts())
    human->HumanFacts = facts->Copy();
  if (const UpgradeManager* upgrades = UpgradeManager::Instance()) {
    if (const UpgradeManager::Table* table = upgrades->GetPlayerUpgradeDictionary("")) human->Upgrades = *table;
  }
  slot = std::move(human);
  saveData();
}

// The callers dereference their slot first, so that human must exist; the migration provides the
// first beyond P1 and the second beyond P4. Missing facts become an empty set rather than null.
void MetagameProgressManager::copyToCurrent(const EscapedHumanData& human) {
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return;
  data->SetHumanFacts(human.HumanFacts != nullptr ? human.HumanFacts->Copy() : std::make_shared<HumanFactSet>());
  data->SetUpgradeDictironary(human.Upgrades);
}

std::string MetagameProgressManager::GetLevelIntroOverrideForCurrentLevel() const {
  if (GameModeManager::CurrentMode() != GameMode::Story) return {};
  const LevelManager* levels = LevelManager::Instance();
  const LevelDescription* level = levels != nullptr ? levels->GetCurrentLevelDescription() : nullptr;
  if (level == nullptr || level->ProgressTrigger != MetagameProgress::P1_EmperorArrived) return {};
  // The override applies only while the emperor's step is still ahead, so a replay of the level
  // after that step gets its own intro.
  if (_data.CurrentProgress >= MetagameProgress::P1_EmperorArrived) return {};
  return "EmperorArrivesLevelIntro";
}

bool MetagameProgressManager::ShouldGiveAchievementForNewlyReachedProgress(
    DifficultyLevel targetDifficulty, MetagameProgress triggerForMetagameProgress,
    const std::string& targetLevelIDForLastMeasurement) const {
  // The minimum must equal the target, so a single spawn at a lower difficulty within the stretch
  // rules the achievement out.
  return targetDifficulty == _data.MinDifficultyLevelForChapter &&
         triggerForMetagameProgress == _data.CurrentProgress &&
         targetLevelIDForLastMeasurement == _data.DifficultyLastMeasuredForLevelID;
}

void MetagameProgressManager::onFirstLevelDefeated() {
  _data.HasBeatenFirstLevelOnce = true;
  saveData();
}

void MetagameProgressManager::onLevelSpawned() {
  if (GameModeManager::CurrentMode() != GameMode::Story) return;
  const SettingsManager* settings = SettingsManager::Instance();
  const DifficultyLevel difficulty =
      settings != nullptr ? settings->GetStoryDifficultyLevel() : DifficultyLevel::Normal;
  const LevelManager* levels = LevelManager::Instance();
  const std::string spawned = levels != nullptr ? levels->GetLastSpawnedLevelID() : std::string();
  // A tagged level starts a new stretch only when it differs from the level measured last, so
  // spawning the same one again cannot wipe out an easier earlier attempt.
  const bool restarts = _data.DifficultyLastMeasuredForLevelID.empty() ||
                        (levels != nullptr && levels->LastSpawnedLevelHasTag(LevelTags::ResetDifficultyTracking) &&
                         spawned != _data.DifficultyLastMeasuredForLevelID);
  // Within a stretch the value only falls: spawns at difficulties ranked 3, 1 and 2 leave 3, 1 and
  // 1.
  _data.MinDifficultyLevelForChapter = restarts ? difficulty : std::min(_data.MinDifficultyLevelForChapter, difficulty);
  _data.DifficultyLastMeasuredForLevelID = spawned;
  saveData();
}
