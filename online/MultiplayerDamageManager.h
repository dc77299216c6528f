#pragma once
// The damage authority's table: which peer computes a hit, by who attacks whom
// and who controls them; on a client, the damage and hammer reports sent to
// the server that still wait for its answer; on the server, the burning voxels
// waiting to go to the clients in small batches, and the replication of armour
// that a hit broke. It also takes the hits the peers report: the server checks
// a client's report, applies it and relays it to every client; a client
// replays what it did not compute itself. Received voxel lists are checked
// against the struck part here, once, and read in place from then on.
//
// The waiting reports, the pending fire and the waiting armour news belong to
// the scene's manager, so a new scene starts without any; the static calls
// below act on that manager and do nothing (or answer empty) without one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/NetGlobalEventListenerSingleton.h"
#include "engine/core/Routine.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkId.h"
#include "engine/net/ProtocolToken.h"
#include "flow/GameModeManager.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/ClientThinksEnemyDiedEvent.h"
#include "net/schema/events/FireSpreadEvent.h"
#include "net/schema/events/HammerImpactEvent.h"
#include "online/FireSpreadToken.h"

class AllArmorDestroyedFromEMPEvent;
class ArmorAppliedEvent;
class BaseBodyPart;
class BodyPartDamageClientEvent;
class Character;
class DestroyArmorPieceClientEvent;
class DestroyArmorPieceEvent;
class HammerImpactClientEvent;
namespace engine::net {
class NetConnection;
class NetEvent;
}  // namespace engine::net

class MultiplayerDamageManager : public NetGlobalEventListenerSingleton<MultiplayerDamageManager> {
 public:
  static bool IsCoopMode() {
    const GameMode mode = GameModeManager::CurrentMode();
    return mode == GameMode::EndlessCoop || mode == GameMode::CoopChallenge;
  }
  static inline bool CoopFriendlyFire = false;
  static bool IsFriendlyFireEnalbed() { return IsCoopMode() ? CoopFriendlyFire : true; }

  // Whether a client replays a received damage or hammer event on its copy of
  // the robot: never without a living owner robot; always for damage the
  // server computed; relayed client damage everywhere but on the client that
  // computed it, which is the one the rule below let compute it (in co-op
  // the attacker's controller for a player's hit on a robot, else the
  // victim's controller).
  static bool ShouldReplayDamageEvent(bool ownerFoundAlive, bool originatedOnClient, bool isAttackerPlayer,
                                      bool isVictimPlayer, bool attackerControlledHere, bool ownerControlledHere) {
    if (!ownerFoundAlive) return false;
    if (!originatedOnClient) return true;
    return !CanCalculateDamage(isAttackerPlayer, isVictimPlayer, attackerControlledHere, ownerControlledHere, false);
  }

