/*
 * Keeps the upgrade catalogue and decides which upgrades a player owns, may buy and is credited
 * with. Ownership checks go through GetPlayerUpgradeDictionary, which picks the local save data or
 * the multiplayer table, and CanUpgrade gathers the purchase rules for both. Locally,
 * TryUpgradeAbility stores the level and takes the points at once. Online, a client queues a
 * request, which the server checks again and credits; the client drops the pending entry when its
 * table shows the level or the timeout passes. Initialize must run before the catalogue is used,
 * as it loads an empty one.
 */
#include "combat/upgrades/UpgradeManager.h"

#include <algorithm>

#include "combat/upgrades/MultiplayerUpgradeBotController.h"
#include "combat/upgrades/UpgradeCatalogue.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeRequestReceiver.h"
#include "combat/upgrades/UpgradeStation.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "modes/ArenaCoopManager.h"
#include "net/schema/events/ClientSelectedUpgradeEvent.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "ui/root/GameUIRoot.h"

namespace {

bool upgradesAreRandom() {
  return ChallengeManager::CurrentChallengeHasModifier(GameplayModifierType::UpgradesAreRandom);
}

void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}
void dispatchUpgradeCompleted(UpgradeDescription* upgrade) {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<UpgradeDescription*>(GlobalEvents::UpgradeCompleted, upgrade);
}

UpgradeUI* upgradeMenu() {
  const GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->UpgradeUI.get() : nullptr;
}

bool isStoryCutsceneMenu() {
  const UpgradeUI* menu = upgradeMenu();
  return menu != nullptr && menu->IsInCutSceneMode();
}

}  // namespace

void UpgradeManager::Awake() {
  Singleton<UpgradeManager>::Awake();
  // Co-op stations are driven by controllers the server puts on the network,
  // beside the co-op manager that makes them.
  MultiplayerUpgradeBotController::RegisterNetworkTemplate();
  ArenaCoopManager::RegisterNetworkTemplate();
  if (gameObject()->GetComponent<UpgradeRequestReceiver>() == nullptr)
    gameObject()->AddComponent<UpgradeRequestReceiver>();
}

// May run again: it rebuilds the ability set and drops pending requests each time, but loads the
// catalogue only while it is empty and registers its listeners once.
void UpgradeManager::Initialize() {
  // A manager that was given no catalogue reads the game's own.
  if (UpgradeDescriptions.empty()) {
    std::vector<std::string> errors;
    UpgradeCatalogue::Load(*this, UpgradeCatalogue::DefaultPath, errors);
  }
  _abilityUpgradeTypes.clear();
  for (const engine::Ref<UpgradeDescription>& upgrade : UpgradeDescriptions)
    if (upgrade && dynamic_cast<const AbilityUpgrade*>(upgrade.get()) != nullptr)
      _abilityUpgradeTypes.insert(upgrade->UpgradeType);
  RefreshUpgradeStationsVisibility();
  _upgradesWaitingOnServerConfirmation.clear();
  _pendingRequestSendTimes.clear();
  // The flag stays false when there is no event manager yet, so a later call can still register.
  // Without the guard a second call would register the handlers again.
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::MultiplayerUpgradesUpdated,
                             engine::Delegate<void()>::Bind(this, &UpgradeManager::onMultiplayerUpgradesUpdated));
    events->AddEventListener<IPlayerInfoState*>(
        GlobalEvents::MultiplayerPlayerInfoStateAdded,
        engine::Delegate<void(IPlayerInfoState*)>::Bind(this, &UpgradeManager::onMultiplayerPlayerInfoStateAdded));
    _hasAddedEventListeners = true;
  }
}

// The delegates refer to this object, so they must be removed before it goes. They are bound to
// the same object and methods as in Initialize, so that the removal matches.
void UpgradeManager::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::MultiplayerUpgradesUpdated,
                                engine::Delegate<void()>::Bind(this, &UpgradeManager::onMultiplayerUpgradesUpdated));
    events->RemoveEventListener<IPlayerInfoState*>(
        GlobalEvents::MultiplayerPlayerInfoStateAdded,
        engine::Delegate<void(IPlayerInfoState*)>::Bind(this, &UpgradeManager::onMultiplayerPlayerInfoStateAdded));
  }
}

