/*
 * Keeps the rules of the challenge being played and the saved record of which challenges have been
 * beaten. Initialize reads the tables and then the records; a run begins through StartChallenge
 * or, in co-op, SetActiveCoopChallenge, and both copy a definition into _currentChallenge. After a
 * won level HasJustCompletedChallenge compares the run with the victory condition, and
 * MarkChallengeComplete saves the win and sets the flag that stops the same run from winning
 * twice. Questions about upgrades go to the copied definition, which looks up the catalogue and
 * its parent upgrades. The co-op part turns ids into matchmaking requests and into strings whose
 * positions follow the table order.
 */
#include "flow/progression/ChallengeManager.h"

#include <algorithm>
#include <exception>

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/SaveDataContainer.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/TimeAttackManager.h"
#include "online/GameRequest.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

void dispatch(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}

// Without a level manager the count is 0, so a positive target of won levels cannot be met by
// accident.
int levelsWonNow() {
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr ? levels->GetNumberOfLevelsWon() : 0;
}

// None stands for "no tier manager". HasJustCompletedChallenge rules out a target of None before
// it compares, so a missing manager cannot look like a reached tier.
DifficultyTier currentTier() {
  const EndlessModeManager* tiers = EndlessModeManager::Instance();
  return tiers != nullptr ? tiers->GetCurrentDifficultyTier() : DifficultyTier::None;
}

bool contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

const UpgradeDescription* descriptionOf(const UpgradeTypeAndLevel& entry) {
  const UpgradeManager* manager = UpgradeManager::Instance();
  return manager != nullptr ? manager->GetUpgrade(entry.UpgradeType, entry.Level) : nullptr;
}

// Forbids a weapon in two cases: the local player has none of it yet but already owns another
// weapon, or another player owns it. For example, with the bow at level 1 and the sword at 0, the
// sword is refused, while the next bow level passes the first check and depends only on what the
// others own.
bool isDisabledByOneWeaponRule(const ChallengeDefinition& rules, const UpgradeDescription& upgrade) {
  using engine::net::Network;
  // The rule is applied only on a machine that is a client and not also the server; elsewhere this
  // check disables nothing.
  if (!Network::IsClient() || Network::IsServer()) return false;
  if (!rules.HasGameplayModifier(GameplayModifierType::OneWeaponPerPlayer)) return false;
  const ChallengeManager* challenges = ChallengeManager::Instance();
  if (challenges == nullptr || !GameModeManager::IsMultiplayer() || !challenges->IsUpgradeAWeapon(upgrade.UpgradeType))
    return false;
  const std::string local = MultiplayerLoginManager::GetLocalPlayFabID();
  const UpgradeManager* manager = UpgradeManager::Instance();
  // Level 0 limits this check to weapons the player does not have, so further levels of an owned
  // weapon are not blocked by the player's own upgrades.
  if (manager != nullptr && manager->GetPlayerUpgradeLevel(upgrade.UpgradeType, local) == 0) {
    for (const UpgradeType weapon : challenges->UpgradesThatCountAsWeapons)
      if (manager->GetPlayerUpgradeLevel(weapon, local) > 0) return true;
  }
  // The local player is skipped, since owning the weapon oneself must not forbid its next level.
  for (const std::string& other : MultiplayerPlayerInfoManager::GetPlayFabIDs()) {
    if (other == local) continue;
    if (MultiplayerPlayerInfoManager::GetUgradeLevel(other, upgrade.UpgradeType) > 0) return true;
  }
  return false;
}

}  // namespace

// --- ChallengeDefinition ---

bool ChallengeDefinition::HasGameplayModifier(GameplayModifierType modifier) const {
  return std::find(GameplayModifiers.begin(), GameplayModifiers.end(), modifier) != GameplayModifiers.end();
}

