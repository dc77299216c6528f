#pragma once
// The values of the feature flags: debug overrides beat the values applied
// from title data, which beat the flags' defaults.

#include <map>
#include <optional>
#include <string>

#include "core/persistence/FeatureFlag.h"
#include "core/persistence/FeatureFlagConfig.h"

class ClientFeatureFlagSettings {
 public:
  static constexpr const char* DefaultGameVersionName = "default";

  // Chooses the configuration of the game version (exact, then the longest
  // matching prefix pattern, then "default") and applies its entries.
  void ApplyConfig(const FeatureFlagConfig& featureFlagConfig, const std::string& gameVersion,
                   const std::string& currentPlatformName);
  bool IsFeatureEnabled(const FeatureFlag& featureFlag) const;
  void SetOverride(const FeatureFlag& featureFlag, bool flagEnabled) {
    _featureFlagOverrides[&featureFlag] = flagEnabled;
  }
  void ClearOverride(const FeatureFlag& featureFlag) { _featureFlagOverrides.erase(&featureFlag); }

  // The chosen configuration's index, or nullopt when none matches.
  static std::optional<std::size_t> ChooseConfig(const FeatureFlagConfig& featureFlagConfig,
                                                 const std::string& gameVersion);

 private:
  std::map<const FeatureFlag*, bool> _featureFlagOverrides;
  std::map<const FeatureFlag*, bool> _featureFlagSettings;
};
