#pragma once
// Small value types shared by the UI toolkit: text anchors, padding, the
// axis and edge names the rect arithmetic and layout groups use.

#include "engine/math/Vector2.h"

namespace engine {

// Where content sits in a rectangle: rows upper/middle/lower, columns left/center/right.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 for the left column, 0.5 centre, 1 right; 0 for the upper row, 1 lower.
constexpr float AnchorColumn(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
constexpr float AnchorRow(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

// Padding inside a layout group, in canvas units.
struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  constexpr int horizontal() const { return left + right; }
  constexpr int vertical() const { return top + bottom; }
  friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
