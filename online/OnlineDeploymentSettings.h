#pragma once
// The deployment's values of online play: the relay cloud's application id
// and the legacy region pings' web endpoints, one per region in the order
// USEast, USWest, Australia, Brazil, EUWest, EUEast, Japan, AsiaEast. Read
// from data/settings/Online.json once, on first use.

#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"

class OnlineDeploymentSettings {
 public:
  std::string RelayApplicationId;
  std::vector<std::string> LegacyRegionPingUrls;

  static const OnlineDeploymentSettings& Get();
  // Replaces the settings (tests).
  static void Override(const OnlineDeploymentSettings& settings);
};

VORNAK_JSON_RECORD(OnlineDeploymentSettings, RelayApplicationId, LegacyRegionPingUrls)
