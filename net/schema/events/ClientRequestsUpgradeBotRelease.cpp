/*
 * Describes an event with one boolean, to be sent by clients, through a descriptor created on
 * first use.
 */
#include "net/schema/events/ClientRequestsUpgradeBotRelease.h"

using engine::net::PropertyDescriptor;

const ClientRequestsUpgradeBotRelease_Meta& ClientRequestsUpgradeBotRelease_Meta::Instance() {
  static const ClientRequestsUpgradeBotRelease_Meta* const instance = new ClientRequestsUpgradeBotRelease_Meta();
  return *instance;
}

ClientRequestsUpgradeBotRelease_Meta::ClientRequestsUpgradeBotRelease_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(169, 63, 105, 20, 165, 201, 6, 209, 6, 210, 61, 10, 105, 185, 89, 189),
                "ClientRequestsUpgradeBotRelease") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // The sole property, matching index 0 in the header's list; a change to one needs the same
  // change in the other.
  AddProperty(PropertyDescriptor::Bool("UseWelding"));
}
