#pragma once
// Where the streamer mode's outside links go: the chat server (data/settings/
// Streaming.json, or "-twitch_chat=host:port" on the command line) and the
// game's website named in chat replies. Read once, on first use.

#include <cstdint>
#include <string>

#include "core/persistence/JsonMapping.h"

class StreamingSettings {
 public:
  std::string ChatHost = "127.0.0.1";
  int ChatPort = 6667;
  std::string WebsiteURL;
  // The chatter list's web host ("http://host:port"); empty asks for no list.
  std::string ChattersHost;
  // The streaming site, whose "/<login>/dashboard/extensions" page the setup screen opens.
  std::string TwitchWebsiteURL = "https://www.twitch.tv";
  // The public emote list's web host ("https://host"); empty asks for no list.
  std::string EmoteListHost;
  // The stream extension's backend: the authentication hosts, the database
  // root ("{db}" stands for the database id), the functions' address without
  // scheme, the database id and the web key; a debugging proxy for
  // development builds.
  std::string ExtensionAuthHost;
  std::string ExtensionTokenHost;
  std::string ExtensionDatabaseRoot;
  std::string ExtensionFunctionsBaseURL;
  std::string ExtensionDatabaseID;
  std::string ExtensionAPIKey;
  std::string ExtensionDebugProxy;

  static const StreamingSettings& Get();
  // Replaces the settings (tests, the headless runner).
  static void Override(const StreamingSettings& settings);
  // Points the extension's backend at our stand-in ("http://127.0.0.1:<port>").
  void UseExtensionBackendAt(const std::string& address);
  bool HasExtensionBackend() const { return !ExtensionAuthHost.empty(); }
};

VORNAK_JSON_RECORD(StreamingSettings, ChatHost, ChatPort, WebsiteURL, ChattersHost, TwitchWebsiteURL, EmoteListHost,
                   ExtensionAuthHost, ExtensionTokenHost, ExtensionDatabaseRoot, ExtensionFunctionsBaseURL,
                   ExtensionDatabaseID, ExtensionAPIKey, ExtensionDebugProxy)
