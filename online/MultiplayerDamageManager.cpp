// The client side of the damage authority's waiting reports: keeping a sent
// report's values, forgetting it when the server answers, and repeating it
// once when the answer does not come in time. Also the server's fire batches
// to the clients, their receipt, and the armour-break messages.
#include "online/MultiplayerDamageManager.h"

#include <memory>

#include "core/SceneTransitionManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "net/schema/events/DestroyArmorPieceClientEvent.h"
#include "net/schema/events/DestroyArmorPieceEvent.h"
#include "net/schema/events/HammerImpactClientEvent.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "voxels/bodyparts/BaseBodyPart.h"

// clang-format off
#define MULTIPLAYER_DAMAGE_READ_Bool(event, Name, Index) event.Name()
#define MULTIPLAYER_DAMAGE_READ_Int(event, Name, Index) event.Name()
#define MULTIPLAYER_DAMAGE_READ_Vector(event, Name, Index) event.Name()
#define MULTIPLAYER_DAMAGE_READ_String(event, Name, Index) event.Name()
#define MULTIPLAYER_DAMAGE_READ_NetworkId(event, Name, Index) event.Name()
#define MULTIPLAYER_DAMAGE_READ_Token(event, Name, Index) event.GetTokenPtr(Index)
#define MULTIPLAYER_DAMAGE_CAPTURE(Kind, Name, Index) kept.Name = MULTIPLAYER_DAMAGE_READ_##Kind(event, Name, Index);
#define MULTIPLAYER_DAMAGE_RESTORE(Kind, Name, Index) event.Set##Name(kept.Name);
// clang-format on

// The work both lists share, over the report type and its kept values.
struct MultiplayerDamageResend {
  using CutValues = MultiplayerDamageManager::CutValues;
  using CrackValues = MultiplayerDamageManager::CrackValues;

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
  static void Restore(BodyPartDamageClientEvent& event, const CutValues& kept) {
    BODY_PART_CUT_PROPERTIES(MULTIPLAYER_DAMAGE_RESTORE)
  }
  static void Restore(HammerImpactClientEvent& event, const CrackValues& kept) {
    HAMMER_CRACK_PROPERTIES(MULTIPLAYER_DAMAGE_RESTORE)
  }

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

  template <class Values>
  static void Answer(std::vector<MultiplayerDamageManager::Pending<Values>>& list, int clientEventID) {
    const auto it = std::find_if(list.begin(), list.end(), [clientEventID](const auto& p) {
      return p.ClientEventID == clientEventID;
    });
    if (it != list.end()) list.erase(it);
  }

  // Handles the oldest report of `list` that waited too long, if any.
  template <class TEvent, class Values>
  static void DropOne(std::vector<MultiplayerDamageManager::Pending<Values>>& list, float now, const char* what) {
    const auto it = std::find_if(list.begin(), list.end(), [now](const auto& p) {
      return now - p.SentAt > MultiplayerDamageManager::ClientEventTimeout;
    });
    if (it == list.end()) return;
    const MultiplayerDamageManager::Pending<Values> entry = std::move(*it);
    list.erase(it);
    engine::Debug::Log("!!!!!!!!! Dropped client {} event: {} {}", what, entry.Kept.BodyPartName, entry.ClientEventID);
    // Only a client may raise these reports; after a change of role there is no server to ask.
    if (!entry.HasValues || !engine::net::Network::IsClient()) return;
    TEvent* event = TEvent::Create(engine::net::GlobalTargets::OnlyServer);
    if (event == nullptr) return;
    Restore(*event, entry.Kept);
    event->SetClientEventID(entry.ClientEventID);
    event->Send();
  }
};

void MultiplayerDamageManager::TrackClientDamageEventWaitingToBeProcessed(const BodyPartDamageClientEvent& damageEvent) {
  const CutValues kept = MultiplayerDamageResend::Capture(damageEvent);
  MultiplayerDamageResend::Track(_pendingDamage, damageEvent.ClientEventID(), &kept);
}

void MultiplayerDamageManager::TrackClientHammerEventWaitingToBeProcessed(const HammerImpactClientEvent& damageEvent) {
  const CrackValues kept = MultiplayerDamageResend::Capture(damageEvent);
  MultiplayerDamageResend::Track(_pendingHammer, damageEvent.ClientEventID(), &kept);
}

void MultiplayerDamageManager::TrackClientDamageEventWaitingToBeProcessed(int clientEventID) {
  MultiplayerDamageResend::Track<CutValues>(_pendingDamage, clientEventID, nullptr);
}