  static bool CanCalculateDamage(bool isAttackerPlayer, bool isVictimPlayer, bool isAttackerLocalController,
                                 bool isVictimLocalController, bool isServer) {
    if (engine::net::Network::IsSinglePlayer()) return true;
    if (isAttackerPlayer && isVictimPlayer) return IsFriendlyFireEnalbed() && (isServer || isVictimLocalController);
    if (isAttackerPlayer) return IsCoopMode() ? (isAttackerLocalController && !isServer) : isServer;
    if (isVictimPlayer)
      return IsCoopMode() ? (isVictimLocalController && !isServer) : (isServer || isVictimLocalController);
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

  static bool IsClientDamageEventWaiting(int clientEventID) {
    const MultiplayerDamageManager* manager = Instance();
    return manager != nullptr && Find(manager->_pendingDamage, clientEventID) != nullptr;
  }
  static bool IsClientHammerEventWaiting(int clientEventID) {
    const MultiplayerDamageManager* manager = Instance();
    return manager != nullptr && Find(manager->_pendingHammer, clientEventID) != nullptr;
  }

  // The once-a-frame step at game time `now`, skipped while a disconnect is in
  // progress: first the due fire batch goes out (see below); then, of each
  // list, the oldest report that has waited more than ClientEventTimeout is
  // logged, sent once more to the server with its first values (when this
  // peer is still a client) and forgotten. At most one report per list is
  // handled per call.
  static void Tick(float now);

  // Fire spread to the clients. The first voxels scheduled after a quiet
  // spell arm a send TimeBetweenFireEvents later; from then on one message of
  // at most MaxVoxelsPerEvent voxels goes to everyone every 0.1 s, and the
  // first one that finds nothing left closes the burst (it carries empty
  // lists) and disarms the send.
  static inline float TimeBetweenFireEvents = 0.25f;
  static constexpr int MaxVoxelsPerEvent = FireSpreadEvent::MaxVoxelsPerEvent;
  static constexpr float TimeBetweenFireBatches = 0.1f;
  // Server: copies the burning voxels of one part of one robot into the
  // pending table (robot, then part, in arrival order within a part).
  static void ScheduleVoxelsToSetOnFireEvent(engine::net::NetworkId networkId, const MechBodyPartID& bodyPartID,
                                             const std::vector<VoxelBeingDestroyed>& voxelsToSetOnFire);
  static const FireSpreadToken::Dictionary& GetPendingFireDamage();
  // Game time of the next fire message; negative when none is armed.
  static float GetTimeToSendNextFireEvent() {
    const MultiplayerDamageManager* manager = Instance();
    return manager != nullptr ? manager->_timeToSendNextFireEvent : -1.0f;
  }

  // Tells the other peers that the armour of `bodyPart` broke: the server
  // sends DestroyArmorPieceEvent to all clients; a client sends
  // DestroyArmorPieceClientEvent, with the hammer-fall wish, to the server.
  // The direction goes as given; the attacker's id only when one is given.
  // Nothing without a running network, a part or a victim.
  static void DispatchMultiplayerDestroyArmorEvent(BaseBodyPart* bodyPart, Character* victim,
                                                   const engine::Vector3& impactDirection, Character* meleeAttacker,
                                                   bool sendFallingFromHammer);

  // A client gives each robot of the message it knows its burning voxels;
  // the server, which sent it, ignores it.
  void OnEvent(FireSpreadEvent& evnt) override;

  // Whether the client that raised `evnt` was allowed to compute a hit of
  // `attacker` (none allowed) on `victim`: the rule above, with each robot
  // counted as locally controlled when that client controls its entity.
  static bool wasClientAllowedToCalculateDamage(const engine::net::NetEvent& evnt, const Character* attacker,
                                                const Character* victim);

  // Server: a client's cut or crack is dropped unless its robot is attached
  // and alive and the client was allowed to compute it; otherwise it is
  // applied here and relayed to every client as the server's event, marked
  // as coming from a client with the client's event id. A cut naming a part
  // the robot does not have is dropped (its voxels cannot be checked).
  // A cut that came in several events (see BodyPartDamageClientEvent::
  // SendToServer) is held per connection until its last event and then
  // taken whole, once; what is held never grows beyond the part's voxel
  // count, and is dropped with a warning when that connection sends another
  // report or a refused one first, or when it ends.
  void OnEvent(BodyPartDamageClientEvent& evnt) override;
  void OnEvent(HammerImpactClientEvent& evnt) override;
  void OnDisconnected(engine::net::NetConnection& connection) override;
  // Client: the server's cut or crack answers this client's waiting report
  // of the same id, then is replayed unless this client computed it. A cut
  // that came in several events (see BodyPartDamageEvent::SendToAllClients)
  // is held until its last event and replayed whole, once.
  void OnEvent(BodyPartDamageEvent& evnt) override;
  void OnEvent(HammerImpactEvent& evnt) override;

  // Server: a client knocked armour off. Dropped when the robot is missing or
  // detached or the client was not allowed to; otherwise relayed to every
  // client with the direction normalised, the armour broken here, the robot
  // sent falling along twice that direction when the hammer asked for it,
  // and a living humanoid attacker's weapon reacts to the armour.
  void OnEvent(DestroyArmorPieceClientEvent& evnt) override;
  // Client: the named armour breaks (one part's, or all of it from an EMP)
  // and a living humanoid attacker's weapon reacts.
  void OnEvent(DestroyArmorPieceEvent& evnt) override;
  void OnEvent(AllArmorDestroyedFromEMPEvent& evnt) override;
  // A robot, by its player's backend id or else its network id, gets every
  // armour piece that fits once it is initialised and alive, and the bus
  // hears "MultiplayerArmorApplied" once for it; until then the event waits
  // and is tried again every frame.
  void OnEvent(ArmorAppliedEvent& evnt) override;
  static std::size_t GetNumArmorAppliedEventsWaiting() {
    const MultiplayerDamageManager* manager = Instance();
    return manager != nullptr ? manager->_armorWaiting.size() : 0;
  }

  // Server: a client reports that an AI robot died by the hand of a robot it
  // controls. Honoured only where the rule lets a client's player compute its
  // hits on robots, and only for a living, attached, AI-controlled robot on
  // which the server applied a damage report from that same connection in the
  // last ClientDamageVouchesForDeathSeconds: the robot dies without killer,
  // with the source None and attack id -1. Anything else is warned about.
  void OnEvent(ClientThinksEnemyDiedEvent& evnt) override;
  static constexpr float ClientDamageVouchesForDeathSeconds = 2.0f;
  // Client: after 0.5 s, up to three reports 2 s apart, each sent to the
  // server only while its connection takes client events (an attempt without
  // one is skipped at once). Nothing without a manager.
  static void TellServerEnemyDied(engine::net::NetworkId deadRobotNetworkID);

 protected:
  void Update() override;

 private:
  engine::Routine tellServerEnemyDied(engine::net::NetworkId deadRobotNetworkID);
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
    const auto it = std::find_if(list.begin(), list.end(), [clientEventID](const Pending<Values>& p) {
      return p.ClientEventID == clientEventID;
    });
    return it == list.end() ? nullptr : &*it;
  }

