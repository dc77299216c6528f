#pragma once
// The on-screen touch controls of the player on phones and tablets: the
// robot's sticks and buttons, the space ship's controls and the spectator's.
// Each control is an on-screen widget of the input-mapping layer feeding an
// action of its custom controller; the touch input handler turns those into
// the robot's keys. This component decides which control set and which
// buttons are shown (from the robot's upgrades), keeps the look pad's tap
// recognition out of the way while buttons are pressed, shows a use button
// that follows a world object (and doubles as the dismount button while
// riding), answers whether a screen point may start a tap-to-target, reveals
// the controls step by step in the story tutorial, and applies the touch
// layout: the scene's layout as the default, the player's stored layout over
// it, and every placed control kept inside the screen's safe area.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace engine {
class CanvasGroup;
class Canvas;
class Image;
class RectTransform;
struct RaycastResult;
namespace mapping {
class TouchButton;
class TouchJoystick;
class TouchPad;
class TouchRegion;
}  // namespace mapping
}  // namespace engine
class Character;
class FirstPersonMover;
class FollowWorldTransform;
class TouchControlsLayoutData;
class TouchEmoteSelection;
class TouchJetpackManager;

enum class TouchControlsScheme { Robot = 0, Spaceship = 1, Spectate = 2 };

// The icon on the special attack button: flame breath or the energy laser,
// with the matching outline as the button's pressed-state graphic.
class TouchSpecialAttackIcon : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _laserIcon;
  engine::Ref<engine::GameObject> _flameBreathIcon;
  engine::Ref<engine::Image> _laserOutline;
  engine::Ref<engine::Image> _flameBreathOutline;
  engine::Ref<engine::mapping::TouchButton> _button;

  // The flame-breath icon when haveFlameBreath, else the laser's; haveLaser
  // is not consulted.
  void SetIcon(bool haveFlameBreath, bool haveLaser);
};

class TouchControlsUI : public engine::Behaviour {
 public:
  // ---- designer-set references (every one may be missing)
  engine::Ref<engine::CanvasGroup> _hudCanvasGroup;
  engine::Ref<engine::GameObject> _robotControls;
  engine::Ref<engine::mapping::TouchJoystick> _movementJoystick;
  engine::Ref<engine::mapping::TouchRegion> _movementRegion;
  engine::Ref<engine::GameObject> _weaponsBar;
  engine::Ref<engine::mapping::TouchJoystick> _attackButtonJoystick;
  engine::Ref<engine::mapping::TouchButton> _autoTargetingToggle;
  engine::Ref<engine::mapping::TouchButton> _secondaryAttackButton;
  engine::Ref<engine::mapping::TouchButton> _specialAttackButton;
  engine::Ref<TouchSpecialAttackIcon> _specialAttackIcon;
  engine::Ref<engine::mapping::TouchButton> _jetpackButton;
  engine::Ref<engine::mapping::TouchButton> _jetpackKickButton;
  engine::Ref<engine::mapping::TouchButton> _jumpButton;
  engine::Ref<engine::mapping::TouchButton> _mindTransferButton;
  engine::Ref<engine::mapping::TouchButton> _useButton;
  engine::Ref<engine::mapping::TouchButton> _getCloneButton;
  engine::Ref<engine::mapping::TouchPad> _lookPad;
  engine::Ref<engine::GameObject> _spaceshipControls;
  engine::Ref<engine::mapping::TouchButton> _lasersButton;
  engine::Ref<engine::mapping::TouchButton> _missilesButton;
  engine::Ref<engine::mapping::TouchButton> _thrustersButton;
  engine::Ref<engine::GameObject> _spectateControls;
  engine::Ref<engine::Button> _menuButton;
  engine::Ref<engine::Button> _debugButton;
  engine::Ref<engine::mapping::TouchButton> _emotesButton;
  engine::Ref<TouchEmoteSelection> _emotesWheel;
  // Tutorial templates: the highlight placed under a revealed control, and
  // the look hint shown on the look pad.
  engine::Ref<engine::RectTransform> _tutorialHighlightTemplate;
  engine::Ref<engine::RectTransform> _lookHintTemplate;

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
  // Margin around every control, in canvas units, inside which a touch does
  // not start a tap-to-target.
  float _tapTargetingControlMargin = 40.0f;
  // The layout of the controls as the scene placed them (version 2).
  std::shared_ptr<TouchControlsLayoutData> DefaultLayoutData;
  static constexpr const char* PhoneLayoutResource = "input/touch/MobilePhoneUILayout";
  static constexpr const char* TabletLayoutResource = "input/touch/MobileTabletUILayout";

  // Raised by Show, Hide and EnableControlScheme.
  engine::Event<> OnShow;
  engine::Event<> OnHide;
  engine::Event<TouchControlsScheme> OnControlSchemeChanged;

  TouchControlsUI();
  ~TouchControlsUI() override;

  // Wires the buttons and the game's events, then hides itself.
  void Initialize();
  void Show();
  void Hide();
  // The touch HUD's alpha, interaction and raycasts; they stay off while the
  // interface is not in touch mode (keyboard, mouse or pad in use).
  void SetHUDVisible(bool visible);
  bool IsHUDVisible() const { return _hudVisible; }
  // The interface is in touch mode (or the developer switch forces the touch
  // controls on, or there is no input manager to ask).
  static bool IsTouchInterfaceActive();
  // Applies the current layout again.
  void Refresh() { refreshLayout(); }

  void EnableControlScheme(TouchControlsScheme scheme);
  TouchControlsScheme GetTouchControlsScheme() const { return _touchControlsScheme; }
  bool IsRobotControlsActive() const;
  bool IsSpaceshipControlsActive() const;

