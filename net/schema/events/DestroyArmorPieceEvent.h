#pragma once
// A hit broke the armour of one body part of a robot.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class DestroyArmorPieceClientEvent;
class DestroyArmorPieceEvent_Meta;

// clang-format off
#define DESTROY_ARMOR_PIECE_EVENT_PROPERTIES(P) \
  P(Vector, ImpactDirection, 0) \
  P(NetworkId, ArmorOwnerNetworkID, 1) \
  P(String, BodyPartName, 2) \
  P(Int, BodyPartType, 3) \
  P(NetworkId, MeleeAttackerNetworkID, 4)
// clang-format on

class DestroyArmorPieceEvent : public GlobalNetEvent<DestroyArmorPieceEvent, DestroyArmorPieceEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(DESTROY_ARMOR_PIECE_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& impactDirection, engine::net::NetworkId armorOwnerNetworkID,
                     const std::string& bodyPartName, std::int32_t bodyPartType,
                     engine::net::NetworkId meleeAttackerNetworkID) {
    SetImpactDirection(impactDirection);
    SetArmorOwnerNetworkID(armorOwnerNetworkID);
    SetBodyPartName(bodyPartName);
    SetBodyPartType(bodyPartType);
    SetMeleeAttackerNetworkID(meleeAttackerNetworkID);
  }

  // Fills this event as the server's relay of a client's armour hit: the
  // owner, part and attacker copied and the direction normalised (zero when
  // at most 0.00001 long). The fall flag stays with the server's copy.
  void SetRelayOf(const DestroyArmorPieceClientEvent& report);
};

class DestroyArmorPieceEvent_Meta
    : public engine::net::EventMeta<DestroyArmorPieceEvent, IDestroyArmorPieceEventListener> {
 public:
  static constexpr int Id = 13;
  static const DestroyArmorPieceEvent_Meta& Instance();

 private:
  DestroyArmorPieceEvent_Meta();
};

NET_REGISTER_TYPE(DestroyArmorPieceEvent)
