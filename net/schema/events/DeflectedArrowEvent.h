/*
 * Bundles an arrow's id with its new path, server frame, fire type and the character that
 * deflected it.
 */
#pragma once
// A flying arrow was turned back by a force field or a spawn shield and flies
// on from a new start.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class DeflectedArrowEvent_Meta;

// clang-format off
#define DEFLECTED_ARROW_EVENT_PROPERTIES(P) \
  P(Int, ArrowID, 0) \
  P(Vector, StartPosition, 1) \
  P(Vector, FlyDirection, 2) \
  P(Int, ServerFrame, 3) \
  P(Int, NewFireType, 4) \
  P(Float, RotationZ, 5) \
  P(NetworkId, DeflectingCharacter, 6)
// clang-format on

class DeflectedArrowEvent : public GlobalNetEvent<DeflectedArrowEvent, DeflectedArrowEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Generates the seven setters called in SetProperties.
  NET_INLINE_ACCESSORS(DEFLECTED_ARROW_EVENT_PROPERTIES)
  void SetProperties(std::int32_t arrowID, const engine::Vector3& startPosition, const engine::Vector3& flyDirection,
                     std::int32_t serverFrame, std::int32_t newFireType, float rotationZ,
                     engine::net::NetworkId deflectingCharacter) {
    // Neighbouring arguments of one type can be swapped without a compile error: the two vectors,
    // and the two integers after them. With serverFrame 120 and newFireType 2, the wrong order
    // would store frame 2 and fire type 120.
    SetArrowID(arrowID);
    SetStartPosition(startPosition);
    SetFlyDirection(flyDirection);
    SetServerFrame(serverFrame);
    SetNewFireType(newFireType);
    SetRotationZ(rotationZ);
    SetDeflectingCharacter(deflectingCharacter);
  }
};

class DeflectedArrowEvent_Meta : public engine::net::EventMeta<DeflectedArrowEvent, IDeflectedArrowEventListener> {
 public:
  // Taken by the base constructor, which runs before the rest of this class is set up.
  static constexpr int Id = 18;
  static const DeflectedArrowEvent_Meta& Instance();

 private:
  DeflectedArrowEvent_Meta();
};

NET_REGISTER_TYPE(DeflectedArrowEvent)
