#pragma once
// The backend's title data for connections: overrides of the server version
// and of the matchmaker environment for this platform and version.
//
// What is here so far: the two overrides, empty while no title data has been
// received; downloads and the title-data request come with the backend code.

#include <string>

class PlayfabLevelDownloadManager {
 public:
  // The value for this platform and version, else for this platform, else
  // the global one; empty when none.
  static std::string GetServerVersionOverride() { return _serverVersionOverride; }
  static std::string GetMatchmakerEnvOverride() { return _matchmakerEnvOverride; }

 private:
  static inline std::string _serverVersionOverride;
  static inline std::string _matchmakerEnvOverride;
};
