/*
 * Declares an event that tells where a hammer was blocked and whose hammer it was, with the
 * descriptor that registers the two values.
 */
#pragma once
// A hammer struck a robot's blocking area on the server.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class HammerHitShieldEvent_Meta;

// clang-format off
#define HAMMER_HIT_SHIELD_EVENT_PROPERTIES(P) \
  P(Vector, ImpactPosition, 0) \
  P(NetworkId, HammerOwnerID, 1)
// clang-format on

class HammerHitShieldEvent : public GlobalNetEvent<HammerHitShieldEvent, HammerHitShieldEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Supplies SetImpactPosition and SetHammerOwnerID, which SetProperties relies on.
  NET_INLINE_ACCESSORS(HAMMER_HIT_SHIELD_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& impactPosition, engine::net::NetworkId hammerOwnerID) {
    SetImpactPosition(impactPosition);
    SetHammerOwnerID(hammerOwnerID);
  }
};

class HammerHitShieldEvent_Meta : public engine::net::EventMeta<HammerHitShieldEvent, IHammerHitShieldEventListener> {
 public:
  static constexpr int Id = 46;
  // Returns a const reference, so callers can read the shared descriptor but not add properties to
  // it.
  static const HammerHitShieldEvent_Meta& Instance();

 private:
  HammerHitShieldEvent_Meta();
};

NET_REGISTER_TYPE(HammerHitShieldEvent)
