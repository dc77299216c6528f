/*
 * Defines the event sent when a bow draw is cancelled and the meta type that holds its id, key,
 * sender rule and layout. The event carries only PlayerID.
 */
#pragma once
// A robot's bow draw was called off and its nocked arrow dropped.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

// Declared ahead because the event names it as a template argument, while the full definition
// needs the event in turn.
class CancelArrowDrawEvent_Meta;

// clang-format off
#define CANCEL_ARROW_DRAW_EVENT_PROPERTIES(P) \
  P(NetworkId, PlayerID, 0)
// clang-format on

class CancelArrowDrawEvent : public GlobalNetEvent<CancelArrowDrawEvent, CancelArrowDrawEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CANCEL_ARROW_DRAW_EVENT_PROPERTIES)
  void SetProperties(engine::net::NetworkId playerID) { SetPlayerID(playerID); }
};

class CancelArrowDrawEvent_Meta : public engine::net::EventMeta<CancelArrowDrawEvent, ICancelArrowDrawEventListener> {
 public:
  static constexpr int Id = 17;
  static const CancelArrowDrawEvent_Meta& Instance();

 private:
  CancelArrowDrawEvent_Meta();
};

NET_REGISTER_TYPE(CancelArrowDrawEvent)
