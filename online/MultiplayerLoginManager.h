#pragma once
// The local player's backend (PlayFab) login. What is here so far: the local
// player's id, and the id that upgrade questions use; logging in comes with
// the online-play code.

#include <string>

#include "flow/GameModeManager.h"

class MultiplayerLoginManager {
 public:
  // Set once the backend login succeeded.
  static inline std::string _playFabID;
  // Logged in to the backend.
  static inline bool _isLoggedinToPlayfab = false;
  // The player is banned from multiplayer.
  static inline bool _isBanned = false;

  static const std::string& GetLocalPlayFabID() { return _playFabID; }
  // The local id in the modes whose upgrades live in the replicated records,
  // else empty (the current game data is meant).
  static std::string GetLocalPlayFabIDForUpgrades() {
    return GameModeManager::UsesMultiplayerUpgrades() ? _playFabID : std::string();
  }
};
