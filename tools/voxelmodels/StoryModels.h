#pragma once
// The story levels' props: the tower's elevator (whole and blown apart), the
// war cube, the fleet overseer's TV set, the station level's dramatic pillar
// and the marker box of a story speech trigger; and the buildings of the
// city the second escape flies over.

#include <vector>

#include "tools/voxelmodels/ModelBuilder.h"

namespace voxelmodels {

std::vector<ModelBuilder> StoryModels();

// The escape's city buildings, built with CityVoxelSize.
constexpr float CityVoxelSize = 1.0f;
std::vector<ModelBuilder> CityModels();

}  // namespace voxelmodels
