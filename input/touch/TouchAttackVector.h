#pragma once
// The touch controls' attack stick. Its touch-down and touch-up become
// class-wide press flags that the touch input handler reads as the robot's
// attack key (the down and up reads consume them); the swing direction
// reaches the robot as the attack-direction action, which the robot's melee
// code classifies with IsLeft, IsForward and IsRight (limit 0.4). The stick
// follows the player's weapon: a direction-picking joystick with swing arrows
// for blades and hammers, a plain button for the bow and the spear; it shows
// the weapon's attack icon and fills a ring while a heavy attack charges.

#include <memory>
#include <vector>

#include "combat/melee/WeaponType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class Sprite;
namespace mapping {
class TouchJoystick;
}
}  // namespace engine

class TouchAttackVector : public engine::Behaviour {
 public:
  static constexpr float ForwardLimit = 0.4f;

  engine::Ref<engine::mapping::TouchJoystick> _attackButtonJoystick;
  engine::Ref<engine::Image> leftAttack;
  engine::Ref<engine::Image> fwdAttack;
  engine::Ref<engine::Image> rightAttack;
  // Shown only in joystick mode.
  std::vector<engine::Ref<engine::Image>> _attackDirectionIndicators;
  // Shows the weapon's attack icon.
  engine::Ref<engine::Image> _attackIndicator;
  std::shared_ptr<engine::Sprite> _swordAttackSprite;
  std::shared_ptr<engine::Sprite> _bowAttackSprite;
  std::shared_ptr<engine::Sprite> _hammerAttackSprite;
  std::shared_ptr<engine::Sprite> _spearAttackSprite;
  // The charge ring; its fill amount shows the heavy attack's charge.
  engine::Ref<engine::Image> _chargeFillImage;
  // The part of the heavy-attack hold time before the ring starts to fill.
  float _chargeStartDelayRatio = 0.2f;

  static bool IsButtonHeld() { return _isAttackHeldDown; }
  static bool IsAttackHeldDown() { return _isAttackHeldDown; }
  // A press since the last read (cleared by the read).
  static bool IsButtonDown() {
    const bool down = _isAttackDown;
    _isAttackDown = false;
    return down;
  }
  // A release since the last read (cleared by the read).
  static bool IsButtonUp() {
    const bool up = _isAttackUp;
    _isAttackUp = false;
    return up;
  }
  static bool IsLeft(float value) { return value <= -ForwardLimit; }
  static bool IsForward(float value) { return value > -ForwardLimit && value < ForwardLimit; }
  static bool IsRight(float value) { return value >= ForwardLimit; }
  bool IsLeft() const { return IsLeft(_directionNormalized.x); }
  bool IsForward() const { return IsForward(_directionNormalized.x); }
  bool IsRight() const { return IsRight(_directionNormalized.x); }

  bool IsInJoystickMode() const { return _isInJoystickMode; }
  void SetIsInJoystickMode(bool value) {
    if (value != _isInJoystickMode) RefreshJoystickState(value);
  }
  // Joystick mode gives the stick its range and shows the direction
  // indicators; button mode makes the stick a plain button.
  void RefreshJoystickState(bool value);
  // The charge ring's fill (0 when hidden).
  float ChargeFill() const { return _chargeFill; }
  // The fill after holding for `hold` seconds when `heavyHold` seconds make a
  // heavy attack: empty for the first delayRatio of it, then rising to full.
  static float ChargeFillAmount(float hold, float heavyHold, float delayRatio);

  // The stick's touch-down and touch-up.
  void OnTouchDown();
  void OnTouchUp();
  void SetDirection(engine::Vector2 direction) { _directionNormalized = direction; }
  // Forgets every pending press (a new scene, tests).
  static void ResetFlags() { _isAttackHeldDown = _isAttackDown = _isAttackUp = false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void showArrows(bool left, bool forward, bool right);
  void refreshWeapon();
  void refreshChargeFill();

  static inline bool _isAttackHeldDown = false;
  static inline bool _isAttackDown = false;
  static inline bool _isAttackUp = false;
  float _defaultStickRange = 0.0f;
  bool _isInJoystickMode = true;
  bool _listening = false;
  float _chargeFill = 0.0f;
  engine::Vector2 _directionNormalized;
  WeaponType _lastEquippedWeapon = WeaponType::None;
};
