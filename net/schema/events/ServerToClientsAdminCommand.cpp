/*
 * Builds the admin command's descriptor once, with one integer that tells the commands apart.
 */
#include "net/schema/events/ServerToClientsAdminCommand.h"

using engine::net::PropertyDescriptor;

const ServerToClientsAdminCommand_Meta& ServerToClientsAdminCommand_Meta::Instance() {
  static const ServerToClientsAdminCommand_Meta* const instance = new ServerToClientsAdminCommand_Meta();
  return *instance;
}

ServerToClientsAdminCommand_Meta::ServerToClientsAdminCommand_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(240, 209, 19, 215, 244, 129, 163, 78, 176, 222, 203, 204, 44, 109, 46, 104),
                "ServerToClientsAdminCommand") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // No bits or bounds are given here, unlike DamageType in MultiplayerKillEvent, so this
  // declaration states no range for the value.
  AddProperty(PropertyDescriptor::Int("CommandType"));
}
