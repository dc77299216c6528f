/*
 * Builds the descriptor of the bomb dropper start event, which carries a single network id and may
 * be raised by the server only.
 */
#include "net/schema/events/BombDropperStartEvent.h"

using engine::net::PropertyDescriptor;

const BombDropperStartEvent_Meta& BombDropperStartEvent_Meta::Instance() {
  // Never deleted, so the returned reference stays valid even during static destruction.
  static const BombDropperStartEvent_Meta* const instance = new BombDropperStartEvent_Meta();
  return *instance;
}

BombDropperStartEvent_Meta::BombDropperStartEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(88, 115, 249, 95, 48, 252, 32, 79, 152, 238, 157, 104, 137, 164, 251, 195),
                "BombDropperStartEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Id("OwnerNetworkID"));
}
