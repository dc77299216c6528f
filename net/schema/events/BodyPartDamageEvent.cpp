#include "net/schema/events/BodyPartDamageEvent.h"

using engine::net::PropertyDescriptor;

const BodyPartDamageEvent_Meta& BodyPartDamageEvent_Meta::Instance() {
    static const BodyPartDamageEvent_Meta* const instance = new BodyPartDamageEvent_Meta();
    return *instance;
}

BodyPartDamageEvent_Meta::BodyPartDamageEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(175, 218, 253, 60, 93, 116, 62, 73, 187, 18, 44, 45, 219, 17, 183, 142),
                "BodyPartDamageEvent") {
    SetSenderRule(engine::net::SenderRule::ServerOnly);
    AddCutProperties(*this);
    AddProperty(PropertyDescriptor::Bool("OriginatedOnClient"));
    AddProperty(PropertyDescriptor::Int("ClientEventID"));
}

void BodyPartDamageEvent_Meta::AddCutProperties(engine::net::TypeDescriptor& meta) {
    meta.AddProperty(PropertyDescriptor::Int("BodyPartType"));
    meta.AddProperty(PropertyDescriptor::String("BodyPartName"));
    meta.AddProperty(PropertyDescriptor::Id("OwnerID"));
    meta.AddProperty(PropertyDescriptor::Token("VoxelPositionsToken"));
    meta.AddProperty(PropertyDescriptor::QuantisedVector("ImpactDirection", 12, -20.0f, 20.0f));
    meta.AddProperty(PropertyDescriptor::Int("AttackID"));
    meta.AddProperty(PropertyDescriptor::Id("DamageOriginID"));
    meta.AddProperty(PropertyDescriptor::Bool("KnockBack"));
    meta.AddProperty(PropertyDescriptor::Int("FireType", 4, 0, 10));
    meta.AddProperty(PropertyDescriptor::Bool("IsCuttingDamage"));
    meta.AddProperty(PropertyDescriptor::Int("DamageSourceType", 5, 0, 31));
}
