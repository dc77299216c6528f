/*
 * Gives the request a type of its own; with no fields to read, its meaning rests on that type.
 */
#pragma once
// A player on a result screen asks for another game with the same players.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

// The event and the descriptor refer to each other, so one must be declared before it is defined.
class ClientWantsToPlayAgainEvent_Meta;

class ClientWantsToPlayAgainEvent
    : public GlobalNetEvent<ClientWantsToPlayAgainEvent, ClientWantsToPlayAgainEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
};

class ClientWantsToPlayAgainEvent_Meta
    : public engine::net::EventMeta<ClientWantsToPlayAgainEvent, IClientWantsToPlayAgainEventListener> {
 public:
  static constexpr int Id = 24;
  static const ClientWantsToPlayAgainEvent_Meta& Instance();

 private:
  ClientWantsToPlayAgainEvent_Meta();
};

NET_REGISTER_TYPE(ClientWantsToPlayAgainEvent)
