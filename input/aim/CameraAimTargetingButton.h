#pragma once
// The camera-aim button: shown while the player's robot exists and does not
// hold the bow; pressing it starts camera aiming that may always lock, and
// releasing it ends the aiming.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::mapping {
class TouchButton;
}
class CameraAimTargetingRightPad;
class Character;

class CameraAimTargetingButton : public engine::Behaviour {
 public:
  engine::Ref<engine::mapping::TouchButton> _touchButton;
  engine::Ref<CameraAimTargetingRightPad> _targetingRightPad;

  // Takes the button from its own object.
  void Reset();
  // Shows the button exactly while the player's robot exists without a bow in hand.
  void Refresh();
  void OnButtonPressed();
  void OnButtonReleased();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void onUpgradesRefreshed(Character* character);
  bool _listening = false;
};
