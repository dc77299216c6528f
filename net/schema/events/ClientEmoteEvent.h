/*
 * Defines the event by which a client reports that its robot starts an emote, and its meta type.
 * The emote is named only by its index, and the event itself holds no robot or player id.
 */
#pragma once
// A client's robot starts an emote.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientEmoteEvent_Meta;

#define CLIENT_EMOTE_EVENT_PROPERTIES(P) P(Int, EmoteIndex, 0)

class ClientEmoteEvent : public GlobalNetEvent<ClientEmoteEvent, ClientEmoteEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_EMOTE_EVENT_PROPERTIES)
  void SetProperties(std::int32_t emoteIndex) { SetEmoteIndex(emoteIndex); }
};

class ClientEmoteEvent_Meta : public engine::net::EventMeta<ClientEmoteEvent, IClientEmoteEventListener> {
 public:
  // The constructor passes this to EventMeta; as a constexpr it can be read without creating the
  // descriptor.
  static constexpr int Id = 56;
  static const ClientEmoteEvent_Meta& Instance();

 private:
  ClientEmoteEvent_Meta();
};

NET_REGISTER_TYPE(ClientEmoteEvent)
NET_ASSETS(ClientEmoteEvent, CLIENT_EMOTE_EVENT_PROPERTIES)
