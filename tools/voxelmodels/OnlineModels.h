#pragma once
// The looks of online play's level pieces: the spawn pad's plate with the
// screen's post, its screen and the ring that runs over a robot being built.
// Each model's pivot is where its object of the pad stands (see the comment
// of each model).

#include <vector>

#include "tools/voxelmodels/ModelBuilder.h"

namespace voxelmodels {

std::vector<ModelBuilder> OnlineModels();

}  // namespace voxelmodels
