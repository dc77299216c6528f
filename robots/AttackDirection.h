#pragma once
// The direction of a humanoid robot's melee strike, replicated as a number.
// An aim to the right plays the "StrikeLeft" states (Left), an aim to the
// left "StrikeRight" (Right).

enum class AttackDirection {
  Forward = 0,
  Left = 1,
  Right = 2,
  AirCleave = 3,
  Back = 4,
};
