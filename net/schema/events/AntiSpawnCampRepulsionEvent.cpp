/*
 * Describes the repulsion event as an entity event that carries two vectors for the visual effect.
 */
#include "net/schema/events/AntiSpawnCampRepulsionEvent.h"

using engine::net::PropertyDescriptor;

const AntiSpawnCampRepulsionEvent_Meta& AntiSpawnCampRepulsionEvent_Meta::Instance() {
  static const AntiSpawnCampRepulsionEvent_Meta* const instance = new AntiSpawnCampRepulsionEvent_Meta();
  return *instance;
}

AntiSpawnCampRepulsionEvent_Meta::AntiSpawnCampRepulsionEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(140, 171, 127, 199, 51, 1, 222, 76, 146, 44, 118, 29, 167, 150, 209, 243),
                "AntiSpawnCampRepulsionEvent") {
  // Unlike the ServerOnly events, this one is sent by the owner of the entity it is raised on. The
  // entity flag matches the EntityNetEvent base in the header.
  SetSenderRule(engine::net::SenderRule::EntityOwner);
  SetEntityEvent(true);
  AddProperty(PropertyDescriptor::Vector("VFXPosition"));
  AddProperty(PropertyDescriptor::Vector("VFXForwardDirection"));
}
