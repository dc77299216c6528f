/*
 * Joins a three-property event to its descriptor and registers it below with the same list that
 * makes the accessors.
 */
#pragma once
// A destructible level block was destroyed on the server: by which humanoid
// robot, in which direction, and which placed object it was.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class DestructibleBlockDestroyedEvent_Meta;

// The third value of each entry is its index, counted from 0 in the order of the AddProperty
// calls, so UniqueLevelID, added third, has index 2.
#define DESTRUCTIBLE_BLOCK_DESTROYED_EVENT_PROPERTIES(P) \
  P(NetworkId, MeleeAttackNetworkID, 0) P(Vector, AttackDirection, 1) P(Int, UniqueLevelID, 2)

class DestructibleBlockDestroyedEvent
    : public GlobalNetEvent<DestructibleBlockDestroyedEvent, DestructibleBlockDestroyedEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(DESTRUCTIBLE_BLOCK_DESTROYED_EVENT_PROPERTIES)
  void SetProperties(engine::net::NetworkId meleeAttackNetworkID, const engine::Vector3& attackDirection,
                     std::int32_t uniqueLevelID) {
    // Sets all three, leaving no value from an earlier use of the object.
    SetMeleeAttackNetworkID(meleeAttackNetworkID);
    SetAttackDirection(attackDirection);
    SetUniqueLevelID(uniqueLevelID);
  }
};

class DestructibleBlockDestroyedEvent_Meta
    : public engine::net::EventMeta<DestructibleBlockDestroyedEvent, IDestructibleBlockDestroyedEventListener> {
 public:
  static constexpr int Id = 61;
  // Returns a const reference, so callers can read the shared descriptor but not alter its setup.
  static const DestructibleBlockDestroyedEvent_Meta& Instance();

 private:
  DestructibleBlockDestroyedEvent_Meta();
};

NET_REGISTER_TYPE(DestructibleBlockDestroyedEvent)
NET_ASSETS(DestructibleBlockDestroyedEvent, DESTRUCTIBLE_BLOCK_DESTROYED_EVENT_PROPERTIES)
