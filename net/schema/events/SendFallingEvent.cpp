/*
 * Builds the one descriptor of an event that is tied to an entity and carries a single vector.
 */
#include "net/schema/events/SendFallingEvent.h"

using engine::net::PropertyDescriptor;

const SendFallingEvent_Meta& SendFallingEvent_Meta::Instance() {
  static const SendFallingEvent_Meta* const instance = new SendFallingEvent_Meta();
  return *instance;
}

SendFallingEvent_Meta::SendFallingEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(186, 107, 198, 48, 190, 213, 126, 66, 179, 45, 231, 155, 50, 140, 16, 85), "SendFallingEvent") {
  // Only the peer owning the entity may raise it, and marking it as an entity event matches the
  // EntityNetEvent base.
  SetSenderRule(engine::net::SenderRule::EntityOwner);
  SetEntityEvent(true);
  AddProperty(PropertyDescriptor::Vector("NewVelocity"));
}
