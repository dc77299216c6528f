#pragma once
// The thumbstick style of the jetpack: pushing the move stick beyond a tilt
// (a fraction of its radius) raises the player's touch input handler's dash
// flag every frame until the finger lifts or comes back within it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class CanvasScaler;
class RectTransform;
namespace mapping {
class TouchJoystick;
class TouchRegion;
}  // namespace mapping
}  // namespace engine
class FirstPersonMover;
class PlayerInputController;
class TouchScreenControllerInputHandler;

class TouchControlsJetpackThumbstickTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::mapping::TouchJoystick> _movementJoystick;
  engine::Ref<engine::mapping::TouchRegion> _movementRegion;
  float _minTiltToTrigger = 0.5f;
  engine::Ref<engine::RectTransform> _thumbstickTiltThresholdImageRing;

  // Switches the every-frame dash on or off and shows or hides the ring.
  void SetTriggerEnabled(bool enabled);
  bool IsTriggerEnabled() const { return _triggerEnabled; }
  float GetMinTiltToTrigger() const { return _minTiltToTrigger; }
  void SetMinTiltToTrigger(float tilt);
  float GetCanvasScaleFactor() const;
  engine::Vector2 CanvasScalePosition(engine::Vector2 position) const { return position * GetCanvasScaleFactor(); }
  bool IsDashTriggered() const { return _triggerDash; }

  void OnRegionPointerDown(engine::Vector2 position);
  void OnRegionDrag(engine::Vector2 position);
  void OnRegionPointerUp(engine::Vector2 position);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Vector2 stickPosition() const;
  void resizeRing();
  void onCloneActivated();

  // The player robot's input controller, which owns the cached handler.
  engine::Ref<PlayerInputController> _inputController;
  TouchScreenControllerInputHandler* _touchScreenControllerInputHandler = nullptr;
  engine::Ref<engine::CanvasScaler> _canvasScaler;
  engine::Vector2 _thumbstickAnchorPosition;
  engine::Ref<engine::RectTransform> _movementJoystickRectTransform;
  float _stickMovementRadius = 0.0f;
  engine::Ref<FirstPersonMover> _firstPersonMover;
  engine::Vector2 _dragOriginToStickOffset;
  bool _triggerDash = false;
  bool _triggerEnabled = true;
  bool _listening = false;
};
