/*
 * Runs the on-screen touch controls: places them, shows or hides them, and decides which buttons
 * the player's robot needs. Initialize records the scene positions, hooks the buttons and global
 * events and ends hidden; Show then reveals the interface and places the controls from the stored
 * or default layout. Events about upgrades, riding, deaths and transfers lead to
 * RefreshUITouchButton, which sets the attack, jetpack and dismount buttons. The press and release
 * handlers share the look pad's allowTap flag, and the dismount, follow and distance-watch code
 * share the use button. OnDestroy removes the hooks.
 */
#include "input/TouchControlsUI.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/records/TouchControlsLayoutData.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/input/mapping/InputMapping.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameModeManager.h"
#include "input/InputManager.h"
#include "input/touch/TouchControlsLayoutUtility.h"
#include "input/touch/TouchEmoteSelection.h"
#include "input/touch/TouchJetpackManager.h"
#include "platform/DebugManager.h"
#include "platform/MobileDeviceType.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/FollowWorldPosition.h"

using engine::mapping::TouchButton;
using Callback = engine::Delegate<void()>;

namespace {

// A control that is not set yields a default-constructed position, so a layout can be captured
// from a partly filled scene.
engine::Vector2 positionOf(const engine::Ref<engine::RectTransform>& control) {
  return control ? control->anchoredPosition() : engine::Vector2();
}

void place(const engine::Ref<engine::RectTransform>& control, engine::Vector2 position) {
  if (control) control->SetAnchoredPosition(position);
}

// Switches the object that carries the component. For a reference to a GameObject the non-template
// overload below is the better match and switches the object itself; both ignore an unset
// reference.
template <class T>
void setActive(const engine::Ref<T>& component, bool active) {
  if (component) component->gameObject()->SetActive(active);
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Takes a raw pointer, so handlers can test an optional button and its visibility in one step;
// null counts as inactive.
template <class T>
bool activeInHierarchy(const T* component) {
  return component != nullptr && component->gameObject()->activeInHierarchy();
}

}  // namespace

// ---------------------------------------------------------------- special attack icon

void TouchSpecialAttackIcon::SetIcon(bool haveFlameBreath, bool /*haveLaser*/) {
  // Flame breath wins when the robot has both attacks. The laser icon shows whenever flame breath
  // is missing, even with neither upgrade, but setSpecialAttackButtons hides the whole button in
  // that case.
  if (_flameBreathIcon) _flameBreathIcon->SetActive(haveFlameBreath);
  if (_laserIcon) _laserIcon->SetActive(!haveFlameBreath);
  if (_button) {
    // The button's target graphic has to follow the visible icon, or its press feedback would go
    // to the outline of the other one.
    engine::Image* outline = haveFlameBreath ? _flameBreathOutline.get() : _laserOutline.get();
    _button->targetGraphic = outline;
  }
}

// The twenty placed controls, in layout order.
constexpr engine::Ref<engine::RectTransform> TouchControlsUI::LayoutControls::*kPlacedControls[] = {
    &TouchControlsUI::LayoutControls::MovementJoystick,
    &TouchControlsUI::LayoutControls::WeaponsBar,
    &TouchControlsUI::LayoutControls::AttackButton,
    &TouchControlsUI::LayoutControls::JumpButton,
    &TouchControlsUI::LayoutControls::JetpackButton,
    &TouchControlsUI::LayoutControls::JetpackKickButton,
    &TouchControlsUI::LayoutControls::SecondaryAttackButton,
    &TouchControlsUI::LayoutControls::SpecialAttackButton,
    &TouchControlsUI::LayoutControls::TransferButton,
    &TouchControlsUI::LayoutControls::EmoteButtonParent,
    &TouchControlsUI::LayoutControls::AutotargetButton,
    &TouchControlsUI::LayoutControls::SpaceshipFlightJoystick,
    &TouchControlsUI::LayoutControls::ThrustersButton,
    &TouchControlsUI::LayoutControls::LasersButton,
    &TouchControlsUI::LayoutControls::MissilesButton,
    &TouchControlsUI::LayoutControls::BarrelRollLeftButton,
    &TouchControlsUI::LayoutControls::BarrelRollRightButton,
    &TouchControlsUI::LayoutControls::SpectatorMovementJoystick,
    &TouchControlsUI::LayoutControls::SpectatorJumpButton,
    &TouchControlsUI::LayoutControls::SpectatorJetpackButton,
};

// The result list is a member that CheckIfTouchIsOverUIButton clears and refills. Clearing keeps
// the capacity, so up to sixteen hits need no allocation by the list.
TouchControlsUI::TouchControlsUI() { _raycastResults.reserve(16); }
TouchControlsUI::~TouchControlsUI() = default;

// Records where the scene itself puts the controls. It has to run before setLayout moves them,
// since the record is the default layout when _loadLayout is off and the fallback handed to
// Migrate when it is on. The spectator controls are left out because they borrow positions from
// the robot controls.
void TouchControlsUI::CaptureSceneLayout() {
  const LayoutControls& c = _layoutControls;
  auto layout = std::make_shared<TouchControlsLayoutData>();
  layout->Version = TouchControlsLayoutData::CurrentVersion;
  layout->MovementJoystickAnchoredPos = positionOf(c.MovementJoystick);
  layout->WeaponsBarAnchoredPos = positionOf(c.WeaponsBar);
  layout->AttackButtonAnchoredPos = positionOf(c.AttackButton);
  layout->JumpButtonAnchoredPos = positionOf(c.JumpButton);
  layout->JetpackButtonAnchoredPos = positionOf(c.JetpackButton);
  layout->JetpackKickButtonAnchoredPos = positionOf(c.JetpackKickButton);
  layout->SecondaryAttackButtonAnchoredPos = positionOf(c.SecondaryAttackButton);
  layout->SpecialAttackButtonAnchoredPos = positionOf(c.SpecialAttackButton);
  layout->TransferButtonAnchoredPos = positionOf(c.TransferButton);
  layout->EmoteButtonAnchoredPos = positionOf(c.EmoteButtonParent);
  layout->AutotargetButtonAnchoredPos = positionOf(c.AutotargetButton);
  layout->SpaceshipFlightJoystickAnchoredPos = positionOf(c.SpaceshipFlightJoystick);
  layout->ThrustersButtonAnchoredPos = positionOf(c.ThrustersButton);
  layout->LasersButtonAnchoredPos = positionOf(c.LasersButton);
  layout->MissilesButtonAnchoredPos = positionOf(c.MissilesButton);
  layout->BarrelRollLeftButtonAnchoredPos = positionOf(c.BarrelRollLeftButton);
  layout->BarrelRollRightButtonAnchoredPos = positionOf(c.BarrelRollRightButton);
  DefaultLayoutData = std::move(layout);
}

std::shared_ptr<TouchControlsLayoutData> TouchControlsUI::GetDefaultLayout() const {
  // A copy is returned, so a caller that changes its layout does not change the recorded scene
  // positions.
  if (!_loadLayout) return DefaultLayoutData ? DefaultLayoutData->Clone() : nullptr;
  const char* resource =
      MobileDeviceType::Get() == MobileDeviceType::Phone ? PhoneLayoutResource : TabletLayoutResource;
  std::shared_ptr<TouchControlsLayoutData> read;
  // A missing or empty resource leaves read null, and Migrate then gets null together with the
  // scene layout.
  if (const std::optional<std::string> text = engine::Resources::TryLoadText(resource); text && !text->empty())
    read = TouchControlsLayoutUtility::ReadLayout(*text, resource);
  return TouchControlsLayoutData::Migrate(read.get(), DefaultLayoutData.get());
}

std::shared_ptr<TouchControlsLayoutData> TouchControlsUI::GetCurrentLayout() const {
  const TouchControlsLayoutData* stored = nullptr;
  if (const SettingsManager* settings = SettingsManager::Instance()) stored = settings->GetTouchControlsLayout();
  // An unusable record is treated as if none were stored, for this call; the settings themselves
  // are not changed.
  if (stored != nullptr && !TouchControlsLayoutUtility::IsUsable(stored)) {
    engine::Debug::LogWarning("The stored touch layout holds a position out of bounds; the default layout is used");
    stored = nullptr;
  }
  const std::shared_ptr<TouchControlsLayoutData> defaults = GetDefaultLayout();
  // The stored record, or null, goes to Migrate with the device's default layout as the second
  // argument, so a record and its defaults are combined in one place.
  return TouchControlsLayoutData::Migrate(stored, defaults.get());
}

// Unset controls are skipped, so an index into this list need not match the same index in
// kPlacedControls.
std::vector<engine::RectTransform*> TouchControlsUI::PlacedControls() const {
  std::vector<engine::RectTransform*> controls;
  for (const auto member : kPlacedControls) {
    if (const engine::Ref<engine::RectTransform>& r = _layoutControls.*member) controls.push_back(r.get());
  }
  return controls;
}

void TouchControlsUI::setLayout(const TouchControlsLayoutData& l) {
  const LayoutControls& c = _layoutControls;
  place(c.MovementJoystick, l.MovementJoystickAnchoredPos);
  place(c.WeaponsBar, l.WeaponsBarAnchoredPos);
  place(c.AttackButton, l.AttackButtonAnchoredPos);
  place(c.JumpButton, l.JumpButtonAnchoredPos);
  place(c.JetpackButton, l.JetpackButtonAnchoredPos);
  place(c.JetpackKickButton, l.JetpackKickButtonAnchoredPos);
  place(c.SecondaryAttackButton, l.SecondaryAttackButtonAnchoredPos);
  place(c.SpecialAttackButton, l.SpecialAttackButtonAnchoredPos);
  place(c.TransferButton, l.TransferButtonAnchoredPos);
  place(c.EmoteButtonParent, l.EmoteButtonAnchoredPos);
  place(c.AutotargetButton, l.AutotargetButtonAnchoredPos);
  place(c.SpaceshipFlightJoystick, l.SpaceshipFlightJoystickAnchoredPos);
  place(c.ThrustersButton, l.ThrustersButtonAnchoredPos);
  place(c.LasersButton, l.LasersButtonAnchoredPos);
  place(c.MissilesButton, l.MissilesButtonAnchoredPos);
  place(c.BarrelRollLeftButton, l.BarrelRollLeftButtonAnchoredPos);
  place(c.BarrelRollRightButton, l.BarrelRollRightButtonAnchoredPos);
  // The spectator controls have no fields of their own in the record. They reuse the movement,
  // jump and jetpack positions, so moving one of those moves its spectator twin too.
  place(c.SpectatorMovementJoystick, l.MovementJoystickAnchoredPos);
  place(c.SpectatorJumpButton, l.JumpButtonAnchoredPos);
  place(c.SpectatorJetpackButton, l.JetpackButtonAnchoredPos);
}

void TouchControlsUI::refreshLayout() {
  // Placing comes before clamping, as the clamp must judge the new positions. With no layout at
  // hand the controls stay where they are and are still clamped.
  if (const std::shared_ptr<TouchControlsLayoutData> layout = GetCurrentLayout()) setLayout(*layout);
  // Every placed control stays inside the safe area, the default layout's too,
  // measured on the canvas as it stands now (it may have been built this frame).
  engine::Canvas::ForceUpdateCanvases();
  for (engine::RectTransform* control : PlacedControls()) TouchControlsLayoutUtility::ClampToSafeArea(control);
}

// ---- tap targeting

bool TouchControlsUI::IsNearControl(engine::Vector2 screenPosition) const {
  // Tells whether a screen point lies on an active placed control or within a margin around it.
  // Inactive controls are passed over, so a hidden button does not block the area it would cover.
  const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
  if (canvas != nullptr) canvas = canvas->rootCanvas();
  // On an overlay canvas the world corners are already screen coordinates, so no camera is used to
  // convert them.
  const engine::Camera* camera = canvas == nullptr || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay
                                     ? nullptr
                                     : canvas->worldCamera();
  // The margin is given in canvas units and scaled to pixels: 20 units at a scale factor of 1.5
  // reach 30 pixels beyond each edge.
  const float margin = _tapTargetingControlMargin * (canvas != nullptr ? canvas->scaleFactor() : 1.0f);
  for (const auto member : kPlacedControls) {
    const engine::RectTransform* control = (_layoutControls.*member).get();
    if (control == nullptr || !control->gameObject()->activeInHierarchy()) continue;
    engine::Vector3 corners[4];
    control->GetWorldCorners(corners);
    const engine::Vector2 bottomLeft = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 topRight = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    // Corner 0 is the bottom left and corner 2 the top right. A control spanning 100 to 200 with a
    // margin of 30 covers 70 up to, but not including, 230 on that axis.
    if (screenPosition.x >= bottomLeft.x - margin && screenPosition.x < topRight.x + margin &&
        screenPosition.y >= bottomLeft.y - margin && screenPosition.y < topRight.y + margin)
      return true;
  }
  return false;
}

// Returns true when the touch lands on the free look area: the topmost hit is the movement region
// or the look pad, and no placed control is near. Having no event system or no hit at all gives
// false.
bool TouchControlsUI::CheckIfTouchIsOverUIButton(engine::Vector2 position) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (events == nullptr) return false;
  _raycastResults.clear();
  events->RaycastAll(position, _raycastResults);
  if (_raycastResults.empty()) return false;
  // The use button anywhere among the hits refuses the touch, even when something else lies on top
  // of it.
  const engine::GameObject* useButton = _useButton ? _useButton->gameObject() : nullptr;
  for (const engine::RaycastResult& result : _raycastResults)
    if (useButton != nullptr && result.gameObject == useButton) return false;
  const engine::GameObject* top = _raycastResults.front().gameObject;
  const bool overLookArea =
      (_movementRegion && top == _movementRegion->gameObject()) || (_lookPad && top == _lookPad->gameObject());
  return overLookArea && !IsNearControl(position);
}

