#pragma once
// The ghost's victory screen: first the subtitles of its speech alone, then
// the panel that carries the story on with a new human, leaves to the main
// menu or opens the feedback form. The cursor is wanted while that panel shows.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/widgets/InteractableBehaviour.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

class GhostWinUI : public InteractableBehaviour {
 public:
  // The panel with the continue, main-menu and feedback buttons.
  engine::Ref<engine::GameObject> ContinuePanel;
  // The panel's animation, state "Show"; may be empty.
  engine::Ref<engine::Animator> ContinuePanelAnimator;

  static GhostWinUI* Create(engine::RectTransform* parent);

  void ShowSubtitles();
  void ShowContinue();
  void Show() { ShowSubtitles(); }
  void Hide() { gameObject()->SetActive(false); }
  void OnContinueButtonClicked();
  void OnMainMenuClicked();
  void OnFeedbackButtonClicked();
};
