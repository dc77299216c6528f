// The damage messages of voxel body parts: sending computed cuts, stabs and
// cracks, and replaying the ones other peers computed.
#include <algorithm>
#include <memory>

#include "arena/FireManager.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/NonMovingHammerMeleeArea.h"
#include "engine/net/NetSession.h"
#include "flow/levels/LevelManager.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/HammerImpactClientEvent.h"
#include "net/schema/events/HammerImpactEvent.h"
#include "online/MultiplayerDamageManager.h"
#include "online/VoxelPositionsToken.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::net::GlobalTargets;
using engine::net::Network;
using engine::net::NetworkId;

namespace {
// A null or detached character yields the empty id. As an owner that stops sendDamageEvent at its
// first check; as a damage origin it is sent along as it is.
NetworkId idOf(const Character* c) { return (c != nullptr && !c->IsDetached()) ? c->GetNetworkID() : NetworkId{}; }
}  // namespace

NetworkId MechBodyPart::attachedOwnerID() { return idOf(GetOwner()); }

// The server tells all clients about the damage, while a client reports it to the server, and only
// when clientMaySend is set. The voxel positions travel in the event, so the receiver applies the
// sender's result instead of working out the hit again.
void MechBodyPart::sendDamageEvent(NetworkId ownerID, const std::vector<Cubrix::CubrixPoint>& positions,
                                   const engine::Vector3& impactDirection, int attackID, bool knockBack,
                                   Character* damageOrigin, FireType fireType, bool isCuttingDamage,
                                   DamageSourceType damageSourceType, bool clientMaySend) {
  if (!ownerID || !Network::IsRunning()) return;
  const int type = _bodyPartID.Type;
  // A part without a frame struck nothing: its event carries no voxels.
  const auto token = [this, &positions] {
    // The frame goes in along with the positions, so the token has to be built while the part
    // still has the frame they refer to.
    return _currentFrame != nullptr ? std::make_shared<VoxelPositionsToken>(positions, *_currentFrame)
                                    : std::make_shared<VoxelPositionsToken>();
  };
  // A server in single player has no one to inform and does not enter this branch.
  if (Network::IsServer() && !Network::IsSinglePlayer()) {
    BodyPartDamageEvent* event = BodyPartDamageEvent::Create(GlobalTargets::AllClients);
    if (event == nullptr) return;
    event->SetProperties(type, _bodyPartID.Name, ownerID, token(), impactDirection, attackID, idOf(damageOrigin),
                         knockBack, static_cast<int>(fireType), isCuttingDamage, static_cast<int>(damageSourceType),
                         false, 0);
    event->SendToAllClients();
  } else if (clientMaySend && Network::IsClient()) {
    // The same id goes into the event and, through the event, into the tracking below, which ties
    // the tracked report to the one sent.
    const int clientEventID = MultiplayerDamageManager::GetRandomClientEventID();
    BodyPartDamageClientEvent* event = BodyPartDamageClientEvent::Create(GlobalTargets::OnlyServer);
    if (event == nullptr) return;
    event->SetProperties(type, _bodyPartID.Name, ownerID, token(), impactDirection, attackID, idOf(damageOrigin),
                         knockBack, static_cast<int>(fireType), isCuttingDamage, static_cast<int>(damageSourceType),
                         clientEventID);
    // Kept with its values, so an unanswered report can be sent once more.
    MultiplayerDamageManager::TrackClientDamageEventWaitingToBeProcessed(*event);
    event->SendToServer();
  }
}

