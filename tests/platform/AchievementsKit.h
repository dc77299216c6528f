#pragma once
// Achievements for tests: a manager's list made of simple achievements with
// the given ids, and completion without sound or platform calls.

#include <memory>
#include <string>
#include <vector>

#include "platform/GameplayAchievementManager.h"
#include "platform/achievements/AchievementKinds.h"

namespace achievementskit {

inline std::shared_ptr<GameplayAchievement> Simple(const std::string& id) {
  auto achievement = std::make_shared<SimpleEventAchievement>();
  achievement->AchievementID = id;
  achievement->Name = id;
  achievement->GPGSAchievementID = "gpgs_" + id;
  return achievement;
}

// `count` achievements "A0", "A1", ...; the first `done` complete.
inline void Fill(GameplayAchievementManager& manager, int count, int done) {
  manager.Achievements.clear();
  for (int i = 0; i < count; ++i) manager.Achievements.push_back(Simple("A" + std::to_string(i)));
  for (int i = 0; i < count; ++i) manager.SetAchievementProgress(*manager.Achievements[i], i < done ? 1 : 0, true);
  manager.GetNewAchievementIDs().clear();
}

// Which of the list are complete, in order.
inline std::vector<bool> Completed(const GameplayAchievementManager& manager) {
  std::vector<bool> done;
  for (const auto& achievement : manager.Achievements)
    done.push_back(achievement->IsComplete(manager.GetProgress(achievement->AchievementID)));
  return done;
}

}  // namespace achievementskit
