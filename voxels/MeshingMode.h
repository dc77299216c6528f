#pragma once
// Which mesh builder a volume uses for its render mesh and for a separately
// built collider mesh.

namespace Cubrix {

enum class MeshingMode : int { Greedy = 0, Culled = 1, Marching = 2 };

}  // namespace Cubrix
