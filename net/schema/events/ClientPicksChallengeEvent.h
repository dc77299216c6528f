/*
 * Defines the event that tells the server which challenge a client picked, and its meta type. Both
 * properties are strings, and SetProperties stores them as given, empty ones included.
 */
#pragma once
// A client picks the co-op challenge to play.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientPicksChallengeEvent_Meta;

#define CLIENT_PICKS_CHALLENGE_EVENT_PROPERTIES(P) P(String, ChallengeID, 0) P(String, exclusivePlatformFlag, 1)

class ClientPicksChallengeEvent : public GlobalNetEvent<ClientPicksChallengeEvent, ClientPicksChallengeEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_PICKS_CHALLENGE_EVENT_PROPERTIES)
  void SetProperties(const std::string& challengeID, const std::string& exclusivePlatformFlag) {
    SetChallengeID(challengeID);
    // The accessor name is built from the property name as spelled in the list, hence the
    // lower-case letter after Set. Renaming the property there also renames this setter.
    SetexclusivePlatformFlag(exclusivePlatformFlag);
  }
};

class ClientPicksChallengeEvent_Meta
    : public engine::net::EventMeta<ClientPicksChallengeEvent, IClientPicksChallengeEventListener> {
 public:
  static constexpr int Id = 59;
  static const ClientPicksChallengeEvent_Meta& Instance();

 private:
  ClientPicksChallengeEvent_Meta();
};

NET_REGISTER_TYPE(ClientPicksChallengeEvent)
NET_ASSETS(ClientPicksChallengeEvent, CLIENT_PICKS_CHALLENGE_EVENT_PROPERTIES)
