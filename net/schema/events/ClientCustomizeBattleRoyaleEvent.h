/*
 * Defines the event that takes a host's level choice to the server, and its meta type. The choice
 * is split into a flag for the standard levels and one token for the workshop ids, so the event
 * keeps two properties however many levels are picked.
 */
#pragma once
// The host's settings of a private last-bot-standing game: whether the standard
// levels are played too, and the workshop ids of the chosen levels.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientCustomizeBattleRoyaleEvent_Meta;

#define CLIENT_CUSTOMIZE_BATTLE_ROYALE_EVENT_PROPERTIES(P) \
  P(Bool, IncludeStandardLevels, 0) P(Token, WorkshopLevelIDs, 1)

class ClientCustomizeBattleRoyaleEvent
    : public GlobalNetEvent<ClientCustomizeBattleRoyaleEvent, ClientCustomizeBattleRoyaleEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_CUSTOMIZE_BATTLE_ROYALE_EVENT_PROPERTIES)
  void SetProperties(bool includeStandardLevels, engine::net::TokenPtr workshopLevelIDs) {
    SetIncludeStandardLevels(includeStandardLevels);
    // The token pointer arrives by value and is moved on, which avoids a second copy; the
    // parameter must not be used after this line.
    SetWorkshopLevelIDs(std::move(workshopLevelIDs));
  }
};

class ClientCustomizeBattleRoyaleEvent_Meta
    : public engine::net::EventMeta<ClientCustomizeBattleRoyaleEvent, IClientCustomizeBattleRoyaleEventListener> {
 public:
  static constexpr int Id = 40;
  static const ClientCustomizeBattleRoyaleEvent_Meta& Instance();

 private:
  ClientCustomizeBattleRoyaleEvent_Meta();
};

NET_REGISTER_TYPE(ClientCustomizeBattleRoyaleEvent)
NET_ASSETS(ClientCustomizeBattleRoyaleEvent, CLIENT_CUSTOMIZE_BATTLE_ROYALE_EVENT_PROPERTIES)
