#pragma once
// The replicated driver of one co-op upgrade station: the server writes whom
// the station holds and how it lets go, and every peer's station follows the
// state. Created by the server from its network template, one per co-op
// station, with UpgradeStationID set to the station's MultiplayerID. The
// server also lets go of a held player who is killed or leaves, and of the
// sender of a release request (only the station that holds him).

#include <string>

#include "engine/core/Ref.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/MultiplayerUpgradeBotState.h"

class Character;
class FirstPersonMover;
class UpgradeStation;

enum class MultiplayerUpgradeBotGrabState {
  None = 0,
  HasGrabbedPlayer = 1,
  HasReleasedPlayer = 2,
  HasReleasedPlayerWithWelding = 3,
};

class MultiplayerUpgradeBotController : public EntityEventListener<IMultiplayerUpgradeBotState> {
 public:
  void Attached() override;
  void Detached() override;

  // Server: the station grabbed this player.
  void OnServerGrabbedPlayer(FirstPersonMover* player);
  // Server: the station lets go, welding or not.
  void ServerReleaseGrabbedPlayer(bool useWelding);
  MultiplayerUpgradeBotGrabState GetGrabState() const;
  bool HasGrabbedPlayer(const Character* player) const;
  bool HasAnyGrabbedPlayer() const;
  bool IsDetached() const { return _isDetached; }
  UpgradeStation* GetStation() const { return _targetUpgradeStation.get(); }
  // The station forgets this controller (it is being destroyed).
  void UnbindStation(const UpgradeStation* station);

  // Registers the network template's object (a controller on an empty
  // object), so every peer can build the server's controllers; once.
  static void RegisterNetworkTemplate();

  // Server: a client asks the station that holds him to let go. The sender
  // is the player bound to the raising connection; any other station, or a
  // sender held by none, changes nothing. True when released.
  static bool OnClientRequestsUpgradeBotRelease(const engine::net::NetConnection* sender, bool useWelding);

 protected:
  void OnDestroy() override;

 private:
  void bindStation();
  void onStationIDChanged();
  void tryGrab();
  void onGrabStateChanged();
  void onPlayerDisconnected(std::string playFabID);
  void onCharacterKilled(Character* character);
  void subscribeServer(bool add);

  engine::Ref<UpgradeStation> _targetUpgradeStation;
  bool _hasAddedEventListeners = false;
  bool _hasAddedStateCallbacks = false;
  bool _isDetached = false;
};
