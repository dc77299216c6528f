#pragma once
// The base of a networked object's behaviours that receive its entity's
// events: the package's entity behaviour (attached, detached, simulation,
// control, commands) with an empty OnEvent for each of the four entity
// events. EntityEventListener<TState> reaches the entity's state through the
// state interface TState; EntityEventListener<> has no state view.

#include "engine/net/EntityBehaviour.h"
#include "net/schema/events/NetEventListeners.h"

#define NET_ENTITY_LISTENER_BASE(Event, Id) \
 public                                     \
  I##Event##Listener,
#define NET_EMPTY_ENTITY_ON_EVENT(Event, Id) \
  void OnEvent(Event&) override {}

template <class TState = void>
class EntityEventListener : NET_ENTITY_EVENTS(NET_ENTITY_LISTENER_BASE) public engine::net::EntityBehaviourOf<TState> {
 public:
  NET_ENTITY_EVENTS(NET_EMPTY_ENTITY_ON_EVENT)
};

template <>
class EntityEventListener<void> : NET_ENTITY_EVENTS(NET_ENTITY_LISTENER_BASE) public engine::net::EntityBehaviour {
 public:
  NET_ENTITY_EVENTS(NET_EMPTY_ENTITY_ON_EVENT)
};

#undef NET_ENTITY_LISTENER_BASE
#undef NET_EMPTY_ENTITY_ON_EVENT
