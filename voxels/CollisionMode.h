#pragma once
// Whether and how a volume's chunks collide.

namespace Cubrix {

enum class CollisionMode : int { None = 0, MeshColliderConvex = 1, MeshColliderConcave = 2 };

}  // namespace Cubrix
