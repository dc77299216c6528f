/*
 * Moves the attack button in two independent ways. The flasher reacts to a touch-down by
 * displacing the button and lets Update bring it back when a timer runs out. The limiter instead
 * corrects the position every LateUpdate, choosing between rest and a sideways slide from the
 * class-wide held flag of TouchAttackVector.
 */
#include "input/touch/AttackButtonInteractableFlasher.h"

#include <algorithm>

#include "combat/melee/WeaponType.h"
#include "engine/core/Time.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/RectTransform.h"
#include "input/touch/TouchAttackVector.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

// ---- AttackButtonInteractableFlasher -------------------------------------------

void AttackButtonInteractableFlasher::Awake() {
  _rectTransform = GetComponent<engine::RectTransform>();
  _touchButton = GetComponent<engine::mapping::TouchJoystick>();
  if (_touchButton)
    _touchButton->onTouchDown().AddListener(
        engine::Event<>::Listener::Bind(this, &AttackButtonInteractableFlasher::OnButtonPressed));
}

void AttackButtonInteractableFlasher::OnDestroy() {
  if (_touchButton)
    _touchButton->onTouchDown().RemoveListener(
        engine::Event<>::Listener::Bind(this, &AttackButtonInteractableFlasher::OnButtonPressed));
}

void AttackButtonInteractableFlasher::OnButtonPressed() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  if (player == nullptr || !player->IsAlive() || player->GetEquippedWeaponType() != WeaponType::Bow) return;
  if (!_rectTransform) return;
  // This is the position Update restores, so it must be read before the jump. From (300, 100) the
  // button goes to (2300, 2100), and a press at 12.0 s brings it back from 12.2 s on.
  _startPosition = _rectTransform->anchoredPosition();
  _rectTransform->SetAnchoredPosition(_startPosition + engine::Vector2(OffScreenJump, OffScreenJump));
  _timeToEnableInteractabilityAgain = engine::Time::realtimeSinceStartup() + AwaySeconds;
}

void AttackButtonInteractableFlasher::Update() {
  // Zero means that no return is pending, so an idle button is never repositioned here.
  if (_timeToEnableInteractabilityAgain <= 0.0f ||
      engine::Time::realtimeSinceStartup() < _timeToEnableInteractabilityAgain)
    return;
  // Back once: the layout and its editor move the button again afterwards.
  _timeToEnableInteractabilityAgain = 0.0f;
  if (_rectTransform) _rectTransform->SetAnchoredPosition(_startPosition);
}

// ---- AttackButtonLimiter ------------------------------------------------------------

void AttackButtonLimiter::Awake() {
  // A transform that is already assigned is kept; the object's own is only the fallback.
  if (!_attackButton) _attackButton = GetComponent<engine::RectTransform>();
}

void AttackButtonLimiter::LateUpdate() {
  if (!_baseAttack || !_attackButton) return;
  const engine::Vector2 base = _baseAttack->anchoredPosition();
  if (!TouchAttackVector::IsButtonHeld()) {
    _attackButton->SetAnchoredPosition(base);
    return;
  }
  // With the base at x = 500 and an offset of 140, a button dragged to 700 is held at 640 and one
  // at 300 at 360. The offset must not be negative, since std::clamp requires its lower bound not
  // to exceed the upper.
  const float x = std::clamp(_attackButton->anchoredPosition().x, base.x - _maxOffset, base.x + _maxOffset);
  _attackButton->SetAnchoredPosition(engine::Vector2(x, base.y));
}
