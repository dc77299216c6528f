/*
 * Turns the local player's look, gyroscope and arrow-rotation input into per-frame calls on a
 * ControllerInputHandler. Start and OnEnable both lead to tryInitialize, which finds the robot,
 * subscribes to the cursor events and creates the handler. Each Update first asks
 * proceedWithInput, which compares the clock with _timeToActivate and looks at the cursor, then
 * gathers the axes, scales them and passes them on. The cursor callbacks affect the same gate:
 * hiding the cursor sets a new start time, and showing it resets the robot's keys.
 */
#include "input/PlayerInputController.h"

#include <cmath>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Gyroscope.h"
#include "engine/input/Input.h"
#include "engine/input/mapping/InputMapping.h"
#include "engine/math/Quaternion.h"
#include "input/InputManager.h"
#include "input/TouchScreenControllerInputHandler.h"
#include "platform/CharacterInputDebug.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "ui/settings/SettingsManager.h"

using engine::mapping::InputMapping;
using Actions = PlayerInputController::InputMapCustomActions;

PlayerInputController::PlayerInputController() = default;
// Defined here and not in the header, because the unique_ptr to ControllerInputHandler needs the
// complete type to delete it and the header only declares the name.
PlayerInputController::~PlayerInputController() = default;

void PlayerInputController::Start() { tryInitialize(); }

void PlayerInputController::OnEnable() { tryInitialize(); }

void PlayerInputController::tryInitialize() {
  // Start and OnEnable both call this, and OnEnable runs again on each re-enable. The flag
  // prevents a second subscription and a second handler; it also means that re-enabling does not
  // restart the delay below.
  if (_isInitialized) return;
  _isInitialized = true;
  _character = GetComponent<Character>();
  // Null when the robot is not a FirstPersonMover; the handler is then created with a null mover.
  _firstPersonMover = dynamic_cast<FirstPersonMover*>(_character.get());
  // Input begins half a second after set-up: initialised at time 10.0, the first frame that may
  // act is at 10.5 or later.
  _timeToActivate = engine::Time::time() + 0.5f;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::CursorDisabled,
                             GlobalEventManager::Callback::Bind(this, &PlayerInputController::onCursorDisabled));
    events->AddEventListener(GlobalEvents::CursorEnabled,
                             GlobalEventManager::Callback::Bind(this, &PlayerInputController::onCursorEnabled));
  }
  CharacterInputDebug::SetUp(_character.get());
  InputManager::EnsureInputMappingReady();
  _currentControllerInputHandler =
      std::make_unique<TouchScreenControllerInputHandler>(_character.get(), _firstPersonMover.get());
}

void PlayerInputController::OnDisable() {
  // Update stops writing keys once the component is disabled, so a key held at that moment would
  // otherwise stay pressed on the robot.
  if (_character) _character->ResetInputKeys();
}

void PlayerInputController::OnDestroy() {
  // The cursor listeners stay registered while the component is merely disabled, and are removed
  // here only if tryInitialize ran.
  if (!_isInitialized) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::CursorDisabled,
                                GlobalEventManager::Callback::Bind(this, &PlayerInputController::onCursorDisabled));
    events->RemoveEventListener(GlobalEvents::CursorEnabled,
                                GlobalEventManager::Callback::Bind(this, &PlayerInputController::onCursorEnabled));
  }
}

// Holds input back for a quarter of a second after the cursor goes away: hidden at 20.0, input
// resumes from 20.25, so the click that closed a menu does not drive the robot straight away.
void PlayerInputController::onCursorDisabled() { _timeToActivate = engine::Time::time() + 0.25f; }

void PlayerInputController::onCursorEnabled() {
  if (_character) _character->ResetInputKeys();
}

bool PlayerInputController::proceedWithInput() {
  const InputManager* input = InputManager::Instance();
  const bool cursorEnabled = input != nullptr && input->IsCursorEnabled();
  if (cursorEnabled) {
    // Repeated on each frame with a cursor, whereas the start delay below only blocks input and
    // leaves the keys alone.
    if (_character) _character->ResetInputKeys();
    return false;
  }
  return engine::Time::time() >= _timeToActivate;
}

void PlayerInputController::Update() {
  if (!_isInitialized || !_character || !_currentControllerInputHandler) return;
  if (!proceedWithInput()) return;
  const engine::mapping::Player* player = InputMapping::GetPlayer(0);
  if (player == nullptr) return;
  const InputManager* input = InputManager::Instance();
  // The sign is passed to the vertical axis alone; horizontal look is never inverted here.
  const int invert = input != nullptr && input->GetCurrentLookInvert() ? -1 : 1;
  const float sensitivity = input != nullptr ? input->GetCurrentLookSensitivity() : 1.0f;
  const engine::Vector3 angularVelocity = getAngularVelocity(player, _character.get());
  ControllerInputHandler& handler = *_currentControllerInputHandler;
  float vertical = handler.GetVerticalLookAxis(invert, sensitivity, player, angularVelocity);
  float horizontal = handler.GetHorizontalLookAxis(sensitivity, player, angularVelocity);
  const float rotation = getDesiredRotationAmount(player);
  if (input != nullptr && input->IsControllerActive()) {
    // A held stick reports a position, not a movement per frame, so its value is multiplied by the
    // frame time to turn equally fast at any frame rate: 60 frames of 1/60 s and 30 frames of 1/30
    // s both add up to one second's worth. Unscaled time keeps the look speed unchanged when the
    // game's time scale changes. Other input skips this step.
    const float scale = engine::Time::unscaledDeltaTime() * InputManager::NORMALIZE_CONTROLLER_LOOK_TO_FPS;
    vertical *= scale;
    horizontal *= scale;
  }
  if (const SettingsManager* settings = SettingsManager::Instance();
      settings != nullptr && settings->GetEqualLookRatio())
    vertical *= InputManager::HORIZONTAL_LOOK_RATIO_COMPONENT / InputManager::VERTICAL_LOOK_RATIO_COMPONENT;
  handler.HandleDefaultMapCategory(player, vertical, horizontal, rotation);
  handler.HandleSpaceshipMapCategory(player);
}

