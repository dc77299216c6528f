/*
 * Carries one integer from Post through SetProperties to code implementing
 * IServerToClientsAdminCommandListener. Only the server may create the event, and by default it
 * goes to everyone, the server included.
 */
#pragma once
// The server tells all clients to switch the sword-cut view on or off.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ServerToClientsAdminCommand_Meta;

// clang-format off
#define SERVER_TO_CLIENTS_ADMIN_COMMAND_PROPERTIES(P) \
  P(Int, CommandType, 0)
// clang-format on

class ServerToClientsAdminCommand
    : public GlobalNetEvent<ServerToClientsAdminCommand, ServerToClientsAdminCommand_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Generates SetCommandType from the table, the setter that SetProperties relies on.
  NET_INLINE_ACCESSORS(SERVER_TO_CLIENTS_ADMIN_COMMAND_PROPERTIES)
  void SetProperties(std::int32_t commandType) { SetCommandType(commandType); }
};

class ServerToClientsAdminCommand_Meta
    : public engine::net::EventMeta<ServerToClientsAdminCommand, IServerToClientsAdminCommandListener> {
 public:
  // Has to agree with the entry for this event in NET_GLOBAL_EVENTS, which also gives 36.
  static constexpr int Id = 36;
  static const ServerToClientsAdminCommand_Meta& Instance();

 private:
  ServerToClientsAdminCommand_Meta();
};

NET_REGISTER_TYPE(ServerToClientsAdminCommand)
