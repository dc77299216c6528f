#pragma once
// The direction in which a humanoid robot holds its sword block; None when it
// does not block.

enum class BlockingDirection {
  None = 0,
  Left = 1,
  Right = 2,
  UpLeft = 3,
  UpRight = 4,
};
