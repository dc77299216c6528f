/*
 * Describes the admin request as an event with one integer, travelling from client to server.
 */
#include "net/schema/events/BattleRoyaleAdminCommandEvent.h"

using engine::net::PropertyDescriptor;

const BattleRoyaleAdminCommandEvent_Meta& BattleRoyaleAdminCommandEvent_Meta::Instance() {
  static const BattleRoyaleAdminCommandEvent_Meta* const instance = new BattleRoyaleAdminCommandEvent_Meta();
  return *instance;
}

BattleRoyaleAdminCommandEvent_Meta::BattleRoyaleAdminCommandEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(140, 104, 241, 54, 211, 42, 62, 73, 153, 91, 93, 194, 65, 30, 150, 101),
                "BattleRoyaleAdminCommandEvent") {
  // The reverse of most events here: a client sends it, and the server may not.
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  AddProperty(PropertyDescriptor::Int("CommandType"));
}
