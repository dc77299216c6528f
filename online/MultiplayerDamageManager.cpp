// The client side of the damage authority's waiting reports: keeping a sent
// report's values, forgetting it when the server answers, and repeating it
// once when the answer does not come in time. Also the server's fire batches
// to the clients, their receipt, the armour-break messages, and the receipt
// of the hits and armour changes the peers report.
#include "online/MultiplayerDamageManager.h"

#include <cmath>
#include <memory>
#include <span>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "net/schema/events/AllArmorDestroyedFromEMPEvent.h"
#include "net/schema/events/ArmorAppliedEvent.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "net/schema/events/DestroyArmorPieceClientEvent.h"
#include "net/schema/events/DestroyArmorPieceEvent.h"
#include "net/schema/events/HammerImpactClientEvent.h"
#include "online/MultiplayerMatchManager.h"
#include "online/VoxelPositionsToken.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "voxels/Frame.h"
#include "voxels/bodyparts/ArmorManager.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/MechBodyPart.h"

// clang-format off
#define MULTIPLAYER_DAMAGE_READ_Bool(event, Name, Index) event.Name()
// Each reader macro handles one property kind and takes the same three arguments, so the property
// lists can pass a Kind without knowing how it is read. Index is unused here and matters only for
// the Token kind.
#define MULTIPLAYER_DAMAGE_READ_Int(event, Name, Index) event.Name()
#define MULTIPLAYER_DAMAGE_READ_Vector(event, Name, Index) event.Name()
#define MULTIPLAYER_DAMAGE_READ_String(event, Name, Index) event.Name()
#define MULTIPLAYER_DAMAGE_READ_NetworkId(event, Name, Index) event.Name()
// Tokens are fetched by slot index through GetTokenPtr rather than by a getter called Name, which
// is why the property lists carry an Index for every entry.
#define MULTIPLAYER_DAMAGE_READ_Token(event, Name, Index) event.GetTokenPtr(Index)
// Expands to one assignment per listed property and expects locals named `event` and `kept` where
// it is used. For Kind Int and Name N it becomes kept.N = event.N(); the pasted Kind picks the
// reader above.
#define MULTIPLAYER_DAMAGE_CAPTURE(Kind, Name, Index) kept.Name = MULTIPLAYER_DAMAGE_READ_##Kind(event, Name, Index);
// The mirror of the capture macro. Each listed property therefore needs both a getter (or token
// slot) and a Set function with the same name, plus a field of that name in the kept values.
#define MULTIPLAYER_DAMAGE_RESTORE(Kind, Name, Index) event.Set##Name(kept.Name);
// clang-format on

// The work both lists share, over the report type and its kept values.
struct MultiplayerDamageResend {
  using CutValues = MultiplayerDamageManager::CutValues;
  using CrackValues = MultiplayerDamageManager::CrackValues;

  // Copies the values out of the event instead of keeping a pointer to it, so a later repeat can
  // fill a newly created event. A property missing from the list would be missing from the
  // repeated report.
  static CutValues Capture(const BodyPartDamageClientEvent& event) {
    CutValues kept;
    BODY_PART_CUT_PROPERTIES(MULTIPLAYER_DAMAGE_CAPTURE)
    return kept;
  }
  static CrackValues Capture(const HammerImpactClientEvent& event) {
    CrackValues kept;
    HAMMER_CRACK_PROPERTIES(MULTIPLAYER_DAMAGE_CAPTURE)
    return kept;
  }
  // Fills a new event from the same list that Capture reads, so the two stay in step. The client
  // event id is set separately by DropOne.
  static void Restore(BodyPartDamageClientEvent& event, const CutValues& kept) {
    BODY_PART_CUT_PROPERTIES(MULTIPLAYER_DAMAGE_RESTORE)
  }
  static void Restore(HammerImpactClientEvent& event, const CrackValues& kept) {
    HAMMER_CRACK_PROPERTIES(MULTIPLAYER_DAMAGE_RESTORE)
  }

  // Appends the report with the current time, so the list stays ordered from oldest to newest,
  // which DropOne relies on. A null `kept` records only the id: such a report can be answered or
  // time out, but cannot be repeated.
  template <class Values>
  static void Track(std::vector<MultiplayerDamageManager::Pending<Values>>& list, int clientEventID,
                    const Values* kept) {
    MultiplayerDamageManager::Pending<Values> entry;
    entry.ClientEventID = clientEventID;
    entry.SentAt = engine::Time::time();
    entry.HasValues = kept != nullptr;
    if (kept != nullptr) entry.Kept = *kept;
    list.push_back(std::move(entry));
  }

