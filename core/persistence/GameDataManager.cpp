/*
 * Keeps the progress records and high-score lists in memory and moves them to and from
 * DataRepository. The current game mode selects the record that getCurrentGameData returns, so the
 * same accessor acts on different data once the mode changes. Initialize has to load the records
 * before they are used; a challenge's record and scores come later, through
 * IntializeChallengeData. SaveDirtyRecords writes the story, endless, Twitch and challenge records
 * that are marked dirty, while high-score lists bypass that mark and are stored directly.
 */
#include "core/persistence/GameDataManager.h"

#include <algorithm>

#include "combat/upgrades/UpgradeManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "engine/Log.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace {

DataRepository* repository() { return DataRepository::Instance(); }

// A list has no size limit, so its text is built and written off the main
// thread; the rows are shared with the copy and are not changed once saved.
void storeHighScores(const std::string& key, const std::vector<HighScoreData>& list) {
  if (DataRepository* repo = repository()) repo->StoreRecordInBackground(list, key);
}

int countEqual(const std::vector<std::string>& list, const std::string& text) {
  return static_cast<int>(std::count(list.begin(), list.end(), text));
}

bool isChallengeGame(GameMode mode) { return mode == GameMode::Challenge || mode == GameMode::CoopChallenge; }

}  // namespace

// Starting point for every fresh record: default upgrades, a random fact set and, for an active
// challenge, its starting clones. The dirty mark makes a fresh record of a saved mode reach
// storage on the next SaveDirtyRecords, even if nothing else changes it.
GameData GameDataManager::createNewGameData() {
  GameData data;
  const ChallengeManager* challenges = ChallengeManager::Instance();
  // The start-up's save-file pass makes each challenge current before any mode is chosen.
  const GameMode mode = GameModeManager::CurrentMode();
  if ((mode == GameMode::Challenge || mode == GameMode::None) && challenges != nullptr &&
      challenges->HasActiveChallenge()) {
    data.NumClones = challenges->GetChallengeStartClones();
  }
  if (const UpgradeManager* upgrades = UpgradeManager::Instance())
    data.PlayerUpgrades = upgrades->CreateDefaultPlayerUpgrades();
  data.HumanFacts = HumanFactsManager::GetRandomFactSet();
  data.SetDirty(true);
  return data;
}

bool GameDataManager::consciousnessTransferToKillerEnabled() {
  return GameModeManager::ConsciousnessTransferToKillerEnabled();
}

bool GameDataManager::isGameModeEndlessChallenge() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return isChallengeGame(GameModeManager::CurrentMode()) && challenges != nullptr &&
         challenges->IsCurrentChallengeEndless();
}

template <class T>
bool GameDataManager::load(const std::string& key, T& value) {
  // Having no repository counts as a failed load, so the callers fall back to a fresh record or an
  // empty list.
  DataRepository* repo = repository();
  return repo != nullptr && repo->LoadRecord(key, value);
}

template <class T>
bool GameDataManager::store(const std::string& key, const T& value) {
  DataRepository* repo = repository();
  return repo != nullptr && repo->StoreRecord(value, key);
}

template <class T>
bool GameDataManager::has(const std::string& key) {
  const DataRepository* repo = repository();
  return repo != nullptr && repo->HasRecord<T>(key);
}

void GameDataManager::loadOrCreate(const std::string& key, GameData& data) const {
  if (load(key, data)) {
    // The repair comes before the mark is cleared, so upgrades added by it do not cause a save by
    // themselves. They reach storage with the next real change; until then each load adds them
    // again.
    data.RepairAnyMissingFields(true);
    data.SetDirty(false);
  } else {
    data = createNewGameData();
  }
}

void GameDataManager::loadOrCreateHighScores(const std::string& key, std::vector<HighScoreData>& list,
                                             bool storeNew) const {
  if (load(key, list)) return;
  // The same list can hold rows from before, such as those of the previous challenge, so a failed
  // load has to empty it.
  list.clear();
  if (storeNew) store(key, list);
}

