#pragma once
// A text showing the localised "Auto" while lock-on is on and "Off" while
// it is off, refreshed on every lock-on and camera-aiming event.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class AutoAimController;
class CameraAimTargetingRightPad;

class SetAutoAimStateOnText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<AutoAimController> _autoAimController;

  void Reset();
  void SetTextFrom(AutoAimController* controller);
  void OnCameraLook(CameraAimTargetingRightPad* pad);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _listening = false;
};
