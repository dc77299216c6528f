#pragma once
// The player's achievements. What is here so far: their completion in list
// order; the conditions and the platform's achievement service come with the
// achievement code.

#include <algorithm>
#include <vector>

#include "core/Singleton.h"

class GameplayAchievementManager : public Singleton<GameplayAchievementManager> {
 public:
  // Completion of each achievement, in list order.
  std::vector<bool> Completed;

  void CompleteAllAchievements() { std::fill(Completed.begin(), Completed.end(), true); }
  // Completes the first achievement not yet complete.
  void CompleteNextAchievement() {
    const auto next = std::find(Completed.begin(), Completed.end(), false);
    if (next != Completed.end()) *next = true;
  }
};
