/*
 * Builds the descriptor of the co-op settings event, which only clients may send.
 */
#include "net/schema/events/ClientCustomizeCoopGameEvent.h"

using engine::net::PropertyDescriptor;

const ClientCustomizeCoopGameEvent_Meta& ClientCustomizeCoopGameEvent_Meta::Instance() {
  static const ClientCustomizeCoopGameEvent_Meta* const instance = new ClientCustomizeCoopGameEvent_Meta();
  return *instance;
}

ClientCustomizeCoopGameEvent_Meta::ClientCustomizeCoopGameEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(78, 74, 203, 12, 241, 220, 128, 62, 221, 239, 125, 209, 145, 72, 141, 107),
                "ClientCustomizeCoopGameEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // Added in the order of the header's property list: FriendlyFire at 0, StartSkillpoints at 1,
  // DifficultyTierIndex at 2.
  AddProperty(PropertyDescriptor::Bool("FriendlyFire"));
  AddProperty(PropertyDescriptor::Int("StartSkillpoints"));
  AddProperty(PropertyDescriptor::Int("DifficultyTierIndex"));
}