// An online request the server never answered leaves the list after its
// timeout, so that its points and icon come back.
void UpgradeManager::Update() {
  if (_pendingRequestSendTimes.empty()) return;
  const float now = engine::Time::realtimeSinceStartup();
  bool changed = false;
  // Index i names the same request in both lists, so they are erased together. After an erase the
  // next request has moved into position i, hence no increment.
  for (std::size_t i = 0; i < _pendingRequestSendTimes.size();) {
    if (now - _pendingRequestSendTimes[i] >= PendingRequestTimeout) {
      engine::Debug::LogWarning("Upgrade request {} level {} was not confirmed by the server in time",
                                UpgradeTypeName(_upgradesWaitingOnServerConfirmation[i].UpgradeType),
                                _upgradesWaitingOnServerConfirmation[i].Level);
      _upgradesWaitingOnServerConfirmation.erase(_upgradesWaitingOnServerConfirmation.begin() +
                                                 static_cast<std::ptrdiff_t>(i));
      _pendingRequestSendTimes.erase(_pendingRequestSendTimes.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    } else {
      ++i;
    }
  }
  if (changed) dispatchAwaitingConfirmationChanged();
}

// --- tables and levels ---

UpgradeManager::Table* UpgradeManager::GetPlayerUpgradeDictionary(const std::string& playFabID) const {
  // The id matters only with multiplayer upgrades; in single player it is ignored, which is why
  // callers there can pass an empty string. Callers must check for null, which means there is no
  // table to read.
  if (GameModeManager::UsesMultiplayerUpgrades()) return MultiplayerPlayerInfoManager::GetUpgradeDictionary(playFabID);
  GameDataManager* data = GameDataManager::Instance();
  return data != nullptr ? &data->GetPlayerUpgradeDictionary() : nullptr;
}

// The stored number is the highest level owned, so a stored 3 unlocks levels 1 to 3. A missing
// table or entry counts as not owned.
bool UpgradeManager::IsUnlocked(::UpgradeType type, int level, const std::string& playFabID) const {
  const Table* upgrades = GetPlayerUpgradeDictionary(playFabID);
  if (upgrades == nullptr) return false;
  const auto found = upgrades->find(type);
  return found != upgrades->end() && found->second >= level;
}

bool UpgradeManager::IsUnlocked(const UpgradeDescription* upgrade, const std::string& playFabID) const {
  return upgrade != nullptr && IsUnlocked(upgrade->UpgradeType, upgrade->Level, playFabID);
}

int UpgradeManager::GetPlayerUpgradeLevel(::UpgradeType type, const std::string& playFabID) const {
  const Table* upgrades = GetPlayerUpgradeDictionary(playFabID);
  if (upgrades == nullptr) return 0;
  const auto found = upgrades->find(type);
  return found == upgrades->end() ? 0 : found->second;
}

// Wants the exact catalogue level. For a repeatable upgrade that is its description's Level, not
// the number of times it was bought.
UpgradeDescription* UpgradeManager::GetUpgrade(::UpgradeType type, int level) const {
  for (const engine::Ref<UpgradeDescription>& upgrade : UpgradeDescriptions)
    if (upgrade && upgrade->UpgradeType == type && upgrade->Level == level) return upgrade.get();
  return nullptr;
}

// A repeatable upgrade matches at any level, because its entry's level is a count: an entry of
// level 4 matches a description of level 1. Other upgrades need equal levels.
bool UpgradeManager::UpgradesMatch(const UpgradeTypeAndLevel& entry, const UpgradeDescription* upgrade) {
  return upgrade != nullptr && entry.UpgradeType == upgrade->UpgradeType &&
         (entry.Level == upgrade->Level || upgrade->IsRepeatable);
}

// Only Requirement is compared, not Requirement2, so an upgrade appears under one parent. A null
// requirement collects those without a parent. The list is cleared first, so a caller can reuse
// one vector.
void UpgradeManager::GetVisibleUpgradesWithRequirement(const UpgradeDescription* requirement,
                                                       std::vector<UpgradeDescription*>& into) const {
  into.clear();
  for (const engine::Ref<UpgradeDescription>& upgrade : UpgradeDescriptions)
    if (upgrade && upgrade->Requirement.get() == requirement && upgrade->IsUpgradeCurrentlyVisible())
      into.push_back(upgrade.get());
  // Stable: siblings of equal SortOrder keep their catalogue order.
  std::stable_sort(into.begin(), into.end(), [](const UpgradeDescription* a, const UpgradeDescription* b) {
    return UpgradeDescription::CompareSortOrder(a, b) < 0;
  });
}

std::vector<UpgradeDescription*> UpgradeManager::GetVisibleUpgradesWithRequirement(
    const UpgradeDescription* requirement) const {
  std::vector<UpgradeDescription*> visible;
  GetVisibleUpgradesWithRequirement(requirement, visible);
  return visible;
}

// Pass a non-empty id: an empty one would match the first upgrade that needs no challenge.
UpgradeDescription* UpgradeManager::GetUpgradeUnlockedByChallenge(const std::string& challengeID) const {
  for (const engine::Ref<UpgradeDescription>& upgrade : UpgradeDescriptions)
    if (upgrade && upgrade->RequiredChallengeID == challengeID) return upgrade.get();
  return nullptr;
}

// Adds up levels rather than types: levels of 2 for one type, 3 for Clone and 1 for BlockSwords
// give 2.
int UpgradeManager::GetNumNonCloneUpgrades() const {
  const Table* upgrades = GetPlayerUpgradeDictionary(std::string());
  if (upgrades == nullptr) return 0;
  int total = 0;
  for (const auto& [type, level] : *upgrades)
    if (type != ::UpgradeType::BlockSwords && type != ::UpgradeType::Clone) total += level;
  return total;
}

bool UpgradeManager::HasLocalPlayerOneOfTheseUpgrades(const std::vector<::UpgradeType>& types) const {
  const std::string& local = MultiplayerLoginManager::GetLocalPlayFabID();
  for (const ::UpgradeType type : types)
    if (IsUnlocked(type, 1, local)) return true;
  return false;
}

bool UpgradeManager::AreAllNonRepeatableUpgradesUnlocked() const {
  for (const engine::Ref<UpgradeDescription>& upgrade : UpgradeDescriptions)
    if (upgrade && !upgrade->IsRepeatable && !IsUnlocked(upgrade.get(), std::string()) &&
        upgrade->IsUpgradeCurrentlyVisible())
      return false;
  return true;
}

bool UpgradeManager::ClosesUpgradeUIAfterUpgrade(const UpgradeDescription* upgrade) {
  return upgrade != nullptr &&
         (upgrade->UpgradeType == ::UpgradeType::Clone || upgrade->UpgradeType == ::UpgradeType::Repair);
}

// --- skill points ---

int UpgradeManager::GetAvailableSkillPoints(const std::string& playFabID) const {
  if (!GameModeManager::UsesMultiplayerUpgrades()) {
    GameDataManager* data = GameDataManager::Instance();
    return data != nullptr ? data->GetAvailableSkillPoints() : 0;
  }
  int points = MultiplayerPlayerInfoManager::GetSkillPoints(playFabID);
  // The pending requests are the local player's own.
  if (playFabID != MultiplayerLoginManager::GetLocalPlayFabID()) return points;
  // The prices of requests still in flight are held back, so the same points cannot be spent
  // twice: 5 points with a pending price of 2 leave 3. A pending entry missing from the catalogue
  // costs nothing.
  for (const UpgradeTypeAndLevel& pending : _upgradesWaitingOnServerConfirmation)
    if (const UpgradeDescription* upgrade = GetUpgrade(pending.UpgradeType, pending.Level))
      points -= upgrade->GetSkillPointCost();
  return points;
}

// Writes the save data alone; online points are set on the player's record in
// OnRemoteClientSelectedUpgrade.
void UpgradeManager::SetAvailableSkillPoints(int points) {
  if (GameDataManager* data = GameDataManager::Instance()) data->SetAvailableSkillPoints(points);
}

void UpgradeManager::IncreaseSkillPoints() {
  SetAvailableSkillPoints(GetAvailableSkillPoints(std::string()) + SkillPointsPerLevel);
}

// The event goes out last, so listeners read the new points and the reset upgrades.
void UpgradeManager::ResetPlayerUpgrades(int availableSkillPoints) {
  SetAvailableSkillPoints(availableSkillPoints);
  if (GameDataManager* data = GameDataManager::Instance()) data->ResetPlayerUpgrades();
  dispatch(GlobalEvents::UpgradesReset);
}

// --- start upgrades ---

UpgradeManager::Table UpgradeManager::CreateDefaultPlayerUpgrades() const {
  // Later writes win: the challenge's entries are applied after the manager's, so a start level of
  // 1 becomes 3 if the challenge lists 3. The disabled and removed tests apply to the manager's
  // own list, not to the challenge's entries.
  Table upgrades;
  const ChallengeManager* challenges = ChallengeManager::Instance();
  for (const UpgradeTypeAndLevel& start : PlayerStartUpgrades) {
    if (challenges != nullptr &&
        (challenges->IsUpgradeDisabledForChallenge(start) || challenges->IsUpgradeRemovedFromStartUpgrades(start)))
      continue;
    upgrades[start.UpgradeType] = start.Level;
  }
  if (challenges != nullptr)
    if (const auto challengeStart = challenges->GetStartUpgrades())
      for (const UpgradeTypeAndLevel& entry : *challengeStart) upgrades[entry.UpgradeType] = entry.Level;
  return upgrades;
}

std::vector<UpgradeTypeAndLevel> UpgradeManager::GetDefaultPlayerUpgradesArray() const {
  std::vector<UpgradeTypeAndLevel> entries;
  for (const auto& [type, level] : CreateDefaultPlayerUpgrades()) entries.push_back({type, level});
  return entries;
}

// Fills gaps only: a type already in the table keeps its level, even one below the start level.
// The challenge's own start upgrades are not added here.
void UpgradeManager::AddStartUpgradesIfMissing(Table& upgrades) const {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  for (const UpgradeTypeAndLevel& start : PlayerStartUpgrades) {
    if (upgrades.count(start.UpgradeType) != 0) continue;
    if (challenges != nullptr &&
        (challenges->IsUpgradeDisabledForChallenge(start) || challenges->IsUpgradeRemovedFromStartUpgrades(start)))
      continue;
    upgrades[start.UpgradeType] = start.Level;
  }
}

// --- purchases ---

bool UpgradeManager::CanUpgrade(const UpgradeDescription* upgrade, const std::string& playFabID) const {
  // Used by the client before asking and by the server before crediting, so a rule added here
  // holds for both. The null test comes first because the later tests read the upgrade.
  if (upgrade == nullptr || !upgrade->IsUpgradeCurrentlyVisible()) return false;
  if (GetAvailableSkillPoints(playFabID) < upgrade->GetSkillPointCost()) return false;
  if (ChallengeManager::IsDisabledForCurrentChallenge(upgrade)) return false;
  if (IsUpgradeLockedByChallengeCompletion(upgrade)) return false;
  if (IsUpgradeLockedByLifetimeMetagameProgress(upgrade)) return false;
  if (upgrade->IsUpgradeDisabledByLevel()) return false;
  if (GameModeManager::UsesEndlessLevelEditorPlaytestLevel() &&
      WorkshopLevelManager::CurrentPlaytestDisablesUpgrade(upgrade))
    return false;
  // An owned upgrade can be bought again only if it is repeatable. With a limit of 3, an owned
  // level of 2 passes and 3 does not; a limit of 0 or less never stops it.
  if (IsUnlocked(upgrade, playFabID)) {
    if (!upgrade->IsRepeatable) return false;
    const int limit = upgrade->GetMaxRepetitions();
    if (limit <= 0) return true;
    return GetPlayerUpgradeLevel(upgrade->UpgradeType, playFabID) < limit;
  }
  if (upgrade->Requirement && !IsUnlocked(upgrade->Requirement.get(), playFabID)) return false;
  if (upgrade->Requirement2 && !IsUnlocked(upgrade->Requirement2.get(), playFabID)) return false;
  return true;
}

// Stops at the first upgrade that can be bought. Online, a player without a state holding upgrades
// has none available.
bool UpgradeManager::HasAnyUpgradesAvailable(const std::string& playFabID) const {
  if (GameModeManager::UsesMultiplayerUpgrades() &&
      (playFabID.empty() || !MultiplayerPlayerInfoManager::HasPlayerStateWithUpgrades(playFabID)))
    return false;
  for (const engine::Ref<UpgradeDescription>& upgrade : UpgradeDescriptions)
    if (upgrade && CanUpgrade(upgrade.get(), playFabID)) return true;
  return false;
}

// Buys with the local save data. While the random modifier is on, a player's own choice is refused
// and just the random selection gets through. False means nothing was bought.
bool UpgradeManager::TryUpgradeAbility(UpgradeDescription* upgrade, bool isRandomSelection) {
  const bool random = upgradesAreRandom();
  if ((random && !isRandomSelection) || _areUpgradeButtonsDisabled || !CanUpgrade(upgrade, std::string())) return false;
  GameDataManager* data = GameDataManager::Instance();
  if (data == nullptr) return false;
  // A repeatable upgrade goes one above what is owned, so 2 becomes 3; another is stored at its
  // own level.
  const int level =
      upgrade->IsRepeatable ? GetPlayerUpgradeLevel(upgrade->UpgradeType, std::string()) + 1 : upgrade->Level;
  // The level and points are settled before the hook and the events run, so these see the finished
  // purchase.
  data->SetUpgradeLevel(upgrade->UpgradeType, level);
  SetAvailableSkillPoints(GetAvailableSkillPoints(std::string()) - upgrade->GetSkillPointCost());
  upgrade->OnUpgradeCredited();
  if (isStoryCutsceneMenu()) {
    dispatchUpgradeCompleted(upgrade);
    return true;
  }
  const bool closes = ClosesUpgradeUIAfterUpgrade(upgrade);
  // The menu stays open while points remain and something can still be bought. Clone and Repair
  // close it regardless.
  if (GetAvailableSkillPoints(std::string()) > 0 && !closes && HasAnyUpgradesAvailable(std::string())) {
    dispatchUpgradeCompleted(upgrade);
    return true;
  }
  const float delay = random && !closes ? CloseUIDelayIfRandomSelection : CloseUIDelay;
  // Refuses further purchases until hideUI clears the flag, so nothing can be bought in the delay
  // before the menu closes.
  _areUpgradeButtonsDisabled = true;
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &UpgradeManager::hideUI), delay);
  dispatchUpgradeCompleted(upgrade);
  return true;
}

