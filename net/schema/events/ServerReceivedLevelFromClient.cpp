/*
 * Builds the descriptor of an event that carries no values, so that its arrival alone is the
 * message.
 */
#include "net/schema/events/ServerReceivedLevelFromClient.h"

using engine::net::PropertyDescriptor;

const ServerReceivedLevelFromClient_Meta& ServerReceivedLevelFromClient_Meta::Instance() {
  static const ServerReceivedLevelFromClient_Meta* const instance = new ServerReceivedLevelFromClient_Meta();
  return *instance;
}

ServerReceivedLevelFromClient_Meta::ServerReceivedLevelFromClient_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(8, 109, 62, 157, 0, 175, 106, 62, 196, 19, 254, 201, 182, 86, 180, 44),
                "ServerReceivedLevelFromClient") {
  // Creating the event on a client throws, and no AddProperty follows because the header's table
  // is empty.
  SetSenderRule(engine::net::SenderRule::ServerOnly);
}
