#pragma once
// A box of voxel cells given by two inclusive corners, normalised so that
// BottomLeftFront holds the per-axis minimum and TopRightBack the maximum.

#include "voxels/CubrixPoint.h"

namespace Cubrix {

struct CubrixBox {
  CubrixPoint BottomLeftFront;
  CubrixPoint TopRightBack;

  constexpr CubrixBox() = default;
  constexpr CubrixBox(std::int32_t x1, std::int32_t y1, std::int32_t z1, std::int32_t x2, std::int32_t y2,
                      std::int32_t z2)
      : BottomLeftFront(x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, z1 < z2 ? z1 : z2),
        TopRightBack(x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1, z1 < z2 ? z2 : z1) {}
  constexpr CubrixBox(const CubrixPoint& a, const CubrixPoint& b) : CubrixBox(a.X, a.Y, a.Z, b.X, b.Y, b.Z) {}
};

}  // namespace Cubrix
