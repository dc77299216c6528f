/*
 * Defines an event with six launch values and its descriptor. A sender fills it through
 * SetProperties, and the accessors come from the property list above the class.
 */
#pragma once
// A robot let its arrow go: the start of the arrow's flight (the id travels
// as a float).

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class FireArrowEvent_Meta;

// clang-format off
#define FIRE_ARROW_EVENT_PROPERTIES(P) \
  P(Float, ArrowID, 0) \
  P(NetworkId, OwnerID, 1) \
  P(Vector, StartPosition, 2) \
  P(Vector, StartFlyDirection, 3) \
  P(Int, StartServerFrame, 4) \
  P(Float, StartRotationZ, 5)
// clang-format on

class FireArrowEvent : public GlobalNetEvent<FireArrowEvent, FireArrowEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Expands the list into accessors, including the setters used below. A new property needs a list
  // entry, a parameter in SetProperties and an AddProperty call at the same position.
  NET_INLINE_ACCESSORS(FIRE_ARROW_EVENT_PROPERTIES)
  void SetProperties(float arrowID, engine::net::NetworkId ownerID, const engine::Vector3& startPosition,
                     const engine::Vector3& startFlyDirection, std::int32_t startServerFrame, float startRotationZ) {
    // As a float, the id is exact for whole numbers up to 16,777,216; beyond that, neighbouring
    // ids can share one value.
    SetArrowID(arrowID);
    SetOwnerID(ownerID);
    SetStartPosition(startPosition);
    SetStartFlyDirection(startFlyDirection);
    SetStartServerFrame(startServerFrame);
    SetStartRotationZ(startRotationZ);
  }
};

class FireArrowEvent_Meta : public engine::net::EventMeta<FireArrowEvent, IFireArrowEventListener> {
 public:
  static constexpr int Id = 15;
  static const FireArrowEvent_Meta& Instance();

 private:
  FireArrowEvent_Meta();
};

NET_REGISTER_TYPE(FireArrowEvent)