// Recurses through IsAnyParentDisabled, so a ban passes down the whole requirement chain: if A is
// disabled, B requires A and C requires B, then C is disabled too, although the list names only A.
// The requirements must not form a loop, or the recursion would not end.
bool ChallengeDefinition::IsUpgradeDisabled(const UpgradeDescription* upgrade) const {
  // Null counts as not disabled. This also ends the recursion at an upgrade without requirements.
  if (upgrade == nullptr) return false;
  for (const UpgradeTypeAndLevel& entry : DisabledUpgrades)
    if (UpgradeManager::UpgradesMatch(entry, upgrade)) return true;
  if (isDisabledByOneWeaponRule(*this, *upgrade)) return true;
  return IsAnyParentDisabled(upgrade);
}

bool ChallengeDefinition::IsUpgradeDisabled(const UpgradeTypeAndLevel& entry) const {
  return IsUpgradeDisabled(descriptionOf(entry));
}

// One disabled parent is enough, even if the other is allowed.
bool ChallengeDefinition::IsAnyParentDisabled(const UpgradeDescription* upgrade) const {
  if (upgrade == nullptr) return false;
  return IsUpgradeDisabled(upgrade->Requirement.get()) || IsUpgradeDisabled(upgrade->Requirement2.get());
}

// Only the list itself is matched here. Unlike IsUpgradeDisabled, a removed parent does not remove
// the upgrades that require it.
bool ChallengeDefinition::IsUpgradeRemovedFromStartUpgrades(const UpgradeTypeAndLevel& entry) const {
  const UpgradeDescription* upgrade = descriptionOf(entry);
  if (upgrade == nullptr) return false;
  for (const UpgradeTypeAndLevel& removed : RemovedFromStartUpgrades)
    if (UpgradeManager::UpgradesMatch(removed, upgrade)) return true;
  return false;
}

// --- Loading and saving ---

bool ChallengeManager::LoadTables() {
  // The text is parsed into a local value first, so a missing resource or a parse error leaves the
  // present content of the manager as it was.
  try {
    const std::optional<std::string> text = engine::Resources::TryLoadText(TablesResource);
    if (!text) {
      engine::Debug::LogError(std::string("Challenge tables missing: ") + TablesResource);
      return false;
    }
    ChallengeTables tables = JsonMapping::Deserialize<ChallengeTables>(*text, JsonSettings::Untyped());
    // The four upgrade lists of each row in both tables are filtered before the rows are taken
    // over. A row that loses an entry stays in its table.
    for (auto* list : {&tables.Challenges, &tables.CoopChallenges})
      for (ChallengeDefinition& definition : *list)
        for (auto* upgrades : {&definition.DisabledUpgrades, &definition.RemovedFromStartUpgrades,
                               &definition.AdditionalStartUpgrades, &definition.RandomStartUpgrade})
          if (UpgradeTypeAndLevel::RemoveUnknownTypes(*upgrades) != 0)
            engine::Debug::LogWarning("Challenge {} names an unknown upgrade type; the entry is left out",
                                      definition.ChallengeID);
    // Replacing the vectors invalidates pointers that GetChallengeDefinition returned earlier. The
    // current challenge is a copy and is not affected.
    Challenges = std::move(tables.Challenges);
    CoopChallenges = std::move(tables.CoopChallenges);
    // An empty weapon list keeps the built-in one, whereas empty challenge tables do replace the
    // old rows.
    if (!tables.UpgradesThatCountAsWeapons.empty()) UpgradesThatCountAsWeapons = tables.UpgradesThatCountAsWeapons;
    ChallengeVictoryCameraRotationSpeed = tables.ChallengeVictoryCameraRotationSpeed;
    return true;
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Challenge tables ") + TablesResource + " unreadable: " + error.what());
    return false;
  }
}

// The result of LoadTables is not needed to go on: completion records are keyed by id and load
// even when the tables could not be read.
void ChallengeManager::Initialize() {
  LoadTables();
  DataRepository* repository = DataRepository::Instance();
  bool loaded = false;
  if (repository != nullptr) {
    if (DataRepository::IsUsingContainerMode()) {
      if (repository->saveDataContainer != nullptr) {
        _challengeDataDictionary = repository->saveDataContainer->GetChallengeData();
        loaded = true;
      }
    } else {
      loaded = repository->TryLoad(SaveKey, _challengeDataDictionary);
    }
  }
  // The dictionary is cleared before saving so that nothing left by a failed load is written back
  // as a record.
  if (!loaded) {
    _challengeDataDictionary.clear();
    saveChallengeData();
  }
}

