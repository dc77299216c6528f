/*
 * Defines an event raised on an entity and not globally, so its payload needs no id for the spawn
 * point. It carries where the effect appears and which way it faces, and its descriptor links it
 * to the listener interface.
 */
#pragma once
// Raised on a multiplayer spawn point's entity when its protective sphere
// throws back a robot or a projectile.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class AntiSpawnCampRepulsionEvent_Meta;

// clang-format off
#define ANTI_SPAWN_CAMP_REPULSION_EVENT_PROPERTIES(P) \
  P(Vector, VFXPosition, 0) \
  P(Vector, VFXForwardDirection, 1)
// clang-format on

class AntiSpawnCampRepulsionEvent
    : public EntityNetEvent<AntiSpawnCampRepulsionEvent, AntiSpawnCampRepulsionEvent_Meta> {
 public:
  using EntityNetEvent::EntityNetEvent;
  // Generates the setters that SetProperties calls, VFXPosition at slot 0 and VFXForwardDirection
  // at slot 1.
  NET_INLINE_ACCESSORS(ANTI_SPAWN_CAMP_REPULSION_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& vfxPosition, const engine::Vector3& vfxForwardDirection) {
    SetVFXPosition(vfxPosition);
    SetVFXForwardDirection(vfxForwardDirection);
  }
};

// The second template argument is the interface that receivers of this event implement.
class AntiSpawnCampRepulsionEvent_Meta
    : public engine::net::EventMeta<AntiSpawnCampRepulsionEvent, IAntiSpawnCampRepulsionEventListener> {
 public:
  static constexpr int Id = 7;
  static const AntiSpawnCampRepulsionEvent_Meta& Instance();

 private:
  AntiSpawnCampRepulsionEvent_Meta();
};

NET_REGISTER_TYPE(AntiSpawnCampRepulsionEvent)
