/*
 * Defines the event that carries a client's chosen looks and emote voice to the server, and its
 * meta type. All four choices travel together, so changing one of them through SetProperties means
 * passing the other three as well.
 */
#pragma once
// A client's robot customisation: emote voice and pitch, model and colour.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientCustomizeCharacterEvent_Meta;

// Each entry gives the kind, name and position of a property. A new one needs an entry here, a
// matching AddProperty call at the same position and a parameter in SetProperties.
#define CLIENT_CUSTOMIZE_CHARACTER_EVENT_PROPERTIES(P) \
  P(Int, EmoteVoiceID, 0)                              \
  P(Float, EmoteVoicePitchAdjustment, 1) P(Int, CharacterModelIndex, 2) P(Int, MultiplayerFavColorIndex, 3)

class ClientCustomizeCharacterEvent
    : public GlobalNetEvent<ClientCustomizeCharacterEvent, ClientCustomizeCharacterEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_CUSTOMIZE_CHARACTER_EVENT_PROPERTIES)
  void SetProperties(std::int32_t emoteVoiceID, float emoteVoicePitchAdjustment, std::int32_t characterModelIndex,
                     std::int32_t multiplayerFavColorIndex) {
    SetEmoteVoiceID(emoteVoiceID);
    SetEmoteVoicePitchAdjustment(emoteVoicePitchAdjustment);
    SetCharacterModelIndex(characterModelIndex);
    SetMultiplayerFavColorIndex(multiplayerFavColorIndex);
  }
};

class ClientCustomizeCharacterEvent_Meta
    : public engine::net::EventMeta<ClientCustomizeCharacterEvent, IClientCustomizeCharacterEventListener> {
 public:
  static constexpr int Id = 57;
  static const ClientCustomizeCharacterEvent_Meta& Instance();

 private:
  ClientCustomizeCharacterEvent_Meta();
};

NET_REGISTER_TYPE(ClientCustomizeCharacterEvent)
NET_ASSETS(ClientCustomizeCharacterEvent, CLIENT_CUSTOMIZE_CHARACTER_EVENT_PROPERTIES)
