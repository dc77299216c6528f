/*
 * Builds the descriptor of the emote event, a client-only event with one integer property.
 */
#include "net/schema/events/ClientEmoteEvent.h"

using engine::net::PropertyDescriptor;

const ClientEmoteEvent_Meta& ClientEmoteEvent_Meta::Instance() {
  // Kept for the life of the process, so callers may hold on to the reference.
  static const ClientEmoteEvent_Meta* const instance = new ClientEmoteEvent_Meta();
  return *instance;
}

ClientEmoteEvent_Meta::ClientEmoteEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(149, 59, 52, 40, 102, 215, 228, 186, 224, 160, 95, 226, 4, 193, 47, 131), "ClientEmoteEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  AddProperty(PropertyDescriptor::Int("EmoteIndex"));
}