// In container mode the records are handed to the container and no separate file is written;
// without a container, or without a repository, the call does nothing.
void ChallengeManager::saveChallengeData() {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr) return;
  if (DataRepository::IsUsingContainerMode()) {
    if (repository->saveDataContainer != nullptr)
      repository->saveDataContainer->SetChallengeData(_challengeDataDictionary);
    return;
  }
  repository->Save(_challengeDataDictionary, SaveKey);
}

// A new record starts as not beaten. The returned reference stays valid when other records are
// added, because map insertion does not move existing elements.
ChallengeData& ChallengeManager::getOrCreateRecord(const std::string& challengeID) {
  auto found = _challengeDataDictionary.find(challengeID);
  if (found == _challengeDataDictionary.end())
    found = _challengeDataDictionary.emplace(challengeID, ChallengeData{challengeID, false}).first;
  return found->second;
}

void ChallengeManager::EnsureAllChallengesHaveSaveFiles() {
  GameDataManager* data = GameDataManager::Instance();
  for (const ChallengeDefinition& definition : Challenges) {
    // Each challenge is made current before its files are ensured, so code that asks for the
    // current challenge during the call gets the matching one. The reset after the loop means this
    // must not run while a challenge is being played.
    _currentChallenge = definition;
    if (data != nullptr) data->EnsureChallengeDataHasFiles(definition.ChallengeID);
  }
  _currentChallenge.reset();
}

// --- Starting ---

void ChallengeManager::SetCurrentChallenge(std::optional<ChallengeDefinition> definition) {
  // Only the definition changes: the beaten flag keeps its value and no event is dispatched.
  _currentChallenge = std::move(definition);
}

// Tells whether the run already stands at or beyond the target. With a target of 10 won levels, a
// continued run with 12 gives true, and StartChallenge then treats the victory as already had.
bool ChallengeManager::meetsEndlessVictoryNow() const {
  if (!_currentChallenge) return false;
  const EndlessModeManager* tiers = EndlessModeManager::Instance();
  if (_currentChallenge->VictoryOnReachedEndlessDifficulty != DifficultyTier::None && tiers != nullptr &&
      tiers->HasReached(_currentChallenge->VictoryOnReachedEndlessDifficulty))
    return true;
  return _currentChallenge->VictoryOnWinningNumLevels > 0 &&
         levelsWonNow() >= _currentChallenge->VictoryOnWinningNumLevels;
}

// The order matters. The challenge is current before the game starts, so the start can ask for its
// rules, and the beaten flag is worked out afterwards, from the state the started or continued run
// has by then.
void ChallengeManager::StartChallenge(const ChallengeDefinition& definition, bool resetGameData) {
  _currentChallenge = definition;
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->StartChallengeGame(resetGameData);
  _hasBeatenChallengeThisPlayThrough = meetsEndlessVictoryNow();
  // The time attack manager is created only when the next level has spawned. The waiting flag
  // keeps a second start before that moment from adding a second listener.
  if (definition.HasGameplayModifier(GameplayModifierType::TimeAttack) && !_waitsForTimeAttackLevel) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      _waitsForTimeAttackLevel = true;
      events->AddEventListenerOnce(
          GlobalEvents::LevelSpawned,
          GlobalEventManager::Callback::Bind(this, &ChallengeManager::onLevelSpawnedForTimeAttack));
    }
  }
}

// The listener was added for one call only, so clearing the flag lets a later start register again
// and tells OnDestroy that nothing is left to remove.
void ChallengeManager::onLevelSpawnedForTimeAttack() {
  _waitsForTimeAttackLevel = false;
  createTimeAttackManager();
}

void ChallengeManager::createTimeAttackManager() { TimeAttackManager::CreateNetworked(); }

// A listener still waiting is bound to this object and would be called after its destruction, so
// it is removed with the same method binding it was added with.
void ChallengeManager::OnDestroy() {
  if (!_waitsForTimeAttackLevel) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LevelSpawned, GlobalEventManager::Callback::Bind(
                                                                this, &ChallengeManager::onLevelSpawnedForTimeAttack));
}