  // Removes the first entry with this id. An id that is not waiting is ignored, so an answer
  // arriving after the entry timed out changes nothing.
  template <class Values>
  static void Answer(std::vector<MultiplayerDamageManager::Pending<Values>>& list, int clientEventID) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [clientEventID](const auto& p) { return p.ClientEventID == clientEventID; });
    if (it != list.end()) list.erase(it);
  }

  // Handles the oldest report of `list` that waited too long, if any.
  template <class TEvent, class Values>
  static void DropOne(std::vector<MultiplayerDamageManager::Pending<Values>>& list, float now, const char* what) {
    // Entries are appended in the order they were sent, so the first one past the timeout is also
    // the oldest. The comparison is strict: an entry exactly ClientEventTimeout old keeps waiting.
    const auto it = std::find_if(list.begin(), list.end(), [now](const auto& p) {
      return now - p.SentAt > MultiplayerDamageManager::ClientEventTimeout;
    });
    if (it == list.end()) return;
    // The entry is taken out of the list before anything is sent, so it leaves the list on every
    // path below, including the early returns, and the same entry cannot time out twice.
    const MultiplayerDamageManager::Pending<Values> entry = std::move(*it);
    list.erase(it);
    engine::Debug::Log("!!!!!!!!! Dropped client {} event: {} {}", what, entry.Kept.BodyPartName, entry.ClientEventID);
    // Only a client may raise these reports; after a change of role there is no server to ask.
    if (!entry.HasValues || !engine::net::Network::IsClient()) return;
    TEvent* event = TEvent::Create(engine::net::GlobalTargets::OnlyServer);
    if (event == nullptr) return;
    Restore(*event, entry.Kept);
    // The repeat carries the original id, so the server's answer still names the report this
    // client first made.
    event->SetClientEventID(entry.ClientEventID);
    SendAgain(*event);
  }
  // A repeated cut goes in pieces like the first sending, as one report.
  static void SendAgain(BodyPartDamageClientEvent& event) { event.SendToServer(); }
  // These overloads let DropOne stay one template: the event type picks the way of sending, in
  // pieces for a cut and as a single message for a hammer hit.
  static void SendAgain(HammerImpactClientEvent& event) { event.Send(); }
};

// Stores a full copy of the report so that tick() can repeat it if no answer comes. Without a
// manager instance nothing is tracked, and so nothing is repeated.
void MultiplayerDamageManager::TrackClientDamageEventWaitingToBeProcessed(
    const BodyPartDamageClientEvent& damageEvent) {
  MultiplayerDamageManager* manager = Instance();
  if (manager == nullptr) return;
  const CutValues kept = MultiplayerDamageResend::Capture(damageEvent);
  MultiplayerDamageResend::Track(manager->_pendingDamage, damageEvent.ClientEventID(), &kept);
}

void MultiplayerDamageManager::TrackClientHammerEventWaitingToBeProcessed(const HammerImpactClientEvent& damageEvent) {
  MultiplayerDamageManager* manager = Instance();
  if (manager == nullptr) return;
  const CrackValues kept = MultiplayerDamageResend::Capture(damageEvent);
  MultiplayerDamageResend::Track(manager->_pendingHammer, damageEvent.ClientEventID(), &kept);
}

// The variant for callers that have only the id. On a timeout the entry is logged and forgotten,
// because there are no values to rebuild the report from.
void MultiplayerDamageManager::TrackClientDamageEventWaitingToBeProcessed(int clientEventID) {
  if (MultiplayerDamageManager* manager = Instance())
    MultiplayerDamageResend::Track<CutValues>(manager->_pendingDamage, clientEventID, nullptr);
}

void MultiplayerDamageManager::TrackClientHammerEventWaitingToBeProcessed(int clientEventID) {
  if (MultiplayerDamageManager* manager = Instance())
    MultiplayerDamageResend::Track<CrackValues>(manager->_pendingHammer, clientEventID, nullptr);
}

// Reached through VictimToReplayOn when the server's cut comes back marked as having originated on
// a client. Hammer hits have their own list and their own answer function, so an id is looked up
// only among reports of its kind.
void MultiplayerDamageManager::OnServerDamageEventReceived(int clientEventID) {
  if (MultiplayerDamageManager* manager = Instance())
    MultiplayerDamageResend::Answer(manager->_pendingDamage, clientEventID);
}

void MultiplayerDamageManager::OnServerHammerEventReceived(int clientEventID) {
  if (MultiplayerDamageManager* manager = Instance())
    MultiplayerDamageResend::Answer(manager->_pendingHammer, clientEventID);
}

void MultiplayerDamageManager::Tick(float now) {
  if (MultiplayerDamageManager* manager = Instance()) manager->tick(now);
}

// The frame's work, reached from Update() and from the static Tick(). Each call handles at most
// one overdue cut and one overdue hammer hit, so several that expire together are spread over
// several calls.
void MultiplayerDamageManager::tick(float now) {
  const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  // While disconnecting, nothing is sent or applied, and the lists are left as they are.
  if (transitions != nullptr && transitions->IsDisconnecting()) return;
  applyWaitingArmor();
  sendDueFireBatch(now);
  MultiplayerDamageResend::DropOne<BodyPartDamageClientEvent>(_pendingDamage, now, "damage");
  MultiplayerDamageResend::DropOne<HammerImpactClientEvent>(_pendingHammer, now, "hammer");
}

void MultiplayerDamageManager::Update() { tick(engine::Time::time()); }

