/*
 * Describes a server-sent effect event whose single property is a position.
 */
#include "net/schema/events/CreateCoopSpawnVFXEvent.h"

using engine::net::PropertyDescriptor;

const CreateCoopSpawnVFXEvent_Meta& CreateCoopSpawnVFXEvent_Meta::Instance() {
  // The pointer is never deleted, so no destructor runs at exit while other code may still hold
  // the reference.
  static const CreateCoopSpawnVFXEvent_Meta* const instance = new CreateCoopSpawnVFXEvent_Meta();
  return *instance;
}

CreateCoopSpawnVFXEvent_Meta::CreateCoopSpawnVFXEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(211, 25, 113, 197, 168, 181, 31, 234, 184, 49, 86, 59, 7, 127, 141, 84),
                "CreateCoopSpawnVFXEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Vector("SpawnPosition"));
}
