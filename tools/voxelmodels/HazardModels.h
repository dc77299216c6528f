#pragma once
// The looks of the arena's hazards: jump pad, magnet, saw blades and the
// ceiling blade's arm, spike trap panel and spike row, the hammer wave's spike, fire trap nozzle,
// moving platform and laser source; the clone area's door and doorway. Each model's pivot is where its hazard's
// object stands (see the comment of each model).

#include <vector>

#include "tools/voxelmodels/ModelBuilder.h"

namespace voxelmodels {

std::vector<ModelBuilder> HazardModels();

}  // namespace voxelmodels