// Collects burning voxels per robot and body part instead of sending them at once. Calls made
// before the timer runs out add to the same lists, and sendDueFireBatch later takes them out in
// limited batches.
void MultiplayerDamageManager::ScheduleVoxelsToSetOnFireEvent(
    engine::net::NetworkId networkId, const MechBodyPartID& bodyPartID,
    const std::vector<VoxelBeingDestroyed>& voxelsToSetOnFire) {
  MultiplayerDamageManager* manager = Instance();
  if (manager == nullptr) return;  // nobody would send them
  // Both lookups create an empty entry when the robot or the part is new, so the insert below
  // works for the first voxels as well as for later ones.
  std::vector<VoxelBeingDestroyed>& pending = manager->_fireDamageToSend[networkId][bodyPartID];
  pending.insert(pending.end(), voxelsToSetOnFire.begin(), voxelsToSetOnFire.end());
  if (manager->_timeToSendNextFireEvent < 0.0f)
    manager->_timeToSendNextFireEvent = engine::Time::time() + TimeBetweenFireEvents;
}

// Returns a reference to the live map, or to a shared empty one when there is no manager, so
// callers need no null check. The contents change with later scheduling and sending.
const FireSpreadToken::Dictionary& MultiplayerDamageManager::GetPendingFireDamage() {
  static const FireSpreadToken::Dictionary none;
  const MultiplayerDamageManager* manager = Instance();
  return manager != nullptr ? manager->_fireDamageToSend : none;
}

void MultiplayerDamageManager::sendDueFireBatch(float now) {
  // The timer doubles as a state: negative means no batch is planned, and a positive value is the
  // earliest time of the next one. ScheduleVoxelsToSetOnFireEvent starts it only while it is
  // negative, so steady new fire cannot keep pushing the batch back.
  if (_timeToSendNextFireEvent <= 0.0f || now < _timeToSendNextFireEvent || _fireDamageToSend.empty()) return;
  auto token = std::make_shared<FireSpreadToken>();
  // TakeBatch works on the pending map with MaxVoxelsPerEvent as its limit, so a large fire goes
  // out over several batches, spaced by TimeBetweenFireBatches.
  token->FireSpreadDictionary = FireSpreadEvent::TakeBatch(_fireDamageToSend, MaxVoxelsPerEvent);
  if (FireSpreadEvent::VoxelCount(token->FireSpreadDictionary) > 0) {
    _timeToSendNextFireEvent = now + TimeBetweenFireBatches;
  } else {
    // A batch without voxels means nothing is left to send. The leftover robot and part entries
    // are cleared, and the negative timer lets the next scheduled voxels start a new countdown.
    _fireDamageToSend.clear();
    _timeToSendNextFireEvent = -1.0f;
  }
  // Only the server raises fire messages; a peer that stopped serving just drops the batch.
  if (!engine::net::Network::IsServer()) return;
  NetEventPosting::Send(FireSpreadEvent::Create(engine::net::GlobalTargets::Everyone), std::move(token));
}

void MultiplayerDamageManager::OnEvent(FireSpreadEvent& evnt) {
  if (engine::net::Network::IsServer()) return;
  // The cast gives null both for a missing token and for one of another type, so either case ends
  // here before the dictionary is read.
  const auto* token = dynamic_cast<const FireSpreadToken*>(evnt.FireSpreadToken());
  if (token == nullptr) return;
  for (const auto& [robotID, parts] : token->FireSpreadDictionary)
    if (Character* robot = CharacterTracker::GetCharacterWithNetworkID(robotID)) robot->ProcessFireSpreadEvent(parts);
}

// Only sends the message; the armour is not broken here. A server tells all clients directly,
// while a client asks the server, whose handler checks the request and relays it.
void MultiplayerDamageManager::DispatchMultiplayerDestroyArmorEvent(BaseBodyPart* bodyPart, Character* victim,
                                                                    const engine::Vector3& impactDirection,
                                                                    Character* meleeAttacker,
                                                                    bool sendFallingFromHammer) {
  using engine::net::GlobalTargets;
  using engine::net::Network;
  if (bodyPart == nullptr || victim == nullptr || !Network::IsRunning()) return;
  const MechBodyPartID& id = bodyPart->GetBodyPartID();
  // The attacker is optional. A default network id stands for none, and the receivers look it up
  // and accept finding no robot.
  const engine::net::NetworkId attackerID =
      meleeAttacker != nullptr ? meleeAttacker->GetNetworkID() : engine::net::NetworkId{};
  if (Network::IsServer()) {
    NetEventPosting::Send(DestroyArmorPieceEvent::Create(GlobalTargets::AllClients), impactDirection,
                          victim->GetNetworkID(), id.Name, id.Type, attackerID);
  } else if (Network::IsClient()) {
    // Only the client's request carries the hammer fall flag, because the server starts that fall
    // itself when it handles the request.
    NetEventPosting::Send(DestroyArmorPieceClientEvent::Create(GlobalTargets::OnlyServer), impactDirection,
                          victim->GetNetworkID(), id.Name, id.Type, attackerID, sendFallingFromHammer);
  }
}

