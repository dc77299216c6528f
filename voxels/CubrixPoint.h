#pragma once
// An integer voxel coordinate: a cell of a frame's array, or a chunk of its
// chunk grid. Equal when all three coordinates are equal.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"

namespace Cubrix {

struct CubrixPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Z = 0;

  constexpr CubrixPoint() = default;
  constexpr CubrixPoint(std::int32_t x, std::int32_t y, std::int32_t z) : X(x), Y(y), Z(z) {}
  // Each component truncated toward zero: (-0.7, 1.9, 2.0) -> (0, 1, 2).
  explicit CubrixPoint(const engine::Vector3& v)
      : X(static_cast<std::int32_t>(v.x)), Y(static_cast<std::int32_t>(v.y)), Z(static_cast<std::int32_t>(v.z)) {}

  engine::Vector3 ToVector3() const { return {static_cast<float>(X), static_cast<float>(Y), static_cast<float>(Z)}; }

  friend constexpr bool operator==(const CubrixPoint&, const CubrixPoint&) = default;
};

}  // namespace Cubrix

template <>
struct std::hash<Cubrix::CubrixPoint> {
  std::size_t operator()(const Cubrix::CubrixPoint& p) const noexcept {
    return (static_cast<std::size_t>(static_cast<std::uint32_t>(p.X)) * 73856093u) ^
           (static_cast<std::size_t>(static_cast<std::uint32_t>(p.Y)) * 19349663u) ^
           (static_cast<std::size_t>(static_cast<std::uint32_t>(p.Z)) * 83492791u);
  }
};