// --- Questions ---

const ChallengeDefinition* ChallengeManager::GetChallengeDefinition(const std::string& challengeID) const {
  // Single-player rows are searched first, so they win if an id is in both tables. The pointer
  // refers to a table row and lasts only until the table changes.
  for (const auto* list : {&Challenges, &CoopChallenges})
    for (const ChallengeDefinition& definition : *list)
      if (definition.ChallengeID == challengeID) return &definition;
  return nullptr;
}

std::string ChallengeManager::GetChallengeName(const std::string& challengeID) const {
  const ChallengeDefinition* definition = GetChallengeDefinition(challengeID);
  if (definition == nullptr || definition->ChallengeName.empty()) return challengeID;
  return LocalizationManager::GetTranslatedString(definition->ChallengeName);
}

// An id without a record counts as not completed, and asking does not create a record.
bool ChallengeManager::HasCompletedChallenge(const std::string& challengeID) const {
  const auto found = _challengeDataDictionary.find(challengeID);
  return found != _challengeDataDictionary.end() && found->second.HasBeatenChallenge;
}

bool ChallengeManager::HasCompletedCurrentChallenge() const {
  return _currentChallenge && HasCompletedChallenge(_currentChallenge->ChallengeID);
}

// An empty co-op table gives true, as all_of does for an empty range.
bool ChallengeManager::HasCompletedAllCoopChallenges() const {
  return std::all_of(CoopChallenges.begin(), CoopChallenges.end(),
                     [this](const ChallengeDefinition& c) { return HasCompletedChallenge(c.ChallengeID); });
}

bool ChallengeManager::HasJustCompletedChallenge() const {
  // The flag is set by MarkChallengeComplete, and by StartChallenge for a run already past its
  // goal, so play can go on after the victory without winning at each further level.
  if (!_currentChallenge || _hasBeatenChallengeThisPlayThrough) return false;
  // A challenge with its own levels is won only by beating the whole set; its tier and level-count
  // fields are not looked at.
  if (!_currentChallenge->UseEndlessLevels) {
    const LevelManager* levels = LevelManager::Instance();
    return levels != nullptr && levels->HasBeatenAllLevelsInSet();
  }
  // Equality on purpose: a run already past the tier does not win by it.
  if (_currentChallenge->VictoryOnReachedEndlessDifficulty != DifficultyTier::None &&
      _currentChallenge->VictoryOnReachedEndlessDifficulty == currentTier())
    return true;
  // Either endless condition is enough. With a target of 5, the fifth won level gives true here.
  return _currentChallenge->VictoryOnWinningNumLevels > 0 &&
         levelsWonNow() >= _currentChallenge->VictoryOnWinningNumLevels;
}

// The event goes out last, so its listeners already find the record saved and the run marked as
// beaten.
void ChallengeManager::MarkChallengeComplete() {
  if (!_currentChallenge) return;
  getOrCreateRecord(_currentChallenge->ChallengeID).HasBeatenChallenge = true;
  saveChallengeData();
  _hasBeatenChallengeThisPlayThrough = true;
  dispatch(GlobalEvents::ChallengeCompleted);
}

// Saves once and dispatches once, after all records are set. The flag of the current run is left
// alone.
void ChallengeManager::MarkAllChallengesComplete() {
  for (const ChallengeDefinition& definition : Challenges)
    getOrCreateRecord(definition.ChallengeID).HasBeatenChallenge = true;
  saveChallengeData();
  dispatch(GlobalEvents::ChallengeCompleted);
}

bool ChallengeManager::IsChallengeEndless(const std::string& challengeID) const {
  const ChallengeDefinition* definition = GetChallengeDefinition(challengeID);
  return definition != nullptr && definition->UseEndlessLevels;
}

bool ChallengeManager::IsOnLastLevelOfChallenge() const {
  if (!_currentChallenge || _currentChallenge->UseEndlessLevels) return false;
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr && levels->IsOnLastLevelsInSet();
}