namespace {

using engine::net::Network;

bool IsAttachedAndAlive(const Character* robot) { return robot != nullptr && !robot->IsDetached() && robot->IsAlive(); }

// Whether `connection` controls the entity of `robot` on this (owning) peer.
bool IsControlledBy(const Character* robot, const engine::net::NetConnection* connection) {
  // A robot without a network id has no entity to look up, so no connection counts as controlling
  // it. Any missing piece gives false, which means a missing sender never gains control.
  if (robot == nullptr || connection == nullptr || robot->GetNetworkID().IsZero() || Network::session() == nullptr)
    return false;
  const engine::net::NetEntity* entity = Network::session()->FindEntity(robot->GetNetworkID());
  return entity != nullptr && entity->controller() == connection;
}

// Whether this client replays a hit of `attacker` on `victim`: not when it computed the hit itself.
bool ShouldReplay(const Character* victim, const Character* attacker, bool originatedOnClient) {
  // Null robots are turned into false flags, so the shared rule is decided from plain booleans. A
  // missing victim also counts as not attached and alive.
  return MultiplayerDamageManager::ShouldReplayDamageEvent(
      IsAttachedAndAlive(victim), originatedOnClient, attacker != nullptr && attacker->IsPlayer(),
      victim != nullptr && victim->IsPlayer(), attacker != nullptr && attacker->HasLocalControl(),
      victim != nullptr && victim->HasLocalControl());
}

// Client: the server's cut or crack first answers this client's waiting
// report of its id (the one place a report is answered); then the robot to
// replay it on, none when this client computed it or the robot is gone.
template <class TEvent>
Character* VictimToReplayOn(const TEvent& evnt, void (*answer)(int)) {
  if (Network::IsServer()) return nullptr;
  // Answering comes before the victim lookup, so the waiting report is cleared even when the robot
  // has gone or the hit is not replayed. Otherwise it would time out and be sent again.
  if (evnt.OriginatedOnClient()) answer(evnt.ClientEventID());
  Character* victim = CharacterTracker::GetCharacterWithNetworkID(evnt.OwnerID());
  if (!ShouldReplay(victim, CharacterTracker::GetCharacterWithNetworkID(evnt.DamageOriginID()),
                    evnt.OriginatedOnClient()))
    return nullptr;
  return victim;
}

// A vector a client sent, as the server uses it: zero when any part is not a finite number.
engine::Vector3 finiteOrZero(const engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : engine::Vector3();
}

// These limits are inclusive and must follow their enums: if a value is added after the last one,
// reports that use it are refused until the limit is raised.
constexpr int kLastDamageSourceType = 27;  // Claws
constexpr int kLastFireType = 10;          // NonSpreading
constexpr int kLastBodyPartType = 28;      // ClawR_R
constexpr int kMostHammerPieces = 31;

// Both ends are allowed. With a last value of 28, the values 0 and 28 pass, while -1 and 29 do
// not. It runs before the integers are cast to their enums.
bool inRange(int value, int last) { return value >= 0 && value <= last; }

// A client's report names values the game has (damage source, fire, part
// type); its vectors are made finite. False, with a warning, when it does not.
template <class TReport>
bool IsWellFormedReport(TReport& evnt) {
  // The vector is replaced in the event itself, so the relay and the local processing that read
  // the event afterwards get the finite value.
  evnt.SetImpactDirection(finiteOrZero(evnt.ImpactDirection()));
  if (inRange(evnt.DamageSourceType(), kLastDamageSourceType) && inRange(evnt.FireType(), kLastFireType) &&
      inRange(evnt.BodyPartType(), kLastBodyPartType))
    return true;
  engine::Debug::LogWarning("Refused forged {} from {}: damage source {}, fire {}, part type {}", evnt.meta().name(),
                            evnt.raisedBy() != nullptr ? evnt.raisedBy()->ToString() : "?", evnt.DamageSourceType(),
                            evnt.FireType(), evnt.BodyPartType());
  return false;
}

bool IsWellFormedHammerReport(HammerImpactClientEvent& evnt) {
  // The impact position exists only on hammer reports, so it is handled here before the checks
  // shared with cuts.
  evnt.SetVFXImpactPosition(finiteOrZero(evnt.VFXImpactPosition()));
  if (!IsWellFormedReport(evnt)) return false;
  // Zero pieces is accepted; the upper limit of 31 is included.
  if (inRange(evnt.NumPieces(), kMostHammerPieces)) return true;
  engine::Debug::LogWarning("Refused forged HammerImpactClientEvent: {} pieces", evnt.NumPieces());
  return false;
}

// A living humanoid attacker's weapon struck armour.
void ReactToArmorHit(Character* attacker, const engine::Vector3& impactDirection) {
  // The cast filters out attackers that are null or not a FirstPersonMover, so callers can pass
  // the result of a network id lookup straight in.
  if (auto* mover = dynamic_cast<FirstPersonMover*>(attacker); mover != nullptr && mover->IsAlive())
    mover->OnWeaponCollidedWithArmor(impactDirection);
}

}  // namespace

