/*
 * Holds a client's account of an armour hit. DestroyArmorPieceEvent::SetRelayOf reads it through
 * the generated getters and copies everything but the fall flag into the event that the server
 * sends.
 */
#pragma once
// Armour that a client's hit knocked off, reported to the server for checking
// and relaying.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class DestroyArmorPieceClientEvent_Meta;

// clang-format off
#define DESTROY_ARMOR_PIECE_CLIENT_EVENT_PROPERTIES(P) \
  P(Vector, ImpactDirection, 0) \
  P(NetworkId, ArmorOwnerNetworkID, 1) \
  P(String, BodyPartName, 2) \
  P(Int, BodyPartType, 3) \
  P(NetworkId, MeleeAttackerNetworkID, 4) \
  P(Bool, SendFallingFromHammer, 5)
// clang-format on

class DestroyArmorPieceClientEvent
    : public GlobalNetEvent<DestroyArmorPieceClientEvent, DestroyArmorPieceClientEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Generates a getter and a setter per entry, such as BodyPartName() and SetBodyPartName().
  NET_INLINE_ACCESSORS(DESTROY_ARMOR_PIECE_CLIENT_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& impactDirection, engine::net::NetworkId armorOwnerNetworkID,
                     const std::string& bodyPartName, std::int32_t bodyPartType,
                     engine::net::NetworkId meleeAttackerNetworkID, bool sendFallingFromHammer) {
    // This method does not normalise the direction; SetRelayOf does that later. The owner and the
    // attacker are both network ids, so mixing them up compiles and names the wrong robot as the
    // one that lost armour.
    SetImpactDirection(impactDirection);
    SetArmorOwnerNetworkID(armorOwnerNetworkID);
    SetBodyPartName(bodyPartName);
    SetBodyPartType(bodyPartType);
    SetMeleeAttackerNetworkID(meleeAttackerNetworkID);
    SetSendFallingFromHammer(sendFallingFromHammer);
  }
};

class DestroyArmorPieceClientEvent_Meta
    : public engine::net::EventMeta<DestroyArmorPieceClientEvent, IDestroyArmorPieceClientEventListener> {
 public:
  static constexpr int Id = 38;
  static const DestroyArmorPieceClientEvent_Meta& Instance();

 private:
  DestroyArmorPieceClientEvent_Meta();
};

NET_REGISTER_TYPE(DestroyArmorPieceClientEvent)