// Loads the records of the lasting modes and makes fresh ones for the title screen and
// multiplayer, which are not read from storage. Running it again replaces what is in memory.
void GameDataManager::Initialize() {
  _tempTitleScreenData = createNewGameData();
  loadOrCreate(StoryModeDataKey, _storyModeData);
  loadOrCreate(EndlessModeDataKey, _endlessModeData);
  if (!GameVersionManager::IsConsoleOrMobileBuild()) {
    loadOrCreate(TwitchModeDataKey, _twitchModeData);
  } else {
    // Console and mobile builds do not read the Twitch record, but the mode still needs a usable
    // one with default upgrades and facts.
    _twitchModeData = createNewGameData();
  }
  _multiplayerGameData = createNewGameData();
  loadOrCreateHighScores(EndlessHighScoresKey, _endlessHighScores, true);
  if (!GameVersionManager::IsConsoleOrMobileBuild()) {
    loadOrCreateHighScores(TwitchHighScoresKey, _twitchHighScores, true);
  } else {
    _twitchHighScores.clear();
  }
}

// One-time change to older progress: it sets the sword unlock in the three lasting records. It
// must run after Initialize, which would otherwise overwrite the change, and it does nothing until
// the settings are initialized.
void GameDataManager::RepairAnyMissingFields() {
  SettingsManager* settings = SettingsManager::Instance();
  if (settings == nullptr || !settings->IsInitialized() || settings->HasMigratedFrom05()) return;
  // Set before the loop, so later calls return at the check above and leave the upgrades alone.
  settings->SetMigratedFrom05();
  for (GameData* data : {&_storyModeData, &_endlessModeData, &_twitchModeData}) {
    data->PlayerUpgrades[UpgradeType::SwordUnlock] = 1;
    data->SetDirty(true);
  }
}

void GameDataManager::CreateSingleLevelTemporaryGameData() {
  _singleLevelPlaytestData = createNewGameData();
  // The number of levels to beat to reach the playtest's difficulty tier
  // comes with the endless-mode code; until then a playtest starts at tier 0.
  _singleLevelPlaytestData.AvailableSkillPoints = 0;
}

// Creates the stored files of a challenge where they are absent and leaves existing ones
// untouched. It does not make the challenge current; IntializeChallengeData does that.
void GameDataManager::EnsureChallengeDataHasFiles(const std::string& challengeID) {
  // The id becomes part of a storage key, so one that is not a plain name is refused before any
  // key is built.
  if (!DataRepository::IsPlainName(challengeID)) {
    engine::Debug::LogWarning("Refused challenge id \"{}\": not a plain name", challengeID);
    return;
  }
  const std::string dataKey = getChallengeDataSavePath(challengeID);
  if (!has<GameData>(dataKey)) store(dataKey, createNewGameData());
  const ChallengeManager* challenges = ChallengeManager::Instance();
  // Only endless challenges keep a high-score list, so the others get just the progress record.
  if (challenges == nullptr || !challenges->IsChallengeEndless(challengeID)) return;
  const std::string scoresKey = getChallengeHighScoreSavePath(challengeID);
  if (!has<std::vector<HighScoreData>>(scoresKey)) store(scoresKey, std::vector<HighScoreData>{});
}

// Makes a challenge the current one by loading its record into the single challenge slot, and its
// scores too if it is endless. The id is stored alongside because SaveDirtyRecords builds the key
// from it.
void GameDataManager::IntializeChallengeData(const std::string& challengeID) {
  if (!DataRepository::IsPlainName(challengeID)) {
    engine::Debug::LogWarning("Refused challenge id \"{}\": not a plain name", challengeID);
    return;
  }
  _currentChallengeID = challengeID;
  loadOrCreate(getChallengeDataSavePath(challengeID), _currentChallengeData);
  _hasCurrentChallengeData = true;
  // An empty list of beaten levels means the playthrough has not got going, so the mind transfers
  // are set to the challenge's starting number. With one or more levels beaten, the saved count is
  // kept; otherwise reloading would refill it.
  if (consciousnessTransferToKillerEnabled() && _currentChallengeData.LevelIDsBeatenThisPlaythrough.empty()) {
    const ChallengeManager* challenges = ChallengeManager::Instance();
    _currentChallengeData.NumConsciousnessTransfersLeft =
        challenges != nullptr ? challenges->GetNumStartMindTransfersForCurrentChallenge() : 0;
    _currentChallengeData.SetDirty(true);
    dispatch(GlobalEvents::ConsciousnessTransfersLeftChanged);
  }
  const ChallengeManager* challenges = ChallengeManager::Instance();
  if (challenges != nullptr && challenges->IsChallengeEndless(challengeID)) {
    _currentChallengeHighScoresKey = getChallengeHighScoreSavePath(challengeID);
    loadOrCreateHighScores(_currentChallengeHighScoresKey, _currentChallengeModeHighScores, true);
  }
}

