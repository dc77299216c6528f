#pragma once
// The matchmaking regions of the relay cloud, and their names as the
// matchmaker's records write them ("USEast", "EUWest", ...).

#include <optional>
#include <string_view>

enum class CustomRegion {
  USEast = 0,
  USWest = 1,
  EUEast = 2,
  EUWest = 3,
  AsiaEast = 4,
  Japan = 5,
  Brazil = 6,
  Australia = 7,
};

// The region's name; "" for a value outside the list.
constexpr std::string_view CustomRegionName(CustomRegion region) {
  switch (region) {
    case CustomRegion::USEast: return "USEast";
    case CustomRegion::USWest: return "USWest";
    case CustomRegion::EUEast: return "EUEast";
    case CustomRegion::EUWest: return "EUWest";
    case CustomRegion::AsiaEast: return "AsiaEast";
    case CustomRegion::Japan: return "Japan";
    case CustomRegion::Brazil: return "Brazil";
    case CustomRegion::Australia: return "Australia";
  }
  return "";
}

// The region of exactly that name (case counts); nullopt for any other text.
constexpr std::optional<CustomRegion> ParseCustomRegion(std::string_view name) {
  for (int i = 0; i <= static_cast<int>(CustomRegion::Australia); ++i)
    if (CustomRegionName(static_cast<CustomRegion>(i)) == name) return static_cast<CustomRegion>(i);
  return std::nullopt;
}
