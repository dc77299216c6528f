/*
 * Keeps one table that pairs each preferred region with its matchmaking region, and answers the
 * list and the lookup from it. Names come from a separate switch, so a new region needs a row in
 * the table and a case in GetName.
 */
#include "ui/settings/PreferredRegionUtils.h"

// Built once, on the first call. Row order is the order GetAvailableRegions returns, and Auto has
// no matchmaking region.
const std::vector<std::pair<PreferredRegion, std::optional<CustomRegion>>>& PreferredRegionUtils::table() {
  static const std::vector<std::pair<PreferredRegion, std::optional<CustomRegion>>> regions = {
      {PreferredRegion::Auto, std::nullopt},           {PreferredRegion::Australia, CustomRegion::Australia},
      {PreferredRegion::Brazil, CustomRegion::Brazil}, {PreferredRegion::EUWest, CustomRegion::EUWest},
      {PreferredRegion::Japan, CustomRegion::Japan},   {PreferredRegion::AsiaEast, CustomRegion::AsiaEast},
      {PreferredRegion::USWest, CustomRegion::USWest}, {PreferredRegion::USEast, CustomRegion::USEast},
      {PreferredRegion::EUEast, CustomRegion::EUEast},
  };
  return regions;
}

std::vector<PreferredRegion> PreferredRegionUtils::GetAvailableRegions() {
  std::vector<PreferredRegion> regions;
  regions.reserve(table().size());
  for (const auto& row : table()) regions.push_back(row.first);
  return regions;
}

CustomRegion PreferredRegionUtils::RegionForPreferredRegion(PreferredRegion region) {
  for (const auto& [preferred, custom] : table()) {
    // Auto matches its row but has no value there, so the loop runs out and reaches the throw, as
    // it does for a value without a row.
    if (preferred == region && custom) return *custom;
  }
  throw std::invalid_argument("Need valid preferred region.");
}

const char* PreferredRegionUtils::GetName(PreferredRegion region) {
  switch (region) {
    case PreferredRegion::Auto: return "Auto";
    case PreferredRegion::USEast: return "USEast";
    case PreferredRegion::Australia: return "Australia";
    case PreferredRegion::Brazil: return "Brazil";
    case PreferredRegion::EUWest: return "EUWest";
    case PreferredRegion::Japan: return "Japan";
    case PreferredRegion::AsiaEast: return "AsiaEast";
    case PreferredRegion::USWest: return "USWest";
    case PreferredRegion::EUEast: return "EUEast";
  }
  // Reached only by a value outside the cases above, such as a number cast to the enumeration.
  return "";
}
