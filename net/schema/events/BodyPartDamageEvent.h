#pragma once
// The voxels a blade cut or a stab removed from one robot's body part, raised
// by the server for every client to replay on its own copy of the part.

#include <span>
#include <vector>

#include "engine/net/ProtocolToken.h"
#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class BodyPartDamageClientEvent;
class BodyPartDamageEvent_Meta;

// The properties the client's report of the same hit shares, in the same wire order.
// clang-format off
#define BODY_PART_CUT_PROPERTIES(P) \
  P(Int, BodyPartType, 0) \
  P(String, BodyPartName, 1) \
  P(NetworkId, OwnerID, 2) \
  P(Token, VoxelPositionsToken, 3) \
  P(Vector, ImpactDirection, 4) \
  P(Int, AttackID, 5) \
  P(NetworkId, DamageOriginID, 6) \
  P(Bool, KnockBack, 7) \
  P(Int, FireType, 8) \
  P(Bool, IsCuttingDamage, 9) \
  P(Int, DamageSourceType, 10)
// clang-format on
// clang-format off
#define BODY_PART_DAMAGE_EVENT_PROPERTIES(P) \
  BODY_PART_CUT_PROPERTIES(P) \
  P(Bool, OriginatedOnClient, 11) \
  P(Int, ClientEventID, 12)
// clang-format on

class BodyPartDamageEvent : public GlobalNetEvent<BodyPartDamageEvent, BodyPartDamageEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(BODY_PART_DAMAGE_EVENT_PROPERTIES)
  void SetProperties(std::int32_t bodyPartType, const std::string& bodyPartName, engine::net::NetworkId ownerID,
                     engine::net::TokenPtr voxelPositionsToken, const engine::Vector3& impactDirection,
                     std::int32_t attackID, engine::net::NetworkId damageOriginID, bool knockBack,
                     std::int32_t fireType, bool isCuttingDamage, std::int32_t damageSourceType,
                     bool originatedOnClient, std::int32_t clientEventID) {
    SetBodyPartType(bodyPartType);
    SetBodyPartName(bodyPartName);
    SetOwnerID(ownerID);
    SetVoxelPositionsToken(std::move(voxelPositionsToken));
    SetImpactDirection(impactDirection);
    SetAttackID(attackID);
    SetDamageOriginID(damageOriginID);
    SetKnockBack(knockBack);
    SetFireType(fireType);
    SetIsCuttingDamage(isCuttingDamage);
    SetDamageSourceType(damageSourceType);
    SetOriginatedOnClient(originatedOnClient);
    SetClientEventID(clientEventID);
  }

  // The most voxel indices one event carries: a token of a 32-bit count and
  // that many 32-bit indices within the size every peer accepts.
  static constexpr int MaxVoxelsPerEvent = (engine::net::MaxTokenBytes() - 4) / 4;

  // Sends this filled event to all clients, in pieces (see SendInPieces).
  void SendToAllClients();

  // Sends `whole`, a filled cut event of either kind, to `targets`. A cut of
  // MaxVoxelsPerEvent voxels or more goes as consecutive events with every
  // other property the same: full ones of MaxVoxelsPerEvent voxels each, in
  // cut order, then `whole` itself with the rest (none when nothing is left).
  // A receiver holds the full ones and takes the whole cut once, when the
  // last one comes.
  template <class TCut>
  static void SendInPieces(TCut& whole, engine::net::GlobalTargets targets);
  // The voxel indices a cut's token holds, read in place (empty without a
  // voxel token).
  static std::span<const std::int32_t> VoxelIndicesIn(const engine::net::IProtocolToken* token);

  // On receipt: drops the token's voxel indices that lie outside a frame of
  // `voxelCount` voxels, in place, with one warning when any were; the rest
  // keep the order they were cut in. Returns how many were dropped.
  int DropVoxelsOutside(int voxelCount);
  // The token's voxel indices as they stand, read in place (empty without a
  // token); checked by DropVoxelsOutside when the event was received.
  std::span<const std::int32_t> VoxelIndices() const;

  // Fills this event as the server's relay of a client's cut on a part of
  // `voxelCount` voxels: the shared properties copied (the token itself,
  // cleaned of indices outside the part and of repeats), OriginatedOnClient
  // set and the client's event id copied.
  void SetRelayOf(BodyPartDamageClientEvent& report, int voxelCount);
};

class BodyPartDamageEvent_Meta : public engine::net::EventMeta<BodyPartDamageEvent, IBodyPartDamageEventListener> {
 public:
  static constexpr int Id = 3;
  static const BodyPartDamageEvent_Meta& Instance();
  // Adds the properties shared with the client's report, in wire order.
  static void AddCutProperties(engine::net::TypeDescriptor& meta);

 private:
  BodyPartDamageEvent_Meta();
};

NET_REGISTER_TYPE(BodyPartDamageEvent)
