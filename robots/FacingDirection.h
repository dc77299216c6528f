#pragma once
// The direction of a kick or of getting up from the floor, relative to the
// robot's facing; replicated as a number.

enum class FacingDirection {
  Forward = 0,
  Back = 1,
  Left = 2,
  Right = 3,
  ForwardRight = 4,
  ForwardLeft = 5,
  BackRight = 6,
  BackLeft = 7,
};
