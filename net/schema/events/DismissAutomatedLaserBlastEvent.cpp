/*
 * Builds the shared descriptor of the dismiss event, which the server alone may send and which
 * carries one integer.
 */
#include "net/schema/events/DismissAutomatedLaserBlastEvent.h"

using engine::net::PropertyDescriptor;

const DismissAutomatedLaserBlastEvent_Meta& DismissAutomatedLaserBlastEvent_Meta::Instance() {
  // Created on the first call and never deleted, so references to it stay usable while other
  // statics are destroyed at exit.
  static const DismissAutomatedLaserBlastEvent_Meta* const instance = new DismissAutomatedLaserBlastEvent_Meta();
  return *instance;
}

DismissAutomatedLaserBlastEvent_Meta::DismissAutomatedLaserBlastEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(185, 10, 91, 132, 54, 12, 233, 70, 165, 83, 73, 8, 58, 175, 208, 38),
                "DismissAutomatedLaserBlastEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Int("LaserBlastServerID"));
}
