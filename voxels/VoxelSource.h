#pragma once
// Read access to a frame's voxels in frame coordinates: either the frame's own
// array or a copy of a box of it (what a mesh job builds from, so that it
// never reads an array the main thread is writing).

#include <cstddef>

#include "voxels/Voxel.h"

namespace Cubrix {

class FrameOccupancy;

struct VoxelSource {
  const Voxel* data = nullptr;
  // Frame coordinate of data[0] and the stored box's extent on x and y.
  int originX = 0, originY = 0, originZ = 0;
  int strideX = 0, strideY = 0;
  // The frame's sizes minus 1.
  int ub0 = -1, ub1 = -1, ub2 = -1;
  // The whole frame's presence bits when the builder may read them instead
  // of testing each voxel (main-thread builds from the frame's own array).
  const FrameOccupancy* occupancy = nullptr;

  // A whole frame array of (ub0+1) x (ub1+1) x (ub2+1) voxels.
  static VoxelSource Frame(const Voxel* voxels, int ub0, int ub1, int ub2) {
    VoxelSource s;
    s.data = voxels;
    s.strideX = ub0 + 1;
    s.strideY = ub1 + 1;
    s.ub0 = ub0;
    s.ub1 = ub1;
    s.ub2 = ub2;
    return s;
  }

  bool InFrame(int x, int y, int z) const { return x >= 0 && y >= 0 && z >= 0 && x <= ub0 && y <= ub1 && z <= ub2; }
  // The voxel at a frame coordinate that lies inside the stored box.
  const Voxel& At(int x, int y, int z) const {
    return data[static_cast<std::size_t>((x - originX) + strideX * ((y - originY) + strideY * (z - originZ)))];
  }
};

}  // namespace Cubrix