// Runs from the scheduler. The flag is cleared even if the menu is gone, since purchases would
// otherwise stay refused.
void UpgradeManager::hideUI() {
  if (UpgradeUI* menu = upgradeMenu()) menu->Hide();
  _areUpgradeButtonsDisabled = false;
}

void UpgradeManager::TryUpgradeAll() {
  // A purchase may not change the catalogue, but copy the references all the same.
  const std::vector<engine::Ref<UpgradeDescription>> catalogue = UpgradeDescriptions;
  // Catalogue order decides what gets bought when points are short. Once a purchase starts the
  // closing delay, the rest of the loop is refused; under the random modifier each call is.
  for (const engine::Ref<UpgradeDescription>& upgrade : catalogue)
    if (upgrade) TryUpgradeAbility(upgrade.get(), false);
}

// Asks the server without changing the owned level. A second request for the same type and level
// is refused while the first is pending.
bool UpgradeManager::TryRequestMultiplayerUpgradeFromServer(UpgradeDescription* upgrade, bool isRandomSelection) {
  if ((upgradesAreRandom() && !isRandomSelection) || _areUpgradeButtonsDisabled ||
      !CanUpgrade(upgrade, MultiplayerLoginManager::GetLocalPlayFabID()) || IsWaitingForServerToConfirmUnlock(upgrade))
    return false;
  // Both lists grow together, because Update and onMultiplayerUpgradesUpdated pair them by index.
  // The entry also holds back the price in GetAvailableSkillPoints until it leaves the list.
  _upgradesWaitingOnServerConfirmation.push_back({upgrade->UpgradeType, upgrade->Level});
  _pendingRequestSendTimes.push_back(engine::Time::realtimeSinceStartup());
  // Only the server judges a request.
  ClientSelectedUpgradeEvent::Post(engine::net::GlobalTargets::OnlyServer, engine::net::Delivery::ReliableOrdered,
                                   static_cast<std::int32_t>(upgrade->UpgradeType),
                                   static_cast<std::int32_t>(upgrade->Level));
  dispatchAwaitingConfirmationChanged();
  return true;
}

