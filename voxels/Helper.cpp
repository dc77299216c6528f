/*
 * Copies boxes between flat voxel arrays of different sizes and rotates whole arrays by a quarter
 * turn. Copies are clipped voxel by voxel, so a box may stick out of either grid. The rotations
 * share one remapping routine and differ only in the new size and coordinate map they pass. They
 * leave the size argument unchanged, so the caller must exchange the two swapped extents itself.
 */
#include "voxels/Helper.h"

#include <cstddef>

namespace Cubrix {

void Helper::CopyVoxelsInBox(const std::vector<Voxel>& source, std::vector<Voxel>& dest, const CubrixBox& sourceBox,
                             const CubrixBox& destBox, const CubrixPoint& srcSize, const CubrixPoint& destSize,
                             bool activeOnly) {
  const CubrixPoint& from = sourceBox.BottomLeftFront;
  const CubrixPoint& to = sourceBox.TopRightBack;
  int dx = destBox.BottomLeftFront.X;
  // Upper corners are inclusive: a box from 0 to 3 covers four voxels, and one with its upper
  // corner below the lower copies nothing.
  for (int sx = from.X; sx <= to.X; ++sx, ++dx) {
    int dy = destBox.BottomLeftFront.Y;
    for (int sy = from.Y; sy <= to.Y; ++sy, ++dy) {
      int dz = destBox.BottomLeftFront.Z;
      for (int sz = from.Z; sz <= to.Z; ++sz, ++dz) {
        if (!Inside(sx, sy, sz, srcSize)) continue;
        const std::size_t si = static_cast<std::size_t>(Index(sx, sy, sz, srcSize));
        // The size check does not cover a vector shorter than its stated size, such as an empty
        // one.
        if (si >= source.size()) continue;
        const Voxel& v = source[si];
        if (activeOnly && !v.Active()) continue;
        if (!Inside(dx, dy, dz, destSize)) continue;
        const std::size_t di = static_cast<std::size_t>(Index(dx, dy, dz, destSize));
        if (di >= dest.size()) continue;
        dest[di] = v;
      }
    }
  }
}

void Helper::CopyVoxelsInBox(const std::vector<Voxel>& source, std::vector<Voxel>& dest, const CubrixPoint& srcSize,
                             const CubrixPoint& destSize, bool activeOnly) {
  CopyVoxelsInBox(source, dest, CubrixBox(0, 0, 0, srcSize.X - 1, srcSize.Y - 1, srcSize.Z - 1),
                  CubrixBox(0, 0, 0, 0, 0, 0), srcSize, destSize, activeOnly);
}

namespace {

// Moves every voxel of array (of size `size`) to mapped(x, y, z) in an array of
// size `newSize`.
template <class Map>
void Remap(std::vector<Voxel>& array, const CubrixPoint& size, const CubrixPoint& newSize, Map mapped) {
  // A second array is needed because writing in place would overwrite voxels not yet read. Indexes
  // are unchecked here, so the array must hold at least X * Y * Z voxels.
  std::vector<Voxel> out(array.size());
  for (int z = 0; z < size.Z; ++z) {
    for (int y = 0; y < size.Y; ++y) {
      for (int x = 0; x < size.X; ++x) {
        const CubrixPoint p = mapped(x, y, z);
        out[static_cast<std::size_t>(Helper::Index(p.X, p.Y, p.Z, newSize))] =
            array[static_cast<std::size_t>(Helper::Index(x, y, z, size))];
      }
    }
  }
  array.swap(out);
}

}  // namespace

void Helper::RotateVoxelArrayX(std::vector<Voxel>& array, const CubrixPoint& size) {
  // With size (2, 3, 4) the new size is (2, 4, 3), and voxel (1, 2, 0) at index 5 moves to (1, 3,
  // 2) at index 23.
  Remap(array, size, CubrixPoint(size.X, size.Z, size.Y),
        [&](int x, int y, int z) { return CubrixPoint(x, size.Z - 1 - z, y); });
}

void Helper::RotateVoxelArrayY(std::vector<Voxel>& array, const CubrixPoint& size) {
  Remap(array, size, CubrixPoint(size.Z, size.Y, size.X),
        [&](int x, int y, int z) { return CubrixPoint(z, y, size.X - 1 - x); });
}

void Helper::RotateVoxelArrayZ(std::vector<Voxel>& array, const CubrixPoint& size) {
  // With size (2, 3, 4) the new size is (3, 2, 4), and voxel (1, 2, 3) moves to (2, 0, 3).
  Remap(array, size, CubrixPoint(size.Y, size.X, size.Z),
        [&](int x, int y, int z) { return CubrixPoint(y, size.X - 1 - x, z); });
}

}  // namespace Cubrix
