/*
 * Declares an event with an effect position, a facing direction and a flag that tells an arrow
 * from a robot, along with its descriptor.
 */
#pragma once
// A force field threw back a robot or an arrow.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ForcefieldRepulsionEvent_Meta;

// clang-format off
#define FORCEFIELD_REPULSION_EVENT_PROPERTIES(P) \
  P(Vector, VFXPosition, 0) \
  P(Vector, VFXFacingDirection, 1) \
  P(Bool, IsRepulsingArrow, 2)
// clang-format on

class ForcefieldRepulsionEvent : public GlobalNetEvent<ForcefieldRepulsionEvent, ForcefieldRepulsionEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Generates the three setters called below from the property list, so a renamed entry there also
  // renames its setter.
  NET_INLINE_ACCESSORS(FORCEFIELD_REPULSION_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& vfxPosition, const engine::Vector3& vfxFacingDirection,
                     bool isRepulsingArrow) {
    // Position and direction have the same type, so swapped arguments would still compile; callers
    // must keep the order position, then direction.
    SetVFXPosition(vfxPosition);
    SetVFXFacingDirection(vfxFacingDirection);
    SetIsRepulsingArrow(isRepulsingArrow);
  }
};

class ForcefieldRepulsionEvent_Meta
    : public engine::net::EventMeta<ForcefieldRepulsionEvent, IForcefieldRepulsionEventListener> {
 public:
  static constexpr int Id = 23;
  static const ForcefieldRepulsionEvent_Meta& Instance();

 private:
  ForcefieldRepulsionEvent_Meta();
};

NET_REGISTER_TYPE(ForcefieldRepulsionEvent)
