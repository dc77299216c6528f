#pragma once
// The on-screen touch controls with their menu and developer buttons.
// What is here so far: what the UI root and the settings use of them (show,
// hide, the HUD switch and the two buttons' click events), the use button
// a level zone shows (visible or hidden half a second after the request, and
// the transform it follows), and the layout of the placed controls: the
// scene's layout as the default, the player's stored layout over it, and
// every placed control kept inside the screen's safe area.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace engine {
class RectTransform;
struct RaycastResult;
namespace mapping {
class TouchButton;
class TouchPad;
class TouchRegion;
}  // namespace mapping
}  // namespace engine
class TouchControlsLayoutData;

class TouchControlsUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _menuButton;
  engine::Ref<engine::Button> _debugButton;

  // The controls the layout places, in this order; the robot controls are
  // required, ship and spectator ones may be missing.
  struct LayoutControls {
    engine::Ref<engine::RectTransform> MovementJoystick, WeaponsBar, AttackButton, JumpButton, JetpackButton,
        JetpackKickButton, SecondaryAttackButton, SpecialAttackButton, TransferButton, EmoteButtonParent,
        AutotargetButton, SpaceshipFlightJoystick, ThrustersButton, LasersButton, MissilesButton, BarrelRollLeftButton,
        BarrelRollRightButton, SpectatorMovementJoystick, SpectatorJumpButton, SpectatorJetpackButton;
  };
  LayoutControls _layoutControls;
  // The default layout comes from the device's layout resource instead of the scene.
  bool _loadLayout = false;
  // The screen area of the move stick, the look pad and the use button.
  engine::Ref<engine::mapping::TouchRegion> _movementRegion;
  engine::Ref<engine::mapping::TouchPad> _lookPad;
  engine::Ref<engine::mapping::TouchButton> _useButton;
  // Margin around every control, in canvas units, inside which a touch does
  // not start a tap-to-target.
  float _tapTargetingControlMargin = 40.0f;
  // The layout of the controls as the scene placed them (version 2).
  std::shared_ptr<TouchControlsLayoutData> DefaultLayoutData;
  static constexpr const char* PhoneLayoutResource = "MobilePhoneUILayout";
  static constexpr const char* TabletLayoutResource = "MobileTabletUILayout";

  TouchControlsUI();
  ~TouchControlsUI() override;

  // Wires the controls, then hides itself.
  void Initialize() {
    CaptureSceneLayout();
    Hide();
  }
  void Show() {
    gameObject()->SetActive(true);
    SetHUDVisible(true);
    refreshLayout();
  }
  void Hide() { gameObject()->SetActive(false); }
  // The touch HUD (alpha, interaction, raycasts).
  void SetHUDVisible(bool visible) { _hudVisible = visible; }
  bool IsHUDVisible() const { return _hudVisible; }
  // Applies the current layout again.
  void Refresh() { refreshLayout(); }
  // Re-reads whether the auto-targeting toggle is shown.
  void RefreshAutoTargetingToggleVisibility() { ++_autoTargetingRefreshes; }
  int AutoTargetingRefreshCount() const { return _autoTargetingRefreshes; }

  // ---- layout
  // Reads the scene layout from the controls where they stand now.
  void CaptureSceneLayout();
  // The scene layout, or the device's layout resource completed from it.
  std::shared_ptr<TouchControlsLayoutData> GetDefaultLayout() const;
  // The player's stored layout over the default (an unusable one counts as absent).
  std::shared_ptr<TouchControlsLayoutData> GetCurrentLayout() const;
  // The placed controls that exist, in layout order.
  std::vector<engine::RectTransform*> PlacedControls() const;

  // ---- tap targeting
  // The point lies within the margin around a placed control that is active.
  bool IsNearControl(engine::Vector2 screenPosition) const;
  // A touch here may start a tap-to-target: the top-most element is the
  // movement region or the look pad, the use button is not hit and no
  // control is near.
  bool CheckIfTouchIsOverUIButton(engine::Vector2 position);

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
  void setLayout(const TouchControlsLayoutData& layout);
  void refreshLayout();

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
  // Reused by the tap queries so that a touch allocates nothing.
  std::vector<engine::RaycastResult> _raycastResults;
  int _autoTargetingRefreshes = 0;
};
