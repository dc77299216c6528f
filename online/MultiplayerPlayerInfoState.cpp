#include "online/MultiplayerPlayerInfoState.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetworkModule.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"

namespace {

const engine::Template& recordTemplate() {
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

bool MultiplayerPlayerInfoState::IsDetached() const {
  return _isDetached || !engine::net::Network::IsRunning() || entity() == nullptr || !entity()->IsAttached();
}

void MultiplayerPlayerInfoState::AddToPlayFabIDList() { MultiplayerPlayerInfoManager::AddPlayerInfoState(state()); }

void MultiplayerPlayerInfoState::dispatch(const char* eventName) const {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

void MultiplayerPlayerInfoState::dispatchWithState(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<IPlayerInfoState*>(eventName, state());
}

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
  if (IPlayerInfoState* record = state())
    record->AddCallback(property, engine::Delegate<void()>::Bind(this, [this, eventName] { dispatch(eventName); }));
}

// Names pass the filter unchanged, so the safe name is ready at once.
void MultiplayerPlayerInfoState::onDisplayNameChanged() {
  if (!IsDetached()) dispatchWithState(GlobalEvents::MultiplayerPlayerNameChanged);
}

void MultiplayerPlayerInfoState::onIsHostChanged() { dispatchWithState(GlobalEvents::MultiplayerHostChanged); }

void MultiplayerPlayerInfoState::Attached() {
  _isDetached = false;
  IPlayerInfoState* record = state();
  if (record == nullptr) return;
  using Self = MultiplayerPlayerInfoState;
  watch("NumClones", GlobalEvents::MultiplayerClonesUpdated);
  watch("SkillPoints", GlobalEvents::MultiplayerSkillPointsUpdated);
  watch("PlayFabID", &Self::AddToPlayFabIDList);
  watch("DisplayName", &Self::onDisplayNameChanged);
  watch("Ping", GlobalEvents::MultiplayerPingUpdated);
  watch("Upgrades", GlobalEvents::MultiplayerUpgradesUpdated);
  watch("HasConfirmedUpgrades", GlobalEvents::MultiplayerUpgradeConfirmationChanged);
  watch("IsDisconnected", &Self::onIsDisconnectedChanged);
  watch("IsHost", &Self::onIsHostChanged);
  watch("Kills", GlobalEvents::MultiplayerKillsChanged);
  watch("GamePlacement", GlobalEvents::GamePlacementUpdated);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->Dispatch<IPlayerInfoState*>(GlobalEvents::MultiplayerPlayerInfoStateAttached, record);
    events->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
  }
}

void MultiplayerPlayerInfoState::Detached() {
  IPlayerInfoState* record = state();
  if (record != nullptr && record->PlayFabID() == MultiplayerLoginManager::GetLocalPlayFabID())
    onIsDisconnectedChanged();
  _isDetached = true;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<IPlayerInfoState*>(GlobalEvents::MultiplayerPlayerInfoStateDetached, record);
}
