/*
 * Ties one player's networked record to the game's global events, the player registry and the name
 * filter. Attached puts callbacks on the record's properties, and from then on a change either
 * raises an event directly or runs a reaction here that reads the record again through state().
 * Detached withdraws the record from the registry before it announces the departure, so listeners
 * that read the registry again no longer find it. The filtered name is a cache with a queue of
 * waiting requests, emptied when the raw name changes. Record and event manager can both be
 * absent, so they are tested at each use.
 */
#include "online/MultiplayerPlayerInfoState.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameModeManager.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

const engine::Template& recordTemplate() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // reference handed to the registration stays valid.
  static const engine::Template record("PlayerInfoState", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<MultiplayerPlayerInfoState>();
  });
  return record;
}

}  // namespace

void MultiplayerPlayerInfoState::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  matchmanagers::RegisterTemplate(NetTemplates::PlayerInfoState, PlayerInfoState_Meta::Instance().typeKey(),
                                  recordTemplate());
}

// _isDetached starts out false, so before the first Attached it is the entity tests that answer.
// The null test must stay ahead of IsAttached().
bool MultiplayerPlayerInfoState::IsDetached() const {
  return _isDetached || !engine::net::Network::IsRunning() || entity() == nullptr || !entity()->IsAttached();
}

void MultiplayerPlayerInfoState::AddToPlayFabIDList() {
  IPlayerInfoState* record = state();
  if (record == nullptr || record->PlayFabID().empty()) return;
  // The pointer is kept because removal needs the same record that was added, and Detached and
  // OnDestroy work from this field without asking state() again. An empty id leaves it null, and
  // there is then nothing to remove.
  _registered = record;
  MultiplayerPlayerInfoManager::AddPlayerInfoState(record);
}

void MultiplayerPlayerInfoState::OnDestroy() {
  // Detached clears _registered after its own removal, so a destroy that follows a detach does not
  // remove the record a second time.
  if (_registered != nullptr) MultiplayerPlayerInfoManager::RemovePlayerInfoState(_registered);
  _registered = nullptr;
}

bool MultiplayerPlayerInfoState::ShouldBeVisibleToPlayers(const IPlayerInfoState& record) {
  // The two flags differ for a player who leaves mid-match: IsDisconnected is true but
  // DisconnectedBeforeMatchStarted is false, so he stays visible once the match has started.
  if (MultiplayerMatchManager::IsMatchStarted()) return !record.DisconnectedBeforeMatchStarted();
  return !record.IsDisconnected();
}

bool MultiplayerPlayerInfoState::ShouldBeVisibleToPlayers() const {
  const IPlayerInfoState* record = state();
  return record != nullptr && ShouldBeVisibleToPlayers(*record);
}

// Works as a three-way comparison for a descending sort: teams 0, 2 and 1 come out as 2, 1, 0.
int MultiplayerPlayerInfoState::CompareByTeamIndex(const IPlayerInfoState& p1, const IPlayerInfoState& p2) {
  if (p1.TeamIndex() < p2.TeamIndex()) return 1;
  if (p1.TeamIndex() > p2.TeamIndex()) return -1;
  return 0;
}

void MultiplayerPlayerInfoState::GetOrPrepareSafeDisplayName(std::function<void(const std::string&)> callback) {
  // An empty string stands for "not ready", which is why onDisplayNameChanged only has to clear
  // the field to force a new filtering.
  if (!_safeDisplayName.empty()) {
    if (callback) callback(_safeDisplayName);
    return;
  }
  // The request is queued before the filtering starts, so it is found even if the filter answers
  // before returning. A null callback is not queued but can still start a filtering, which
  // prepares the name ahead of need.
  if (callback) _waitingForSafeName.push_back(std::move(callback));
  if (_isSafeDisplayNameBeingPrepared) return;
  prepareSafeDisplayName();
}

void MultiplayerPlayerInfoState::prepareSafeDisplayName() {
  _isSafeDisplayNameBeingPrepared = true;
  const IPlayerInfoState* record = state();
  const std::string name = record != nullptr ? record->DisplayName() : std::string();
  const engine::Ref<MultiplayerPlayerInfoState> self(this);
  ProfanityChecker::FilterForProfanities(&name, [self](const std::string& filtered) {
    // The answer may come after this behaviour is gone. The reference then tests false, and the
    // requests still waiting are dropped with it.
    if (!self) return;
    self->_safeDisplayName = filtered;
    self->_isSafeDisplayNameBeingPrepared = false;
    // Requests made while the callbacks run wait for the next filtering.
    std::vector<std::function<void(const std::string&)>> waiting;
    // Swapping empties the member before the calls, so a callback that queues another request
    // grows the member and not the vector being walked here.
    waiting.swap(self->_waitingForSafeName);
    for (const auto& callback : waiting) callback(self->_safeDisplayName);
    self->OnSafeDisplayNamePrepared.Invoke(self->_safeDisplayName);
  });
}

void MultiplayerPlayerInfoState::dispatch(const char* eventName) const {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// Sends the record along as a typed payload. It is fetched at the moment of dispatch, so a
// listener gets null when there is no record.
void MultiplayerPlayerInfoState::dispatchWithState(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<IPlayerInfoState*>(eventName, state());
}

// Also called by Detached for the local player's own record. It only raises events: the registry
// entry is left alone, so a disconnected player's record can still be found there.
void MultiplayerPlayerInfoState::onIsDisconnectedChanged() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch<IPlayerInfoState*>(GlobalEvents::MultiplayerPlayerInfoStateRemoved, state());
    events->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
  }
}

