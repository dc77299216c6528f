#pragma once
// A cut that a client computed, reported to the server for checking and
// relaying.

#include <cstdint>
#include <span>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class BodyPartDamageClientEvent_Meta;

// clang-format off
#define BODY_PART_DAMAGE_CLIENT_EVENT_PROPERTIES(P) \
  BODY_PART_CUT_PROPERTIES(P) \
  P(Int, ClientEventID, 11)
// clang-format on

class BodyPartDamageClientEvent : public GlobalNetEvent<BodyPartDamageClientEvent, BodyPartDamageClientEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(BODY_PART_DAMAGE_CLIENT_EVENT_PROPERTIES)
  void SetProperties(std::int32_t bodyPartType, const std::string& bodyPartName, engine::net::NetworkId ownerID,
                     engine::net::TokenPtr voxelPositionsToken, const engine::Vector3& impactDirection,
                     std::int32_t attackID, engine::net::NetworkId damageOriginID, bool knockBack,
                     std::int32_t fireType, bool isCuttingDamage, std::int32_t damageSourceType,
                     std::int32_t clientEventID) {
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
    SetClientEventID(clientEventID);
  }

  // Cleans the reported voxel list for a part of `voxelCount` voxels before
  // the server relays it: indices outside the part and repeated indices are
  // dropped (so at most `voxelCount` remain). Returns how many were dropped,
  // with a warning when any were.
  int DropVoxelsOutside(int voxelCount);
  // The token's voxel indices as they stand, read in place (empty without a token).
  std::span<const std::int32_t> VoxelIndices() const {
    return BodyPartDamageEvent::VoxelIndicesIn(VoxelPositionsToken());
  }

  // Sends this filled report to the server, a cut too big for one event as
  // consecutive events of the same report (see BodyPartDamageEvent::SendInPieces).
  void SendToServer() { BodyPartDamageEvent::SendInPieces(*this, engine::net::GlobalTargets::OnlyServer); }
};

class BodyPartDamageClientEvent_Meta
    : public engine::net::EventMeta<BodyPartDamageClientEvent, IBodyPartDamageClientEventListener> {
 public:
  static constexpr int Id = 37;
  static const BodyPartDamageClientEvent_Meta& Instance();

 private:
  BodyPartDamageClientEvent_Meta();
};

NET_REGISTER_TYPE(BodyPartDamageClientEvent)
