#pragma once
// How a new frame is filled.

namespace Cubrix {

enum class FillMode : int { AllVoxels = 0, BaseOnly = 1, None = 2 };

}  // namespace Cubrix