void MultiplayerPlayerInfoState::watch(const char* property, void (MultiplayerPlayerInfoState::*reaction)()) {
  if (IPlayerInfoState* record = state()) record->AddCallback(property, engine::Delegate<void()>::Bind(this, reaction));
}

void MultiplayerPlayerInfoState::watch(const char* property, const char* eventName) {
  // The lambda captures only the pointer to the event name, so the string must outlive the
  // callback, as a constant does; a temporary string's c_str() would dangle.
  if (IPlayerInfoState* record = state())
    record->AddCallback(property, engine::Delegate<void()>::Bind(this, [this, eventName] { dispatch(eventName); }));
}

void MultiplayerPlayerInfoState::onDisplayNameChanged() {
  // Without this, the request below would be answered at once with the name filtered from the
  // previous display name.
  _safeDisplayName.clear();
  const engine::Ref<MultiplayerPlayerInfoState> self(this);
  GetOrPrepareSafeDisplayName([self](const std::string&) {
    // The event waits for the filter's answer, by which time the player may have left, so both the
    // object and its attachment are checked again.
    if (self && !self->IsDetached()) self->dispatchWithState(GlobalEvents::MultiplayerPlayerNameChanged);
  });
}

void MultiplayerPlayerInfoState::onTimeStartedSelectingUpgradesChanged() {
  const IPlayerInfoState* record = state();
  if (record == nullptr) {
    engine::Debug::Log("onTimeStartedSelectingUpgradesChanged state is null!");
    return;
  }
  const float started = record->TimeStartedSelectingUpgrades();
  engine::Debug::Log("onTimeStartedSelectingUpgradesChanged [{}]", static_cast<double>(started));
  // Zero or less means no selection is running, so a reset of the time is logged but raises no
  // event. Listeners receive the player's id here, not the record.
  if (started > 0.0f)
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch<std::string>(GlobalEvents::PlayerStartedSelectingUpgradesInMultiplayer, record->PlayFabID());
}

void MultiplayerPlayerInfoState::SimulateOwner() {
  const IPlayerInfoState* record = state();
  if (record == nullptr || IsDetached() || !GameModeManager::ShouldAutoCloseUpgradeSpawnPoints()) return;
  const float started = record->TimeStartedSelectingUpgrades();
  MultiplayerMatchManager* match = MultiplayerMatchManager::Instance();
  if (started <= 0.0f || match == nullptr) return;
  // The limit must be exceeded, not just reached: with a start at 100 and a limit of 30, time 130
  // does nothing and 130.5 closes the choice. Nothing here remembers the call, so it is repeated
  // on later runs for as long as the start time stays above zero.
  if (TimeManager::GetNetworkServerTime() - started > match->MaxTimeToSelectUpgrades)
    match->SetHasSelectedUpgradesAndCloseSpawnPoint(record->PlayFabID());
}

void MultiplayerPlayerInfoState::onIsHostChanged() { dispatchWithState(GlobalEvents::MultiplayerHostChanged); }

void MultiplayerPlayerInfoState::Attached() {
  // Cleared first, so that a behaviour which was detached earlier counts as attached again when
  // its entity comes back.
  _isDetached = false;
  IPlayerInfoState* record = state();
  if (record == nullptr) return;
  using Self = MultiplayerPlayerInfoState;
  watch("NumClones", GlobalEvents::MultiplayerClonesUpdated);
  watch("SkillPoints", GlobalEvents::MultiplayerSkillPointsUpdated);
  // Registration hangs on this callback, not on Attached itself, because the registry takes a
  // record only once its id is filled in.
  watch("PlayFabID", &Self::AddToPlayFabIDList);
  watch("DisplayName", &Self::onDisplayNameChanged);
  watch("Ping", GlobalEvents::MultiplayerPingUpdated);
  watch("Upgrades", GlobalEvents::MultiplayerUpgradesUpdated);
  watch("HasConfirmedUpgrades", GlobalEvents::MultiplayerUpgradeConfirmationChanged);
  watch("IsDisconnected", &Self::onIsDisconnectedChanged);
  watch("IsHost", &Self::onIsHostChanged);
  watch("TimeStartedSelectingUpgrades", &Self::onTimeStartedSelectingUpgradesChanged);
  watch("Kills", GlobalEvents::MultiplayerKillsChanged);
  watch("GamePlacement", GlobalEvents::GamePlacementUpdated);
  // Announced after the callbacks are in place, so a change that a listener makes to the record in
  // response is already watched.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch<IPlayerInfoState*>(GlobalEvents::MultiplayerPlayerInfoStateAttached, record);
    events->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
  }
}

void MultiplayerPlayerInfoState::Detached() {
  IPlayerInfoState* record = state();
  // For the local player's own record the removal events go out first, while the record is still
  // registered and _isDetached is still false. For other players only the detached event at the
  // end is raised.
  if (record != nullptr && record->PlayFabID() == MultiplayerLoginManager::GetLocalPlayFabID())
    onIsDisconnectedChanged();
  _isDetached = true;
  // Its state goes with the entity: the registry treats the player as absent.
  if (_registered != nullptr) MultiplayerPlayerInfoManager::RemovePlayerInfoState(_registered);
  _registered = nullptr;
  // Must come after the removal from the registry: MultiplayerPlayerList rebuilds its rows from
  // the registry on this event and would otherwise be handed the departing record again. The
  // payload may be null.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<IPlayerInfoState*>(GlobalEvents::MultiplayerPlayerInfoStateDetached, record);
}
