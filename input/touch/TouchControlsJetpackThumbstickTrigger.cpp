/*
 * Turns a push of the move stick beyond a set tilt into the dash flag of the player's touch input
 * handler. Start measures the stick once (canvas scale, rest position, radius) and subscribes to
 * the movement region; the region's press, drag and release callbacks keep _triggerDash current,
 * and Update passes it on while the trigger is enabled. The robot, its input controller and the
 * handler are looked up in Update when first needed and dropped when a clone is activated, so that
 * the next dash looks them up again.
 */
#include "input/touch/TouchControlsJetpackThumbstickTrigger.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "input/PlayerInputController.h"
#include "input/TouchScreenControllerInputHandler.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using engine::Vector2;
using PositionCallback = engine::Delegate<void(Vector2)>;

void TouchControlsJetpackThumbstickTrigger::Start() {
  // The outermost canvas scaler above this component.
  engine::CanvasScaler* scaler = GetComponentInParent<engine::CanvasScaler>(true);
  // Each pass searches from the parent of the scaler just found, so that it cannot find the same
  // one again; a scaler without a parent ends the loop.
  while (scaler != nullptr) {
    _canvasScaler = scaler;
    const engine::Transform* parent = scaler->transform()->parent();
    scaler = parent != nullptr ? parent->GetComponentInParent<engine::CanvasScaler>(true) : nullptr;
  }
  if (_movementJoystick) {
    _movementJoystickRectTransform = _movementJoystick->GetComponent<engine::RectTransform>();
    // Taken once as the stick's rest position, from which OnRegionDrag measures every tilt.
    _thumbstickAnchorPosition = stickPosition();
  }
  // Half the width times the canvas scale: a stick 200 units wide at scale 1.5 has a radius of
  // 150. Without a stick the radius stays 0 and OnRegionDrag raises no dash.
  if (_movementJoystickRectTransform)
    _stickMovementRadius = GetCanvasScaleFactor() * _movementJoystickRectTransform->rect().width() * 0.5f;
  if (_movementRegion) {
    _movementRegion->onPointerDown().AddListener(
        PositionCallback::Bind(this, &TouchControlsJetpackThumbstickTrigger::OnRegionPointerDown));
    _movementRegion->onDrag().AddListener(
        PositionCallback::Bind(this, &TouchControlsJetpackThumbstickTrigger::OnRegionDrag));
    _movementRegion->onPointerUp().AddListener(
        PositionCallback::Bind(this, &TouchControlsJetpackThumbstickTrigger::OnRegionPointerUp));
  }
  resizeRing();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(
        GlobalEvents::CloneActivated,
        engine::Delegate<void()>::Bind(this, &TouchControlsJetpackThumbstickTrigger::onCloneActivated));
    // Set only when a manager took the listener, so that OnDestroy removes nothing that was not
    // added.
    _listening = true;
  }
}

// The delegates are built again from the same object and methods as in Start; the two lists must
// be kept in step.
void TouchControlsJetpackThumbstickTrigger::OnDestroy() {
  if (_movementRegion) {
    _movementRegion->onPointerDown().RemoveListener(
        PositionCallback::Bind(this, &TouchControlsJetpackThumbstickTrigger::OnRegionPointerDown));
    _movementRegion->onDrag().RemoveListener(
        PositionCallback::Bind(this, &TouchControlsJetpackThumbstickTrigger::OnRegionDrag));
    _movementRegion->onPointerUp().RemoveListener(
        PositionCallback::Bind(this, &TouchControlsJetpackThumbstickTrigger::OnRegionPointerUp));
  }
  if (!_listening) return;
  _listening = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(
        GlobalEvents::CloneActivated,
        engine::Delegate<void()>::Bind(this, &TouchControlsJetpackThumbstickTrigger::onCloneActivated));
}

// Blends the height and width ratios of screen to reference by m. A 2400x1080 screen with a
// 1920x1080 reference and m = 0.5 gives 1.0 * 0.5 + 1.25 * 0.5 = 1.125. Without a scaler, or with
// a reference side that is not positive, the factor is 1, which also keeps the divisions below
// from dividing by zero.
float TouchControlsJetpackThumbstickTrigger::GetCanvasScaleFactor() const {
  const engine::CanvasScaler* scaler = _canvasScaler.get();
  if (scaler == nullptr) return 1.0f;
  const Vector2 reference = scaler->referenceResolution();
  if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  const float m = scaler->matchWidthOrHeight();
  return static_cast<float>(engine::Screen::height()) / reference.y * m +
         static_cast<float>(engine::Screen::width()) / reference.x * (1.0f - m);
}