// Applies the same rule as IntializeChallengeData, without a reload. It works on the challenge
// record directly, whatever the current mode is.
void GameDataManager::TryResetNumTransfersToTransferChallengeStart() {
  if (!consciousnessTransferToKillerEnabled() || !_currentChallengeData.LevelIDsBeatenThisPlaythrough.empty()) return;
  const ChallengeManager* challenges = ChallengeManager::Instance();
  _currentChallengeData.NumConsciousnessTransfersLeft =
      challenges != nullptr ? challenges->GetNumStartMindTransfersForCurrentChallenge() : 0;
  _currentChallengeData.SetDirty(true);
}

// The one place that maps a mode to its record. The result is a reference into this manager, so
// code should fetch it again after a mode change; a kept reference would still point at the
// earlier mode's record.
GameData& GameDataManager::getCurrentGameData() {
  switch (GameModeManager::CurrentMode()) {
    case GameMode::SingleLevelPlaytest: return _singleLevelPlaytestData;
    case GameMode::Story: return _storyModeData;
    case GameMode::Endless: return _endlessModeData;
    case GameMode::Twitch: return _twitchModeData;
    case GameMode::Challenge: return _currentChallengeData;
    // The four multiplayer modes share one record, and SaveDirtyRecords does not write it. A co-op
    // challenge therefore uses this record and not the challenge's own.
    case GameMode::MultiplayerDuel:
    case GameMode::BattleRoyale:
    case GameMode::EndlessCoop:
    case GameMode::CoopChallenge: return _multiplayerGameData;
    default: return _tempTitleScreenData;
  }
}

// Gives the storage key that belongs to the list from currentHighScores, or null in a mode without
// scores. The two fixed keys are static strings because the caller receives a pointer.
const std::string* GameDataManager::currentHighScoresKey() const {
  static const std::string endless = EndlessHighScoresKey;
  static const std::string twitch = TwitchHighScoresKey;
  const GameMode mode = GameModeManager::CurrentMode();
  if (mode == GameMode::Endless) return &endless;
  if (mode == GameMode::Twitch) return &twitch;
  // The key stays empty until an endless challenge has been initialized, and an empty key must not
  // be used for storing.
  if (isGameModeEndlessChallenge() && !_currentChallengeHighScoresKey.empty()) return &_currentChallengeHighScoresKey;
  return nullptr;
}

// Has to choose by the same modes as currentHighScoresKey, or a list would be stored under another
// mode's key. It can return a list while the key is still null, which is why the savers check
// both.
std::vector<HighScoreData>* GameDataManager::currentHighScores() {
  const GameMode mode = GameModeManager::CurrentMode();
  if (mode == GameMode::Endless) return &_endlessHighScores;
  if (mode == GameMode::Twitch) return &_twitchHighScores;
  if (isGameModeEndlessChallenge()) return &_currentChallengeModeHighScores;
  return nullptr;
}

HighScoreData GameDataManager::SaveCurrentEndlessOrTwitchDataAsHighScore() {
  GameData& data = getCurrentGameData();
  HighScoreData row;
  // The row gets its own copy of the facts. The run's set is shared through a pointer, so later
  // changes to it would otherwise alter the saved score.
  row.HumanFacts = data.HumanFacts != nullptr ? data.HumanFacts->Copy() : nullptr;
  // The level reached is the one after the last win: with 4 beaten levels the row says 5, and with
  // none it says 1.
  row.LevelReached = static_cast<int>(data.LevelIDsBeatenThisPlaythrough.size()) + 1;
  std::vector<HighScoreData>* list = currentHighScores();
  const std::string* key = currentHighScoresKey();
  if (list != nullptr && key != nullptr) {
    // A sorted list takes the row after the rows it ties with, where a
    // stable sort of the list with the row appended would put it.
    if (std::is_sorted(list->begin(), list->end(), HighScoreData::CompareByHighScoreDesc)) {
      list->insert(std::upper_bound(list->begin(), list->end(), row, HighScoreData::CompareByHighScoreDesc), row);
    } else {
      // upper_bound needs a sorted list, so a list found out of order is sorted as a whole with
      // the new row in it.
      list->push_back(row);
      std::stable_sort(list->begin(), list->end(), HighScoreData::CompareByHighScoreDesc);
    }
    storeHighScores(*key, *list);
  }
  // The row is returned even in a mode without a list, where nothing has been stored.
  return row;
}

