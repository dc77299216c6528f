#pragma once
// Raised by the owner of a robot's entity: the robot is knocked over and
// takes the given velocity.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class SendFallingEvent_Meta;

// clang-format off
#define SEND_FALLING_EVENT_PROPERTIES(P) \
  P(Vector, NewVelocity, 0)
// clang-format on

class SendFallingEvent : public EntityNetEvent<SendFallingEvent, SendFallingEvent_Meta> {
 public:
  using EntityNetEvent::EntityNetEvent;
  NET_INLINE_ACCESSORS(SEND_FALLING_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& newVelocity) { SetNewVelocity(newVelocity); }
};

class SendFallingEvent_Meta : public engine::net::EventMeta<SendFallingEvent, ISendFallingEventListener> {
 public:
  static constexpr int Id = 6;
  static const SendFallingEvent_Meta& Instance();

 private:
  SendFallingEvent_Meta();
};

NET_REGISTER_TYPE(SendFallingEvent)
