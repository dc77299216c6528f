/*
 * Describes the force field event, sent by the server with two vectors and a flag, and keeps its
 * single descriptor.
 */
#include "net/schema/events/ForcefieldRepulsionEvent.h"

using engine::net::PropertyDescriptor;

const ForcefieldRepulsionEvent_Meta& ForcefieldRepulsionEvent_Meta::Instance() {
  // A function-local static is initialised once even when several threads make the first call
  // together.
  static const ForcefieldRepulsionEvent_Meta* const instance = new ForcefieldRepulsionEvent_Meta();
  return *instance;
}

ForcefieldRepulsionEvent_Meta::ForcefieldRepulsionEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(177, 221, 97, 137, 152, 175, 31, 74, 180, 109, 252, 39, 164, 168, 247, 240),
                "ForcefieldRepulsionEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Vector("VFXPosition"));
  AddProperty(PropertyDescriptor::Vector("VFXFacingDirection"));
  AddProperty(PropertyDescriptor::Bool("IsRepulsingArrow"));
}