  void tick(float now);
  void sendDueFireBatch(float now);
  template <class TReport>
  static Character* checkedVictimOf(const TReport& evnt);

  // An armour-applied event that found no ready robot yet.
  struct ArmorWaiting {
    std::string PlayFabID;
    engine::net::NetworkId NetworkID;
    bool operator==(const ArmorWaiting&) const = default;
  };
  static bool tryApplyArmor(const ArmorWaiting& waiting);
  void applyWaitingArmor();
  std::vector<ArmorWaiting> _armorWaiting;

  // Server: a client's damage report applied to a robot, by robot and connection.
  struct ClientDamageNote {
    engine::net::NetworkId Robot;
    std::uint32_t Connection = 0;
    float Time = 0.0f;
  };
  void noteClientDamage(const Character& victim, const engine::net::NetEvent& report);
  bool hasRecentClientDamage(engine::net::NetworkId robot, std::uint32_t connection) const;
  std::vector<ClientDamageNote> _recentClientDamage;

  // Client: the full events of a cut that goes on in the next event.
  struct HeldCut {
    bool Holding = false;
    engine::net::NetworkId Owner;
    std::string Part;
    std::int32_t PartType = 0;
    std::int32_t AttackID = 0;
    std::vector<std::int32_t> Voxels;
  };
  // False while `evnt` is a full event of a cut that goes on (its voxels are
  // held); true for an event to replay, which then carries the whole cut.
  bool takeWholeCut(BodyPartDamageEvent& evnt);
  HeldCut _heldCut;

  // Server: the full events of a client's cut report that goes on in that
  // connection's next event; one report at most per connection.
  struct HeldReport {
    std::uint32_t Connection = 0;
    std::int32_t ClientEventID = 0;
    engine::net::NetworkId Owner;
    std::string Part;
    std::int32_t PartType = 0;
    std::int32_t AttackID = 0;
    std::vector<std::int32_t> Voxels;
  };
  // False while `evnt`, checked against a part of `voxelCount` voxels, is a
  // full event of a report that goes on (its voxels are held); true for a
  // report to take, which then carries the whole cut.
  bool takeWholeReport(BodyPartDamageClientEvent& evnt, std::uint32_t connection, int voxelCount);
  // Forgets what `connection` held, with a warning naming `why`.
  void dropHeldReport(std::uint32_t connection, const char* why);
  std::vector<HeldReport> _heldReports;

  FireSpreadToken::Dictionary _fireDamageToSend;
  float _timeToSendNextFireEvent = -1.0f;
  std::vector<Pending<CutValues>> _pendingDamage;
  std::vector<Pending<CrackValues>> _pendingHammer;

  friend struct MultiplayerDamageResend;
};
