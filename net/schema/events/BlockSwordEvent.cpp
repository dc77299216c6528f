#include "net/schema/events/BlockSwordEvent.h"

using engine::net::PropertyDescriptor;

const BlockSwordEvent_Meta& BlockSwordEvent_Meta::Instance() {
    static const BlockSwordEvent_Meta* const instance = new BlockSwordEvent_Meta();
    return *instance;
}

BlockSwordEvent_Meta::BlockSwordEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(168, 125, 150, 1, 138, 146, 37, 72, 189, 233, 152, 123, 162, 105, 3, 19),
                "BlockSwordEvent") {
    SetSenderRule(engine::net::SenderRule::ServerOnly);
    AddProperty(PropertyDescriptor::Id("Player1ID"));
    AddProperty(PropertyDescriptor::Id("Player2ID"));
    AddProperty(PropertyDescriptor::Bool("Player1BounceSword"));
    AddProperty(PropertyDescriptor::Bool("Player2BounceSword"));
    AddProperty(PropertyDescriptor::Int("Player1BlockDirection", 3, 0, 5));
    AddProperty(PropertyDescriptor::Int("Player2BlockDirection", 3, 0, 5));
    AddProperty(PropertyDescriptor::Vector("VFXPosition"));
}
