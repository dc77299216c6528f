/*
 * Builds the descriptor of the cancelled bow draw event, a server-only event with one network id
 * property.
 */
#include "net/schema/events/CancelArrowDrawEvent.h"

using engine::net::PropertyDescriptor;

const CancelArrowDrawEvent_Meta& CancelArrowDrawEvent_Meta::Instance() {
  // Created on the first call and then shared; the language runs this initialisation once even if
  // threads race.
  static const CancelArrowDrawEvent_Meta* const instance = new CancelArrowDrawEvent_Meta();
  return *instance;
}

CancelArrowDrawEvent_Meta::CancelArrowDrawEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(207, 233, 148, 179, 80, 179, 238, 69, 181, 118, 110, 255, 1, 72, 83, 115),
                "CancelArrowDrawEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Id("PlayerID"));
}
