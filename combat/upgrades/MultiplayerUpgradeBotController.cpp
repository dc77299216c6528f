/*
 * Keeps a co-op upgrade station in step with a replicated state of three fields: the station's id,
 * the grabbed player's id and the grab state. The server writes the fields through
 * OnServerGrabbedPlayer and ServerReleaseGrabbedPlayer; callbacks on them then drive the station
 * through tryGrab and onGrabStateChanged. Attached must find the station before it tries a grab,
 * and OnDestroy undoes both the callbacks and the link to the station.
 */
#include "combat/upgrades/MultiplayerUpgradeBotController.h"

#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using Plain = engine::Delegate<void()>;

void MultiplayerUpgradeBotController::RegisterNetworkTemplate() {
  // The flag lets the setup step be added once; a second call would otherwise register the same
  // template again for each session.
  static bool registered = false;
  if (registered) return;
  registered = true;
  NetworkInternal_User::AddSetupStep([](engine::net::NetSession& session) {
    // Static, so the template is built on the first session and reused by later ones.
    static const engine::Template controller("Upgrades/MultiplayerUpgradeBotController",
                                             [](engine::GameObject& root, const engine::TemplateValues&) {
                                               root.AddComponent<MultiplayerUpgradeBotController>();
                                             });
    engine::net::RegisterObjectTemplate(session, NetTemplates::MultiplayerUpgradeBotController,
                                        MultiplayerUpgradeBotState_Meta::Instance().typeKey(), controller);
  });
}

void MultiplayerUpgradeBotController::Attached() {
  // Takes back what Detached set. The callbacks have a flag of their own, so another Attached does
  // not add them twice.
  _isDetached = false;
  if (IMultiplayerUpgradeBotState* s = state(); s != nullptr && !_hasAddedStateCallbacks) {
    s->AddCallback("GrabbedPlayfabID", Plain::Bind(this, &MultiplayerUpgradeBotController::tryGrab));
    s->AddCallback("GrabState", Plain::Bind(this, &MultiplayerUpgradeBotController::onGrabStateChanged));
    s->AddCallback("UpgradeStationID", Plain::Bind(this, &MultiplayerUpgradeBotController::onStationIDChanged));
    _hasAddedStateCallbacks = true;
  }
  // The station comes first, because tryGrab gives up without one. A client calls tryGrab directly
  // since the state may already name a held player when the controller attaches.
  bindStation();
  if (engine::net::Network::IsClient()) {
    tryGrab();
  } else {
    // Only a peer that is not a client listens for deaths and disconnects, because the reaction to
    // them is to write the state.
    subscribeServer(true);
  }
}

void MultiplayerUpgradeBotController::Detached() { _isDetached = true; }

// The callbacks are taken off with newly bound delegates, so object and method here must stay the
// same as in Attached.
void MultiplayerUpgradeBotController::OnDestroy() {
  subscribeServer(false);
  if (IMultiplayerUpgradeBotState* s = state(); s != nullptr && _hasAddedStateCallbacks) {
    s->RemoveCallback("GrabbedPlayfabID", Plain::Bind(this, &MultiplayerUpgradeBotController::tryGrab));
    s->RemoveCallback("GrabState", Plain::Bind(this, &MultiplayerUpgradeBotController::onGrabStateChanged));
    s->RemoveCallback("UpgradeStationID", Plain::Bind(this, &MultiplayerUpgradeBotController::onStationIDChanged));
  }
  _hasAddedStateCallbacks = false;
  // The station may have been given to another controller by now; its link is cleared only if it
  // still points here.
  if (_targetUpgradeStation && _targetUpgradeStation->GetMultiplayerController() == this)
    _targetUpgradeStation->SetMultiplayerController(nullptr);
  _targetUpgradeStation = nullptr;
}

