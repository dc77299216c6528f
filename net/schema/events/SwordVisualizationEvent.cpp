#include "net/schema/events/SwordVisualizationEvent.h"

using engine::net::PropertyDescriptor;

const SwordVisualizationEvent_Meta& SwordVisualizationEvent_Meta::Instance() {
    static const SwordVisualizationEvent_Meta* const instance = new SwordVisualizationEvent_Meta();
    return *instance;
}

SwordVisualizationEvent_Meta::SwordVisualizationEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(1, 214, 119, 46, 8, 91, 91, 78, 168, 251, 225, 107, 162, 179, 121, 246),
                "SwordVisualizationEvent") {
    SetSenderRule(engine::net::SenderRule::ServerOnly);
    AddProperty(PropertyDescriptor::Token("FromPoints"));
    AddProperty(PropertyDescriptor::Token("ToPoints"));
}