// The first condition in use decides: a number of levels to win, then the levels before the target
// tier, then the size of the level set. A challenge with 15 levels to win and a target tier
// therefore reports 15.
int ChallengeManager::GetCurrentChallengeNumLevelsToBeat() const {
  if (!_currentChallenge) return 0;
  if (_currentChallenge->VictoryOnWinningNumLevels > 0) return _currentChallenge->VictoryOnWinningNumLevels;
  if (_currentChallenge->VictoryOnReachedEndlessDifficulty != DifficultyTier::None) {
    const EndlessModeManager* tiers = EndlessModeManager::Instance();
    return tiers != nullptr
               ? tiers->GetNumLevelsToBeatToStartDifficultyTier(_currentChallenge->VictoryOnReachedEndlessDifficulty)
               : 0;
  }
  const LevelManager* levels = LevelManager::Instance();
  return levels != nullptr ? levels->CountOfLevelsInSet() : 0;
}

int ChallengeManager::GetChallengeStartClones() const {
  if (!_currentChallenge) return 0;
  for (const UpgradeTypeAndLevel& entry : _currentChallenge->AdditionalStartUpgrades)
    if (entry.UpgradeType == UpgradeType::Clone) return entry.Level;
  return 0;
}

// No value means no challenge is current, while an empty list means the challenge adds nothing.
// The index relies on Range leaving out its upper bound: three random entries must give 0, 1 or 2.
// Since each call draws anew, a caller that needs the same upgrade twice must keep the result.
std::optional<std::vector<UpgradeTypeAndLevel>> ChallengeManager::GetStartUpgrades() const {
  if (!_currentChallenge) return std::nullopt;
  std::vector<UpgradeTypeAndLevel> upgrades = _currentChallenge->AdditionalStartUpgrades;
  const auto& random = _currentChallenge->RandomStartUpgrade;
  if (!random.empty())
    upgrades.push_back(random[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(random.size())))]);
  return upgrades;
}

// Without a current challenge no upgrade is disabled; the same holds for the similar questions
// below.
bool ChallengeManager::IsUpgradeDisabledForChallenge(const UpgradeDescription* upgrade) const {
  return _currentChallenge && _currentChallenge->IsUpgradeDisabled(upgrade);
}

bool ChallengeManager::IsUpgradeDisabledForChallenge(const UpgradeTypeAndLevel& entry) const {
  return _currentChallenge && _currentChallenge->IsUpgradeDisabled(entry);
}

bool ChallengeManager::IsUpgradeRemovedFromStartUpgrades(const UpgradeTypeAndLevel& entry) const {
  return _currentChallenge && _currentChallenge->IsUpgradeRemovedFromStartUpgrades(entry);
}

bool ChallengeManager::HasGameplayModifier(GameplayModifierType modifier) const {
  return _currentChallenge && _currentChallenge->HasGameplayModifier(modifier);
}

bool ChallengeManager::IsUpgradeAWeapon(UpgradeType type) const {
  return std::find(UpgradesThatCountAsWeapons.begin(), UpgradesThatCountAsWeapons.end(), type) !=
         UpgradesThatCountAsWeapons.end();
}

std::vector<std::string> ChallengeManager::GetTrophyTemplatesForCompletedChallenges() const {
  std::vector<std::string> trophies;
  for (const ChallengeDefinition& definition : Challenges)
    if (HasCompletedChallenge(definition.ChallengeID) && !definition.TrophyTemplate.empty())
      trophies.push_back(definition.TrophyTemplate);
  return trophies;
}

// --- Co-op challenges ---

std::vector<std::string> ChallengeManager::GetExcludeList(const std::vector<std::string>& include) const {
  std::vector<std::string> exclude;
  for (const ChallengeDefinition& definition : CoopChallenges)
    if (!contains(include, definition.ChallengeID)) exclude.push_back(definition.ChallengeID);
  return exclude;
}

