/*
 * Derives from EntityNetEvent, not GlobalNetEvent, so the event carries just a position and the
 * robot is known from the entity it is raised on.
 */
#pragma once
// Raised on the kicking robot's entity: where its kick's hit effect shows.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class CreateKickVFXEvent_Meta;

// clang-format off
#define CREATE_KICK_VFX_EVENT_PROPERTIES(P) \
  P(Vector, VFXPosition, 0)
// clang-format on

class CreateKickVFXEvent : public EntityNetEvent<CreateKickVFXEvent, CreateKickVFXEvent_Meta> {
 public:
  using EntityNetEvent::EntityNetEvent;
  // Generates SetVFXPosition, the setter SetProperties forwards to.
  NET_INLINE_ACCESSORS(CREATE_KICK_VFX_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& vfxPosition) { SetVFXPosition(vfxPosition); }
};

class CreateKickVFXEvent_Meta : public engine::net::EventMeta<CreateKickVFXEvent, ICreateKickVFXEventListener> {
 public:
  static constexpr int Id = 9;
  static const CreateKickVFXEvent_Meta& Instance();

 private:
  // Not callable from outside, so a second descriptor cannot be made by accident.
  CreateKickVFXEvent_Meta();
};

NET_REGISTER_TYPE(CreateKickVFXEvent)
