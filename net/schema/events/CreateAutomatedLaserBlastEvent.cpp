/*
 * Builds the descriptor for a server-sent laser blast with a target, an origin, an abort flag and
 * the server's blast id.
 */
#include "net/schema/events/CreateAutomatedLaserBlastEvent.h"

using engine::net::PropertyDescriptor;

const CreateAutomatedLaserBlastEvent_Meta& CreateAutomatedLaserBlastEvent_Meta::Instance() {
  static const CreateAutomatedLaserBlastEvent_Meta* const instance = new CreateAutomatedLaserBlastEvent_Meta();
  return *instance;
}

CreateAutomatedLaserBlastEvent_Meta::CreateAutomatedLaserBlastEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(49, 245, 64, 77, 200, 162, 154, 75, 135, 138, 250, 82, 178, 244, 108, 122),
                "CreateAutomatedLaserBlastEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // The four calls follow indices 0 to 3 of the header's list; inserting one in the middle shifts
  // those after it.
  AddProperty(PropertyDescriptor::Id("TargetCharacterNetworkId"));
  AddProperty(PropertyDescriptor::Vector("OriginPosition"));
  AddProperty(PropertyDescriptor::Bool("AbortOnExit"));
  AddProperty(PropertyDescriptor::Int("LaserBlastServerID"));
}
