/*
 * Builds each flag once, on the first call of its accessor, and hands out the same instance
 * afterwards, so a flag can be referred to by its address. The list and the id lookup work on
 * these same instances.
 */
#include "core/persistence/FeatureFlag.h"

const FeatureFlag& FeatureFlag::UseMultiplayerGameSelectionScreenV2() {
  static const FeatureFlag flag("UseMultiplayerGameSelectionScreenV2", true);
  return flag;
}

const FeatureFlag& FeatureFlag::UseNewMatchmaker() {
  static const FeatureFlag flag("UseNewMatchmaker", true);
  return flag;
}

const FeatureFlag& FeatureFlag::UseDevMatchmaker() {
  static const FeatureFlag flag("UseDevMatchmaker", false);
  return flag;
}

const FeatureFlag& FeatureFlag::UseGameyeProvidedIpsForRegionPings() {
  static const FeatureFlag flag("UseGameyeProvidedIpsForRegionPings", true);
  return flag;
}

const std::array<const FeatureFlag*, 3>& FeatureFlag::AllFeatureFlags() {
  // Calling the accessors here constructs the flags first, so the list never depends on the
  // initialization order of other source files.
  static const std::array<const FeatureFlag*, 3> flags{&UseMultiplayerGameSelectionScreenV2(), &UseNewMatchmaker(),
                                                       &UseGameyeProvidedIpsForRegionPings()};
  return flags;
}

bool FeatureFlag::TryGetFromFlagId(std::string_view flagId, const FeatureFlag*& outFeatureFlag) {
  for (const FeatureFlag* flag : AllFeatureFlags()) {
    // The comparison is exact, including upper and lower case.
    if (flag->FlagId() == flagId) {
      outFeatureFlag = flag;
      return true;
    }
  }
  outFeatureFlag = nullptr;
  return false;
}
