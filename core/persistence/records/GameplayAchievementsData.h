#pragma once
// The player's achievement progress: progress by achievement id (an id that
// is absent has progress 0) and the ids completed but not yet presented on
// the achievement screen, in completion order (an id may repeat).

#include <map>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"

struct GameplayAchievementsData {
  std::map<std::string, int> ProgressDictionary;
  std::vector<std::string> NewAchievements;
};

VORNAK_JSON_RECORD(GameplayAchievementsData, ProgressDictionary, NewAchievements)
