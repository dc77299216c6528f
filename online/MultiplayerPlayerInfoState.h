#pragma once
// The behaviour of a player's replicated record (PlayerInfoState) on every
// peer, the server included: it hands the record to the player registry once
// its backend id is known and turns each watched property change into the
// named event that screens, robots and mode managers listen to. The server
// writes the record; every peer, the server too, hears what changed.

#include "engine/core/Delegate.h"
#include "net/schema/events/EntityEventListener.h"
#include "net/schema/states/PlayerInfoState.h"

class MultiplayerPlayerInfoState : public EntityEventListener<IPlayerInfoState> {
 public:
  // Registers the network template's object (this behaviour on an empty
  // object), so every peer builds the server's records; once.
  static void RegisterNetworkTemplate();

  // Detached here, or the record is not on a running network.
  bool IsDetached() const;
  // Hands the record to the player registry (nothing without an id).
  void AddToPlayFabIDList();

  void Attached() override;
  void Detached() override;

 private:
  // The property's change runs the reaction, or raises the event.
  void watch(const char* property, void (MultiplayerPlayerInfoState::*reaction)());
  void watch(const char* property, const char* eventName);
  void dispatch(const char* eventName) const;
  void dispatchWithState(const char* eventName);
  void onDisplayNameChanged();
  void onIsDisconnectedChanged();
  void onIsHostChanged();

  bool _isDetached = false;
};
