/*
 * Describes the lift's departure as a server-only event with a single flag.
 */
#include "net/schema/events/ArenaLiftStartedEvent.h"

using engine::net::PropertyDescriptor;

const ArenaLiftStartedEvent_Meta& ArenaLiftStartedEvent_Meta::Instance() {
  static const ArenaLiftStartedEvent_Meta* const instance = new ArenaLiftStartedEvent_Meta();
  return *instance;
}

ArenaLiftStartedEvent_Meta::ArenaLiftStartedEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(60, 151, 209, 243, 69, 222, 92, 240, 48, 176, 71, 241, 238, 151, 147, 220),
                "ArenaLiftStartedEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // The one property, at slot 0, so it has to stay first if others are added.
  AddProperty(PropertyDescriptor::Bool("TargetIsArena"));
}
