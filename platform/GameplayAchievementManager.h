#pragma once
// The game's own achievements: the configured list (its order is the display
// order), their saved progress and the ids completed but not yet presented
// ("new"). It monitors every incomplete achievement, records progress and
// completion, saves the record at the first update after a change, completes
// achievements earned before they existed (2 s after start), and unlocks
// completions on the mobile games service or the desktop store.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/GameplayAchievementsData.h"
#include "platform/GameplayAchievement.h"

class CompleteChallengeAchievement;
struct MobileSignInStatus;

class GameplayAchievementManager : public Singleton<GameplayAchievementManager> {
 public:
  static constexpr const char* DefaultPath = "achievements/GameplayAchievements.json";

  std::vector<std::shared_ptr<GameplayAchievement>> Achievements;

  // The shipped definitions (every kind with its parameters), read once per process.
  static const std::vector<std::shared_ptr<GameplayAchievement>>& Shipped();
  // Definitions from a file's text; an entry that cannot be read is reported and skipped.
  static std::vector<std::shared_ptr<GameplayAchievement>> ParseDefinitions(const std::string& text,
                                                                            std::vector<std::string>& errors);

  void Initialize();
  void SetAchievementProgress(GameplayAchievement& achievement, int progress, bool silentCompletion);
  void IncreaseAchievementProgress(GameplayAchievement& achievement);
  int GetProgress(const std::string& achievementID) const;
  bool HasUnlockedAchievement(const std::string& achievementID) const;
  // Throws std::logic_error before monitoring was initialised.
  GameplayAchievement* GetAchievement(const std::string& achievementID) const;
  std::string GetAchievementName(const std::string& achievementID) const;
  std::vector<GameplayAchievement*> GetAllAchievements() const;
  bool HasNewAchievements() const;
  bool HasNewAchievementsWithIndexLowerThan(int achievementCount) const;
  bool IsAchievementNew(const GameplayAchievement& achievement) const {
    return IsAchievementNew(achievement.AchievementID);
  }
  bool IsAchievementNew(const std::string& achievementID) const;
  void ClearNewAchievementID(const std::string& newAchievementID);
  std::vector<std::string>& GetNewAchievementIDs() { return _data.NewAchievements; }
  float GetFractionOfAchievementsCompleted() const;
  CompleteChallengeAchievement* GetCompleteChallengeAchievement(const std::string& challengeID) const;
  void TryUnlockChapter5Insane();
  void CompleteAllAchievements();
  void CompleteNextAchievement();
  void saveDataNextFrame() { _needsSaving = true; }

  const GameplayAchievementsData& Data() const { return _data; }
  bool NeedsSaving() const { return _needsSaving; }

  // Story chapter 5 is shown (the experimental-branch switch).
  static bool ShowChapter5();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void initializeAchievementMonitoring();
  void onSignInStatusChanged(const MobileSignInStatus& status);
  void subscribeToSignIn(bool add);
  void save();
  void migrateOldAchievements();

  GameplayAchievementsData _data;
  std::map<std::string, GameplayAchievement*> _idToAchievementDictionary;
  bool _monitoringInitialized = false;
  std::vector<GameplayAchievement*> _achievementsToStopMonitoringNextFrame;
  bool _needsSaving = false;
  float _timeToMigrateOldAchievements = -1.0f;
  bool _subscribedToSignIn = false;
};
