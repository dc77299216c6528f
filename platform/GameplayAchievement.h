#pragma once
// One of the game's own achievements: its ids on each platform, texts,
// picture, target and availability, and the monitoring switch. Each of the
// twenty kinds derives from it and decides by itself, from bus events, when
// its achievement is earned (platform/achievements/). The definitions are
// shared by every scene; their progress lives in the manager's record.

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

class GameplayAchievement {
 public:
  GameplayAchievement() = default;
  virtual ~GameplayAchievement() = default;
  GameplayAchievement(const GameplayAchievement&) = delete;
  GameplayAchievement& operator=(const GameplayAchievement&) = delete;

  std::string AchievementID;
  // Localisation ids of the display name and the description.
  std::string Name;
  std::string Description;
  std::string SteamAchievementID;
  int XboxAchievementID = 0;
  int PS4AchievementID = 0;
  std::string GPGSAchievementID;
  std::string IOSAchievementID;
  // The picture's resource (shown when the achievement unlocks neither an emote nor a robot model).
  std::string Image;
  int TargetProgress = 1;
  bool IsHidden = false;
  bool IsAvailableOnConsoles = true;
  bool IsHiddenUntilMultiplayerIsAvailable = false;
  bool IsHiddenUntilChapter5Released = false;
  bool _hasAddedEventListeners = false;

  bool IsAvailableOnMobile() const;

  virtual bool IsComplete() const;
  virtual bool IsComplete(int progress) const { return progress >= TargetProgress; }
  // Run-time state back to its start (monitoring off; a few kinds reset their own state).
  virtual void Initialize() { _hasAddedEventListeners = false; }
  virtual void addEventListeners() {}
  virtual void removeEventListeners() {}
  virtual void TryMigrateOldAchievementToComplete() {}
  // The reward line of the achievement screen (empty: none).
  virtual std::string GetRewardText() const;

  void InitializeMonitoring();
  void StopMonitoring();
  void CompleteThisAchievement(bool silentCompletion);
  void IncreaseProgress();
  bool IsAchievementNew() const;
  std::shared_ptr<engine::Sprite> GetImageSprite() const;
};
