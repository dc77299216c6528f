#pragma once
// The player's achievements. What is here so far: their completion in list
// order and which ids are unlocked; the conditions and the platform's
// achievement service come with the achievement code.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Log.h"

// An achievement given for completing a challenge.
struct GameplayAchievement {
  std::string AchievementID;
  // The challenge whose completion gives it (empty: none).
  std::string ChallengeID;
};

class GameplayAchievementManager : public Singleton<GameplayAchievementManager> {
 public:
  std::vector<GameplayAchievement> Achievements;

  // The achievement given for completing that challenge, or none.
  const GameplayAchievement* GetCompleteChallengeAchievement(const std::string& challengeID) const {
    for (const GameplayAchievement& achievement : Achievements)
      if (!achievement.ChallengeID.empty() && achievement.ChallengeID == challengeID) return &achievement;
    return nullptr;
  }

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

  // The achievement for beating the story on Insane (empty: none configured).
  std::string Chapter5InsaneAchievementID;
  // Called as the end-of-story credits roll: completes that achievement (the
  // test of the difficulty it was reached at comes with the achievement
  // definitions); warns when none is configured.
  void TryUnlockChapter5Insane() {
    if (Chapter5InsaneAchievementID.empty()) {
      engine::Debug::LogWarning("No achievement for beating the story on Insane is configured");
      return;
    }
    SetAchievementUnlocked(Chapter5InsaneAchievementID);
  }

  void CompleteAllAchievements() { std::fill(Completed.begin(), Completed.end(), true); }
  // Completes the first achievement not yet complete.
  void CompleteNextAchievement() {
    const auto next = std::find(Completed.begin(), Completed.end(), false);
    if (next != Completed.end()) *next = true;
  }

 private:
  std::set<std::string> _unlockedAchievementIDs;
};
