/*
 * Builds the descriptor of the garbage answer event, a client-only event with one token property.
 */
#include "net/schema/events/ClientGarbageInfoEvent.h"

using engine::net::PropertyDescriptor;

const ClientGarbageInfoEvent_Meta& ClientGarbageInfoEvent_Meta::Instance() {
  static const ClientGarbageInfoEvent_Meta* const instance = new ClientGarbageInfoEvent_Meta();
  return *instance;
}

ClientGarbageInfoEvent_Meta::ClientGarbageInfoEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(159, 101, 31, 199, 101, 82, 59, 252, 198, 202, 171, 19, 26, 221, 9, 32),
                "ClientGarbageInfoEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // The token is opaque to the descriptor, which says nothing about how the locations are laid out
  // inside.
  AddProperty(PropertyDescriptor::Token("GarbageLocations"));
}