// Decides from the sending connection, not from anything the report says about its sender. Control
// of attacker and victim is looked up on the server's own entities and passed to the shared
// CanCalculateDamage rule.
bool MultiplayerDamageManager::wasClientAllowedToCalculateDamage(const engine::net::NetEvent& evnt,
                                                                 const Character* attacker, const Character* victim) {
  const engine::net::NetConnection* sender = evnt.raisedBy();
  // The victim is required because its IsPlayer() is called below. The attacker may be missing and
  // then counts as neither a player nor controlled by the sender.
  if (sender == nullptr || victim == nullptr) return false;
  return CanCalculateDamage(attacker != nullptr && attacker->IsPlayer(), victim->IsPlayer(),
                            IsControlledBy(attacker, sender), IsControlledBy(victim, sender), false);
}

// Server: the robot a client's cut or crack names, when it is attached and
// alive and the client was allowed to compute the hit; else none.
template <class TReport>
Character* MultiplayerDamageManager::checkedVictimOf(const TReport& evnt) {
  if (!Network::IsServer()) return nullptr;
  Character* victim = CharacterTracker::GetCharacterWithNetworkID(evnt.OwnerID());
  if (!IsAttachedAndAlive(victim)) return nullptr;
  const Character* attacker = CharacterTracker::GetCharacterWithNetworkID(evnt.DamageOriginID());
  return wasClientAllowedToCalculateDamage(evnt, attacker, victim) ? victim : nullptr;
}

// Takes a client's cut in one or more pieces. Each piece passes the value checks, the permission
// check and the part lookup before takeWholeReport joins it; only a whole cut is applied on the
// server, relayed to the clients and noted as damage by the sender.
void MultiplayerDamageManager::OnEvent(BodyPartDamageClientEvent& evnt) {
  if (!Network::IsServer()) return;
  // Pieces are kept per connection id; 0 is used when the event has no sender.
  const std::uint32_t connection = evnt.raisedBy() != nullptr ? evnt.raisedBy()->connectionId() : 0;
  Character* victim = IsWellFormedReport(evnt) ? checkedVictimOf(evnt) : nullptr;
  // A refused piece also discards what this connection had already sent, since the cut can no
  // longer be completed.
  if (victim == nullptr) {
    dropHeldReport(connection, "a refused report came");
    return;
  }
  const MechBodyPart* part =
      victim->GetBodyPart(MakeMechBodyPartID(evnt.BodyPartName(), static_cast<MechBodyPartType>(evnt.BodyPartType())));
  // The part's current frame supplies the voxel count that limits the held pieces and is passed to
  // the relay, so a part without a frame cannot be processed.
  if (part == nullptr || part->currentFrame() == nullptr) {
    engine::Debug::LogWarning("BodyPartDamageClientEvent for {} of {}: the robot has no such part", evnt.BodyPartName(),
                              evnt.OwnerID().Packed());
    dropHeldReport(connection, "a refused report came");
    return;
  }
  const int voxelCount = static_cast<int>(part->currentFrame()->Voxels.size());
  // False means the cut is still waiting for pieces or was dropped. Nothing is applied or relayed
  // until it is whole.
  if (!takeWholeReport(evnt, connection, voxelCount)) return;
  BodyPartDamageEvent* relay = BodyPartDamageEvent::Create(engine::net::GlobalTargets::AllClients);
  if (relay == nullptr) return;
  relay->SetRelayOf(evnt, voxelCount);
  // The server applies the same relay event that it then sends, so it and the clients work from
  // the same values.
  victim->ProcessDamageEvent(*relay);
  relay->SendToAllClients();
  noteClientDamage(*victim, evnt);
}

// Joins the pieces of one connection's cut; true means `evnt` now holds the complete report. A
// full piece says more will follow and a shorter one ends the cut. If the maximum were 100, a cut
// of 250 voxels would come as 100, 100 and 50, with only the third call returning true. A cut of
// exactly 200 needs an empty third piece to end it.
bool MultiplayerDamageManager::takeWholeReport(BodyPartDamageClientEvent& evnt, std::uint32_t connection,
                                               int voxelCount) {
  const auto held = std::find_if(_heldReports.begin(), _heldReports.end(),
                                 [connection](const HeldReport& h) { return h.Connection == connection; });
  // All five values must match for a piece to continue the held report. The iterator is tested
  // against end() first because the comparisons read through it.
  const bool sameReport = held != _heldReports.end() && held->ClientEventID == evnt.ClientEventID() &&
                          held->Owner == evnt.OwnerID() && held->Part == evnt.BodyPartName() &&
                          held->PartType == evnt.BodyPartType() && held->AttackID == evnt.AttackID();
  // Each connection has at most one report in progress, so a piece of a different one ends the old
  // one. `held` is invalid after the drop, but the code below uses it only when sameReport is
  // true.
  if (held != _heldReports.end() && !sameReport) dropHeldReport(connection, "another report came");
  const std::span<const std::int32_t> piece = evnt.VoxelIndices();
  if (piece.size() == static_cast<std::size_t>(BodyPartDamageEvent::MaxVoxelsPerEvent)) {
    if (!sameReport)
      _heldReports.push_back({connection,
                              evnt.ClientEventID(),
                              evnt.OwnerID(),
                              evnt.BodyPartName(),
                              evnt.BodyPartType(),
                              evnt.AttackID(),
                              {}});
    // push_back may move the vector's storage, so a new entry is reached through back() and not
    // through the earlier iterator.
    HeldReport& holding = sameReport ? *held : _heldReports.back();
    holding.Voxels.insert(holding.Voxels.end(), piece.begin(), piece.end());
    // A whole cut takes each voxel of the part at most once.
    if (holding.Voxels.size() > static_cast<std::size_t>(voxelCount))
      dropHeldReport(connection, "more voxels than its part has");
    return false;
  }
  if (sameReport) {
    // The held voxels come first and the last piece after them, which keeps the order of arrival.
    // The piece is a view that owns nothing, so it is copied before the event gets its new token.
    std::vector<std::int32_t> whole = std::move(held->Voxels);
    whole.insert(whole.end(), piece.begin(), piece.end());
    evnt.SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(std::move(whole)));
    _heldReports.erase(held);
  }
  return true;
}

