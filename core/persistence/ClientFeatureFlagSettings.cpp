/*
 * Turns the flag configuration that fits a game version into on/off values and answers look-ups
 * from them. ApplyConfig lets ChooseConfig pick the configuration and stores its values under the
 * flags' addresses, where IsFeatureEnabled finds them. Applying adds to what is there: a flag that
 * a later configuration does not name keeps its earlier value.
 */
#include "core/persistence/ClientFeatureFlagSettings.h"

#include "engine/Log.h"

std::optional<std::size_t> ClientFeatureFlagSettings::ChooseConfig(const FeatureFlagConfig& featureFlagConfig,
                                                                   const std::string& gameVersion) {
  std::optional<std::size_t> chosen;
  // Empty until a pattern matches, which tells "no pattern yet" from a match of length 0 by the
  // pattern "*".
  std::optional<std::size_t> longestPrefix;  // length of the prefix chosen so far
  for (std::size_t i = 0; i < featureFlagConfig.Configs.size(); ++i) {
    const std::string& version = featureFlagConfig.Configs[i].GameVersion;
    if (version == gameVersion) return i;
    if (!version.empty() && version.back() == '*') {
      const std::string_view prefix(version.data(), version.size() - 1);
      // For version "1.2.5" the pattern "1.2.*" (length 4) beats "1.*" (length 2) in either order.
      // Of two equally long matches the first stays.
      if (gameVersion.compare(0, prefix.size(), prefix) == 0 && (!longestPrefix || prefix.size() > *longestPrefix)) {
        chosen = i;
        longestPrefix = prefix.size();
      }
    } else if (version == DefaultGameVersionName && !chosen) {
      // Leaves longestPrefix empty, so a pattern found later still replaces the default, even "*".
      chosen = i;
    }
  }
  return chosen;
}

void ClientFeatureFlagSettings::ApplyConfig(const FeatureFlagConfig& featureFlagConfig, const std::string& gameVersion,
                                            const std::string& currentPlatformName) {
  if (featureFlagConfig.Configs.empty()) return;
  const std::optional<std::size_t> chosen = ChooseConfig(featureFlagConfig, gameVersion);
  if (!chosen) {
    engine::Debug::LogWarning("[ClientFeatureFlagSettings] No valid feature flag config found for game version " +
                              gameVersion + ".");
    return;
  }
  for (const FeatureFlagConfig::FlagEntry& entry : featureFlagConfig.Configs[*chosen].Flags) {
    const FeatureFlag* flag = nullptr;
    if (!FeatureFlag::TryGetFromFlagId(entry.FlagId, flag)) {
      engine::Debug::LogWarning(
          "[ClientFeatureFlagSettings] Tried to use a Flag ID for a non-existent feature flag: " + entry.FlagId + ".");
      continue;
    }
    // A number above zero means on; zero and negative values mean off.
    bool value = entry.Value > 0.0;
    for (const FeatureFlagConfig::PlatformOverride& platform : entry.PlatformOverrides) {
      // When the list names the platform twice, the later entry wins.
      if (platform.Platform == currentPlatformName) value = platform.Value > 0.0;
    }
    _featureFlagSettings[flag] = value;
  }
}

bool ClientFeatureFlagSettings::IsFeatureEnabled(const FeatureFlag& featureFlag) const {
  if (const auto found = _featureFlagOverrides.find(&featureFlag); found != _featureFlagOverrides.end()) {
    return found->second;
  }
  if (const auto found = _featureFlagSettings.find(&featureFlag); found != _featureFlagSettings.end()) {
    return found->second;
  }
  return featureFlag.DefaultValue();
}