// ---------------------------------------------------------------- set-up

void TouchControlsUI::Awake() {
  // Runs again from Initialize, so it looks up what may have been set since. The follow components
  // are cached here because the use and get-clone methods rely on them.
  if (_useButton) _useButtonFollowWorldTransform = _useButton->GetComponent<FollowWorldTransform>();
  if (_getCloneButton) _getCloneButtonFollowWorldTransform = _getCloneButton->GetComponent<FollowWorldTransform>();
  // A manager that is already set is kept. Otherwise the robot controls are searched first and the
  // whole interface second; if both fail, the jetpack button is switched directly.
  if (!_touchJetpackManager) {
    if (_robotControls) _touchJetpackManager = _robotControls->GetComponentInChildren<TouchJetpackManager>(true);
    if (!_touchJetpackManager) _touchJetpackManager = GetComponentInChildren<TouchJetpackManager>(true);
  }
  if (const engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true)) _rootCanvas = canvas->rootCanvas();
}

void TouchControlsUI::Initialize() {
  // Controls may have been set after creation (scene data, tests); the scene
  // layout is read once, before any stored layout moves them.
  Awake();
  // On a repeated Initialize the controls may already stand at a stored layout, so the first
  // capture must not be replaced.
  if (!DefaultLayoutData) CaptureSceneLayout();
  // The rest of the method may run again, but a second round of hooks would call each handler
  // twice.
  if (!_initialized) {
    _initialized = true;
    wireButtons(true);
    listen(true);
  }
  setActive(_mindTransferButton, false);
  setActive(_useButton, false);
  setActive(_getCloneButton, false);
  // Starts with the robot-dependent buttons hidden; the refresh further down brings back those the
  // player's robot has, if there is a robot yet.
  setSpecialAttackButtons(nullptr);
  RefreshAutoTargetingToggleVisibility();
  // With a joystick connected at start, the menu and debug buttons are taken off the screen.
  if (!engine::mapping::InputMapping::joysticks().empty()) {
    setActive(_menuButton, false);
    setActive(_debugButton, false);
  }
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    if (FirstPersonMover* player = tracker->GetPlayerRobot()) RefreshUITouchButton(player);
  // Set-up ends hidden, so the controls appear when Show is called. This also raises OnHide, which
  // listeners must expect at this point.
  Hide();
}