// Unlike sendDamageEvent, this sends the inputs of the blow (start point, direction, number of
// pieces) and no voxel list; the receiver runs ProcessHammerImpact on them.
void MechBodyPart::sendHammerEvent(const Cubrix::CubrixPoint& start, const engine::Vector3& impactDirection,
                                   int attackID, Character* damageOrigin, int numPieces, FireType fireType,
                                   int environmentMeleeAreaID, DamageSourceType damageSourceType) {
  Character* owner = GetOwner();
  // Single player leaves here, before either role is looked at, so neither branch has to test for
  // it.
  if (owner == nullptr || owner->IsDetached() || !Network::IsRunning() || Network::IsSinglePlayer()) return;
  const NetworkId originID = damageOrigin != nullptr ? damageOrigin->GetNetworkID() : NetworkId{};
  if (Network::IsServer()) {
    NetEventPosting::Send(HammerImpactEvent::Create(GlobalTargets::AllClients), _bodyPartID.Type, _bodyPartID.Name,
                          owner->GetNetworkID(), impactDirection, attackID, originID, start.X, start.Y, start.Z,
                          numPieces, static_cast<int>(fireType), environmentMeleeAreaID, transform()->position(),
                          static_cast<int>(damageSourceType), false, 0);
  } else if (Network::IsClient()) {
    const int clientEventID = MultiplayerDamageManager::GetRandomClientEventID();
    HammerImpactClientEvent* event = HammerImpactClientEvent::Create(GlobalTargets::OnlyServer);
    if (event == nullptr) return;
    event->SetProperties(_bodyPartID.Type, _bodyPartID.Name, owner->GetNetworkID(), impactDirection, attackID, originID,
                         start.X, start.Y, start.Z, numPieces, static_cast<int>(fireType), environmentMeleeAreaID,
                         transform()->position(), static_cast<int>(damageSourceType), clientEventID);
    // The report is registered before it is sent, so it is already tracked by the time an answer
    // can arrive.
    MultiplayerDamageManager::TrackClientHammerEventWaitingToBeProcessed(*event);
    // The qualified name picks the base class's Send, whatever Send the event class may declare
    // itself.
    event->engine::net::NetEvent::Send();
  }
}

// Replays a cut that the sender has already computed: the voxel indices go straight to
// ProcessDamage, and the casts undo the enum-to-int conversions made in sendDamageEvent.
void MechBodyPart::ProcessDamageEvent(const BodyPartDamageEvent& e, Character* damageOrigin) {
  ProcessDamage(e.VoxelIndices(), static_cast<FireType>(e.FireType()), e.ImpactDirection(), e.AttackID(), e.KnockBack(),
                e.IsCuttingDamage(), damageOrigin, static_cast<DamageSourceType>(e.DamageSourceType()));
}

// Sound and effect come first and depend on what struck; the voxel damage at the end is applied in
// every case, even if no area or weapon was found.
void MechBodyPart::ProcessHammerImpactEvent(const HammerImpactEvent& e, Character* damageOrigin) {
  // An area id of -1 means that no hammer of the level was involved, so the blow is put down to
  // the weapon of damageOrigin.
  if (e.EnvironmentMeleeAreaID() != -1) {
    // A fixed hammer of the level struck: its own sound and effect (an unknown area plays nothing).
    const LevelManager* level = LevelManager::Instance();
    // A missing level passes null into the cast, which gives null back, so both cases end at the
    // check below.
    auto* area = dynamic_cast<NonMovingHammerMeleeArea*>(
        level != nullptr ? level->GetNonMovingMeleeImpactAreaWithID(e.EnvironmentMeleeAreaID()) : nullptr);
    // The effect hangs on the sound call's result: when that returns false for this attack id, no
    // effect is created either.
    if (area != nullptr && area->TryPlayImpactSoundForAttackID(e.AttackID(), this, GetOwner()))
      area->TryCreateImpactVFX(e.VFXImpactPosition());
  } else if (auto* mover = dynamic_cast<FirstPersonMover*>(damageOrigin)) {
    // The cast also yields null for a null damageOrigin, in which case no weapon sound is played.
    mover->TryPlayImpactSoundForCurrentWeapon(e.AttackID(), this);
  }
  // The three coordinates are the start point that sendHammerEvent split up, put back together in
  // the same order.
  ProcessHammerImpact({e.ImpactPointX(), e.ImpactPointY(), e.ImpactPointZ()}, e.ImpactDirection(), e.AttackID(),
                      e.NumPieces(), static_cast<FireType>(e.FireType()), damageOrigin,
                      static_cast<DamageSourceType>(e.DamageSourceType()));
}
