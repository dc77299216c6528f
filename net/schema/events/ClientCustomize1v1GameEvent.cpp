/*
 * Builds the descriptor of the duel settings event, which only clients may send.
 */
#include "net/schema/events/ClientCustomize1v1GameEvent.h"

using engine::net::PropertyDescriptor;

const ClientCustomize1v1GameEvent_Meta& ClientCustomize1v1GameEvent_Meta::Instance() {
  static const ClientCustomize1v1GameEvent_Meta* const instance = new ClientCustomize1v1GameEvent_Meta();
  return *instance;
}

ClientCustomize1v1GameEvent_Meta::ClientCustomize1v1GameEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(235, 81, 146, 56, 98, 94, 107, 76, 164, 99, 129, 92, 95, 17, 62, 129),
                "ClientCustomize1v1GameEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // The call order fixes the property positions: StartingSkillPoints is 0, SkillPointsPerDeath 1
  // and StartClones 2, as in the header's list. Reordering one without the other would mix up the
  // settings.
  AddProperty(PropertyDescriptor::Int("StartingSkillPoints"));
  AddProperty(PropertyDescriptor::Int("SkillPointsPerDeath"));
  AddProperty(PropertyDescriptor::Int("StartClones"));
}
