/*
 * Shakes the logo by a countdown: VibrateLogo stores the rest position and starts the timer, and
 * Update places the logo at a random offset from that position until time runs out. Offsets are
 * never added to the current position, so the logo cannot drift.
 */
#include "story/chapters/TitleScreenLogoAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

TitleScreenLogoAnimator::TitleScreenLogoAnimator() {
  RegisterMessage("VibrateLogo", &TitleScreenLogoAnimator::VibrateLogo);
}

void TitleScreenLogoAnimator::VibrateLogo() {
  engine::GameObject* logo = InnerLogo.get();
  // Refusing a duration of zero or less also keeps Update from dividing by zero.
  if (logo == nullptr || VibrateDuration <= 0.0f) return;
  // A shake started during another keeps the first one's rest position.
  if (_timeLeft <= 0.0f) _restPosition = logo->transform()->localPosition();
  _timeLeft = VibrateDuration;
}

void TitleScreenLogoAnimator::Update() {
  if (_timeLeft <= 0.0f) return;
  engine::GameObject* logo = InnerLogo.get();
  if (logo == nullptr) {
    _timeLeft = 0.0f;
    return;
  }
  // The title's own timers run on unscaled time.
  _timeLeft -= engine::Time::unscaledDeltaTime();
  if (_timeLeft <= 0.0f) {
    _timeLeft = 0.0f;
    logo->transform()->SetLocalPosition(_restPosition);
    return;
  }
  // Fades linearly: with an amount of 8 and a duration of 0.4, 0.1 seconds left gives a strength
  // of 2.
  const float strength = VibrateAmount * (_timeLeft / VibrateDuration);
  const float x = shakeOffset(strength);
  const float y = shakeOffset(strength);
  const float z = shakeOffset(strength);
  logo->transform()->SetLocalPosition(_restPosition + engine::Vector3(x, y, z));
}

float TitleScreenLogoAnimator::shakeOffset(float strength) {
  return std::uniform_real_distribution<float>(-strength, strength)(_shakeRandom);
}
