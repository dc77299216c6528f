#pragma once
// One cell of a voxel frame: its state, a free data byte and its colour. A
// plain 6-byte value, copied by value and stored in dense arrays; the same six
// bytes in the same order are its stored record.

#include <array>
#include <cstdint>
#include <span>

#include "engine/math/Color32.h"

namespace Cubrix {

enum class VoxelState : std::uint8_t {
  Inactive = 0,  // empty cell
  Active = 1,    // solid and drawn
  Hidden = 2,    // removed from view, kept so that it can be restored
};

struct Voxel {
  static constexpr int BYTE_SIZE = 6;

  VoxelState State = VoxelState::Inactive;
  std::uint8_t Value = 0;
  engine::Color32 Color{0, 0, 0, 0};

  constexpr Voxel() = default;
  constexpr Voxel(VoxelState state, std::uint8_t value, engine::Color32 color)
      : State(state), Value(value), Color(color) {}
  // Reads the first six bytes (state, value, r, g, b, a); throws
  // std::invalid_argument when fewer are given.
  explicit Voxel(std::span<const std::uint8_t> bytes);

  // Only Active counts as holding a voxel; Hidden and Inactive are both empty.
  constexpr bool Active() const { return State == VoxelState::Active; }

  std::array<std::uint8_t, BYTE_SIZE> ToBytes() const {
    return {static_cast<std::uint8_t>(State), Value, Color.r, Color.g, Color.b, Color.a};
  }

  friend constexpr bool operator==(const Voxel& a, const Voxel& b) {
    return a.State == b.State && a.Value == b.Value && a.Color.r == b.Color.r && a.Color.g == b.Color.g &&
           a.Color.b == b.Color.b && a.Color.a == b.Color.a;
  }
};

static_assert(sizeof(Voxel) == Voxel::BYTE_SIZE, "a voxel record is six bytes in memory too");

}  // namespace Cubrix
