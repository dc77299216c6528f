#pragma once
// Raised on a robot's entity by its owner when it starts a dash or a shield
// bash.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class DashEvent_Meta;

// clang-format off
#define DASH_EVENT_PROPERTIES(P) \
  P(Bool, IsShieldBash, 0)
// clang-format on

class DashEvent : public EntityNetEvent<DashEvent, DashEvent_Meta> {
 public:
  using EntityNetEvent::EntityNetEvent;
  NET_INLINE_ACCESSORS(DASH_EVENT_PROPERTIES)
  void SetProperties(bool isShieldBash) { SetIsShieldBash(isShieldBash); }
};

class DashEvent_Meta : public engine::net::EventMeta<DashEvent, IDashEventListener> {
 public:
  static constexpr int Id = 27;
  static const DashEvent_Meta& Instance();

 private:
  DashEvent_Meta();
};

NET_REGISTER_TYPE(DashEvent)
