/*
 * Builds the one shared descriptor for a client-sent event that carries no properties, so its
 * arrival is the whole message.
 */
#include "net/schema/events/ClientRequestsStartingLevelNowEvent.h"

using engine::net::PropertyDescriptor;

const ClientRequestsStartingLevelNowEvent_Meta& ClientRequestsStartingLevelNowEvent_Meta::Instance() {
  // Built on the first call and never deleted, so the returned reference stays valid through
  // program exit.
  static const ClientRequestsStartingLevelNowEvent_Meta* const instance =
      new ClientRequestsStartingLevelNowEvent_Meta();
  return *instance;
}

ClientRequestsStartingLevelNowEvent_Meta::ClientRequestsStartingLevelNowEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(61, 166, 184, 16, 240, 56, 208, 72, 122, 33, 194, 83, 191, 250, 85, 63),
                "ClientRequestsStartingLevelNowEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
}
