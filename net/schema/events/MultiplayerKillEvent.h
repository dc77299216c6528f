/*
 * Post creates the event through the descriptor from Instance, fills it with SetProperties and
 * sends it to code implementing IMultiplayerKillEventListener. The descriptor allows only the
 * server to create it, so a call to Post elsewhere throws.
 */
#pragma once
// A robot died in an online match: by whom and by what.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class MultiplayerKillEvent_Meta;

// clang-format off
#define MULTIPLAYER_KILL_EVENT_PROPERTIES(P) \
  P(String, KillerName, 0) \
  P(String, VictimName, 1) \
  P(Int, DamageType, 2) \
  P(Bool, WasKicked, 3) \
  P(String, VictimPlayFabID, 4) \
  P(String, KillerPlayFabID, 5)
// clang-format on

class MultiplayerKillEvent : public GlobalNetEvent<MultiplayerKillEvent, MultiplayerKillEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  // Generates the setters called below from the table, so a property dropped there stops
  // SetProperties from compiling.
  NET_INLINE_ACCESSORS(MULTIPLAYER_KILL_EVENT_PROPERTIES)
  void SetProperties(const std::string& killerName, const std::string& victimName, std::int32_t damageType,
                     bool wasKicked, const std::string& victimPlayFabID, const std::string& killerPlayFabID) {
    // The four strings share one type, so the compiler does not notice a killer and victim passed
    // the wrong way round.
    SetKillerName(killerName);
    SetVictimName(victimName);
    SetDamageType(damageType);
    SetWasKicked(wasKicked);
    SetVictimPlayFabID(victimPlayFabID);
    SetKillerPlayFabID(killerPlayFabID);
  }
};

class MultiplayerKillEvent_Meta : public engine::net::EventMeta<MultiplayerKillEvent, IMultiplayerKillEventListener> {
 public:
  // Matches the number beside this event in NET_GLOBAL_EVENTS.
  static constexpr int Id = 30;
  static const MultiplayerKillEvent_Meta& Instance();

 private:
  MultiplayerKillEvent_Meta();
};

NET_REGISTER_TYPE(MultiplayerKillEvent)
