#pragma once
// The voxels taken out of a volume by one explosion or destruction: each with
// its debris colour, its array position and its world position.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "voxels/CubrixPoint.h"
#include "voxels/Voxel.h"

namespace Cubrix {

class Volume;

struct BatchVoxel {
  Voxel voxel;
  CubrixPoint ArrayPosition;
  engine::Vector3 WorldPosition;
};

class Batch {
 public:
  explicit Batch(Volume* volume) : VoxelObject(volume) { Voxels.reserve(10000); }

  void Add(const Voxel& voxel, int x, int y, int z, const engine::Vector3& worldPos) {
    Voxels.push_back({voxel, CubrixPoint(x, y, z), worldPos});
  }
  void Add(const Voxel& voxel, const CubrixPoint& point, const engine::Vector3& worldPos) {
    Voxels.push_back({voxel, point, worldPos});
  }
  void Dispose() {
    Voxels.clear();
    VoxelObject = nullptr;
  }

  engine::Ref<Volume> VoxelObject;
  std::vector<BatchVoxel> Voxels;
};

}  // namespace Cubrix
