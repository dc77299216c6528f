#pragma once
// The feature-flag configuration of the backend's title data: per game
// version (exact, a prefix ending in '*', or "default") a list of flag values
// with per-platform overrides. Read by plain field name; unknown members are
// ignored.

#include <string>
#include <string_view>
#include <vector>

class FeatureFlagConfig {
 public:
  struct PlatformOverride {
    std::string Platform;
    double Value = 0.0;
  };
  struct FlagEntry {
    std::string FlagId;
    double Value = 0.0;
    std::vector<PlatformOverride> PlatformOverrides;
  };
  struct Config {
    std::string GameVersion;
    std::vector<FlagEntry> Flags;
  };

  std::vector<Config> Configs;

  // Empty or white-space-only text gives no configurations. Throws
  // std::invalid_argument (naming what is wrong) for text of another shape.
  static FeatureFlagConfig Parse(std::string_view text);
};