bool UpgradeManager::IsWaitingForServerToConfirmUnlock(const UpgradeDescription* upgrade) const {
  if (upgrade == nullptr) return false;
  for (const UpgradeTypeAndLevel& pending : _upgradesWaitingOnServerConfirmation)
    if (pending.UpgradeType == upgrade->UpgradeType && pending.Level == upgrade->Level) return true;
  return false;
}

// Keeps the requests whose level the local player's table does not show yet, along with their
// original send times, so an update does not restart the timeout. Comparing the sizes is enough to
// detect a change, because entries are only dropped here.
void UpgradeManager::onMultiplayerUpgradesUpdated() {
  const std::string& local = MultiplayerLoginManager::GetLocalPlayFabID();
  const std::size_t before = _upgradesWaitingOnServerConfirmation.size();
  std::vector<UpgradeTypeAndLevel> still;
  std::vector<float> times;
  for (std::size_t i = 0; i < before; ++i) {
    const UpgradeTypeAndLevel& pending = _upgradesWaitingOnServerConfirmation[i];
    if (IsUnlocked(pending.UpgradeType, pending.Level, local)) continue;
    still.push_back(pending);
    times.push_back(_pendingRequestSendTimes[i]);
  }
  _upgradesWaitingOnServerConfirmation = std::move(still);
  _pendingRequestSendTimes = std::move(times);
  if (_upgradesWaitingOnServerConfirmation.size() != before) dispatchAwaitingConfirmationChanged();
}

