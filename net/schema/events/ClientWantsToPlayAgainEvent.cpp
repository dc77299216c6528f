/*
 * Creates the descriptor of a client-only request with no properties.
 */
#include "net/schema/events/ClientWantsToPlayAgainEvent.h"

const ClientWantsToPlayAgainEvent_Meta& ClientWantsToPlayAgainEvent_Meta::Instance() {
  // C++ initialises a function-local static once, even when several threads make the first call
  // together.
  static const ClientWantsToPlayAgainEvent_Meta* const instance = new ClientWantsToPlayAgainEvent_Meta();
  return *instance;
}

ClientWantsToPlayAgainEvent_Meta::ClientWantsToPlayAgainEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(118, 204, 136, 79, 63, 223, 215, 74, 173, 218, 12, 225, 112, 106, 134, 95),
                "ClientWantsToPlayAgainEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
}
