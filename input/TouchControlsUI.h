#pragma once
// The on-screen touch controls with their menu and developer buttons.
// What is here so far: what the UI root and the settings use of them (show,
// hide, the HUD switch and the two buttons' click events) and the use button
// a level zone shows (visible or hidden half a second after the request, and
// the transform it follows); the controls and their layout come with the
// touch-controls code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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

  // Shows the use button, or hides it 0.5 s later; nothing while the
  // dismount button shows, or when a target is given that the button does
  // not follow.
  void SetUseButtonVisible(bool visible, const engine::Transform* target = nullptr) {
    if (_dismountButtonVisible) return;
    if (target != nullptr && _useButtonFollowTarget.get() != target) return;
    if (visible) {
      _useButtonHideTime = -1.0f;
      _useButtonVisible = true;
    } else if (_useButtonVisible && _useButtonHideTime < 0.0f) {
      _useButtonHideTime = engine::Time::time() + 0.5f;
    }
  }
  void SetUseButtonFollowTarget(engine::Transform* target) {
    if (!_dismountButtonVisible) _useButtonFollowTarget = target;
  }
  bool IsUseButtonVisible() const {
    return _useButtonVisible && (_useButtonHideTime < 0.0f || engine::Time::time() < _useButtonHideTime);
  }
  engine::Transform* UseButtonFollowTarget() const { return _useButtonFollowTarget.get(); }
  void SetDismountButtonVisible(bool visible) { _dismountButtonVisible = visible; }
  bool IsUseButtonActive() const { return IsUseButtonVisible(); }
  // Watches the player's distance to the station: the use button goes once
  // either is gone or he is maxDistance or more away.
  template <class Player, class Station>
  void HideUseButtonIfPlayerGoesTooFarAway(Player* playerToTrack, Station* upgradeStation, float maxDistance) {
    _watchedPlayer = playerToTrack != nullptr ? playerToTrack->transform() : nullptr;
    _watchedStation = upgradeStation != nullptr ? upgradeStation->transform() : nullptr;
    _watchDistance = maxDistance;
    _isWatchingDistance = true;
  }

 private:
  bool _useButtonVisible = false;
  float _useButtonHideTime = -1.0f;
  bool _dismountButtonVisible = false;
  engine::Ref<engine::Transform> _useButtonFollowTarget;
  engine::Ref<engine::Transform> _watchedPlayer;
  engine::Ref<engine::Transform> _watchedStation;
  float _watchDistance = 0.0f;
  bool _isWatchingDistance = false;

 protected:
  void Update() override {
    if (!_isWatchingDistance || !_useButtonVisible) return;
    if (!_watchedPlayer || !_watchedStation ||
        (_watchedPlayer->position() - _watchedStation->position()).magnitude() >= _watchDistance) {
      _useButtonVisible = false;
      _isWatchingDistance = false;
    }
  }

 private:
  bool _hudVisible = false;
  int _autoTargetingRefreshes = 0;
};