// Attaches or detaches the same handlers by the same path, so a button added here is covered in
// both directions. Buttons that are not set are skipped.
void TouchControlsUI::wireButtons(bool attach) {
  const auto hook = [attach](const engine::Ref<TouchButton>& button, const Callback& down, const Callback& up) {
    if (!button) return;
    if (attach) {
      button->onPress().AddListener(down);
      button->onRelease().AddListener(up);
    } else {
      button->onPress().RemoveListener(down);
      button->onRelease().RemoveListener(up);
    }
  };
  // One release handler serves several buttons: it gives the look pad its taps back, whichever of
  // them was held.
  const Callback buttonUp = Callback::Bind(this, &TouchControlsUI::onButtonUp);
  hook(_secondaryAttackButton, Callback::Bind(this, &TouchControlsUI::onSecondaryAttackDown), buttonUp);
  hook(_specialAttackButton, Callback::Bind(this, &TouchControlsUI::onSpecialAttackDown), buttonUp);
  hook(_jetpackButton, Callback::Bind(this, &TouchControlsUI::onJetpackDown), buttonUp);
  // The jetpack kick's release runs the jetpack button's release handler.
  hook(_jetpackKickButton, Callback::Bind(this, &TouchControlsUI::onJetpackKickDown), buttonUp);
  hook(_useButton, Callback::Bind(this, &TouchControlsUI::onButtonDown), buttonUp);
  hook(_lasersButton, Callback::Bind(this, &TouchControlsUI::onLasersDown),
       Callback::Bind(this, &TouchControlsUI::onLasersUp));
  hook(_missilesButton, Callback::Bind(this, &TouchControlsUI::onMissilesDown),
       Callback::Bind(this, &TouchControlsUI::onMissilesUp));
  hook(_thrustersButton, Callback::Bind(this, &TouchControlsUI::onThrustersDown),
       Callback::Bind(this, &TouchControlsUI::onThrustersUp));
  // The emotes button reacts to the press alone. Its return to the screen comes from the wheel's
  // selection event, not from the release.
  if (_emotesButton) {
    const Callback down = Callback::Bind(this, &TouchControlsUI::onEmotesButtonDown);
    if (attach) {
      _emotesButton->onPress().AddListener(down);
    } else {
      _emotesButton->onPress().RemoveListener(down);
    }
  }
  if (_emotesWheel) {
    const Callback selected = Callback::Bind(this, &TouchControlsUI::onEmoteSelected);
    if (attach) {
      _emotesWheel->OnEmoteSelected.AddListener(selected);
    } else {
      _emotesWheel->OnEmoteSelected.RemoveListener(selected);
    }
  }
}