// Discards the unfinished cut of one connection and logs why. It does nothing when that connection
// holds none, so callers need not check first.
void MultiplayerDamageManager::dropHeldReport(std::uint32_t connection, const char* why) {
  const auto held = std::find_if(_heldReports.begin(), _heldReports.end(),
                                 [connection](const HeldReport& h) { return h.Connection == connection; });
  if (held == _heldReports.end()) return;
  engine::Debug::LogWarning(
      "BodyPartDamageClientEvent {} for {} from connection {}: dropped {} voxels of a report "
      "that never ended ({})",
      held->ClientEventID, held->Part, connection, held->Voxels.size(), why);
  // Erased only after logging, because the message reads its values from the entry.
  _heldReports.erase(held);
}

// Pieces are otherwise dropped only when a further report arrives, which an ended connection will
// not send, so its held voxels would stay in the list.
void MultiplayerDamageManager::OnDisconnected(engine::net::NetConnection& connection) {
  if (Network::IsServer()) dropHeldReport(connection.connectionId(), "its connection ended");
}

void MultiplayerDamageManager::OnEvent(HammerImpactClientEvent& evnt) {
  if (!Network::IsServer()) return;
  // The pieces of a cut must follow one another, so a hammer report in between means the held cut
  // will not be completed. This happens even if the hammer report itself is then refused.
  dropHeldReport(evnt.raisedBy() != nullptr ? evnt.raisedBy()->connectionId() : 0, "another report came");
  if (!IsWellFormedHammerReport(evnt)) return;
  Character* victim = checkedVictimOf(evnt);
  if (victim == nullptr) return;
  HammerImpactEvent* relay = HammerImpactEvent::Create(engine::net::GlobalTargets::AllClients);
  if (relay == nullptr) return;
  relay->SetRelayOf(evnt);
  victim->ProcessHammerImpactEvent(*relay);
  // The qualified name calls the base class's Send directly, passing by any Send of the derived
  // event.
  relay->engine::net::NetEvent::Send();
  // Noted only after the report passed every check, so a refused hit cannot later support a claim
  // that the robot died.
  noteClientDamage(*victim, evnt);
}

// The client's counterpart of takeWholeReport. It needs one slot and not a list, as a client
// receives these cuts from the server alone. A full piece is stored and returns false; a shorter
// one completes the cut and returns true.
bool MultiplayerDamageManager::takeWholeCut(BodyPartDamageEvent& evnt) {
  const std::span<const std::int32_t> piece = evnt.VoxelIndices();
  HeldCut& held = _heldCut;
  // On an empty slot this compares default values and means nothing by itself, so it is read only
  // together with Holding.
  const bool sameCut = held.Owner == evnt.OwnerID() && held.Part == evnt.BodyPartName() &&
                       held.PartType == evnt.BodyPartType() && held.AttackID == evnt.AttackID();
  if (held.Holding && !sameCut) {
    engine::Debug::LogWarning("BodyPartDamageEvent for {} of {}: dropped {} voxels of a cut that never ended",
                              held.Part, held.Owner.Packed(), held.Voxels.size());
    held = {};
  }
  if (piece.size() == static_cast<std::size_t>(BodyPartDamageEvent::MaxVoxelsPerEvent)) {
    if (!held.Holding) held = {true, evnt.OwnerID(), evnt.BodyPartName(), evnt.BodyPartType(), evnt.AttackID(), {}};
    held.Voxels.insert(held.Voxels.end(), piece.begin(), piece.end());
    return false;
  }
  // A held cut that differs from this piece was cleared above, so whatever is still held here
  // belongs to the same cut. A short piece with nothing held is already whole and passes
  // unchanged.
  if (held.Holding) {
    std::vector<std::int32_t> whole = std::move(held.Voxels);
    whole.insert(whole.end(), piece.begin(), piece.end());
    evnt.SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(std::move(whole)));
    held = {};
  }
  return true;
}