engine::Vector3 PlayerInputController::getAngularVelocity(const engine::mapping::Player* player,
                                                          const Character* character) {
  // The checks from here on run as a chain, and the first one that fails returns a zero vector, so
  // callers can add the result without testing for a gyroscope.
  if (!GameVersionManager::IsMobileBuild() && !GameVersionManager::IsPS4Build() && !GameVersionManager::IsSwitchBuild())
    return engine::Vector3();
  const SettingsManager* settings = SettingsManager::Instance();
  const GyroscopeWorkMode mode = settings != nullptr ? settings->GetGyroscopeWorkMode() : GyroscopeWorkMode::Disable;
  if (mode == GyroscopeWorkMode::Disable) return engine::Vector3();
  if (character == nullptr || !character->CanUseGyro()) return engine::Vector3();
  if (mode == GyroscopeWorkMode::WhenAimingBow) {
    if (const auto* mover = dynamic_cast<const FirstPersonMover*>(character)) {
      // In this mode a FirstPersonMover needs both a bow equipped and an arrow nocked; another
      // kind of character skips the test.
      if (!mover->HasBowEquiped() || !mover->IsArrowNocked()) return engine::Vector3();
    }
  }
  // Mobile builds read the device itself. The console builds also need a last active controller
  // that has an extension.
  if (!GameVersionManager::IsMobileBuild()) {
    const engine::mapping::Controller* last =
        player != nullptr ? player->controllers.GetLastActiveController() : nullptr;
    if (last == nullptr || !last->hasExtension()) return engine::Vector3();
  }
  engine::Vector3 r;
  // With no gyroscope present, r stays zero and this vector equals the reference direction below,
  // so the result is zero as well.
  engine::Vector3 a(0.0f, -1.0f, 0.0f);
  if (engine::Gyroscope::present()) {
    r = engine::Gyroscope::rotationRate() * -GyroPowerMultiplier;
    a = engine::Gyroscope::userAcceleration();
  }
  const engine::Quaternion q = engine::Quaternion::FromToRotation(engine::Vector3(0.0f, -1.0f, 0.0f), a);
  // Euler angles are in degrees and std::cos takes radians, hence the conversion. The cosine is
  // the weight for mixing the y and z rates by tilt: at 0 degrees c is 1 and each keeps its own
  // value, at 90 degrees c is 0 and they swap. At 60 degrees c is 0.5, so rates of 2 and 4 both
  // become 3.
  const float c = std::cos(q.eulerAngles().x * 3.14159265358979f / 180.0f);
  const InputManager* input = InputManager::Instance();
  const bool inverted = input != nullptr && input->IsGyroInverted();
  // The rates were already negated by -GyroPowerMultiplier, so x is negated again unless inverted:
  // a raw x rate of 0.1 becomes -0.2 in r and is returned as 0.2, or as -0.2 when inverted.
  return {inverted ? r.x : -r.x, c * r.y + (1.0f - c) * r.z, c * r.z + (1.0f - c) * r.y};
}

float PlayerInputController::getDesiredRotationAmount(const engine::mapping::Player* player) const {
  const float v = player != nullptr ? player->GetAxisRaw(Actions::ActionID_RotateWeapon) : 0.0f;
  // A fully pushed axis is replaced by the fixed speed with its sign kept: with the default speed
  // 1 gives 0.15 and -1 gives -0.15. Smaller values pass through unchanged, and a null player
  // gives 0.
  if (std::fabs(v) >= 1.0f) return v > 0.0f ? ControllerArrowRotationSpeed : -ControllerArrowRotationSpeed;
  return v;
}

void PlayerInputController::SetMapsEnabled(bool enableValue, int mapCategoryId) {
  SetMapsEnabled(InputMapping::GetPlayer(0), enableValue, mapCategoryId);
}

void PlayerInputController::SetMapsEnabled(engine::mapping::Player* player, bool enableValue, int mapCategoryId) {
  // A null player is ignored, which covers the overload above when player 0 cannot be found.
  if (player != nullptr) player->SetMapsEnabled(enableValue, mapCategoryId);
}

void PlayerInputController::DebugMapCategoriesEnable() {
  using engine::Input;
  using engine::KeyCode;
  // GetKeyDown is true only in the frame the key goes down, so this has to be called every frame
  // to catch a press. The four checks are independent: enabling one category does not disable the
  // other.
  if (Input::GetKeyDown(KeyCode::Alpha5)) {
    SetMapsEnabled(true, Actions::MapCategory_Spaceship);
    engine::Debug::Log("Spaceship enabled");
  }
  if (Input::GetKeyDown(KeyCode::Alpha6)) {
    SetMapsEnabled(false, Actions::MapCategory_Spaceship);
    engine::Debug::Log("Spaceship disabled");
  }
  if (Input::GetKeyDown(KeyCode::Alpha7)) {
    SetMapsEnabled(true, Actions::MapCategory_Default);
    engine::Debug::Log("Default enabled");
  }
  if (Input::GetKeyDown(KeyCode::Alpha8)) {
    SetMapsEnabled(false, Actions::MapCategory_Default);
    engine::Debug::Log("Default disabled");
  }
}