// Adds or removes the global event handlers, depending on attach. Without an event manager it does
// nothing.
void TouchControlsUI::listen(bool attach) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  using CharacterCallback = GlobalEventManager::TypedCallback<Character*>;
  using MoverCallback = GlobalEventManager::TypedCallback<FirstPersonMover*>;
  // The three helpers differ in what the event carries: nothing, a Character or a
  // FirstPersonMover. Removal must use the same payload type and handler as the registration did.
  const auto plain = [&](const char* name, void (TouchControlsUI::*handler)()) {
    const Callback callback = Callback::Bind(this, handler);
    if (attach) {
      events->AddEventListener(name, callback);
    } else {
      events->RemoveEventListener(name, callback);
    }
  };
  const auto withCharacter = [&](const char* name, void (TouchControlsUI::*handler)(Character*)) {
    const CharacterCallback callback = CharacterCallback::Bind(this, handler);
    if (attach) {
      events->AddEventListener<Character*>(name, callback);
    } else {
      events->RemoveEventListener<Character*>(name, callback);
    }
  };
  const auto withMover = [&](const char* name) {
    const MoverCallback callback = MoverCallback::Bind(this, &TouchControlsUI::onRidingChanged);
    if (attach) {
      events->AddEventListener<FirstPersonMover*>(name, callback);
    } else {
      events->RemoveEventListener<FirstPersonMover*>(name, callback);
    }
  };
  plain(GlobalEvents::LevelSpawned, &TouchControlsUI::onLevelSpawned);
  withCharacter(GlobalEvents::UpgradesRefreshed, &TouchControlsUI::onRobotRefresh);
  withMover(GlobalEvents::CharacterStartsRiding);
  withMover(GlobalEvents::CharacterStoppedRiding);
  withCharacter(GlobalEvents::CharacterKilled, &TouchControlsUI::onCharacterKilled);
  withCharacter(GlobalEvents::CharacterStarted, &TouchControlsUI::onCharacterStarted);
  plain(GlobalEvents::ConsciousnessTransferComplete, &TouchControlsUI::onConsciousnessTransferComplete);
  plain(GlobalEvents::PlayerKilledWithNoClones, &TouchControlsUI::Hide);
  // The upgrade screen and the advert each hide the controls when they start and show them when
  // they end, so the opening and closing events have to stay paired.
  plain(GlobalEvents::UpgradeUIOpened, &TouchControlsUI::Hide);
  plain(GlobalEvents::ArpuStartShowingAd, &TouchControlsUI::Hide);
  plain(GlobalEvents::UpgradeUIClosed, &TouchControlsUI::Show);
  plain(GlobalEvents::ArpuFinishedShowingAd, &TouchControlsUI::Show);
  plain(GlobalEvents::InterfaceInputModeChanged, &TouchControlsUI::onInterfaceInputModeChanged);
  plain(GlobalEvents::ClientGainedControlOfCharacter, &TouchControlsUI::onClientGainedControlOfCharacter);
}

