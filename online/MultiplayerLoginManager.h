#pragma once
// The local player's backend (PlayFab) login. What is here so far: the local
// player's id, the id that upgrade questions use, the block list, and the login request,
// which fails at once offline (there is no game backend to reach); logging in
// comes with the online-play code.

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "flow/GameModeManager.h"
#include "online/MultiplayerLoginErrorData.h"

// One player the local player blocked, by backend id.
struct BlockListEntry {
  std::string PlayfabId;
};
// The local player's blocked players.
struct BlockListData {
  std::vector<BlockListEntry> blockList;
};

class MultiplayerLoginManager {
 public:
  // Set once the backend login succeeded.
  static inline std::string _playFabID;
  // Logged in to the backend.
  static inline bool _isLoggedinToPlayfab = false;
  // The player is banned from multiplayer.
  static inline bool _isBanned = false;

  // The local player's block list once the backend gave it; none before.
  static inline std::shared_ptr<BlockListData> _blockList;

  static const std::string& GetLocalPlayFabID() { return _playFabID; }
  static const BlockListData* GetBlockList() { return _blockList.get(); }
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