void UpgradeManager::onMultiplayerPlayerInfoStateAdded(IPlayerInfoState*) { RefreshUpgradeStationsVisibility(); }

void UpgradeManager::dispatchAwaitingConfirmationChanged() const {
  dispatch(GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged);
}

// --- server crediting ---

void UpgradeManager::creditUpgradeInMultiplayer(const std::string& playFabID, UpgradeDescription* upgrade) {
  // A level of -1 is handled as not owned. For a repeatable upgrade max(-1, 0) + 1 gives 1, while
  // an owned 2 gives 3.
  const int owned = MultiplayerPlayerInfoManager::GetUgradeLevel(playFabID, upgrade->UpgradeType);
  if (upgrade->IsRepeatable) {
    MultiplayerPlayerInfoManager::SetUpgradeLevel(playFabID, upgrade->UpgradeType, std::max(owned, 0) + 1);
  } else if (owned == -1 || owned < upgrade->Level) {
    // Reached only when the level rises, so crediting level 1 to an owner of level 2 lowers
    // nothing.
    MultiplayerPlayerInfoManager::SetUpgradeLevel(playFabID, upgrade->UpgradeType, upgrade->Level);
  }
  upgrade->OnUpgradeCreditedToServerInMultiplayer(playFabID);
}

// Skips entries with no exact catalogue match. No price is taken and CanUpgrade is not asked; a
// repeatable upgrade goes up by one per entry.
void UpgradeManager::AddUpgradesToPlayerAsMultiplayerServer(const std::string& playFabID,
                                                            const std::vector<UpgradeTypeAndLevel>& upgrades) {
  for (const UpgradeTypeAndLevel& entry : upgrades)
    if (UpgradeDescription* upgrade = GetUpgrade(entry.UpgradeType, entry.Level))
      creditUpgradeInMultiplayer(playFabID, upgrade);
}

