/*
 * Carries the id of the arrow that is gone and its point of impact, with the position as the first
 * property.
 */
#pragma once
// An arrow hit armour and is gone.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class DestroyArrowEvent_Meta;

// clang-format off
#define DESTROY_ARROW_EVENT_PROPERTIES(P) \
  P(Vector, CollisionPosition, 0) \
  P(Int, ArrowID, 1)
// clang-format on

class DestroyArrowEvent : public GlobalNetEvent<DestroyArrowEvent, DestroyArrowEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(DESTROY_ARROW_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& collisionPosition, std::int32_t arrowID) {
    // Writes both fields, so an event filled this way has no unset property.
    SetCollisionPosition(collisionPosition);
    SetArrowID(arrowID);
  }
};

class DestroyArrowEvent_Meta : public engine::net::EventMeta<DestroyArrowEvent, IDestroyArrowEventListener> {
 public:
  static constexpr int Id = 16;
  static const DestroyArrowEvent_Meta& Instance();

 private:
  // Private; the static Instance() can still call it as a member of the class.
  DestroyArrowEvent_Meta();
};

NET_REGISTER_TYPE(DestroyArrowEvent)
