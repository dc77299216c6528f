/*
 * Builds the descriptor of the level loaded event, which only clients may send and which has no
 * properties.
 */
#include "net/schema/events/ClientLoadedLevelEvent.h"

const ClientLoadedLevelEvent_Meta& ClientLoadedLevelEvent_Meta::Instance() {
  // The private constructor leaves this as the one place that creates the descriptor.
  static const ClientLoadedLevelEvent_Meta* const instance = new ClientLoadedLevelEvent_Meta();
  return *instance;
}

ClientLoadedLevelEvent_Meta::ClientLoadedLevelEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(16, 49, 158, 103, 43, 148, 112, 71, 154, 130, 59, 31, 157, 149, 255, 254),
                "ClientLoadedLevelEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
}