// Callers pass a GameRequestType as an int, and it is cast back here. Include and exclude lists
// together cover the co-op table: with rows A, B and C, including B excludes A and C.
void ChallengeManager::sendCoopRequest(int gameType, const std::vector<std::string>& include) const {
  GameRequest request;
  request.GameType = static_cast<GameRequestType>(gameType);
  request.ChallengeIDsToInclude = include;
  request.ChallengeIDsToExclude = GetExcludeList(include);
  MultiplayerMatchmakingManager::FindAndJoinMatch(request);
}

void ChallengeManager::CreatePrivateCoopChallenge(const std::string& challengeID) const {
  sendCoopRequest(static_cast<int>(GameRequestType::CoopChallengeInviteCreate), {challengeID});
}

void ChallengeManager::JoinPublicCoopChallenge(const std::string& challengeID) const {
  sendCoopRequest(static_cast<int>(GameRequestType::RandomCoopChallenge), {challengeID});
}

// Hidden challenges, and beaten ones if onlyUndefeated is set, are left out of the include list
// and so land in the exclude list. The table order is kept.
void ChallengeManager::JoinRandomPublicCoopChallenge(bool onlyUndefeated) const {
  std::vector<std::string> include;
  for (const ChallengeDefinition& definition : CoopChallenges)
    if (!definition.IsHidden && !(onlyUndefeated && HasCompletedChallenge(definition.ChallengeID)))
      include.push_back(definition.ChallengeID);
  sendCoopRequest(static_cast<int>(GameRequestType::RandomCoopChallenge), include);
}

// Each call draws again, so two calls for one request can name different challenges; the caller
// should ask once and keep the id.
std::optional<std::string> ChallengeManager::GetCoopChallengeIDRequestedByClient() const {
  const std::optional<GameRequest>& request = MultiplayerMatchmakingManager::LastDuelRequest;
  if (!request || request->ChallengeIDsToInclude.empty()) return std::nullopt;
  const auto& ids = request->ChallengeIDsToInclude;
  return ids[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
}

// An unknown id clears the current challenge. The challenge and the flag are both updated before
// the event, so listeners see the new state. The time attack manager is created at once, by the
// server only, without waiting for a level to spawn.
void ChallengeManager::SetActiveCoopChallenge(const std::string& challengeID) {
  const ChallengeDefinition* definition = GetChallengeDefinition(challengeID);
  if (definition != nullptr) {
    _currentChallenge = *definition;
  } else {
    _currentChallenge.reset();
  }
  _hasBeatenChallengeThisPlayThrough = false;
  dispatch(GlobalEvents::CoopChallengeUpdated);
  if (_currentChallenge && _currentChallenge->HasGameplayModifier(GameplayModifierType::TimeAttack) &&
      engine::net::Network::IsServer())
    createTimeAttackManager();
}

// Only the position identifies a challenge, so writer and reader need the same table order. With
// rows A, B, C and D, the ids B and D give "0101"; a null list gives "0000".
std::string ChallengeManager::CoopChallengesToOneString(const std::vector<std::string>* challengeIDs) const {
  std::string out;
  out.reserve(CoopChallenges.size());
  for (const ChallengeDefinition& definition : CoopChallenges)
    out.push_back(challengeIDs != nullptr && contains(*challengeIDs, definition.ChallengeID) ? '1' : '0');
  return out;
}

std::string ChallengeManager::AllCoopChallengesToOneString() const { return std::string(CoopChallenges.size(), '1'); }

std::vector<std::string> ChallengeManager::AllCoopChallengesStringList() const {
  std::vector<std::string> ids;
  for (const ChallengeDefinition& definition : CoopChallenges) ids.push_back(definition.ChallengeID);
  return ids;
}

// Reverses CoopChallengesToOneString: "0101" gives the second and fourth ids. Characters beyond
// the table are ignored, and any character other than '1' leaves its row out.
std::vector<std::string> ChallengeManager::OneStringToCoopChallenges(const std::string& oneString) const {
  std::vector<std::string> ids;
  // A string shorter than the table leaves the rest out, as "0" would.
  for (std::size_t i = 0; i < CoopChallenges.size() && i < oneString.size(); ++i)
    if (oneString[i] == '1') ids.push_back(CoopChallenges[i].ChallengeID);
  return ids;
}
