#pragma once
// One voxel to copy into a severed piece: the voxel and where it sits in the
// frame's array, with the world positions volume builders sort by.
#include "engine/math/Vector3.h"
#include "voxels/CubrixPoint.h"
#include "voxels/Voxel.h"

struct VoxelAtPosition {
  Cubrix::Voxel Voxel;
  engine::Vector3 LocalWorldPosition = engine::Vector3::zero();
  engine::Vector3 OriginalGlobalWorldPosition = engine::Vector3::zero();
  Cubrix::CubrixPoint ArrayPosition;

  // Lowest world height first: -1, 0 or 1.
  static int CompareWorldYAsc(const VoxelAtPosition& a, const VoxelAtPosition& b) {
    if (a.OriginalGlobalWorldPosition.y < b.OriginalGlobalWorldPosition.y) return -1;
    if (a.OriginalGlobalWorldPosition.y > b.OriginalGlobalWorldPosition.y) return 1;
    return 0;
  }
};
