/*
 * Converts stick touches into static press flags and keeps the stick's look matched to the
 * player's robot. The touch callbacks set the flags, which other classes read without needing an
 * instance. Update does the rest each frame: it applies a weapon change, then reads the direction
 * if the stick is held in joystick mode, then refreshes the charge ring. Since the flags are
 * shared by the whole class, disabling one stick clears them for every reader.
 */
#include "input/touch/TouchAttackVector.h"

#include <algorithm>

#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/Image.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using Callback = engine::Delegate<void()>;

namespace {

// Looked up on each use instead of being cached, so callers must expect null and need not notice
// when the robot is replaced.
FirstPersonMover* playerRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
}

void show(const engine::Ref<engine::Image>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

void TouchAttackVector::Awake() {
  // Saved before button mode can set the range to zero; RefreshJoystickState has no other source
  // for the original value.
  if (_attackButtonJoystick) _defaultStickRange = _attackButtonJoystick->range();
  show(_chargeFillImage, false);
}

void TouchAttackVector::OnEnable() {
  // The flag prevents a second subscription, which would run each handler twice per touch.
  if (_attackButtonJoystick && !_listening) {
    _attackButtonJoystick->onTouchDown().AddListener(Callback::Bind(this, &TouchAttackVector::OnTouchDown));
    _attackButtonJoystick->onTouchUp().AddListener(Callback::Bind(this, &TouchAttackVector::OnTouchUp));
    _listening = true;
  }
  showArrows(false, false, false);
  // Makes refreshWeapon treat the next equipped weapon as new, so icon and indicators are applied
  // again after a restart.
  _lastEquippedWeapon = WeaponType::None;
}

void TouchAttackVector::OnDisable() {
  if (_listening && _attackButtonJoystick) {
    _attackButtonJoystick->onTouchDown().RemoveListener(Callback::Bind(this, &TouchAttackVector::OnTouchDown));
    _attackButtonJoystick->onTouchUp().RemoveListener(Callback::Bind(this, &TouchAttackVector::OnTouchUp));
  }
  _listening = false;
  _lastEquippedWeapon = WeaponType::None;
  // A stick switched off is not held and leaves no press or release behind
  // that would fire when it comes back.
  ResetFlags();
  show(_chargeFillImage, false);
}

// The down flag waits until IsButtonDown reads it, while the held flag follows the finger. If a
// quick tap begins and ends between two reads, held is already false but both down and up are
// still set, so the tap is not lost.
void TouchAttackVector::OnTouchDown() {
  _isAttackHeldDown = true;
  _isAttackDown = true;
  if (_attackButtonJoystick) _attackButtonJoystick->transform()->SetAsFirstSibling();
}

void TouchAttackVector::OnTouchUp() {
  _isAttackUp = true;
  _isAttackHeldDown = false;
  showArrows(false, false, false);
}

void TouchAttackVector::showArrows(bool left, bool forward, bool right) {
  show(leftAttack, left);
  show(fwdAttack, forward);
  show(rightAttack, right);
}

void TouchAttackVector::RefreshJoystickState(bool value) {
  _isInJoystickMode = value;
  if (_attackButtonJoystick) _attackButtonJoystick->SetRange(value ? _defaultStickRange : 0.0f);
  for (const engine::Ref<engine::Image>& indicator : _attackDirectionIndicators) show(indicator, value);
}

void TouchAttackVector::refreshWeapon() {
  const FirstPersonMover* player = playerRobot();
  if (player == nullptr || !player->IsAlive()) {
    _lastEquippedWeapon = WeaponType::None;
    return;
  }
  const WeaponType weapon = player->GetEquippedWeaponType();
  // None also serves as the "nothing applied yet" mark, so a robot whose weapon type is None right
  // after a restart returns here too.
  if (weapon == _lastEquippedWeapon) return;
  // Evaluated only on a weapon change, so a mode chosen through SetIsInJoystickMode lasts until
  // the next one.
  const bool wanted = weapon != WeaponType::Bow && weapon != WeaponType::Spear;
  if (wanted != _isInJoystickMode) RefreshJoystickState(wanted);
  // The indicators are set at least once after the stick (re)starts.
  if (_lastEquippedWeapon == WeaponType::None) RefreshJoystickState(_isInJoystickMode);
  if (engine::Image* icon = _attackIndicator.get()) {
    switch (weapon) {
      case WeaponType::Bow: icon->SetSprite(_bowAttackSprite); break;
      case WeaponType::Hammer:
      case WeaponType::DualHammer: icon->SetSprite(_hammerAttackSprite); break;
      case WeaponType::Spear: icon->SetSprite(_spearAttackSprite); break;
      // Every weapon type not listed above gets the sword icon.
      default: icon->SetSprite(_swordAttackSprite); break;
    }
  }
  // Stored last because the check for None above still needs the old value.
  _lastEquippedWeapon = weapon;
}

float TouchAttackVector::ChargeFillAmount(float hold, float heavyHold, float delayRatio) {
  const float delay = heavyHold * delayRatio;
  // Avoids a division by zero when the ratio is 1 or the heavy hold time is 0; the ring then stays
  // empty.
  if (delay == heavyHold) return 0.0f;
  // With a heavy hold of 1.0 s and a ratio of 0.2 the delay is 0.2 s: holding 0.1 s clamps to 0,
  // 0.6 s gives 0.4 / 0.8 = 0.5, and 1.0 s or more gives 1.
  return std::clamp((hold - delay) / (heavyHold - delay), 0.0f, 1.0f);
}

void TouchAttackVector::refreshChargeFill() {
  engine::Image* ring = _chargeFillImage.get();
  if (ring == nullptr) return;
  // Starts at zero so that a release, a dead or missing robot, a non-melee weapon or disabled
  // heavy attacks all end up hiding the ring below.
  float fill = 0.0f;
  const FirstPersonMover* player = playerRobot();
  if (_isAttackHeldDown && player != nullptr && player->IsAlive() && player->HasMeleeWeaponEquipped() &&
      !player->AreHeavyAttacksDisabled()) {
    fill = ChargeFillAmount(player->GetMeleeAttackHoldDuration(),
                            ExperimentalBranchManager::GameVarData().HoldDurationToTriggerHeavyAttack,
                            _chargeStartDelayRatio);
  }
  _chargeFill = fill;
  ring->gameObject()->SetActive(fill > 0.0f);
  if (fill > 0.0f) ring->SetFillAmount(fill);
}

void TouchAttackVector::Update() {
  // Runs first so that the direction check below already uses the mode of the current weapon.
  refreshWeapon();
  if (_isAttackHeldDown && _isInJoystickMode && _attackButtonJoystick) {
    _directionNormalized = _attackButtonJoystick->rawValue();
    const float x = _directionNormalized.x;
    // The three tests do not overlap: -0.4 is left, 0.4 is right and 0.39 is forward, so one arrow
    // shows at a time. The direction itself is not cleared on release and keeps its last value.
    showArrows(IsLeft(x), IsForward(x), IsRight(x));
  }
  refreshChargeFill();
}