  // Shows the auto-targeting toggle unless the tutorial hides it, the
  // settings turn it off or the match is a duel or last-bot-standing.
  void RefreshAutoTargetingToggleVisibility();
  // The buttons of the main player's robot (or of the robot he rides).
  void RefreshUITouchButton(FirstPersonMover* character);
  void ShowDismountButton();
  void HideDismountButton();

  engine::Button* MenuButton() const { return _menuButton.get(); }
  engine::Button* DebugButton() const { return _debugButton.get(); }
  engine::mapping::TouchButton* GetCloneButton() const { return _getCloneButton.get(); }
  engine::mapping::TouchPad* LookPad() const { return _lookPad.get(); }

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

  // ---- use and get-clone buttons
  // Shows the use button, or hides it 0.5 s later; nothing while the
  // dismount button shows, or when a target is given that the button does
  // not follow (a caller hides only the button it placed).
  void SetUseButtonVisible(bool visible, const engine::Transform* target = nullptr);
  void SetUseButtonFollowTarget(engine::Transform* target);
  bool IsUseButtonActive() const;
  // Watches the player's distance to the station: the use button goes once
  // either is gone, the player is dead or he is maxDistance or more away.
  template <class Player, class Station>
  void HideUseButtonIfPlayerGoesTooFarAway(Player* playerToTrack, Station* upgradeStation, float maxDistance) {
    watchDistance(playerToTrack, playerToTrack != nullptr ? playerToTrack->transform() : nullptr,
                  upgradeStation != nullptr ? upgradeStation->transform() : nullptr, maxDistance);
  }
  void SetGetCloneButtonVisible(bool visible);
  void SetGetCloneButtonFollowTarget(engine::Transform* target);

  // ---- story tutorial, in the order the tutorial calls them
  void HideButtonsForTutorial();
  void ShowMoveStickForTutorial();
  void ShowLookHint();
  void HideLookHint();
  void ShowAttackButtonForTutorial();
  void ShowTargetingToggleForTutorial();
  void ShowDashAndJumpButtonsForTutorial();
  void ShowButtonsForTutorialSkipped();
  bool HasLookHint() const { return static_cast<bool>(_rotationHint); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void setLayout(const TouchControlsLayoutData& layout);
  void refreshLayout();
  void setSpecialAttackButtons(const FirstPersonMover* character);
  void watchDistance(Character* player, engine::Transform* playerTransform, engine::Transform* station,
                     float maxDistance);
  void spawnHighlight(engine::Transform* target);
  void refreshMenuButtons();
  void applyHUDVisibility();
  void wireButtons(bool attach);
  void listen(bool attach);

  // Press handlers.
  void onButtonDown();
  void onSecondaryAttackDown() { onPressedButtonDown(_secondaryAttackButton.get()); }
  void onSpecialAttackDown() { onPressedButtonDown(_specialAttackButton.get()); }
  void onJetpackDown() { onPressedButtonDown(_jetpackButton.get()); }
  void onJetpackKickDown() { onPressedButtonDown(_jetpackKickButton.get()); }
  void onLasersDown() { onPressedButtonDown(_lasersButton.get()); }
  void onMissilesDown() { onPressedButtonDown(_missilesButton.get()); }
  void onThrustersDown() { onPressedButtonDown(_thrustersButton.get()); }
  void onPressedButtonDown(engine::mapping::TouchButton* button);
  void onButtonUp();
  void onLasersUp() { onShipButtonUp(_lasersButton.get()); }
  void onMissilesUp() { onShipButtonUp(_missilesButton.get()); }
  void onThrustersUp() { onShipButtonUp(_thrustersButton.get()); }
  void onShipButtonUp(engine::mapping::TouchButton* button);
  void allowTapNextFrame();
  engine::Routine allowTapAfterAFrame();
  engine::Routine hideUseButtonLater();
  engine::Routine showJumpButtonLater();
  void onEmotesButtonDown();
  void onEmoteSelected();

  // Event handlers.
  void onLevelSpawned();
  void onRobotRefresh(Character* character);
  void onRidingChanged(FirstPersonMover* character);
  void onCharacterKilled(Character* character);
  void onCharacterStarted(Character* character);
  void onConsciousnessTransferComplete();
  void onInterfaceInputModeChanged() {
    refreshMenuButtons();
    applyHUDVisibility();
  }
  void onClientGainedControlOfCharacter();

  TouchControlsScheme _touchControlsScheme = TouchControlsScheme::Robot;
  bool _hudVisible = false;
  bool _isHiding = false;
  bool _isTargetingToggleHiddenByTutorial = false;
  bool _isJetpackButtonHiddenForTutorial = false;
  bool _isDismountButtonActive = false;
  bool _initialized = false;
  engine::Ref<FollowWorldTransform> _useButtonFollowWorldTransform;
  engine::Ref<FollowWorldTransform> _getCloneButtonFollowWorldTransform;
  engine::RoutineHandle _useButtonHideRoutine;
  engine::Ref<engine::GameObject> _rotationHint;
  engine::Ref<TouchJetpackManager> _touchJetpackManager;
  engine::Ref<engine::Canvas> _rootCanvas;

  // The distance watch of the use button (not tied to this object's activity).
  engine::Ref<Character> _watchedPlayer;
  engine::Ref<engine::Transform> _watchedPlayerTransform;
  engine::Ref<engine::Transform> _watchedStation;
  float _watchDistance = 0.0f;
  float _lastWatchedDistance = 0.0f;
  bool _isWatchingDistance = false;

  // Reused by the tap queries so that a touch allocates nothing.
  std::vector<engine::RaycastResult> _raycastResults;
};
