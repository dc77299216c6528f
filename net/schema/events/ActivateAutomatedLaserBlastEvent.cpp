/*
 * Describes the laser blast event to the network layer as one integer property that the server
 * alone may send.
 */
#include "net/schema/events/ActivateAutomatedLaserBlastEvent.h"

using engine::net::PropertyDescriptor;

// The static local is initialised once, even with concurrent first calls, and is never deleted, so
// the reference lasts until the process ends.
const ActivateAutomatedLaserBlastEvent_Meta& ActivateAutomatedLaserBlastEvent_Meta::Instance() {
  static const ActivateAutomatedLaserBlastEvent_Meta* const instance = new ActivateAutomatedLaserBlastEvent_Meta();
  return *instance;
}

ActivateAutomatedLaserBlastEvent_Meta::ActivateAutomatedLaserBlastEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(93, 5, 84, 242, 100, 164, 202, 79, 142, 116, 243, 94, 124, 112, 107, 128),
                "ActivateAutomatedLaserBlastEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Int("LaserBlastServerID"));
}
