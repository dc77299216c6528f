#pragma once
// The damage authority's table: which peer computes a hit, by who attacks whom
// and who controls them; and, on a client, the damage and hammer reports sent
// to the server that still wait for its answer.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkId.h"
#include "engine/net/ProtocolToken.h"
#include "flow/GameModeManager.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/HammerImpactEvent.h"

class BodyPartDamageClientEvent;
class HammerImpactClientEvent;

class MultiplayerDamageManager : public Singleton<MultiplayerDamageManager> {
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

  // How long a report waits for the server's answer before it is sent once more and forgotten.
  static constexpr float ClientEventTimeout = 2.0f;

  // A client's reports wait here until the server's answer with the same
  // ClientEventID arrives. Call with the filled event before sending it: its
  // values are kept (the voxel token shared), so a repeat carries them even
  // after the network has recycled the sent event. The send time is the game
  // clock now.
  static void TrackClientDamageEventWaitingToBeProcessed(const BodyPartDamageClientEvent& damageEvent);
  static void TrackClientHammerEventWaitingToBeProcessed(const HammerImpactClientEvent& damageEvent);
  // A report known by its id alone: it waits and times out like the others,
  // but there is nothing to repeat, so on time-out it is only logged and forgotten.
  static void TrackClientDamageEventWaitingToBeProcessed(int clientEventID);
  static void TrackClientHammerEventWaitingToBeProcessed(int clientEventID);

  // The server's relayed damage or hammer event arrived: its client report is
  // answered. Ids nobody waits for (another client's, or 0) change nothing.
  static void OnServerDamageEventReceived(int clientEventID);
  static void OnServerHammerEventReceived(int clientEventID);

  static bool IsClientDamageEventWaiting(int clientEventID) { return Find(_pendingDamage, clientEventID) != nullptr; }
  static bool IsClientHammerEventWaiting(int clientEventID) { return Find(_pendingHammer, clientEventID) != nullptr; }

  // The once-a-frame step at game time `now`: of each list, the oldest report
  // that has waited more than ClientEventTimeout is logged, sent once more to
  // the server with its first values (when this peer is still a client) and
  // forgotten. At most one report per list is handled per call.
  static void Tick(float now);

 protected:
  void Update() override;

 private:
// clang-format off
#define MULTIPLAYER_DAMAGE_KEPT_Bool bool
#define MULTIPLAYER_DAMAGE_KEPT_Int std::int32_t
#define MULTIPLAYER_DAMAGE_KEPT_Vector engine::Vector3
#define MULTIPLAYER_DAMAGE_KEPT_String std::string
#define MULTIPLAYER_DAMAGE_KEPT_NetworkId engine::net::NetworkId
#define MULTIPLAYER_DAMAGE_KEPT_Token engine::net::TokenPtr
#define MULTIPLAYER_DAMAGE_KEPT_FIELD(Kind, Name, Index) MULTIPLAYER_DAMAGE_KEPT_##Kind Name{};
  // The values of a cut or crack report, as it was when first sent.
  struct CutValues { BODY_PART_CUT_PROPERTIES(MULTIPLAYER_DAMAGE_KEPT_FIELD) };
  struct CrackValues { HAMMER_CRACK_PROPERTIES(MULTIPLAYER_DAMAGE_KEPT_FIELD) };
#undef MULTIPLAYER_DAMAGE_KEPT_FIELD
#undef MULTIPLAYER_DAMAGE_KEPT_Token
#undef MULTIPLAYER_DAMAGE_KEPT_NetworkId
#undef MULTIPLAYER_DAMAGE_KEPT_String
#undef MULTIPLAYER_DAMAGE_KEPT_Vector
#undef MULTIPLAYER_DAMAGE_KEPT_Int
#undef MULTIPLAYER_DAMAGE_KEPT_Bool
  // clang-format on

  template <class Values>
  struct Pending {
    int ClientEventID = 0;
    float SentAt = 0;
    bool HasValues = false;  // false: tracked by id only, nothing to repeat
    Values Kept{};
  };

  template <class Values>
  static const Pending<Values>* Find(const std::vector<Pending<Values>>& list, int clientEventID) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [clientEventID](const Pending<Values>& p) { return p.ClientEventID == clientEventID; });
    return it == list.end() ? nullptr : &*it;
  }

  static inline std::vector<Pending<CutValues>> _pendingDamage;
  static inline std::vector<Pending<CrackValues>> _pendingHammer;

  friend struct MultiplayerDamageResend;
};
