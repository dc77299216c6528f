#pragma once
// The backend's title data for connections: overrides of the server version
// and of the matchmaker environment for this platform and version, and
// whether last-bot-standing also draws the standard levels.
//
// What is here so far: those values, empty or false while no title data has
// been received; downloads and the title-data request come with the backend code.

#include <string>

class PlayfabLevelDownloadManager {
 public:
  // The value for this platform and version, else for this platform, else
  // the global one; empty when none.
  static std::string GetServerVersionOverride() { return _serverVersionOverride; }
  static std::string GetMatchmakerEnvOverride() { return _matchmakerEnvOverride; }
  // "LBSIncludeStandardLevels" was exactly "true".
  static bool ShouldIncludeStandardLBSLevels() { return _shouldIncludeStandardLBSLevels; }

 private:
  static inline std::string _serverVersionOverride;
  static inline std::string _matchmakerEnvOverride;
  static inline bool _shouldIncludeStandardLBSLevels = false;
};
