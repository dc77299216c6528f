#pragma once
// The story levels' props: the tower's elevator (whole and blown apart), the
// war cube, the fleet overseer's TV set, the station level's dramatic pillar
// and the marker box of a story speech trigger.

#include <vector>

#include "tools/voxelmodels/ModelBuilder.h"

namespace voxelmodels {

std::vector<ModelBuilder> StoryModels();

}  // namespace voxelmodels
