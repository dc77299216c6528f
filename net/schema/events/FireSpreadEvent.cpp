#include "net/schema/events/FireSpreadEvent.h"

using engine::net::PropertyDescriptor;

const FireSpreadEvent_Meta& FireSpreadEvent_Meta::Instance() {
    static const FireSpreadEvent_Meta* const instance = new FireSpreadEvent_Meta();
    return *instance;
}

FireSpreadEvent_Meta::FireSpreadEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(166, 200, 103, 105, 250, 137, 35, 67, 145, 21, 2, 121, 6, 143, 81, 21),
                "FireSpreadEvent") {
    SetSenderRule(engine::net::SenderRule::ServerOnly);
    AddProperty(PropertyDescriptor::Token("FireSpreadToken"));
}
