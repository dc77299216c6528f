/*
 * Defines the event that carries three integer settings of a private duel from client to server,
 * and its meta type. A sender fills it through SetProperties, which goes through the setters
 * generated from the property list.
 */
#pragma once
// The settings of a private duel, sent by the player who set it up.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientCustomize1v1GameEvent_Meta;

// clang-format off
#define CLIENT_CUSTOMIZE1V1_GAME_EVENT_PROPERTIES(P) \
  P(Int, StartingSkillPoints, 0) \
  P(Int, SkillPointsPerDeath, 1) \
  P(Int, StartClones, 2)
// clang-format on

class ClientCustomize1v1GameEvent
    : public GlobalNetEvent<ClientCustomize1v1GameEvent, ClientCustomize1v1GameEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_CUSTOMIZE1V1_GAME_EVENT_PROPERTIES)
  void SetProperties(std::int32_t startingSkillPoints, std::int32_t skillPointsPerDeath, std::int32_t startClones) {
    // All three parameters have the same type, so swapped arguments still compile. Nothing is
    // range-checked here; the values are stored as given.
    SetStartingSkillPoints(startingSkillPoints);
    SetSkillPointsPerDeath(skillPointsPerDeath);
    SetStartClones(startClones);
  }
};

class ClientCustomize1v1GameEvent_Meta
    : public engine::net::EventMeta<ClientCustomize1v1GameEvent, IClientCustomize1v1GameEventListener> {
 public:
  static constexpr int Id = 26;
  static const ClientCustomize1v1GameEvent_Meta& Instance();

 private:
  ClientCustomize1v1GameEvent_Meta();
};

NET_REGISTER_TYPE(ClientCustomize1v1GameEvent)
