/*
 * Carries a single point to its listeners; the event has no field that picks an effect.
 */
#pragma once
// Show the co-op spawn light and sound at a point.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class CreateCoopSpawnVFXEvent_Meta;

// One entry, index 0. The list is used twice below, for the accessors and for NET_ASSETS, so a new
// property reaches both from here.
#define CREATE_COOP_SPAWN_V_F_X_EVENT_PROPERTIES(P) P(Vector, SpawnPosition, 0)

class CreateCoopSpawnVFXEvent : public GlobalNetEvent<CreateCoopSpawnVFXEvent, CreateCoopSpawnVFXEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CREATE_COOP_SPAWN_V_F_X_EVENT_PROPERTIES)
  void SetProperties(const engine::Vector3& spawnPosition) { SetSpawnPosition(spawnPosition); }
};

class CreateCoopSpawnVFXEvent_Meta
    : public engine::net::EventMeta<CreateCoopSpawnVFXEvent, ICreateCoopSpawnVFXEventListener> {
 public:
  static constexpr int Id = 55;
  static const CreateCoopSpawnVFXEvent_Meta& Instance();

 private:
  // Private to keep construction inside Instance().
  CreateCoopSpawnVFXEvent_Meta();
};

NET_REGISTER_TYPE(CreateCoopSpawnVFXEvent)
NET_ASSETS(CreateCoopSpawnVFXEvent, CREATE_COOP_SPAWN_V_F_X_EVENT_PROPERTIES)
