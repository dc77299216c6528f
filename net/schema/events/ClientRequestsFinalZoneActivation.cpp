/*
 * Builds the descriptor of the final zone request, which has an id, key and name but no
 * properties.
 */
#include "net/schema/events/ClientRequestsFinalZoneActivation.h"

using engine::net::PropertyDescriptor;

const ClientRequestsFinalZoneActivation_Meta& ClientRequestsFinalZoneActivation_Meta::Instance() {
  static const ClientRequestsFinalZoneActivation_Meta* const instance = new ClientRequestsFinalZoneActivation_Meta();
  return *instance;
}

ClientRequestsFinalZoneActivation_Meta::ClientRequestsFinalZoneActivation_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(241, 99, 41, 253, 225, 10, 27, 36, 77, 165, 52, 14, 198, 95, 241, 83),
                "ClientRequestsFinalZoneActivation") {
  // The rule admits clients in general; it does not by itself limit the request to the host.
  SetSenderRule(engine::net::SenderRule::ClientOnly);
}
