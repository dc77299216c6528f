#pragma once
// Chooses how the touch controls trigger the jetpack (or the dash of a robot
// that has only that): with the jetpack button, or by pushing the move stick
// past its tilt (thumbstick style); and switches both off while the robot
// may use neither.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::mapping {
class TouchButton;
}
class TouchControlsJetpackThumbstickTrigger;

class TouchJetpackManager : public engine::Behaviour {
 public:
  enum class TouchJetpackStyle { THUMBSTICK = 0, BUTTON = 1 };

  engine::Ref<TouchControlsJetpackThumbstickTrigger> _touchControlsJetpackThumbstickTrigger;
  engine::Ref<engine::mapping::TouchButton> _jetpackTouchButton;
  TouchJetpackStyle CurrentStyle = TouchJetpackStyle::BUTTON;

  void SetJetpackEnabled(bool enabled);
  bool IsJetpackEnabled() const { return _isJetpackEnabled; }
  void SetStyle(TouchJetpackStyle style);
  TouchJetpackStyle SwitchStyle();
  float GetMinTiltToTrigger() const;
  void SetMinTiltToTrigger(float tilt);

 private:
  void updateControls();
  bool _isJetpackEnabled = true;
};