void MultiplayerUpgradeBotController::subscribeServer(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // A request that matches the flag changes nothing, so OnDestroy can unsubscribe on a client that
  // never subscribed.
  if (events == nullptr || add == _hasAddedEventListeners) return;
  const auto disconnected =
      engine::Delegate<void(std::string)>::Bind(this, &MultiplayerUpgradeBotController::onPlayerDisconnected);
  const auto killed =
      engine::Delegate<void(Character*)>::Bind(this, &MultiplayerUpgradeBotController::onCharacterKilled);
  if (add) {
    events->AddEventListener<std::string>(GlobalEvents::PlayerDisconnected, disconnected);
    events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, killed);
  } else {
    events->RemoveEventListener<std::string>(GlobalEvents::PlayerDisconnected, disconnected);
    events->RemoveEventListener<Character*>(GlobalEvents::CharacterKilled, killed);
  }
  _hasAddedEventListeners = add;
}

// A station that is not the current target is ignored, so a late call from a former one cannot cut
// the present link.
void MultiplayerUpgradeBotController::UnbindStation(const UpgradeStation* station) {
  if (_targetUpgradeStation.get() == station) _targetUpgradeStation = nullptr;
}

void MultiplayerUpgradeBotController::bindStation() {
  const IMultiplayerUpgradeBotState* s = state();
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (s == nullptr || upgrades == nullptr) return;
  UpgradeStation* station = upgrades->GetCoopUpgradeStation(s->UpgradeStationID());
  // When the id now leads to another station, the old one is let go first, and only if this
  // controller still holds it. An id without a station leaves the target null until the next bind.
  if (_targetUpgradeStation && _targetUpgradeStation.get() != station &&
      _targetUpgradeStation->GetMultiplayerController() == this)
    _targetUpgradeStation->SetMultiplayerController(nullptr);
  _targetUpgradeStation = station;
  if (station != nullptr) station->SetMultiplayerController(this);
}

// The station's id can reach a client after the grab it goes with: the
// client then takes the held robot as soon as it knows the station.
void MultiplayerUpgradeBotController::onStationIDChanged() {
  bindStation();
  tryGrab();
}

MultiplayerUpgradeBotGrabState MultiplayerUpgradeBotController::GetGrabState() const {
  const IMultiplayerUpgradeBotState* s = state();
  return s != nullptr ? static_cast<MultiplayerUpgradeBotGrabState>(s->GrabState())
                      : MultiplayerUpgradeBotGrabState::None;
}

// Needs both the grab state and an id, so a state that has only half arrived does not count as a
// grab.
bool MultiplayerUpgradeBotController::HasAnyGrabbedPlayer() const {
  const IMultiplayerUpgradeBotState* s = state();
  return s != nullptr && GetGrabState() == MultiplayerUpgradeBotGrabState::HasGrabbedPlayer &&
         !s->GrabbedPlayfabID().empty();
}

bool MultiplayerUpgradeBotController::HasGrabbedPlayer(const Character* player) const {
  const IMultiplayerUpgradeBotState* s = state();
  return player != nullptr && HasAnyGrabbedPlayer() && s->GrabbedPlayfabID() == player->GetPlayFabID();
}

void MultiplayerUpgradeBotController::OnServerGrabbedPlayer(FirstPersonMover* player) {
  IMultiplayerUpgradeBotState* s = state();
  if (s == nullptr || player == nullptr) return;
  // The id is written before the state, so the state does not say "grabbed" while the id is still
  // empty. ServerReleaseGrabbedPlayer goes the other way round for the same reason.
  s->SetGrabbedPlayfabID(player->GetPlayFabID());
  s->SetGrabState(static_cast<int>(MultiplayerUpgradeBotGrabState::HasGrabbedPlayer));
}

void MultiplayerUpgradeBotController::ServerReleaseGrabbedPlayer(bool useWelding) {
  IMultiplayerUpgradeBotState* s = state();
  if (s == nullptr) return;
  s->SetGrabState(static_cast<int>(useWelding ? MultiplayerUpgradeBotGrabState::HasReleasedPlayerWithWelding
                                              : MultiplayerUpgradeBotGrabState::HasReleasedPlayer));
  // Clearing the id triggers tryGrab as well, which then does nothing because the state is no
  // longer HasGrabbedPlayer.
  s->SetGrabbedPlayfabID(std::string());
}

