/*
 * Sets up the descriptor of a client-sent event holding two integers, an upgrade type and a level.
 */
#include "net/schema/events/ClientSelectedUpgradeEvent.h"

using engine::net::PropertyDescriptor;

const ClientSelectedUpgradeEvent_Meta& ClientSelectedUpgradeEvent_Meta::Instance() {
  static const ClientSelectedUpgradeEvent_Meta* const instance = new ClientSelectedUpgradeEvent_Meta();
  return *instance;
}

ClientSelectedUpgradeEvent_Meta::ClientSelectedUpgradeEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(70, 97, 24, 41, 140, 194, 186, 68, 146, 188, 241, 167, 162, 61, 14, 214),
                "ClientSelectedUpgradeEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // Order matters: UpgradeType comes first to match index 0 in the header, and Level second to
  // match index 1.
  AddProperty(PropertyDescriptor::Int("UpgradeType"));
  AddProperty(PropertyDescriptor::Int("Level"));
}
