/*
 * Describes the server-sent event for a destroyed level block: attacker, direction and level
 * object id.
 */
#include "net/schema/events/DestructibleBlockDestroyedEvent.h"

using engine::net::PropertyDescriptor;

const DestructibleBlockDestroyedEvent_Meta& DestructibleBlockDestroyedEvent_Meta::Instance() {
  static const DestructibleBlockDestroyedEvent_Meta* const instance = new DestructibleBlockDestroyedEvent_Meta();
  return *instance;
}

DestructibleBlockDestroyedEvent_Meta::DestructibleBlockDestroyedEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(28, 232, 248, 86, 200, 29, 32, 191, 207, 56, 83, 198, 156, 241, 142, 236),
                "DestructibleBlockDestroyedEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // Three calls in the order of indices 0, 1 and 2 in the header; an added property needs an entry
  // in both places.
  AddProperty(PropertyDescriptor::Id("MeleeAttackNetworkID"));
  AddProperty(PropertyDescriptor::Vector("AttackDirection"));
  AddProperty(PropertyDescriptor::Int("UniqueLevelID"));
}