// Rows changed through the pointer from GetHighScores carry no dirty mark, so such changes reach
// storage only when the list is stored again, as here.
void GameDataManager::SaveHighScoreDataWithoutModifyingIt() {
  std::vector<HighScoreData>* list = currentHighScores();
  const std::string* key = currentHighScoresKey();
  if (list != nullptr && key != nullptr) storeHighScores(*key, *list);
}

// Callers have to check for null, which is the result in every mode without a high-score list.
std::vector<HighScoreData>* GameDataManager::GetHighScores() {
  std::vector<HighScoreData>* list = currentHighScores();
  if (list == nullptr) engine::Debug::LogError("Unsupported game mode!");
  return list;
}

void GameDataManager::saveIfDirty(GameData& data, const std::string& key) {
  if (!data.IsDirty()) return;
  DataRepository* repo = repository();
  if (repo == nullptr || repo->IsAwaitingResetAnswer(key)) return;  // written once the offer is answered
  // The mark is cleared only after a successful store, so a failed write is tried again on the
  // next call.
  if (store(key, data)) data.SetDirty(false);
}

void GameDataManager::SaveDirtyRecords() {
  // The batch has to exist before the first save and stay open until Finish, which reports the
  // keys whose files were not put in place.
  DataRepository::SaveBatch batch(repository());
  saveIfDirty(_storyModeData, StoryModeDataKey);
  saveIfDirty(_endlessModeData, EndlessModeDataKey);
  saveIfDirty(_twitchModeData, TwitchModeDataKey);
  // Runs every frame: the challenge key is built only when there is something to save.
  std::string challengeKey;
  if (_hasCurrentChallengeData && _currentChallengeData.IsDirty()) {
    challengeKey = getChallengeDataSavePath(_currentChallengeID);
    saveIfDirty(_currentChallengeData, challengeKey);
  }
  // A record whose file could not be put in place at the batch's end is
  // saved again on the next try.
  for (const std::string& key : batch.Finish()) {
    if (key == StoryModeDataKey) _storyModeData.SetDirty(true);
    if (key == EndlessModeDataKey) _endlessModeData.SetDirty(true);
    if (key == TwitchModeDataKey) _twitchModeData.SetDirty(true);
    // An empty challengeKey means that no challenge record was due in this call, so there is no
    // mark to restore.
    if (!challengeKey.empty() && key == challengeKey) _currentChallengeData.SetDirty(true);
  }
}

