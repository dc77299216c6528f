#pragma once
// The local player's backend (PlayFab) login. What is here so far: the local
// player's id, the id that upgrade questions use, and the login request,
// which fails at once offline (there is no game backend to reach); logging in
// comes with the online-play code.

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "flow/GameModeManager.h"
#include "online/MultiplayerLoginErrorData.h"

class MultiplayerLoginManager {
 public:
  // Set once the backend login succeeded.
  static inline std::string _playFabID;
  // Logged in to the backend.
  static inline bool _isLoggedinToPlayfab = false;
  // The player is banned from multiplayer.
  static inline bool _isBanned = false;

  static const std::string& GetLocalPlayFabID() { return _playFabID; }
  // Starts the backend login; its end is "PlayfabLoginSuccess" or
  // "MultiplayerLoginError". Offline it fails at once.
  static void AuthorizeWithPlayfab(bool tryResolvePrivileges) {
    (void)tryResolvePrivileges;
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::MultiplayerLoginError,
                       MultiplayerLoginErrorData{"ServiceUnavailable", "No game backend is reachable", "offline"});
  }
  // The local id in the modes whose upgrades live in the replicated records,
  // else empty (the current game data is meant).
  static std::string GetLocalPlayFabIDForUpgrades() {
    return GameModeManager::UsesMultiplayerUpgrades() ? _playFabID : std::string();
  }
};
