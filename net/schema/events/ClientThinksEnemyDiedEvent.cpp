/*
 * Makes the descriptor for a client report that names one robot by network id.
 */
#include "net/schema/events/ClientThinksEnemyDiedEvent.h"

using engine::net::PropertyDescriptor;

const ClientThinksEnemyDiedEvent_Meta& ClientThinksEnemyDiedEvent_Meta::Instance() {
  static const ClientThinksEnemyDiedEvent_Meta* const instance = new ClientThinksEnemyDiedEvent_Meta();
  return *instance;
}

ClientThinksEnemyDiedEvent_Meta::ClientThinksEnemyDiedEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(84, 140, 187, 207, 17, 67, 169, 10, 144, 12, 218, 119, 172, 12, 35, 161),
                "ClientThinksEnemyDiedEvent") {
  SetSenderRule(engine::net::SenderRule::ClientOnly);
  // Id is the descriptor call for the kind that the header's list spells NetworkId.
  AddProperty(PropertyDescriptor::Id("DeadRobotNetworkID"));
}
