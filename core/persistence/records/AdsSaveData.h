#pragma once
// The assistant robot's saved advert state: the advert cooldown in seconds
// (the lowest float until the robot's manager sets its configured value) and,
// per game mode (keyed by the mode's number), the levels still to win before
// the robot offers the next spare clone.

#include <cstdint>
#include <limits>
#include <map>

#include "core/persistence/JsonMapping.h"

struct AdsSaveData {
  float AdsCooldown = std::numeric_limits<float>::lowest();
  std::map<std::int32_t, int> CurrentCloneCooldowns;
};

VORNAK_JSON_RECORD(AdsSaveData, AdsCooldown, CurrentCloneCooldowns)
