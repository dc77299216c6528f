/*
 * Post hands four values to SetProperties, which stores them through the setters made from the
 * property table, and code implementing IMatchInstanceListener receives the event. The meta class
 * holds the type's one descriptor, which Create passes to the network when it builds an event.
 */
#pragma once
// The server tells a client about its match: the kind of game asked for, the
// invite code and the lobby.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class MatchInstance_Meta;

// The numbers are property indices and run in the same order as the parameters of SetProperties,
// so a reordering has to touch both.
#define MATCH_INSTANCE_PROPERTIES(P) \
  P(Int, GameRequest, 0) P(Bool, ShowWithCode, 1) P(String, MatchID, 2) P(String, LobbyID, 3)

class MatchInstance : public GlobalNetEvent<MatchInstance, MatchInstance_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(MATCH_INSTANCE_PROPERTIES)
  void SetProperties(std::int32_t gameRequest, bool showWithCode, const std::string& matchID,
                     const std::string& lobbyID) {
    SetGameRequest(gameRequest);
    SetShowWithCode(showWithCode);
    // Both ids are plain strings, so swapping them in a call still compiles.
    SetMatchID(matchID);
    SetLobbyID(lobbyID);
  }
};

class MatchInstance_Meta : public engine::net::EventMeta<MatchInstance, IMatchInstanceListener> {
 public:
  static constexpr int Id = 60;
  static const MatchInstance_Meta& Instance();

 private:
  MatchInstance_Meta();
};

NET_REGISTER_TYPE(MatchInstance)
NET_ASSETS(MatchInstance, MATCH_INSTANCE_PROPERTIES)