void UpgradeManager::TransferUpgradesToPlayerAsMultiplayerServer(const std::string& playFabID,
                                                                 const std::vector<UpgradeTypeAndLevel>& upgrades) {
  for (const UpgradeTypeAndLevel& entry : upgrades) {
    UpgradeDescription* upgrade = GetUpgrade(entry.UpgradeType, entry.Level);
    if (upgrade != nullptr && upgrade->CanBeTransferredInMultiplayer) creditUpgradeInMultiplayer(playFabID, upgrade);
  }
}

bool UpgradeManager::OnRemoteClientSelectedUpgradeEvent(const ClientSelectedUpgradeEvent& evnt) {
  return OnRemoteClientSelectedUpgrade(evnt.raisedBy(), evnt.UpgradeType(), evnt.Level());
}

// Checks a client's choice and carries it out. Each refusal returns false before anything is
// credited, and those made on the server are logged.
bool UpgradeManager::OnRemoteClientSelectedUpgrade(const engine::net::NetConnection* sender, int upgradeType,
                                                   int level) {
  if (!engine::net::Network::IsServer()) return false;
  // The player is found from the connection that sent the request, not from data in it, so a
  // client buys just for itself.
  IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(sender);
  if (record == nullptr) {
    engine::Debug::LogWarning("Refused an upgrade request from a connection bound to no player");
    return false;
  }
  const std::string playFabID = record->PlayFabID();
  // The raw number is checked before the cast to the enum; GetUpgrade then rules out a level the
  // catalogue does not have.
  if (upgradeType < 1 || !IsKnownUpgradeType(upgradeType)) {
    engine::Debug::LogWarning("Refused the upgrade request of {}: unknown upgrade type {}", playFabID, upgradeType);
    return false;
  }
  UpgradeDescription* upgrade = GetUpgrade(static_cast<::UpgradeType>(upgradeType), level);
  if (upgrade == nullptr) {
    engine::Debug::LogWarning("Refused the upgrade request of {}: no upgrade {} at level {}", playFabID, upgradeType,
                              level);
    return false;
  }
  if (!CanUpgrade(upgrade, playFabID)) {
    engine::Debug::LogWarning("Refused the upgrade request of {}: {} level {} cannot be bought now", playFabID,
                              UpgradeTypeName(upgrade->UpgradeType), level);
    return false;
  }
  // The request carries no price; the server takes it from its own catalogue.
  const int price = upgrade->GetSkillPointCost();
  creditUpgradeInMultiplayer(playFabID, upgrade);
  record->SetSkillPoints(record->SkillPoints() - price);
  return true;
}

