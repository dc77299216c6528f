/*
 * Builds the descriptor of the garbage request once; the event has a key and a sender rule but no
 * properties.
 */
#include "net/schema/events/ServerRequestsGarbageInfoEvent.h"

using engine::net::PropertyDescriptor;

const ServerRequestsGarbageInfoEvent_Meta& ServerRequestsGarbageInfoEvent_Meta::Instance() {
  static const ServerRequestsGarbageInfoEvent_Meta* const instance = new ServerRequestsGarbageInfoEvent_Meta();
  return *instance;
}

ServerRequestsGarbageInfoEvent_Meta::ServerRequestsGarbageInfoEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(48, 255, 66, 226, 234, 73, 6, 222, 22, 109, 113, 49, 196, 212, 29, 36),
                "ServerRequestsGarbageInfoEvent") {
  // The rule is checked when an event is created, so a client calling Post gets an exception.
  SetSenderRule(engine::net::SenderRule::ServerOnly);
}