// Clients follow the server: the robot the state names is taken into the hand.
void MultiplayerUpgradeBotController::tryGrab() {
  // Runs when the id, the grab state or the station changes, in whatever order these reach the
  // client. Each check returns quietly while a piece is lacking, and the callback that brings the
  // last piece completes the grab.
  if (!engine::net::Network::IsClient()) return;
  const IMultiplayerUpgradeBotState* s = state();
  if (s == nullptr || GetGrabState() != MultiplayerUpgradeBotGrabState::HasGrabbedPlayer) return;
  const std::string id = s->GrabbedPlayfabID();
  if (id.empty()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* robot = tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(id) : nullptr;
  auto* mover = dynamic_cast<FirstPersonMover*>(robot);
  if (mover == nullptr || !mover->IsAlive()) return;
  UpgradeStation* station = _targetUpgradeStation.get();
  // One grab can cause several calls; a station that already holds someone is not activated again.
  if (station == nullptr || station->IsHoldingPlayer()) return;
  station->ActivateUpgradeStation(mover);
}

void MultiplayerUpgradeBotController::onGrabStateChanged() {
  const MultiplayerUpgradeBotGrabState grab = GetGrabState();
  // Any state other than HasGrabbedPlayer, None included, leads to the release below.
  if (grab == MultiplayerUpgradeBotGrabState::HasGrabbedPlayer) {
    tryGrab();
    return;
  }
  UpgradeStation* station = _targetUpgradeStation.get();
  if (station == nullptr) return;
  // The welding choice must be set before the release starts, and it is made only while the
  // station still holds a player.
  if (grab == MultiplayerUpgradeBotGrabState::HasReleasedPlayerWithWelding && station->IsHoldingPlayer())
    station->SetPlayUpgradeAnimationOnUIClosed(true);
  station->StartReleasingPlayer();
}

void MultiplayerUpgradeBotController::onPlayerDisconnected(std::string playFabID) {
  const IMultiplayerUpgradeBotState* s = state();
  // A detached controller no longer writes its state, even though its event listeners stay on
  // until OnDestroy.
  if (_isDetached || s == nullptr || !_targetUpgradeStation || !HasAnyGrabbedPlayer()) return;
  if (s->GrabbedPlayfabID() == playFabID) ServerReleaseGrabbedPlayer(false);
}

void MultiplayerUpgradeBotController::onCharacterKilled(Character* character) {
  if (_isDetached || character == nullptr || !_targetUpgradeStation) return;
  // HasGrabbedPlayer compares PlayFab ids, so the death of any other character leaves the station
  // alone.
  if (HasGrabbedPlayer(character)) ServerReleaseGrabbedPlayer(false);
}

bool MultiplayerUpgradeBotController::OnClientRequestsUpgradeBotRelease(const engine::net::NetConnection* sender,
                                                                        bool useWelding) {
  if (!engine::net::Network::IsServer()) return false;
  // The player is looked up from the connection and not taken from the request, so a client can
  // ask only for its own release.
  const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(sender);
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (record == nullptr || upgrades == nullptr) {
    engine::Debug::LogWarning("Ignored an upgrade bot release from a connection bound to no player");
    return false;
  }
  const std::string id = record->PlayFabID();
  for (const engine::Ref<UpgradeStation>& station : upgrades->CoopUpgradeStations) {
    MultiplayerUpgradeBotController* controller = station ? station->GetMultiplayerController() : nullptr;
    if (controller == nullptr || controller->IsDetached() || !controller->HasAnyGrabbedPlayer()) continue;
    // The state cannot be null here, since HasAnyGrabbedPlayer has just returned true.
    if (controller->state()->GrabbedPlayfabID() != id) continue;
    controller->ServerReleaseGrabbedPlayer(useWelding);
    return true;
  }
  engine::Debug::LogWarning("Ignored an upgrade bot release from {}: no station holds him", id);
  return false;
}
