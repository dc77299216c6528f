#pragma once
// The scrolling credits roll. Over the title it replaces the title level and
// plays the credits music; at the end of the story it runs over the frozen
// game. It fades in, scrolls (five times as fast while jump or attack is held
// or a finger touches the screen), offers its exit button near the end and
// stops at a set height. Leaving returns to the title: over the title it
// closes and a new title level comes in, during a game it disconnects and
// reloads the scene for the main menu. Its timers run on real time.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class CreditsCrawlAnimation : public engine::Behaviour {
 public:
  float ShowExitAtY = 3310.0f;
  float StopScrollingAtY = 4000.0f;
  float StartY = -595.0f;
  engine::Vector2 ScrollSpeed{0.0f, 120.0f};
  engine::Ref<engine::RectTransform> ScrollView;
  engine::Ref<engine::Animator> ExitButtonAnimator;
  engine::Ref<engine::GameObject> FastForwardButton;
  engine::Ref<engine::GameObject> ExitButton;
  engine::Ref<engine::Image> BGImage;
  float FadeInTime = 1.5f;
  engine::Ref<engine::GameObject> BottomFadeImage;

  // The roll with its lines from data/ui/credits.json and its layout.
  static CreditsCrawlAnimation* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void OnExitButtonClicked();
  // Over the title the cancel input leaves at once; during a game it only
  // brings up the exit button, so the story's credits are never skipped by it.
  void OnEscOrCancelButtonClicked();
  void ShowExitButton();

  bool IsShowing() const { return _isShowing; }
  bool IsShowingExitButton() const { return _isShowingExitButton; }
  bool IsExiting() const { return _isExiting; }

 protected:
  void Update() override;

 private:
  engine::Routine exitAfterWait();
  void leave();
  bool fastForwardHeld() const;

  bool _isShowing = false;
  bool _isShowingExitButton = false;
  bool _isExiting = false;
  float _creditsShownStartTime = 0.0f;
};
