#pragma once
// The on-screen touch controls with their menu and developer buttons.
// What is here so far: what the UI root and the settings use of them (show,
// hide, the HUD switch and the two buttons' click events); the controls and
// their layout come with the touch-controls code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class TouchControlsUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _menuButton;
  engine::Ref<engine::Button> _debugButton;

  // Wires the controls, then hides itself.
  void Initialize() { Hide(); }
  void Show() {
    gameObject()->SetActive(true);
    SetHUDVisible(true);
  }
  void Hide() { gameObject()->SetActive(false); }
  // The touch HUD (alpha, interaction, raycasts).
  void SetHUDVisible(bool visible) { _hudVisible = visible; }
  bool IsHUDVisible() const { return _hudVisible; }
  // Applies the saved touch layout again.
  void Refresh() {}
  // Re-reads whether the auto-targeting toggle is shown.
  void RefreshAutoTargetingToggleVisibility() { ++_autoTargetingRefreshes; }
  int AutoTargetingRefreshCount() const { return _autoTargetingRefreshes; }

 private:
  bool _hudVisible = false;
  int _autoTargetingRefreshes = 0;
};
