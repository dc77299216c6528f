/*
 * Describes the jump pad event, which the server sends with six values, and holds its shared
 * descriptor.
 */
#include "net/schema/events/JumpPadEvent.h"

using engine::net::PropertyDescriptor;

const JumpPadEvent_Meta& JumpPadEvent_Meta::Instance() {
  static const JumpPadEvent_Meta* const instance = new JumpPadEvent_Meta();
  return *instance;
}

JumpPadEvent_Meta::JumpPadEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(0, 138, 58, 243, 112, 164, 37, 76, 182, 244, 146, 170, 15, 195, 187, 172), "JumpPadEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // Keep these calls in the order of JUMP_PAD_EVENT_PROPERTIES: PlayerID is index 0, IsVFXForward
  // index 4 and JumpPadUniqueIndex index 5.
  AddProperty(PropertyDescriptor::Id("PlayerID"));
  AddProperty(PropertyDescriptor::Vector("VFXPosition"));
  AddProperty(PropertyDescriptor::Vector("VFXEulerAngles"));
  AddProperty(PropertyDescriptor::Vector("NewPlayerVelocity"));
  AddProperty(PropertyDescriptor::Bool("IsVFXForward"));
  AddProperty(PropertyDescriptor::Int("JumpPadUniqueIndex"));
}