void GameDataManager::dispatch(const char* eventName) const {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// Marks the record of the mode that is current now. A setter therefore has to call it before the
// mode can change, or the mark lands on another record.
void GameDataManager::SetDirty() { getCurrentGameData().SetDirty(true); }

void GameDataManager::SetNumClones(int numClones) {
  getCurrentGameData().NumClones = numClones;
  SetDirty();
}
void GameDataManager::IncreaseNumClones(int numToAdd) {
  getCurrentGameData().NumClones += numToAdd;
  SetDirty();
}
int GameDataManager::GetNumClones() { return getCurrentGameData().NumClones; }
void GameDataManager::SetTwitchNumClones(int numTwitchClones) {
  getCurrentGameData().NumTwitchClones = numTwitchClones;
  SetDirty();
}
void GameDataManager::IncreaseNumTwitchClones(int numToAdd) {
  getCurrentGameData().NumTwitchClones += numToAdd;
  SetDirty();
}
int GameDataManager::GetNumberOfClonesSpawnedByTwitchAudience() { return getCurrentGameData().NumTwitchClones; }

// Adds one entry to each of two lists, so the same position in both describes the same win. The id
// comes from the record, so this has to run before the current level is reset or replaced. A level
// won twice is listed twice, which the play counts rely on.
void GameDataManager::MarkCurrentLevelAsWon(const std::string& templateName) {
  GameData& data = getCurrentGameData();
  data.LevelIDsBeatenThisPlaythrough.push_back(data.CurentLevelID);
  data.LevelTemplatesBeatenThisPlaythrough.push_back(templateName);
  data.SetDirty(true);
}
void GameDataManager::MarkLevelAsExcluded(const std::string& levelID) {
  // Repeats are not filtered out; IsLevelExcluded only asks whether the id occurs at all.
  getCurrentGameData().LevelIDsExcludedThisGame.push_back(levelID);
  SetDirty();
}
void GameDataManager::MarkCurrentLevelAsExcluded() { MarkLevelAsExcluded(getCurrentGameData().CurentLevelID); }
bool GameDataManager::IsLevelExcluded(const std::string& levelID) {
  return countEqual(getCurrentGameData().LevelIDsExcludedThisGame, levelID) > 0;
}
bool GameDataManager::HasPlayedLevel(const std::string& levelID) {
  return countEqual(getCurrentGameData().LevelIDsBeatenThisPlaythrough, levelID) > 0;
}
// Both lists are emptied together to keep them in step. For a challenge record this also makes the
// playthrough count as not started, so TryResetNumTransfersToTransferChallengeStart can act again.
void GameDataManager::ClearLevelsWon() {
  GameData& data = getCurrentGameData();
  data.LevelIDsBeatenThisPlaythrough = {};
  data.LevelTemplatesBeatenThisPlaythrough = {};
  data.SetDirty(true);
}
void GameDataManager::SetCurrentLevelID(const std::string& levelID) {
  getCurrentGameData().CurentLevelID = levelID;
  SetDirty();
}
void GameDataManager::ResetCurrentLevelID() { SetCurrentLevelID({}); }
const std::string& GameDataManager::GetCurrentLevelID() { return getCurrentGameData().CurentLevelID; }
// Counts the entries in the list of wins, repeats included, and does not read the NumLevelsWon
// field.
int GameDataManager::GetNumberOfLevelsWon() {
  return static_cast<int>(getCurrentGameData().LevelIDsBeatenThisPlaythrough.size());
}
// Reads the story record directly, so the answer is the same in any mode, unlike
// GetNumberOfLevelsWon.
int GameDataManager::GetNumberOfStoryLevelsWon() const {
  return static_cast<int>(_storyModeData.LevelIDsBeatenThisPlaythrough.size());
}
int GameDataManager::GetCurrentNumEndlessModeLevelsDefeated() const {
  return static_cast<int>(_endlessModeData.LevelIDsBeatenThisPlaythrough.size());
}
// Counts by template name, so wins on different level ids add up if they were recorded with the
// same template.
int GameDataManager::GetNumTimesPlayedLevelTemplate(const std::string& templateName) {
  return countEqual(getCurrentGameData().LevelTemplatesBeatenThisPlaythrough, templateName);
}
int GameDataManager::GetNumTimesPlayedLevel(const std::string& levelID) {
  return countEqual(getCurrentGameData().LevelIDsBeatenThisPlaythrough, levelID);
}
void GameDataManager::SetSectionsVisible(std::vector<std::string> sectionsVisible) {
  getCurrentGameData().CurrentLevelSectionsVisible = std::move(sectionsVisible);
  SetDirty();
}
void GameDataManager::ResetSectionsVisible() { SetSectionsVisible({}); }
const std::vector<std::string>& GameDataManager::GetSectionsVisible() {
  return getCurrentGameData().CurrentLevelSectionsVisible;
}

// The order matters: the upgrades are replaced first, then the old armor is cleared, and last the
// armor is added according to the new upgrades. With no upgrade manager the map is empty, so no
// armor comes back.
void GameDataManager::ResetPlayerUpgrades() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  getCurrentGameData().PlayerUpgrades =
      upgrades != nullptr ? upgrades->CreateDefaultPlayerUpgrades() : std::map<UpgradeType, int>();
  ClearPlayerArmorData();
  AddArmorToPlayerIfHasUpgrade();
  SetDirty();
}
void GameDataManager::ClearPlayerArmorData() {
  getCurrentGameData().PlayerArmorParts.clear();
  SetDirty();
}
void GameDataManager::AddArmorToPlayerIfHasUpgrade() {
  GameData& data = getCurrentGameData();
  // Tests whether the upgrade has an entry, not what its level is.
  if (data.PlayerUpgrades.count(UpgradeType::Armor) == 0) return;
  const ArmorManager* armor = ArmorManager::Instance();
  if (armor == nullptr) return;
  for (const engine::Ref<ArmorPiece>& armorTemplate : armor->ArmorTemplates) {
    if (!armorTemplate) continue;
    const MechBodyPartType part = armorTemplate->ShieldingBodyPart;
    // Keeps each body part in the list once, even if several templates shield it or the player
    // already has it.
    if (std::find(data.PlayerArmorParts.begin(), data.PlayerArmorParts.end(), part) == data.PlayerArmorParts.end()) {
      data.PlayerArmorParts.push_back(part);
    }
  }
  data.SetDirty(true);
}
void GameDataManager::SetAvailableSkillPoints(int value) {
  getCurrentGameData().AvailableSkillPoints = value;
  SetDirty();
  // Sent after the value is stored, so a listener that reads the points back sees the new number.
  dispatch(GlobalEvents::AvailableSkillPointsChanged);
}
int GameDataManager::GetAvailableSkillPoints() { return getCurrentGameData().AvailableSkillPoints; }
// Callers get the live map. A change made through this reference is not marked, so SetDirty has to
// follow for it to be saved.
std::map<UpgradeType, int>& GameDataManager::GetPlayerUpgradeDictionary() {
  return getCurrentGameData().PlayerUpgrades;
}
void GameDataManager::SetUpgradeDictironary(const std::map<UpgradeType, int>& upgradeDictionary) {
  getCurrentGameData().PlayerUpgrades = upgradeDictionary;
  SetDirty();
}
void GameDataManager::SetUpgradeLevel(UpgradeType upgradeType, int level) {
  getCurrentGameData().PlayerUpgrades[upgradeType] = level;
  SetDirty();
}
// The record shares ownership of the set with the caller and does not copy it, so a later change
// by either is seen by both.
void GameDataManager::SetHumanFacts(std::shared_ptr<HumanFactSet> humanFacts) {
  getCurrentGameData().HumanFacts = std::move(humanFacts);
  SetDirty();
  dispatch(GlobalEvents::HumanFactsGenerated);
}
std::shared_ptr<HumanFactSet> GameDataManager::GetHumanFacts() { return getCurrentGameData().HumanFacts; }
int GameDataManager::GetNumHumansInStorage() { return getCurrentGameData().NumHumansInStorage; }
void GameDataManager::IncreaseNumHumansInStorage(int numHumansToHarvest) {
  getCurrentGameData().NumHumansInStorage += numHumansToHarvest;
}
void GameDataManager::ResetHumansInStorage() { getCurrentGameData().NumHumansInStorage = 0; }
std::vector<MechBodyPartType>& GameDataManager::GetPlayerArmorList() { return getCurrentGameData().PlayerArmorParts; }
// Erasing the first match is enough, because the methods here that fill the list add each part
// once. If the part is absent, the record is not marked and no save follows.
void GameDataManager::RemovePlayerArmorIfPresent(MechBodyPartType bodyPartType) {
  std::vector<MechBodyPartType>& parts = getCurrentGameData().PlayerArmorParts;
  const auto found = std::find(parts.begin(), parts.end(), bodyPartType);
  if (found == parts.end()) return;
  parts.erase(found);
  SetDirty();
}
// Rebuilds the list in the order given, without repeats: head, arm, head becomes head, arm. The
// argument must not be the list from GetPlayerArmorList, because the clear would empty it before
// it is read.
void GameDataManager::UpdatePlayerArmorData(const std::vector<MechBodyPartType>& armorPiecesOnPlayer) {
  std::vector<MechBodyPartType>& parts = getCurrentGameData().PlayerArmorParts;
  parts.clear();
  for (const MechBodyPartType part : armorPiecesOnPlayer) {
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
  }
  SetDirty();
}
// Like the upgrade map, this is the live list, so edits through it need a SetDirty call.
std::vector<MechBodyPartDamage>& GameDataManager::GetPlayerBodyPartDamages() {
  return getCurrentGameData().PlayerBodyPartDamages;
}
void GameDataManager::ClearPlayerDamageData() {
  getCurrentGameData().PlayerBodyPartDamages.clear();
  SetDirty();
}
void GameDataManager::SetPlayerBodyPartDamages(std::vector<MechBodyPartDamage> value) {
  getCurrentGameData().PlayerBodyPartDamages = std::move(value);
  SetDirty();
}
int GameDataManager::GetTwitchCheerPoolBits() { return getCurrentGameData().CheerBitPool; }
void GameDataManager::SetTwitchCheerPoolBits(int value) {
  getCurrentGameData().CheerBitPool = value;
  SetDirty();
}
void GameDataManager::SetNumConsciousnessTransfersLeft(int value) {
  getCurrentGameData().NumConsciousnessTransfersLeft = value;
  SetDirty();
  dispatch(GlobalEvents::ConsciousnessTransfersLeftChanged);
}
// Adds to the present count without limits, so a negative number lowers it.
void GameDataManager::IncreaseConsciousnessTransfers(int increase) {
  getCurrentGameData().NumConsciousnessTransfersLeft += increase;
  SetDirty();
  dispatch(GlobalEvents::ConsciousnessTransfersLeftChanged);
}
int GameDataManager::GetNumConsciousnessTransfersLeft() { return getCurrentGameData().NumConsciousnessTransfersLeft; }
void GameDataManager::SetEnemyTypeOfTransferTarget(EnemyType characterType) {
  getCurrentGameData().TransferredToEnemyType = characterType;
  SetDirty();
}
EnemyType GameDataManager::GetTransferredToEnemyType() { return getCurrentGameData().TransferredToEnemyType; }
void GameDataManager::SetAllyEnemyTypeOfTransferTarget(EnemyType characterType) {
  getCurrentGameData().AllyTransferredToEnemyType = characterType;
  SetDirty();
}
EnemyType GameDataManager::GetAllyTransferredToEnemyType() { return getCurrentGameData().AllyTransferredToEnemyType; }
// Copies both transfer types, the player's and the ally's, into the Old fields. These are part of
// the saved JSON, so a snapshot can still be restored after a restart.
void GameDataManager::SaveMindTransferTypeSnapshot() {
  GameData& data = getCurrentGameData();
  data.OldTransferredToEnemyType = data.TransferredToEnemyType;
  data.OldAllyTransferredToEnemyType = data.AllyTransferredToEnemyType;
  data.SetDirty(true);
}
// The snapshot itself is kept, so restoring twice gives the same result. Before any snapshot, the
// Old fields of a new record are None, and restoring sets both types to None.
void GameDataManager::RestoreMindTransferTypeSnapshot() {
  GameData& data = getCurrentGameData();
  data.TransferredToEnemyType = data.OldTransferredToEnemyType;
  data.AllyTransferredToEnemyType = data.OldAllyTransferredToEnemyType;
  data.SetDirty(true);
}
void GameDataManager::SaveStoryCheckpointCharacter(const std::string& checkpointName) {
  GameData& data = getCurrentGameData();
  // The first visit decides: calling again with the same checkpoint name keeps the enemy type
  // recorded then, even if the player has since transferred to another. A different name replaces
  // both values.
  if (checkpointName == data.StoryCheckpointName) return;
  data.StoryCheckpointName = checkpointName;
  data.StoryCheckpointEnemyType = data.TransferredToEnemyType;
  data.SetDirty(true);
}
EnemyType GameDataManager::GetStoryCheckpointEnemyType(const std::string& checkpointName, EnemyType defaultEnemyType) {
  const GameData& data = getCurrentGameData();
  // The default is used if another checkpoint is stored, or if the player had not transferred when
  // this one was recorded and the type is None.
  if (checkpointName == data.StoryCheckpointName && data.StoryCheckpointEnemyType != EnemyType::None) {
    return data.StoryCheckpointEnemyType;
  }
  return defaultEnemyType;
}
// Forgetting the name also lets the same checkpoint be recorded again. The type is reset with it,
// so a query made with an empty name still gets the default.
void GameDataManager::ClearStoryCheckpointCharacter() {
  GameData& data = getCurrentGameData();
  data.StoryCheckpointName.clear();
  data.StoryCheckpointEnemyType = EnemyType::None;
  data.SetDirty(true);
}
// This id is separate from StoryCheckpointName; setting it leaves the stored checkpoint character
// as it is.
void GameDataManager::SetAdventureCheckPointID(const std::string& checkPointID) {
  getCurrentGameData().CheckPointID = checkPointID;
  SetDirty();
}
const std::string& GameDataManager::GetAdventureCheckpointID() { return getCurrentGameData().CheckPointID; }
void GameDataManager::SetAdventureCharacterModelOverride(int characterModelIndex) {
  getCurrentGameData().CharacterModelOverride = characterModelIndex;
  SetDirty();
}
int GameDataManager::GetAdventureCharacterModelOverride() { return getCurrentGameData().CharacterModelOverride; }
void GameDataManager::SetIgnoreFavouriteColor(bool value) { getCurrentGameData().IgnoreFavouriteColor = value; }
bool GameDataManager::ShouldIgnoreFavouriteColor() { return getCurrentGameData().IgnoreFavouriteColor; }
