#pragma once
// Spectating in online play: whose robot this peer watches.
//
// What is here so far: the backend id of the spectated player (empty when not
// spectating), whether the local player spectates, and entering and leaving
// spectator mode (logged; leaving forgets the followed player and dispatches
// "SpectateModePaused"); the free-fly camera, following players and the
// spectating label come with the online-play code.

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "engine/Log.h"

class MultiplayerSpectateManager : public Singleton<MultiplayerSpectateManager> {
 public:
  bool _isInMultiplayerSpectatorMode = false;

  const std::string& GetCurrentlySpectatedPlayFabID() const { return _currentlySpectatedPlayFabID; }
  void SetCurrentlySpectatedPlayFabID(std::string playFabID) { _currentlySpectatedPlayFabID = std::move(playFabID); }

  static bool IsLocalPlayerSpectating() {
    const MultiplayerSpectateManager* manager = Instance();
    return manager != nullptr && manager->_isInMultiplayerSpectatorMode;
  }
  bool IsInMultiplayerSpectatorMode() const { return _isInMultiplayerSpectatorMode; }

  // Turns spectator mode on (nothing when already on).
  void EnterSpectatorMode() {
    if (_isInMultiplayerSpectatorMode) return;
    engine::Debug::LogWarning("Player is EnterSpectatorMode");
    _isInMultiplayerSpectatorMode = true;
  }
  // Turns spectator mode off, forgetting whom it followed (nothing when off).
  void ExitSpectatorMode() {
    if (!_isInMultiplayerSpectatorMode) return;
    engine::Debug::LogWarning("Player is ExitSpectatorMode");
    _currentlySpectatedPlayFabID.clear();
    _isInMultiplayerSpectatorMode = false;
    if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::SpectateModePaused);
  }

 private:
  std::string _currentlySpectatedPlayFabID;
};
