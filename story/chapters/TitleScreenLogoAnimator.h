#pragma once
// Shakes the title logo's inner part when the title screen's animation asks:
// a position shake of a set amount on each axis that dies away over its
// duration and leaves the logo where it was. The shake draws from its own
// random sequence, never the game's shared one, so a click on the logo
// changes nothing else a seeded run does.

#include <random>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class TitleScreenLogoAnimator : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> InnerLogo;
  float VibrateAmount = 8.0f;
  float VibrateDuration = 0.4f;

  TitleScreenLogoAnimator();
  // Called from the title screen's animation.
  void VibrateLogo();

  bool IsVibrating() const { return _timeLeft > 0.0f; }

 protected:
  void Update() override;

 private:
  float shakeOffset(float strength);

  engine::Vector3 _restPosition;
  float _timeLeft = 0.0f;
  std::minstd_rand _shakeRandom{0x10605eedu};
};
