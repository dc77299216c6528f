/*
 * Defines the event that takes a host's co-op settings to the server, and its meta type. The
 * settings are plain values that SetProperties stores unchecked, so neither a negative number of
 * skill points nor an index past the last tier is refused here.
 */
#pragma once
// The host's settings of a co-op custom game: friendly fire, start skill points
// and the starting difficulty tier's position in the endless tier list.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientCustomizeCoopGameEvent_Meta;

#define CLIENT_CUSTOMIZE_COOP_GAME_EVENT_PROPERTIES(P) \
  P(Bool, FriendlyFire, 0) P(Int, StartSkillpoints, 1) P(Int, DifficultyTierIndex, 2)

class ClientCustomizeCoopGameEvent
    : public GlobalNetEvent<ClientCustomizeCoopGameEvent, ClientCustomizeCoopGameEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_CUSTOMIZE_COOP_GAME_EVENT_PROPERTIES)
  void SetProperties(bool friendlyFire, std::int32_t startSkillpoints, std::int32_t difficultyTierIndex) {
    SetFriendlyFire(friendlyFire);
    SetStartSkillpoints(startSkillpoints);
    // This is a position and not a tier's own id, so its meaning depends on the order of the tier
    // list.
    SetDifficultyTierIndex(difficultyTierIndex);
  }
};

class ClientCustomizeCoopGameEvent_Meta
    : public engine::net::EventMeta<ClientCustomizeCoopGameEvent, IClientCustomizeCoopGameEventListener> {
 public:
  static constexpr int Id = 54;
  static const ClientCustomizeCoopGameEvent_Meta& Instance();

 private:
  ClientCustomizeCoopGameEvent_Meta();
};

NET_REGISTER_TYPE(ClientCustomizeCoopGameEvent)
NET_ASSETS(ClientCustomizeCoopGameEvent, CLIENT_CUSTOMIZE_COOP_GAME_EVENT_PROPERTIES)
