#pragma once
// A batch of voxels that caught fire on the server, per robot and body part.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class FireSpreadEvent_Meta;

// clang-format off
#define FIRE_SPREAD_EVENT_PROPERTIES(P) \
  P(Token, FireSpreadToken, 0)
// clang-format on

class FireSpreadEvent : public GlobalNetEvent<FireSpreadEvent, FireSpreadEvent_Meta> {
public:
    using GlobalNetEvent::GlobalNetEvent;
    NET_INLINE_ACCESSORS(FIRE_SPREAD_EVENT_PROPERTIES)
    void SetProperties(engine::net::TokenPtr fireSpreadToken) {
        SetFireSpreadToken(std::move(fireSpreadToken));
    }
};

class FireSpreadEvent_Meta : public engine::net::EventMeta<FireSpreadEvent, IFireSpreadEventListener> {
public:
    static constexpr int Id = 11;
    static const FireSpreadEvent_Meta& Instance();

private:
    FireSpreadEvent_Meta();
};

NET_REGISTER_TYPE(FireSpreadEvent)
