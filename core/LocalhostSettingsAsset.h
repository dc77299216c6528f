#pragma once
// Settings for connecting to a local test server, edited by developers. No
// game code reads it.

#include <string>
#include <vector>

#include "online/GameRequestType.h"

struct LocalhostSettingsAsset {
  // The exclusivity of a local test match (cross-network play is 5).
  int Exclusivity = 5;
  bool connectToLocalhost = false;
  ::GameRequestType GameRequestType = ::GameRequestType::RandomEndlessCoop;
  std::string ChallengeId;
  std::string ServerUniqueID;
  std::vector<std::string> LocalhostArguments;
  std::string Version = "0.0.40";
};
