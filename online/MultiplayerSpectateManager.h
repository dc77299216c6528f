#pragma once
// Spectating in online play: whose robot this peer watches.
//
// What is here so far: the backend id of the spectated player (empty when not
// spectating) and whether the local player spectates; entering and leaving
// spectator mode come with the online-play code.

#include <string>

#include "core/Singleton.h"

class MultiplayerSpectateManager : public Singleton<MultiplayerSpectateManager> {
 public:
  bool _isInMultiplayerSpectatorMode = false;

  const std::string& GetCurrentlySpectatedPlayFabID() const { return _currentlySpectatedPlayFabID; }
  void SetCurrentlySpectatedPlayFabID(std::string playFabID) { _currentlySpectatedPlayFabID = std::move(playFabID); }

  static bool IsLocalPlayerSpectating() {
    const MultiplayerSpectateManager* manager = Instance();
    return manager != nullptr && manager->_isInMultiplayerSpectatorMode;
  }

 private:
  std::string _currentlySpectatedPlayFabID;
};
