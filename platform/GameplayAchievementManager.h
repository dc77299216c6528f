#pragma once
// The player's achievements. What is here so far: their completion in list
// order and which ids are unlocked; the conditions and the platform's
// achievement service come with the achievement code.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"

class GameplayAchievementManager : public Singleton<GameplayAchievementManager> {
 public:
  // Completion of each achievement, in list order.
  std::vector<bool> Completed;

  // Completed ÷ counted, 0..1 (0 with no achievements).
  float GetFractionOfAchievementsCompleted() const {
    if (Completed.empty()) return 0.0f;
    const auto done = std::count(Completed.begin(), Completed.end(), true);
    return static_cast<float>(done) / static_cast<float>(Completed.size());
  }

  // The stored list of achievements not yet looked at.
  std::vector<std::string> NewAchievementIDs;
  // The list of new achievements names one of the achievements.
  bool HasNewAchievements() const { return !NewAchievementIDs.empty(); }

  // Whether the achievement of that id has been unlocked.
  bool HasUnlockedAchievement(const std::string& achievementID) const {
    return _unlockedAchievementIDs.count(achievementID) != 0;
  }
  void SetAchievementUnlocked(const std::string& achievementID) { _unlockedAchievementIDs.insert(achievementID); }

  void CompleteAllAchievements() { std::fill(Completed.begin(), Completed.end(), true); }
  // Completes the first achievement not yet complete.
  void CompleteNextAchievement() {
    const auto next = std::find(Completed.begin(), Completed.end(), false);
    if (next != Completed.end()) *next = true;
  }

 private:
  std::set<std::string> _unlockedAchievementIDs;
};