// If the handle stayed set, SetUseButtonVisible would take the hide as still pending and would not
// start another one.
void TouchControlsUI::OnDisable() {
  // Routines of this object end with it; the hide of the use button with them.
  _useButtonHideRoutine = {};
}

void TouchControlsUI::OnDestroy() {
  // Without Initialize there is nothing to detach, and clearing the flag makes a repeated call
  // return here.
  if (!_initialized) return;
  _initialized = false;
  wireButtons(false);
  listen(false);
}

// ---------------------------------------------------------------- showing

void TouchControlsUI::Show() {
  const DebugManager* debug = DebugManager::Instance();
  // The debug switch HideUI keeps the object inactive even though the rest of Show runs and the
  // interface no longer counts as hiding.
  gameObject()->SetActive(!(debug != nullptr && debug->HideUI));
  _isHiding = false;
  SetHUDVisible(true);
  // The layout is read again on each Show, so a change stored while the controls were hidden takes
  // effect here.
  refreshLayout();
  // Also brings back an emotes button that onEmotesButtonDown hid, provided the game is
  // multiplayer.
  setActive(_emotesButton, GameModeManager::IsMultiplayer());
  RefreshAutoTargetingToggleVisibility();
  // Raised last, so listeners find the controls placed and the buttons refreshed.
  OnShow.Invoke();
}

void TouchControlsUI::Hide() {
  // Set before the object goes inactive, so a button release raised by the deactivation finds the
  // flag and onButtonUp ignores it.
  _isHiding = true;
  gameObject()->SetActive(false);
  OnHide.Invoke();
}

// Stores the wish separately from the result: with another input mode in use the HUD stays
// invisible, and the stored value counts again once touch is active and the visibility is
// reapplied.
void TouchControlsUI::SetHUDVisible(bool visible) {
  _hudVisible = visible;
  applyHUDVisibility();
}

// Counts as active when there is no InputManager to ask or when the debug switch forces it;
// otherwise the current interface mode decides.
bool TouchControlsUI::IsTouchInterfaceActive() {
  if (InputManager::Instance() == nullptr || InputManager::EditorDebug_ForceShowTouchControls()) return true;
  return InputManager::CurrentInterfaceMode() == InterfaceInputMode::TouchControls;
}

void TouchControlsUI::applyHUDVisibility() {
  // With keyboard, mouse or pad in use the sticks neither show nor take the
  // pointer: a mouse click on the look pad would otherwise count as a touch.
  const bool shown = _hudVisible && IsTouchInterfaceActive();
  // The group hides the controls without deactivating their objects, so code that tests activity,
  // such as IsNearControl, still counts them while they are invisible.
  if (engine::CanvasGroup* group = _hudCanvasGroup.get()) {
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
  }
}

void TouchControlsUI::EnableControlScheme(TouchControlsScheme scheme) {
  setActive(_robotControls, scheme == TouchControlsScheme::Robot);
  // The toggle depends on the settings, the game mode and the tutorial, so it is worked out again
  // when the robot controls come up.
  if (scheme == TouchControlsScheme::Robot) RefreshAutoTargetingToggleVisibility();
  setActive(_spaceshipControls, scheme == TouchControlsScheme::Spaceship);
  setActive(_spectateControls, scheme == TouchControlsScheme::Spectate);
  // Stored before the event is raised, so a listener that asks for the scheme gets the new one.
  _touchControlsScheme = scheme;
  OnControlSchemeChanged.Invoke(scheme);
}

// Looks at the object's own flag, so the robot scheme still counts as active while the whole
// interface is hidden.
bool TouchControlsUI::IsRobotControlsActive() const { return _robotControls && _robotControls->activeSelf(); }
bool TouchControlsUI::IsSpaceshipControlsActive() const {
  return _spaceshipControls && _spaceshipControls->activeSelf();
}

void TouchControlsUI::refreshMenuButtons() {
  const InputManager* input = InputManager::Instance();
  // A missing InputManager counts as not touch here, the opposite of IsTouchInterfaceActive, so
  // the menu button is hidden in that case.
  const bool touch = input != nullptr && input->GetInterfaceMode() == InterfaceInputMode::TouchControls;
  if (touch) {
    setActive(_menuButton, true);
  } else {
    setActive(_menuButton, false);
    setActive(_debugButton, false);
  }
}

// ---------------------------------------------------------------- buttons for a robot

void TouchControlsUI::setSpecialAttackButtons(const FirstPersonMover* character) {
  // Null stands for having no robot, and hides the attack, kick and jetpack buttons together.
  // Initialize uses this as its starting state.
  if (character == nullptr) {
    setActive(_secondaryAttackButton, false);
    setActive(_specialAttackButton, false);
    setActive(_jetpackKickButton, false);
    if (_touchJetpackManager) {
      _touchJetpackManager->SetJetpackEnabled(false);
    } else {
      setActive(_jetpackButton, false);
    }
    return;
  }
  const bool kick = character->HasUpgrade(UpgradeType::KickUnlock);
  const bool flameBreath = character->HasUpgrade(UpgradeType::FlameBreath);
  const bool laser = character->HasUpgrade(UpgradeType::EnergyLaser);
  const bool jetpack = character->HasUpgrade(UpgradeType::Jetpack);
  // The jetpack button also serves the dash, while the jetpack kick needs the real jetpack. A
  // robot with kick and dash but no jetpack gets the secondary attack and jetpack buttons, not the
  // jetpack kick.
  const bool jetpackOrDash = jetpack || character->HasUpgrade(UpgradeType::Dash);
  setActive(_secondaryAttackButton, kick);
  setActive(_specialAttackButton, flameBreath || laser);
  if (_specialAttackIcon) _specialAttackIcon->SetIcon(flameBreath, laser);
  setActive(_jetpackKickButton, kick && jetpack);
  // With a manager present the enabled state goes through it. Otherwise the button is switched
  // here, unless the tutorial is holding it back.
  if (_touchJetpackManager) {
    _touchJetpackManager->SetJetpackEnabled(jetpackOrDash);
  } else if (!_isJetpackButtonHiddenForTutorial) {
    setActive(_jetpackButton, jetpackOrDash);
  }
}