void MultiplayerDamageManager::OnEvent(BodyPartDamageEvent& evnt) {
  // Joining comes before VictimToReplayOn, so the client's waiting report is answered once, when
  // the last piece is in, and not at the first.
  if (Network::IsServer() || !takeWholeCut(evnt)) return;
  Character* victim = VictimToReplayOn(evnt, &MultiplayerDamageManager::OnServerDamageEventReceived);
  if (victim == nullptr) return;
  // The server's voxel list is checked against this peer's copy of the part
  // here; the replay reads it in place.
  const MechBodyPart* part =
      victim->GetBodyPart(MakeMechBodyPartID(evnt.BodyPartName(), static_cast<MechBodyPartType>(evnt.BodyPartType())));
  if (part != nullptr && part->currentFrame() != nullptr)
    evnt.DropVoxelsOutside(static_cast<int>(part->currentFrame()->Voxels.size()));
  victim->ProcessDamageEvent(evnt);
}

void MultiplayerDamageManager::OnEvent(HammerImpactEvent& evnt) {
  if (Character* victim = VictimToReplayOn(evnt, &MultiplayerDamageManager::OnServerHammerEventReceived))
    victim->ProcessHammerImpactEvent(evnt);
}

// Checks a client's armour break, relays it to all clients and applies it on the server. Unlike
// cuts and hammer hits, it asks only that the victim is attached, not that it is alive.
void MultiplayerDamageManager::OnEvent(DestroyArmorPieceClientEvent& evnt) {
  if (!Network::IsServer()) return;
  Character* victim = CharacterTracker::GetCharacterWithNetworkID(evnt.ArmorOwnerNetworkID());
  if (victim == nullptr || victim->IsDetached()) return;
  Character* attacker = CharacterTracker::GetCharacterWithNetworkID(evnt.MeleeAttackerNetworkID());
  if (!wasClientAllowedToCalculateDamage(evnt, attacker, victim)) return;
  if (!inRange(evnt.BodyPartType(), kLastBodyPartType)) {
    engine::Debug::LogWarning("Refused forged DestroyArmorPieceClientEvent: part type {}", evnt.BodyPartType());
    return;
  }
  // Done before the direction is normalized and the relay is filled, as a part that is not a
  // number would spread through the arithmetic into the fall and the weapon reaction.
  evnt.SetImpactDirection(finiteOrZero(evnt.ImpactDirection()));
  const engine::Vector3 direction = evnt.ImpactDirection().normalized();
  if (DestroyArmorPieceEvent* relay = DestroyArmorPieceEvent::Create(engine::net::GlobalTargets::AllClients)) {
    relay->SetRelayOf(evnt);
    relay->engine::net::NetEvent::Send();
  }
  victim->ProcessDestroyArmorEvent(evnt.BodyPartName(), static_cast<MechBodyPartType>(evnt.BodyPartType()), direction);
  // The fall is started here on the server; the client handler of the relayed event does not start
  // one.
  if (evnt.SendFallingFromHammer()) victim->SendFalling(direction * 2.0f, 1.0f, 1.0f, 0.5f, nullptr);
  ReactToArmorHit(attacker, direction);
}

void MultiplayerDamageManager::OnEvent(DestroyArmorPieceEvent& evnt) {
  if (Network::IsServer()) return;
  if (Character* victim = CharacterTracker::GetCharacterWithNetworkID(evnt.ArmorOwnerNetworkID()))
    victim->ProcessDestroyArmorEvent(evnt.BodyPartName(), static_cast<MechBodyPartType>(evnt.BodyPartType()),
                                     evnt.ImpactDirection());
  // Looked up separately from the victim, so the attacker still reacts when the victim no longer
  // exists on this peer.
  ReactToArmorHit(CharacterTracker::GetCharacterWithNetworkID(evnt.MeleeAttackerNetworkID()), evnt.ImpactDirection());
}

void MultiplayerDamageManager::OnEvent(AllArmorDestroyedFromEMPEvent& evnt) {
  if (Network::IsServer()) return;
  if (Character* victim = CharacterTracker::GetCharacterWithNetworkID(evnt.ArmorOwnerNetworkID()))
    victim->ProcessDestroyAllArmorFromEMPEvent(evnt);
  ReactToArmorHit(CharacterTracker::GetCharacterWithNetworkID(evnt.MeleeAttackerNetworkID()), evnt.ImpactDirection());
}

void MultiplayerDamageManager::OnEvent(ArmorAppliedEvent& evnt) {
  // The event can arrive before its robot is ready. Its two ids are kept by value, and tick()
  // tries again until tryApplyArmor succeeds.
  const ArmorWaiting waiting{evnt.PlayFabID(), evnt.NetworkID()};
  if (tryApplyArmor(waiting)) return;
  // The same robot asked for twice still gets its armour once.
  if (std::find(_armorWaiting.begin(), _armorWaiting.end(), waiting) == _armorWaiting.end())
    _armorWaiting.push_back(waiting);
}

