#pragma once
// The victory screen of a challenge: the reward line (the upgrade a first win
// unlocks) and either both buttons (keep playing an endless challenge while
// the run is not lost, or leave) or only the main-menu button.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class ChallengeCompleteScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> RewardLabel;
  engine::Ref<engine::GameObject> ButtonDisplayBoth;
  engine::Ref<engine::GameObject> ButtonDisplayOnlyMainMenu;
  engine::Ref<engine::Animator> Animator;

  static ChallengeCompleteScreen* Create(engine::RectTransform* parent);

  void Show(bool hasBeatenChallengeBefore);
  void Hide() { gameObject()->SetActive(false); }
  void OnMainMenuClicked();
  void OnContinuePlayingClicked();

 protected:
  void Update() override { refreshButtons(); }

 private:
  void refreshButtons();
};
