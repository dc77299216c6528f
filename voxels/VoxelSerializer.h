#pragma once
// The stored form of a frame's voxels: one gzip stream of 6-byte records
// (state, value, r, g, b, a) with x outermost and z innermost. The byte array
// carries no sizes; they are stored beside it.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "voxels/Voxel.h"

namespace Cubrix {

// Raised when stored voxel bytes cannot be read back.
class VoxelDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VoxelSerializer {
 public:
  // Record n holds voxel (x, y, z) with n = (x * ySize + y) * zSize + z.
  static std::vector<std::uint8_t> ToCompressedByteArray(const std::vector<Voxel>& voxels, int xSize, int ySize,
                                                         int zSize);
  // Decompresses into a zero-filled buffer of exactly xSize*ySize*zSize records
  // (a shorter payload leaves the rest zero, bytes beyond it are ignored) and
  // returns the voxels in flat-index order. Throws VoxelDataError for data
  // that is not a readable gzip stream; nothing is returned then.
  static std::vector<Voxel> FromCompressedByteArray(std::span<const std::uint8_t> bytes, int xSize, int ySize,
                                                    int zSize);

  // The uncompressed record payload, in the stored order.
  static std::vector<std::uint8_t> ToPayload(const std::vector<Voxel>& voxels, int xSize, int ySize, int zSize);
  static std::vector<Voxel> FromPayload(std::span<const std::uint8_t> payload, int xSize, int ySize, int zSize);
};

}  // namespace Cubrix
