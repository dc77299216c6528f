/*
 * Defines the event with which a client requests a workshop level, and its meta type. The request
 * names the level by its id as a string and carries no level data itself.
 */
#pragma once
// A client asks the server to stream it a workshop level it does not have.

#include <cstdint>
#include <string>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class ClientRequestStreamingLevelDownload_Meta;

// This list generates the LevelID accessors and is passed to the asset registration at the end.
// Position 0 corresponds to the only AddProperty call in the constructor.
#define CLIENT_REQUEST_STREAMING_LEVEL_DOWNLOAD_PROPERTIES(P) P(String, LevelID, 0)

class ClientRequestStreamingLevelDownload
    : public GlobalNetEvent<ClientRequestStreamingLevelDownload, ClientRequestStreamingLevelDownload_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(CLIENT_REQUEST_STREAMING_LEVEL_DOWNLOAD_PROPERTIES)
  void SetProperties(const std::string& levelID) { SetLevelID(levelID); }
};

class ClientRequestStreamingLevelDownload_Meta
    : public engine::net::EventMeta<ClientRequestStreamingLevelDownload, IClientRequestStreamingLevelDownloadListener> {
 public:
  static constexpr int Id = 41;
  static const ClientRequestStreamingLevelDownload_Meta& Instance();

 private:
  ClientRequestStreamingLevelDownload_Meta();
};

NET_REGISTER_TYPE(ClientRequestStreamingLevelDownload)
NET_ASSETS(ClientRequestStreamingLevelDownload, CLIENT_REQUEST_STREAMING_LEVEL_DOWNLOAD_PROPERTIES)
