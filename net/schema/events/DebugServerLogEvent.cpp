/*
 * Describes a server-sent event with one text property.
 */
#include "net/schema/events/DebugServerLogEvent.h"

using engine::net::PropertyDescriptor;

const DebugServerLogEvent_Meta& DebugServerLogEvent_Meta::Instance() {
  static const DebugServerLogEvent_Meta* const instance = new DebugServerLogEvent_Meta();
  return *instance;
}

DebugServerLogEvent_Meta::DebugServerLogEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(236, 177, 157, 14, 127, 186, 31, 70, 168, 193, 18, 143, 251, 22, 253, 231),
                "DebugServerLogEvent") {
  // Clients are not permitted senders for this type.
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // String here pairs with the String kind in the header's list, at index 0.
  AddProperty(PropertyDescriptor::String("Message"));
}
