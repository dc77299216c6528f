#pragma once
// The dialog shown when a run is lost, with its restart button. Its restart
// button is dead while the pause menu is open, and the part marked for it
// hides in photo mode.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class RectTransform;
}

class WinLoseDialog : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> Button;
  engine::Ref<engine::GameObject> ElementToHideInPhotoMode;
  engine::Ref<engine::Animator> Animator;

  static WinLoseDialog* Create(engine::RectTransform* parent);

  // At once, or 5 s of game time later while game footage is captured.
  void ShowLoss();
  void Hide();
  void OnRestartButtonClicked();
  // Called with whether the pause menu is open.
  void SetDialogEnabled(bool escMenuOpen);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void show();
  void refreshPhotoModeVisibility();

  bool _hasAddedEventListeners = false;
};