// --- locks ---

bool UpgradeManager::IsUpgradeLockedByCurrentMetagameProgress(const UpgradeDescription* upgrade) const {
  // Affects visibility: IsUpgradeCurrentlyVisible hides an upgrade whose progress is not currently
  // reached. Without a progress manager a required progress counts as not reached.
  if (upgrade == nullptr || GameModeManager::UsesMultiplayerUpgrades()) return false;
  if (upgrade->RequiredMetagameProgress == MetagameProgress::P0_None) return false;
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  return progress == nullptr || !progress->CurrentProgressHasReached(upgrade->RequiredMetagameProgress);
}

// Affects buying: CanUpgrade asks for the highest progress reached, not the current one, so
// progress reached before still counts here.
bool UpgradeManager::IsUpgradeLockedByLifetimeMetagameProgress(const UpgradeDescription* upgrade) const {
  if (upgrade == nullptr || GameModeManager::UsesMultiplayerUpgrades()) return false;
  if (upgrade->RequiredMetagameProgress == MetagameProgress::P0_None) return false;
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  return progress == nullptr || !progress->HighestProgressReached(upgrade->RequiredMetagameProgress);
}

bool UpgradeManager::IsUpgradeLockedByChallengeCompletion(const UpgradeDescription* upgrade) const {
  if (upgrade == nullptr || GameModeManager::UsesMultiplayerUpgrades() || upgrade->RequiredChallengeID.empty())
    return false;
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return challenges == nullptr || !challenges->HasCompletedChallenge(upgrade->RequiredChallengeID);
}

// --- stations ---

::UpgradeStation* UpgradeManager::GetCoopUpgradeStation(int upgradeStationID) const {
  for (const engine::Ref<::UpgradeStation>& station : CoopUpgradeStations)
    if (station && station->MultiplayerID == upgradeStationID) return station.get();
  return nullptr;
}

void UpgradeManager::RefreshUpgradeStationsVisibility() {
  const bool coop = GameModeManager::IsCoop();
  // At least two co-op stations show: 1 player gives max(2, 1) = 2, and 3 players show indices 0
  // to 2. Outside co-op these are switched off and the single station is on.
  const int shown = std::max(2, MultiplayerPlayerInfoManager::GetPlayerCount());
  for (std::size_t i = 0; i < CoopUpgradeStations.size(); ++i)
    if (CoopUpgradeStations[i]) CoopUpgradeStations[i]->gameObject()->SetActive(coop && static_cast<int>(i) < shown);
  if (UpgradeStation) UpgradeStation->gameObject()->SetActive(!coop);
}
