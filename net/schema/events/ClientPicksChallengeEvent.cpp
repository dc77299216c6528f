/*
 * Builds the descriptor of the challenge choice event, which only clients may send and which
 * carries two strings.
 */
#include "net/schema/events/ClientPicksChallengeEvent.h"

using engine::net::PropertyDescriptor;

const ClientPicksChallengeEvent_Meta& ClientPicksChallengeEvent_Meta::Instance() {
  static const ClientPicksChallengeEvent_Meta* const instance = new ClientPicksChallengeEvent_Meta();
  return *instance;
}

ClientPicksChallengeEvent_Meta::ClientPicksChallengeEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(33, 175, 141, 84, 157, 196, 123, 44, 247, 209, 185, 123, 34, 64, 15, 250),
                "ClientPicksChallengeEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  AddProperty(PropertyDescriptor::String("ChallengeID"));
  // The lower-case first letter matches the header's property list; keep the two spellings the
  // same.
  AddProperty(PropertyDescriptor::String("exclusivePlatformFlag"));
}
