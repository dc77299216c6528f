/*
 * Carries an arrow id and the network id of its owner in one event, tied to a descriptor through
 * the template arguments.
 */
#pragma once
// A robot drew its bow with a new arrow; hands out the arrow's id.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class CreateAndDrawArrowEvent_Meta;

// clang-format off
#define CREATE_AND_DRAW_ARROW_EVENT_PROPERTIES(P) \
  P(Int, ArrowID, 0) \
  P(NetworkId, OwnerCharacter, 1)
// clang-format on

class CreateAndDrawArrowEvent : public GlobalNetEvent<CreateAndDrawArrowEvent, CreateAndDrawArrowEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Supplies SetArrowID and SetOwnerCharacter, which SetProperties below relies on.
  NET_INLINE_ACCESSORS(CREATE_AND_DRAW_ARROW_EVENT_PROPERTIES)
  void SetProperties(std::int32_t arrowID, engine::net::NetworkId ownerCharacter) {
    // Both fields are written, so filling the same event object again leaves nothing of the
    // earlier arrow.
    SetArrowID(arrowID);
    SetOwnerCharacter(ownerCharacter);
  }
};

class CreateAndDrawArrowEvent_Meta
    : public engine::net::EventMeta<CreateAndDrawArrowEvent, ICreateAndDrawArrowEventListener> {
 public:
  // Handed to EventMeta together with the key and the name.
  static constexpr int Id = 14;
  static const CreateAndDrawArrowEvent_Meta& Instance();

 private:
  CreateAndDrawArrowEvent_Meta();
};

NET_REGISTER_TYPE(CreateAndDrawArrowEvent)