void TouchControlsUI::RefreshUITouchButton(FirstPersonMover* character) {
  // The events that lead here report other characters too, so anything but the main player's robot
  // is ignored.
  if (character == nullptr || !character->IsMainPlayer()) return;
  // While riding, the upgrades that count are those of the ridden character, and the use button
  // turns into the dismount button.
  if (character->IsRidingOtherCharacter()) {
    setSpecialAttackButtons(character->GetCharacterWeAreRiding());
    ShowDismountButton();
  } else {
    setSpecialAttackButtons(character);
    HideDismountButton();
  }
}

void TouchControlsUI::ShowDismountButton() {
  if (!_useButton) return;
  // A hide still waiting from SetUseButtonVisible would otherwise switch off the dismount button
  // up to half a second later.
  if (_useButtonHideRoutine) StopRoutine(_useButtonHideRoutine);
  _useButtonHideRoutine = {};
  _isDismountButtonActive = true;
  // Dismounting has no world target to follow, so the follow component is emptied and stopped
  // until HideDismountButton enables it again.
  if (FollowWorldTransform* follow = _useButtonFollowWorldTransform.get()) {
    follow->SetTargetTransform(nullptr);
    follow->SetEnabled(false);
  }
  _useButton->gameObject()->SetActive(true);
}

void TouchControlsUI::HideDismountButton() {
  // Each refresh of a robot that is not riding ends up here. Without this check it would also hide
  // a use button shown for something else.
  if (!_isDismountButtonActive) return;
  _isDismountButtonActive = false;
  setActive(_useButton, false);
  if (FollowWorldTransform* follow = _useButtonFollowWorldTransform.get()) follow->SetEnabled(true);
}

// Each reason to hide is enough by itself: the tutorial, the player's setting or a multiplayer
// game that is not co-op. Without a SettingsManager the setting does not hide it.
void TouchControlsUI::RefreshAutoTargetingToggleVisibility() {
  if (!_autoTargetingToggle) return;
  bool visible = !_isTargetingToggleHiddenByTutorial;
  if (const SettingsManager* settings = SettingsManager::Instance();
      settings != nullptr && !settings->GetShowAutoAimToggle())
    visible = false;
  if (visible) visible = !GameModeManager::IsNonCoopMultiplayer();
  _autoTargetingToggle->gameObject()->SetActive(visible);
}

// ---------------------------------------------------------------- events

void TouchControlsUI::onLevelSpawned() {
  setActive(_mindTransferButton, GameModeManager::ConsciousnessTransferToAlliesEnabled());
}

void TouchControlsUI::onRobotRefresh(Character* character) {
  // A character that is not a FirstPersonMover casts to null, which RefreshUITouchButton ignores.
  RefreshUITouchButton(dynamic_cast<FirstPersonMover*>(character));
}

void TouchControlsUI::onRidingChanged(FirstPersonMover* character) { RefreshUITouchButton(character); }

void TouchControlsUI::onCharacterKilled(Character* character) {
  if (character != nullptr && character->IsMainPlayer())
    if (auto* mover = dynamic_cast<FirstPersonMover*>(character)) RefreshUITouchButton(mover);
  // A death outside the player's team, or of a neutral character, does not affect whether an ally
  // is left to transfer to.
  if (character == nullptr || !character->IsPlayerTeam || character->IsNeutral) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // The tracker is asked again after each death on the team, so the transfer button goes when no
  // living ally remains.
  const Character* ally = tracker != nullptr ? tracker->GetPlayerAlly() : nullptr;
  setActive(_mindTransferButton,
            GameModeManager::ConsciousnessTransferToAlliesEnabled() && ally != nullptr && ally->IsAlive());
}