void MultiplayerDamageManager::TrackClientHammerEventWaitingToBeProcessed(int clientEventID) {
  MultiplayerDamageResend::Track<CrackValues>(_pendingHammer, clientEventID, nullptr);
}

void MultiplayerDamageManager::OnServerDamageEventReceived(int clientEventID) {
  MultiplayerDamageResend::Answer(_pendingDamage, clientEventID);
}

void MultiplayerDamageManager::OnServerHammerEventReceived(int clientEventID) {
  MultiplayerDamageResend::Answer(_pendingHammer, clientEventID);
}

void MultiplayerDamageManager::Tick(float now) {
  const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  if (transitions != nullptr && transitions->IsDisconnecting()) return;
  sendDueFireBatch(now);
  MultiplayerDamageResend::DropOne<BodyPartDamageClientEvent>(_pendingDamage, now, "damage");
  MultiplayerDamageResend::DropOne<HammerImpactClientEvent>(_pendingHammer, now, "hammer");
}

void MultiplayerDamageManager::Update() { Tick(engine::Time::time()); }

void MultiplayerDamageManager::ScheduleVoxelsToSetOnFireEvent(engine::net::NetworkId networkId,
                                                              const MechBodyPartID& bodyPartID,
                                                              const std::vector<VoxelBeingDestroyed>& voxelsToSetOnFire) {
  std::vector<VoxelBeingDestroyed>& pending = _fireDamageToSend[networkId][bodyPartID];
  pending.insert(pending.end(), voxelsToSetOnFire.begin(), voxelsToSetOnFire.end());
  if (_timeToSendNextFireEvent < 0.0f) _timeToSendNextFireEvent = engine::Time::time() + TimeBetweenFireEvents;
}

void MultiplayerDamageManager::sendDueFireBatch(float now) {
  if (_timeToSendNextFireEvent <= 0.0f || now < _timeToSendNextFireEvent || _fireDamageToSend.empty()) return;
  auto token = std::make_shared<FireSpreadToken>();
  token->FireSpreadDictionary = FireSpreadEvent::TakeBatch(_fireDamageToSend, MaxVoxelsPerEvent);
  if (FireSpreadEvent::VoxelCount(token->FireSpreadDictionary) > 0) {
    _timeToSendNextFireEvent = now + TimeBetweenFireBatches;
  } else {
    _fireDamageToSend.clear();
    _timeToSendNextFireEvent = -1.0f;
  }
  // Only the server raises fire messages; a peer that stopped serving just drops the batch.
  if (!engine::net::Network::IsServer()) return;
  NetEventPosting::Send(FireSpreadEvent::Create(engine::net::GlobalTargets::Everyone), std::move(token));
}

void MultiplayerDamageManager::OnEvent(FireSpreadEvent& evnt) {
  if (engine::net::Network::IsServer()) return;
  const auto* token = dynamic_cast<const FireSpreadToken*>(evnt.FireSpreadToken());
  if (token == nullptr) return;
  for (const auto& [robotID, parts] : token->FireSpreadDictionary)
    if (Character* robot = CharacterTracker::GetCharacterWithNetworkID(robotID)) robot->ProcessFireSpreadEvent(parts);
}

void MultiplayerDamageManager::DispatchMultiplayerDestroyArmorEvent(BaseBodyPart* bodyPart, Character* victim,
                                                                    const engine::Vector3& impactDirection,
                                                                    Character* meleeAttacker,
                                                                    bool sendFallingFromHammer) {
  using engine::net::GlobalTargets;
  using engine::net::Network;
  if (bodyPart == nullptr || victim == nullptr || !Network::IsRunning()) return;
  const MechBodyPartID& id = bodyPart->GetBodyPartID();
  const engine::net::NetworkId attackerID = meleeAttacker != nullptr ? meleeAttacker->NetworkID : engine::net::NetworkId{};
  if (Network::IsServer()) {
    NetEventPosting::Send(DestroyArmorPieceEvent::Create(GlobalTargets::AllClients), impactDirection, victim->NetworkID,
                          id.Name, id.Type, attackerID);
  } else if (Network::IsClient()) {
    NetEventPosting::Send(DestroyArmorPieceClientEvent::Create(GlobalTargets::OnlyServer), impactDirection,
                          victim->NetworkID, id.Name, id.Type, attackerID, sendFallingFromHammer);
  }
}
