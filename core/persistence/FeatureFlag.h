#pragma once
// A named on/off switch of online behaviour with its compiled-in default.
// The flags are fixed instances; AllFeatureFlags lists those that the
// backend's title data may set.

#include <array>
#include <string>
#include <string_view>

class FeatureFlag {
 public:
  FeatureFlag(std::string flagId, bool defaultValue) : _flagId(std::move(flagId)), _defaultValue(defaultValue) {}
  FeatureFlag(const FeatureFlag&) = delete;
  FeatureFlag& operator=(const FeatureFlag&) = delete;

  const std::string& FlagId() const { return _flagId; }
  bool DefaultValue() const { return _defaultValue; }

  static const FeatureFlag& UseMultiplayerGameSelectionScreenV2();
  static const FeatureFlag& UseNewMatchmaker();
  static const FeatureFlag& UseDevMatchmaker();
  static const FeatureFlag& UseGameyeProvidedIpsForRegionPings();

  // The flags title data may set, in order (UseDevMatchmaker is not one).
  static const std::array<const FeatureFlag*, 3>& AllFeatureFlags();
  // The first flag of AllFeatureFlags with exactly that id.
  static bool TryGetFromFlagId(std::string_view flagId, const FeatureFlag*& outFeatureFlag);

 private:
  const std::string _flagId;
  const bool _defaultValue;
};
