#pragma once
// The base of every scene object that receives global network events: a
// global callback behaviour of the package (network start and shutdown,
// connections, control, scenes) that implements every global event's
// listener with an empty OnEvent. It takes part while it is enabled; a
// derived class overrides only the events it handles.

#include "engine/net/GlobalCallbacks.h"
#include "net/schema/events/NetEventListeners.h"

#define NET_GLOBAL_LISTENER_BASE(Event, Id) \
 public                                     \
  I##Event##Listener,
#define NET_EMPTY_ON_EVENT(Event, Id) \
  void OnEvent(Event&) override {}

class GlobalEventListener : NET_GLOBAL_EVENTS(NET_GLOBAL_LISTENER_BASE) public engine::net::GlobalCallbacks {
 public:
  NET_GLOBAL_EVENTS(NET_EMPTY_ON_EVENT)
};

#undef NET_GLOBAL_LISTENER_BASE
#undef NET_EMPTY_ON_EVENT