// Finds the robot by PlayFab id first and by network id only if that gives nothing. False means it
// is missing, not initialized or not alive yet, and the request should stay waiting.
bool MultiplayerDamageManager::tryApplyArmor(const ArmorWaiting& waiting) {
  Character* robot = nullptr;
  if (!waiting.PlayFabID.empty()) {
    for (Character* c : engine::FindObjectsOfType<Character>(true)) {
      if (c->GetPlayFabID() != waiting.PlayFabID) continue;
      // Several robots can share the id, for example a dead body and its respawned successor. A
      // living match ends the search at once; a dead one is kept only until a later match replaces
      // it.
      robot = c;
      if (c->IsAlive()) break;
    }
  }
  if (robot == nullptr) robot = CharacterTracker::GetCharacterWithNetworkID(waiting.NetworkID);
  if (robot == nullptr || !robot->IsInitialized() || !robot->IsAlive()) return false;
  if (ArmorManager* armor = ArmorManager::Instance()) {
    armor->ApplyArmorTo(robot, true);
    if (GlobalEventManager* bus = GlobalEventManager::Instance()) bus->Dispatch(GlobalEvents::MultiplayerArmorApplied);
  }
  return true;
}

void MultiplayerDamageManager::applyWaitingArmor() {
  // The index moves on only when nothing was erased. If the second of three requests succeeds, the
  // third slides into index 1 and is tried next; advancing as well would skip it.
  for (std::size_t i = 0; i < _armorWaiting.size();) {
    if (tryApplyArmor(_armorWaiting[i]))
      _armorWaiting.erase(_armorWaiting.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

// Records that this connection has just hurt this robot. There is one note per robot and
// connection, and further hits only renew its time, so rapid fire does not lengthen the list.
void MultiplayerDamageManager::noteClientDamage(const Character& victim, const engine::net::NetEvent& report) {
  const engine::net::NetConnection* sender = report.raisedBy();
  if (sender == nullptr) return;
  const engine::net::NetworkId robot = victim.GetNetworkID();
  const float now = engine::Time::time();
  // Forget what is too old to vouch for a death any more.
  std::erase_if(_recentClientDamage,
                [now](const ClientDamageNote& note) { return now - note.Time > ClientDamageVouchesForDeathSeconds; });
  for (ClientDamageNote& note : _recentClientDamage) {
    if (note.Robot == robot && note.Connection == sender->connectionId()) {
      note.Time = now;
      return;
    }
  }
  _recentClientDamage.push_back({robot, sender->connectionId(), now});
}

// Checks the age again because old notes are removed only when new damage is noted. Both robot and
// connection must match, so one client's hits do not support another client's claim.
bool MultiplayerDamageManager::hasRecentClientDamage(engine::net::NetworkId robot, std::uint32_t connection) const {
  const float now = engine::Time::time();
  return std::any_of(_recentClientDamage.begin(), _recentClientDamage.end(), [&](const ClientDamageNote& note) {
    return note.Robot == robot && note.Connection == connection &&
           now - note.Time <= ClientDamageVouchesForDeathSeconds;
  });
}

// Lets a client finish a robot that is still alive on the server but dead on the client's side.
// The claim counts only if the damage rule lets clients compute such hits and the sender's own
// recent damage supports it.
void MultiplayerDamageManager::OnEvent(ClientThinksEnemyDiedEvent& evnt) {
  if (!Network::IsServer()) return;
  // Only where a client's player computes its own hits on robots.
  if (!CanCalculateDamage(true, false, true, false, false)) return;
  const engine::net::NetworkId id = evnt.DeadRobotNetworkID();
  Character* robot = CharacterTracker::GetCharacterWithNetworkID(id);
  const engine::net::NetConnection* sender = evnt.raisedBy();
  // A client may only finish a computer robot that it has itself been hurting.
  if (robot == nullptr || !robot->IsAttachedAndAlive() || !robot->IsAIControlled() || sender == nullptr ||
      !hasRecentClientDamage(id, sender->connectionId())) {
    engine::Debug::LogWarning("ClientThinksEnemyDiedEvent for {} from connection {} ignored", id.Packed(),
                              sender != nullptr ? sender->connectionId() : 0u);
    return;
  }
  // The robot is killed without an attacker or a damage source. Repeated claims then fail the
  // alive check above, so the client can send the same claim several times.
  robot->Kill(nullptr, DamageSourceType::None, -1);
}

// The routine runs on the manager, so without an instance no claim is sent.
void MultiplayerDamageManager::TellServerEnemyDied(engine::net::NetworkId deadRobotNetworkID) {
  if (MultiplayerDamageManager* manager = Instance())
    manager->StartRoutine(manager->tellServerEnemyDied(deadRobotNetworkID));
}

// Sends the claim up to three times. With the connection available throughout, that is about 0.5,
// 2.5 and 4.5 seconds after the start.
engine::Routine MultiplayerDamageManager::tellServerEnemyDied(engine::net::NetworkId deadRobotNetworkID) {
  co_await engine::Wait::Seconds(0.5f);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!MultiplayerMatchManager::IsServerConnectionAvailableForSendingClientEvents()) continue;
    if (ClientThinksEnemyDiedEvent* report =
            ClientThinksEnemyDiedEvent::Create(engine::net::GlobalTargets::OnlyServer)) {
      report->SetProperties(deadRobotNetworkID);
      report->engine::net::NetEvent::Send();
    }
    // There is no wait after the third attempt, so the routine ends right after it.
    if (attempt < 2) co_await engine::Wait::Seconds(2.0f);
  }
}
