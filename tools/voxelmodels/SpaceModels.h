#pragma once
// The looks of the space combat: the battle cruisers' hulls in each kind's
// colours with their command bridge, engines and weapon mounts, the repair
// robot, the missile, an asteroid, a planet and a piece of space garbage.
// Cruiser parts and the space objects are built with
// half-unit voxels (SpaceVoxelSize); the repair robot and the missile with the
// usual tenth.

#include <vector>

#include "tools/voxelmodels/ModelBuilder.h"

namespace voxelmodels {

constexpr float SpaceVoxelSize = 0.5f;

// Built with SpaceVoxelSize.
std::vector<ModelBuilder> CruiserModels();
// Built with the usual voxel size.
std::vector<ModelBuilder> SmallSpaceModels();

}  // namespace voxelmodels
