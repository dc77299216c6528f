#pragma once
// The damage authority's table: which peer computes a hit, by who attacks whom
// and who controls them.
#include <algorithm>
#include <vector>

#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"

class MultiplayerDamageManager {
 public:
  static bool IsCoopMode() {
    const GameMode mode = GameModeManager::CurrentMode();
    return mode == GameMode::EndlessCoop || mode == GameMode::CoopChallenge;
  }
  static inline bool CoopFriendlyFire = false;
  static bool IsFriendlyFireEnalbed() { return IsCoopMode() ? CoopFriendlyFire : true; }

  // Whether a peer replays a received damage or hammer event on its copy of
  // the robot: never without a living owner robot; always for damage the
  // server computed; relayed client damage everywhere but on the peer that
  // computed it (in co-op the attacker's controller, else the owner's).
  static bool ShouldReplayDamageEvent(bool ownerFoundAlive, bool originatedOnClient, bool isCoop,
                                      bool attackerControlledHere, bool ownerControlledHere) {
    if (!ownerFoundAlive) return false;
    if (!originatedOnClient) return true;
    if (isCoop && attackerControlledHere) return false;
    return !ownerControlledHere;
  }

  static bool CanCalculateDamage(bool isAttackerPlayer, bool isVictimPlayer, bool isAttackerLocalController,
                                 bool isVictimLocalController, bool isServer) {
    if (engine::net::Network::IsSinglePlayer()) return true;
    if (isAttackerPlayer && isVictimPlayer) return IsFriendlyFireEnalbed() && (isServer || isVictimLocalController);
    if (isAttackerPlayer) return IsCoopMode() ? (isAttackerLocalController && !isServer) : isServer;
    if (isVictimPlayer) return IsCoopMode() ? (isVictimLocalController && !isServer) : (isServer || isVictimLocalController);
    return isServer;
  }

  // A client's id for one damage report, 1 to 999999.
  static int GetRandomClientEventID() { return engine::Random::Range(1, 1000000); }
  // A client's reports wait here, by id, until the server's answer with the same id arrives.
  static void TrackClientDamageEventWaitingToBeProcessed(int clientEventID) { _pendingDamage.push_back(clientEventID); }
  static void TrackClientHammerEventWaitingToBeProcessed(int clientEventID) { _pendingHammer.push_back(clientEventID); }
  static bool IsClientDamageEventWaiting(int clientEventID) {
    return std::find(_pendingDamage.begin(), _pendingDamage.end(), clientEventID) != _pendingDamage.end();
  }

 private:
  static inline std::vector<int> _pendingDamage;
  static inline std::vector<int> _pendingHammer;
};
