#pragma once
// The touch controls' attack stick. Its touch-down and touch-up become
// class-wide press flags that the touch input handler reads as the robot's
// attack key (the down and up reads consume them); the swing direction
// reaches the robot as the attack-direction action, which the robot's melee
// code classifies with IsLeft, IsForward and IsRight (limit 0.4).

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

class TouchAttackVector : public engine::Behaviour {
 public:
  static constexpr float ForwardLimit = 0.4f;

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

  // The stick's touch-down and touch-up.
  void OnTouchDown() {
    _isAttackHeldDown = true;
    _isAttackDown = true;
  }
  void OnTouchUp() {
    _isAttackUp = true;
    _isAttackHeldDown = false;
  }
  void SetDirection(engine::Vector2 direction) { _directionNormalized = direction; }
  // Forgets every pending press (a new scene, tests).
  static void ResetFlags() { _isAttackHeldDown = _isAttackDown = _isAttackUp = false; }

 protected:
  // A stick switched off is not held and leaves no press or release behind
  // that would fire when it comes back.
  void OnDisable() override { ResetFlags(); }

 private:
  static inline bool _isAttackHeldDown = false;
  static inline bool _isAttackDown = false;
  static inline bool _isAttackUp = false;
  engine::Vector2 _directionNormalized;
};
