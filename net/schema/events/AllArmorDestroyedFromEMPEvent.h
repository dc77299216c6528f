/*
 * Defines the global event that reports the armour loss, with the robot that lost it, the
 * attacker, and the place and direction of the hit. Its descriptor binds it to the listener
 * interface and to a fixed type id.
 */
#pragma once
// An EMP melee strike stripped all armour from a robot.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class AllArmorDestroyedFromEMPEvent_Meta;

// clang-format off
#define ALL_ARMOR_DESTROYED_FROM_EMP_EVENT_PROPERTIES(P) \
  P(Vector, ImpactDirection, 0) \
  P(NetworkId, ArmorOwnerNetworkID, 1) \
  P(NetworkId, MeleeAttackerNetworkID, 2) \
  P(Vector, ImpactPosition, 3)
// clang-format on

class AllArmorDestroyedFromEMPEvent
    : public GlobalNetEvent<AllArmorDestroyedFromEMPEvent, AllArmorDestroyedFromEMPEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // The accessors come from the property list above, whereas the descriptor's constructor names
  // the same properties by hand, so both need the same change when a property is added or moved.
  NET_INLINE_ACCESSORS(ALL_ARMOR_DESTROYED_FROM_EMP_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& impactDirection, engine::net::NetworkId armorOwnerNetworkID,
                     engine::net::NetworkId meleeAttackerNetworkID, const engine::Vector3& impactPosition) {
    // Every property is set here, so no field depends on what the event held before.
    SetImpactDirection(impactDirection);
    SetArmorOwnerNetworkID(armorOwnerNetworkID);
    SetMeleeAttackerNetworkID(meleeAttackerNetworkID);
    SetImpactPosition(impactPosition);
  }
};

class AllArmorDestroyedFromEMPEvent_Meta
    : public engine::net::EventMeta<AllArmorDestroyedFromEMPEvent, IAllArmorDestroyedFromEMPEventListener> {
 public:
  static constexpr int Id = 31;
  static const AllArmorDestroyedFromEMPEvent_Meta& Instance();

 private:
  AllArmorDestroyedFromEMPEvent_Meta();
};

NET_REGISTER_TYPE(AllArmorDestroyedFromEMPEvent)
