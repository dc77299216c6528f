#pragma once
// Turns the player's preferred region into the matchmaking region to ping.

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/persistence/records/SettingsData.h"
#include "online/CustomRegion.h"

class PreferredRegionUtils {
 public:
  // Every preferred region, Auto first, in the order the settings screen offers them.
  static std::vector<PreferredRegion> GetAvailableRegions();
  // Throws std::invalid_argument("Need valid preferred region.") for Auto.
  static CustomRegion RegionForPreferredRegion(PreferredRegion region);
  // The region's name as the enumeration spells it ("EUWest").
  static const char* GetName(PreferredRegion region);

 private:
  static const std::vector<std::pair<PreferredRegion, std::optional<CustomRegion>>>& table();
};