void TouchControlsUI::onCharacterStarted(Character* character) {
  if (character != nullptr && character->IsMainPlayer())
    if (auto* mover = dynamic_cast<FirstPersonMover*>(character)) RefreshUITouchButton(mover);
  if (character == nullptr || !GameModeManager::ConsciousnessTransferToAlliesEnabled()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // A newly started character can turn the button on but not off, and just when it is the very
  // ally the tracker reports.
  if (tracker != nullptr && tracker->GetPlayerAlly() == character && character->IsAlive())
    setActive(_mindTransferButton, true);
}

void TouchControlsUI::onConsciousnessTransferComplete() {
  refreshMenuButtons();
  // The player now controls another robot, so the buttons are rebuilt from its upgrades; a null
  // robot leaves them as they are.
  if (const CharacterTracker* tracker = CharacterTracker::Instance()) RefreshUITouchButton(tracker->GetPlayerRobot());
}

void TouchControlsUI::onClientGainedControlOfCharacter() {
  // The scheme comes first, so the robot controls are switched on before the buttons among them
  // are refreshed.
  EnableControlScheme(TouchControlsScheme::Robot);
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    if (FirstPersonMover* player = tracker->GetPlayerRobot()) RefreshUITouchButton(player);
}

// ---------------------------------------------------------------- presses and the look pad's taps

void TouchControlsUI::onButtonDown() {
  // Stops the look pad from reading taps while a button is held. The release handlers lift this
  // again through allowTapNextFrame.
  if (_lookPad) _lookPad->allowTap = false;
}

void TouchControlsUI::onPressedButtonDown(TouchButton* button) {
  onButtonDown();
  // The pressed button is drawn first, below its siblings.
  if (activeInHierarchy(button)) button->transform()->SetAsFirstSibling();
}

void TouchControlsUI::onButtonUp() {
  if (_isHiding) return;
  // onPressedButtonDown may have put a button in first place. The look pad takes that place back,
  // so it lies below its siblings and does not cover them.
  if (activeInHierarchy(_lookPad.get())) _lookPad->transform()->SetAsFirstSibling();
  allowTapNextFrame();
}

void TouchControlsUI::onShipButtonUp(TouchButton* button) {
  // Index 1 leaves first place, the lowest in drawing order, to another sibling.
  if (activeInHierarchy(button)) button->transform()->SetSiblingIndex(1);
  allowTapNextFrame();
}

void TouchControlsUI::allowTapNextFrame() {
  // A routine needs an active object to run on, so nothing is started while the interface is
  // hidden.
  if (gameObject()->activeInHierarchy()) StartRoutine(allowTapAfterAFrame());
}

engine::Routine TouchControlsUI::allowTapAfterAFrame() {
  // Waiting a frame keeps taps off for the rest of the frame in which the button was released, so
  // the release itself is not taken for a tap.
  co_await engine::Wait::NextFrame();
  if (_lookPad) _lookPad->allowTap = true;
}

void TouchControlsUI::onEmotesButtonDown() {
  // The button gives way to the wheel and returns with onEmoteSelected, or with the next Show in
  // multiplayer.
  setActive(_emotesButton, false);
  engine::Debug::Log("Button false");
  if (_emotesWheel) _emotesWheel->Show();
}

void TouchControlsUI::onEmoteSelected() {
  setActive(_emotesButton, true);
  engine::Debug::Log("Button true");
}

// ---------------------------------------------------------------- use and get-clone buttons

bool TouchControlsUI::IsUseButtonActive() const { return _useButton && _useButton->gameObject()->activeSelf(); }

void TouchControlsUI::SetUseButtonVisible(bool visible, const engine::Transform* target) {
  // While the button serves as the dismount button, requests about using things are dropped, or
  // they could hide it during a ride.
  if (_isDismountButtonActive || !_useButton) return;
  // A caller that names a target is heard just while the button follows that target. Leaving one
  // object therefore cannot hide a button that has already moved on to another. A null target
  // skips this test.
  if (target != nullptr) {
    const FollowWorldTransform* follow = _useButtonFollowWorldTransform.get();
    if (follow == nullptr || follow->TargetTransform() != target) return;
  }
  if (visible) {
    // Showing the button cancels a pending hide, so a target lost and found again within half a
    // second keeps it on screen.
    if (_useButtonHideRoutine) StopRoutine(_useButtonHideRoutine);
    _useButtonHideRoutine = {};
    _useButton->gameObject()->SetActive(true);
  } else if (IsUseButtonActive() && !_useButtonHideRoutine && gameObject()->activeInHierarchy()) {
    // The condition allows one pending hide at a time, so repeated requests do not push the moment
    // back.
    _useButtonHideRoutine = StartRoutine(hideUseButtonLater());
  }
}

engine::Routine TouchControlsUI::hideUseButtonLater() {
  co_await engine::Wait::Seconds(0.5f);
  setActive(_useButton, false);
  // The handle is cleared when the routine is done; otherwise the next request would find it set
  // and start no new hide.
  _useButtonHideRoutine = {};
}

void TouchControlsUI::SetUseButtonFollowTarget(engine::Transform* target) {
  FollowWorldTransform* follow = _useButtonFollowWorldTransform.get();
  // While dismounting the follow component is meant to stay off, so a new target is ignored.
  if (_isDismountButtonActive || follow == nullptr) return;
  follow->SetEnabled(true);
  follow->SetTargetTransform(target);
  // Moves the button at once, so it does not appear at the previous target's place first.
  follow->UpdatePosition();
}

// Starts the watch that Update carries on. A later call replaces the earlier one, as there is a
// single set of watched objects.
void TouchControlsUI::watchDistance(Character* player, engine::Transform* playerTransform, engine::Transform* station,
                                    float maxDistance) {
  _watchedPlayer = player;
  _watchedPlayerTransform = playerTransform;
  _watchedStation = station;
  _watchDistance = maxDistance;
  // Measured now because Update tests the last distance before it takes a new one. With a
  // transform missing it is 0, but Update then ends the watch on its own check.
  _lastWatchedDistance = playerTransform != nullptr && station != nullptr
                             ? (playerTransform->position() - station->position()).magnitude()
                             : 0.0f;
  _isWatchingDistance = true;
}

void TouchControlsUI::Update() {
  if (!_isWatchingDistance) return;
  // The test uses the distance from the previous pass. With a limit of 5, a pass that measures 5.2
  // still returns, and the next one hides the button.
  if (IsUseButtonActive() && _watchedPlayerTransform && _watchedStation && _watchedPlayer &&
      _watchedPlayer->IsAlive() && _lastWatchedDistance < _watchDistance) {
    _lastWatchedDistance = (_watchedPlayerTransform->position() - _watchedStation->position()).magnitude();
    return;
  }
  // Reached when the player is too far away, dead or gone, or when the button is already off. The
  // button goes at once, without the half-second delay, and the watch ends.
  setActive(_useButton, false);
  _isWatchingDistance = false;
}

void TouchControlsUI::SetGetCloneButtonVisible(bool visible) {
  // Callers may repeat the request freely, since the object is switched just when its state
  // differs.
  if (_getCloneButton && _getCloneButton->gameObject()->activeSelf() != visible)
    _getCloneButton->gameObject()->SetActive(visible);
}

void TouchControlsUI::SetGetCloneButtonFollowTarget(engine::Transform* target) {
  FollowWorldTransform* follow = _getCloneButtonFollowWorldTransform.get();
  if (follow == nullptr) return;
  follow->SetTargetTransform(target);
  // As with the use button, the position is updated immediately rather than on the follower's next
  // turn.
  follow->UpdatePosition();
}

// ---------------------------------------------------------------- story tutorial

void TouchControlsUI::spawnHighlight(engine::Transform* target) {
  if (!_tutorialHighlightTemplate || target == nullptr) return;
  engine::GameObject* highlight = engine::Instantiate(*_tutorialHighlightTemplate->gameObject(), transform());
  highlight->SetActive(true);
  // First in sibling order means drawn below the other children of this object, so the highlight
  // does not cover the controls it points at.
  highlight->transform()->SetAsFirstSibling();
  // The highlight is a child of this object rather than of the target, so it takes the target's
  // world position once and does not move with it.
  highlight->transform()->SetPosition(target->position());
  const AudioLibrary* library = AudioLibrary::Instance();
  if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr)
    audio->PlayClipGlobal(library->TutorialButtonAppears);
}

