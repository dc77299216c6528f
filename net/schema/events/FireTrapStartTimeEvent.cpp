/*
 * Builds the descriptor of the fire trap event, which the server sends with a level id and a start
 * time.
 */
#include "net/schema/events/FireTrapStartTimeEvent.h"

using engine::net::PropertyDescriptor;

const FireTrapStartTimeEvent_Meta& FireTrapStartTimeEvent_Meta::Instance() {
  static const FireTrapStartTimeEvent_Meta* const instance = new FireTrapStartTimeEvent_Meta();
  return *instance;
}

FireTrapStartTimeEvent_Meta::FireTrapStartTimeEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(104, 13, 186, 202, 63, 113, 215, 75, 178, 84, 182, 190, 52, 204, 68, 221),
                "FireTrapStartTimeEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // Registered in list order: UniqueLevelID is index 0 and StartServerTime index 1.
  AddProperty(PropertyDescriptor::Int("UniqueLevelID"));
  AddProperty(PropertyDescriptor::Float("StartServerTime"));
}