Vector2 TouchControlsJetpackThumbstickTrigger::stickPosition() const {
  if (!_movementJoystick) return Vector2();
  const engine::Vector3 world = _movementJoystick->transform()->position();
  return Vector2(world.x, world.y);
}

// The ring's diameter is the stick's width times the tilt: 200 at a tilt of 0.5 gives 100, so its
// edge lies at half the stick's radius. No canvas scale is applied, since both sizes are in canvas
// units.
void TouchControlsJetpackThumbstickTrigger::resizeRing() {
  if (!_thumbstickTiltThresholdImageRing || !_movementJoystickRectTransform) return;
  const float w = _movementJoystickRectTransform->rect().width();
  _thumbstickTiltThresholdImageRing->SetSizeDelta(Vector2(w * _minTiltToTrigger, w * _minTiltToTrigger));
}

void TouchControlsJetpackThumbstickTrigger::SetMinTiltToTrigger(float tilt) {
  _minTiltToTrigger = tilt;
  resizeRing();
}

// Leaves _triggerDash alone: the region callbacks go on updating it while the trigger is off, so
// switching back on with the stick still pushed out dashes at once.
void TouchControlsJetpackThumbstickTrigger::SetTriggerEnabled(bool enabled) {
  _triggerEnabled = enabled;
  if (_thumbstickTiltThresholdImageRing) _thumbstickTiltThresholdImageRing->gameObject()->SetActive(enabled);
}

// Remembers how far from the stick's centre the finger landed, so that an off-centre press does
// not count as tilt.
void TouchControlsJetpackThumbstickTrigger::OnRegionPointerDown(Vector2 position) {
  _dragOriginToStickOffset = position - stickPosition();
}

// With the stick resting at (100, 100) and a press at (120, 100), the offset is (20, 0); a drag to
// (180, 100) gives d = (60, 0). For a radius of 100 that is a tilt of 0.6, beyond 0.5; a tilt of
// exactly 0.5 does not trigger.
void TouchControlsJetpackThumbstickTrigger::OnRegionDrag(Vector2 position) {
  const Vector2 d = position - _thumbstickAnchorPosition - _dragOriginToStickOffset;
  _triggerDash = _stickMovementRadius > 0.0f && d.magnitude() / _stickMovementRadius > _minTiltToTrigger;
}

// Without this the result of the last drag would stay set and Update would go on dashing after the
// finger has left.
void TouchControlsJetpackThumbstickTrigger::OnRegionPointerUp(Vector2 /*position*/) { _triggerDash = false; }

// The handler is a plain pointer to something its input controller owns, so it is dropped together
// with the controller and the robot.
void TouchControlsJetpackThumbstickTrigger::onCloneActivated() {
  _firstPersonMover = nullptr;
  _inputController = nullptr;
  _touchScreenControllerInputHandler = nullptr;
}

void TouchControlsJetpackThumbstickTrigger::Update() {
  if (!_triggerEnabled || !_triggerDash) return;
  // One missing link renews the whole chain, since the controller comes from the robot and the
  // handler from the controller.
  if (!_firstPersonMover || !_inputController || _touchScreenControllerInputHandler == nullptr) {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    _firstPersonMover = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
    if (!_firstPersonMover) return;
    _inputController = _firstPersonMover->GetPlayerInputController();
    _touchScreenControllerInputHandler =
        _inputController
            ? dynamic_cast<TouchScreenControllerInputHandler*>(_inputController->GetCurrentControllerInputHandler())
            : nullptr;
    // The handler is also null when the current one is of another kind. As nothing is cached then,
    // the lookup and the warning repeat each frame while the dash is held.
    if (_touchScreenControllerInputHandler == nullptr) {
      engine::Debug::LogWarning(
          "Couldn't fetch TouchScreenControllerInputHandler!\nMake sure the player robot (Mech_Player) is present in "
          "the scene.");
      return;
    }
  }
  _touchScreenControllerInputHandler->SetIsDashFromThumbstick();
}
