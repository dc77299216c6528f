/*
 * Describes the lift's arrival as a server-only event with a single flag.
 */
#include "net/schema/events/ArenaLiftArrivedEvent.h"

using engine::net::PropertyDescriptor;

const ArenaLiftArrivedEvent_Meta& ArenaLiftArrivedEvent_Meta::Instance() {
  // Built on the first call and kept for the life of the process, so callers may hold the
  // reference without owning it.
  static const ArenaLiftArrivedEvent_Meta* const instance = new ArenaLiftArrivedEvent_Meta();
  return *instance;
}

ArenaLiftArrivedEvent_Meta::ArenaLiftArrivedEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(156, 82, 150, 105, 213, 193, 201, 75, 200, 42, 51, 31, 217, 236, 105, 173),
                "ArenaLiftArrivedEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Bool("ArrivedAtArena"));
}
