#pragma once
// The achievement screen: this platform's achievements in pages of eight,
// each with its picture, name, description, progress and reward, a bar and a
// percentage for the share completed, and a presentation of the achievements
// completed since the player last looked (each presented once: its "new" mark
// is cleared when its page has been shown). Opened by the title screen, the
// pause menu and the settings; closed by the UI root.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GameplayAchievement;
class UIColorSwapper;

namespace engine {
class Material;
}

// One listed achievement.
class AchievementUIEntry : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> NameLabel;
  engine::Ref<engine::Text> DescriptionLabel;
  engine::Ref<engine::Image> AchievementImage;
  engine::Ref<engine::Text> RewardLabel;
  engine::Ref<engine::Text> ProgressLabel;
  engine::Ref<engine::GameObject> RewardRoot;
  // Draws the pictures of incomplete achievements.
  std::shared_ptr<engine::Material> GrayScaleSpriteMaterial;
  // Set to colour 0 for an incomplete achievement.
  std::vector<engine::Ref<UIColorSwapper>> ColorSwappers;

  // An entry's objects under `parent` (data/ui/achievement_entry.json).
  static AchievementUIEntry* Create(engine::RectTransform* parent);
  void Initialize(GameplayAchievement& achievement);
  GameplayAchievement* GetAchievement() const { return _achievement; }

 private:
  GameplayAchievement* _achievement = nullptr;
};

class AchievementProgressUI : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> AchievementsContainer;
  engine::Ref<engine::Image> ProgressBarFillImage;
  engine::Ref<engine::Text> ProgressPercentageLabel;
  int AchievementsPerPage = 8;
  engine::Ref<engine::Text> AchievementsHeader;
  engine::Ref<engine::RectTransform> NewAchievementBG;
  std::vector<engine::Ref<engine::Button>> TabButtons;

  static AchievementProgressUI* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void OnTabButtonPressed(int tabNumber) { SetPageIndex(tabNumber - 1); }
  void SetPageIndex(int pageIndex);
  int PageShown() const { return _pageShown; }
  // The entries of the page shown, in order.
  std::vector<AchievementUIEntry*> Entries() const;

 private:
  void populateUI();
  int _pageShown = -1;
};
