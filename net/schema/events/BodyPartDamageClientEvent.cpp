#include "net/schema/events/BodyPartDamageClientEvent.h"

using engine::net::PropertyDescriptor;

const BodyPartDamageClientEvent_Meta& BodyPartDamageClientEvent_Meta::Instance() {
    static const BodyPartDamageClientEvent_Meta* const instance = new BodyPartDamageClientEvent_Meta();
    return *instance;
}

BodyPartDamageClientEvent_Meta::BodyPartDamageClientEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(86, 79, 82, 78, 37, 1, 76, 72, 154, 49, 7, 210, 94, 17, 140, 55),
                "BodyPartDamageClientEvent") {
    SetSenderRule(engine::net::SenderRule::ClientOnly);
    BodyPartDamageEvent_Meta::AddCutProperties(*this);
    AddProperty(PropertyDescriptor::Int("ClientEventID"));
}
