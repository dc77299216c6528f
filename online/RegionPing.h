#pragma once
// One region's measured latency: the milliseconds of its fastest answer (-1
// for the region the settings force, 9999 for a legacy measurement that could
// not be sent), the region, and whether it is the settings' forced region.

#include <string>

#include "online/CustomRegion.h"

struct RegionPing {
  int PingTime = 0;
  CustomRegion Region = CustomRegion::USEast;
  bool IsOverride = false;

  // The region's display name: "US-East", "EU-West", ...; "Region-Not-Implemented" for other values.
  static std::string RegionToString(CustomRegion region) {
    switch (region) {
      case CustomRegion::USEast: return "US-East";
      case CustomRegion::USWest: return "US-West";
      case CustomRegion::EUEast: return "EU-East";
      case CustomRegion::EUWest: return "EU-West";
      case CustomRegion::AsiaEast: return "Asia-East";
      case CustomRegion::Japan: return "Japan";
      case CustomRegion::Brazil: return "Brazil";
      case CustomRegion::Australia: return "Australia";
    }
    return "Region-Not-Implemented";
  }
  std::string RegionToString() const { return RegionToString(Region); }
  friend bool operator==(const RegionPing&, const RegionPing&) = default;
};
