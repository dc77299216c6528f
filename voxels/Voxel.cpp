/*
 * Decodes a record in the order ToBytes writes it, checking the length before reading; bytes after
 * the sixth are ignored.
 */
#include "voxels/Voxel.h"

#include <stdexcept>

namespace Cubrix {

Voxel::Voxel(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < static_cast<std::size_t>(BYTE_SIZE)) {
    throw std::invalid_argument("a voxel record needs 6 bytes, got " + std::to_string(bytes.size()));
  }
  State = static_cast<VoxelState>(bytes[0]);
  Value = bytes[1];
  Color = engine::Color32(bytes[2], bytes[3], bytes[4], bytes[5]);
}

}  // namespace Cubrix
