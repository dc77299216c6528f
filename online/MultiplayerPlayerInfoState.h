#pragma once
// The behaviour of a player's replicated record (PlayerInfoState) on every
// peer, the server included: it hands the record to the player registry once
// its backend id is known and turns each watched property change into the
// named event that screens, robots and mode managers listen to. The server
// writes the record; every peer, the server too, hears what changed. It also
// prepares the name other players see (through the profanity filter, once
// for any number of waiting requests) and, on the server, ends a duel
// player's choice of upgrades once its time is up.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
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
  // Once the match has started a player stays listed unless he left before
  // it began; before that, unless he has left.
  bool ShouldBeVisibleToPlayers() const;
  static bool ShouldBeVisibleToPlayers(const IPlayerInfoState& record);
  // Larger team index first: 1 when p1's is smaller, -1 when larger, 0 when equal.
  static int CompareByTeamIndex(const IPlayerInfoState& p1, const IPlayerInfoState& p2);

  // The filtered display name, to the callback at once when it is ready,
  // else when the filtering finishes (requests are served in order; a
  // filtering already running serves later requests too).
  void GetOrPrepareSafeDisplayName(std::function<void(const std::string&)> callback);
  const std::string& SafeDisplayName() const { return _safeDisplayName; }
  void SetSafeDisplayName(std::string name) { _safeDisplayName = std::move(name); }
  // Called with the safe name each time a filtering finishes.
  engine::Event<const std::string&> OnSafeDisplayNamePrepared;

  void Attached() override;
  void Detached() override;
  // Server: a duel player choosing upgrades past the match manager's limit
  // has his choice closed for him.
  void SimulateOwner() override;

 protected:
  void OnDestroy() override;

 private:
  // The property's change runs the reaction, or raises the event.
  void watch(const char* property, void (MultiplayerPlayerInfoState::*reaction)());
  void watch(const char* property, const char* eventName);
  void dispatch(const char* eventName) const;
  void dispatchWithState(const char* eventName);
  void onDisplayNameChanged();
  void onIsDisconnectedChanged();
  void onIsHostChanged();
  void onTimeStartedSelectingUpgradesChanged();
  void prepareSafeDisplayName();

  bool _isDetached = false;
  bool _isSafeDisplayNameBeingPrepared = false;
  std::string _safeDisplayName;
  std::vector<std::function<void(const std::string&)>> _waitingForSafeName;
  // The record this behaviour handed to the registry (forgotten there when it goes).
  IPlayerInfoState* _registered = nullptr;
};
