#pragma once
// Operations on flat voxel arrays (x fastest, then y, then z): box copies and
// quarter-turn rotations used when frames are filled, copied and re-oriented.

#include <vector>

#include "voxels/CubrixBox.h"
#include "voxels/CubrixPoint.h"
#include "voxels/Voxel.h"

namespace Cubrix {

class Helper {
 public:
  // Copies the voxels of sourceBox to the box starting at destBox's lower
  // corner. Source points outside srcSize, inactive ones when activeOnly, and
  // destination points outside destSize are skipped; the destination cursor
  // advances for skipped points as well.
  static void CopyVoxelsInBox(const std::vector<Voxel>& source, std::vector<Voxel>& dest, const CubrixBox& sourceBox,
                              const CubrixBox& destBox, const CubrixPoint& srcSize, const CubrixPoint& destSize,
                              bool activeOnly);
  // The whole source to the destination's origin.
  static void CopyVoxelsInBox(const std::vector<Voxel>& source, std::vector<Voxel>& dest, const CubrixPoint& srcSize,
                              const CubrixPoint& destSize, bool activeOnly);

  // New size (X, Z, Y): (x, y, z) moves to (x, Z-1-z, y).
  static void RotateVoxelArrayX(std::vector<Voxel>& array, const CubrixPoint& size);
  // New size (Z, Y, X): (x, y, z) moves to (z, y, X-1-x).
  static void RotateVoxelArrayY(std::vector<Voxel>& array, const CubrixPoint& size);
  // New size (Y, X, Z): (x, y, z) moves to (y, X-1-x, z).
  static void RotateVoxelArrayZ(std::vector<Voxel>& array, const CubrixPoint& size);

  static constexpr bool Inside(int x, int y, int z, const CubrixPoint& size) {
    return x >= 0 && y >= 0 && z >= 0 && x < size.X && y < size.Y && z < size.Z;
  }
  static constexpr int Index(int x, int y, int z, const CubrixPoint& size) { return x + size.X * (y + size.Y * z); }
};

}  // namespace Cubrix
