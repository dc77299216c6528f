/*
 * Wraps one string as an event, with the descriptor supplying id, key and sender rule.
 */
#pragma once
// One line of the server's debug log, for every client's own log.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class DebugServerLogEvent_Meta;

// clang-format off
#define DEBUG_SERVER_LOG_EVENT_PROPERTIES(P) \
  P(String, Message, 0)
// clang-format on

class DebugServerLogEvent : public GlobalNetEvent<DebugServerLogEvent, DebugServerLogEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Produces the SetMessage used below; SetProperties passes the text on as given, with no length
  // limit or formatting of its own.
  NET_INLINE_ACCESSORS(DEBUG_SERVER_LOG_EVENT_PROPERTIES)
  void SetProperties(const std::string& message) { SetMessage(message); }
};

class DebugServerLogEvent_Meta : public engine::net::EventMeta<DebugServerLogEvent, IDebugServerLogEventListener> {
 public:
  static constexpr int Id = 35;
  // The first call builds the descriptor and later calls return the same one.
  static const DebugServerLogEvent_Meta& Instance();

 private:
  DebugServerLogEvent_Meta();
};

NET_REGISTER_TYPE(DebugServerLogEvent)
