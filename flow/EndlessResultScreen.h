#pragma once
// The screen that ends a single-player endless-type run: the human who
// played it, the level reached and its tier, and the high-score list of the
// mode with our row among the top rows, or below them on its own display.
// "Next human" starts a new run with a new human; "Main menu" leaves.

#include <vector>

#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/HighScoreData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}
class EndlessHighScoreDisplay;

class EndlessResultScreen : public engine::Behaviour {
 public:
  // The top rows; their count is the number of ranks shown.
  std::vector<engine::Ref<EndlessHighScoreDisplay>> HighScoreDisplays;
  // Our row when it ranks below the shown rows.
  engine::Ref<EndlessHighScoreDisplay> NotTopDisplay;
  engine::Ref<engine::Text> HumanNameLabel;
  engine::Ref<engine::Text> LevelReachedLabel;
  engine::Ref<engine::Text> DifficultyLabel;
  engine::Ref<engine::Button> MainMenuButton;
  engine::Ref<engine::Button> NextHumanButton;
  float ControllerSelectDelayTime = 0.5f;
  std::vector<engine::Ref<engine::GameObject>> ElementsToHideInPhotoMode;

  static EndlessResultScreen* Create(engine::RectTransform* parent, int numRankDisplays = 10);

  // Called right after the run's row was added to the high-score list.
  void Show(const HighScoreData& ourHighScore, float waitTimeBeforeShowing);
  void Hide();
  bool IsShowing() const { return _isShowing; }
  DifficultyTier GetDifficultyTierReached() const { return _difficultyTierReached; }
  void OnNextHumanClicked();
  void OnMainMenuClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void playIntro();
  void refreshPhotoModeVisibility();

  bool _isShowing = false;
  DifficultyTier _difficultyTierReached = DifficultyTier::None;
  bool _hasAddedPhotoModeEventListeners = false;
  engine::Ref<engine::Animator> _animator;
};