void TouchControlsUI::HideButtonsForTutorial() {
  // The flags are needed besides the hiding: RefreshAutoTargetingToggleVisibility and
  // setSpecialAttackButtons run on later events and consult them before showing the toggle or the
  // jetpack button.
  _isTargetingToggleHiddenByTutorial = true;
  _isJetpackButtonHiddenForTutorial = true;
  setActive(_movementJoystick, false);
  setActive(_attackButtonJoystick, false);
  setActive(_jetpackButton, false);
  setActive(_jumpButton, false);
  setActive(_autoTargetingToggle, false);
}

void TouchControlsUI::ShowMoveStickForTutorial() {
  if (!_movementJoystick) return;
  setActive(_movementJoystick, true);
  spawnHighlight(_movementJoystick->transform());
}

void TouchControlsUI::ShowLookHint() {
  // A hint that is already up is kept, so repeated calls do not stack several on the look pad.
  if (_rotationHint || !_lookHintTemplate || !_lookPad) return;
  engine::GameObject* hint = engine::Instantiate(*_lookHintTemplate->gameObject(), _lookPad->transform());
  hint->SetActive(true);
  if (auto* rect = hint->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  _rotationHint = hint;
}

void TouchControlsUI::HideLookHint() {
  if (_rotationHint) engine::Destroy(_rotationHint.get());
  // Clearing the reference lets ShowLookHint create a new hint later.
  _rotationHint = nullptr;
}

void TouchControlsUI::ShowAttackButtonForTutorial() {
  if (!_attackButtonJoystick) return;
  setActive(_attackButtonJoystick, true);
  spawnHighlight(_attackButtonJoystick->transform());
}

void TouchControlsUI::ShowTargetingToggleForTutorial() {
  _isTargetingToggleHiddenByTutorial = false;
  RefreshAutoTargetingToggleVisibility();
  // The refresh may still leave the toggle hidden because of the setting or the game mode, and
  // then there is nothing to highlight.
  if (_autoTargetingToggle && _autoTargetingToggle->gameObject()->activeSelf()) {
    // The highlight goes to the visible graphic when there is one, as the toggle's own transform
    // may be centred elsewhere.
    const engine::Graphic* graphic = _autoTargetingToggle->targetGraphic.get();
    spawnHighlight(graphic != nullptr ? graphic->transform() : _autoTargetingToggle->transform());
  }
}

void TouchControlsUI::ShowDashAndJumpButtonsForTutorial() {
  // Cleared first, so the next upgrade refresh decides about the button again; until then it shows
  // whatever upgrades the robot has.
  _isJetpackButtonHiddenForTutorial = false;
  if (_jetpackButton) {
    setActive(_jetpackButton, true);
    spawnHighlight(_jetpackButton->transform());
  }
  // The jump button follows half a second later, so the two highlights appear one after the other.
  if (gameObject()->activeInHierarchy()) StartRoutine(showJumpButtonLater());
}

engine::Routine TouchControlsUI::showJumpButtonLater() {
  co_await engine::Wait::Seconds(0.5f);
  // Tested after the wait, because the button may have gone in the meantime.
  if (!_jumpButton) co_return;
  setActive(_jumpButton, true);
  spawnHighlight(_jumpButton->transform());
}

void TouchControlsUI::ShowButtonsForTutorialSkipped() {
  // Both holds are lifted before anything is shown, so the toggle's refresh at the end goes by the
  // setting and game mode alone. No highlights are made on this path.
  _isTargetingToggleHiddenByTutorial = false;
  _isJetpackButtonHiddenForTutorial = false;
  setActive(_movementJoystick, true);
  setActive(_attackButtonJoystick, true);
  setActive(_jetpackButton, true);
  setActive(_jumpButton, true);
  RefreshAutoTargetingToggleVisibility();
}
