#pragma once
// The game rules the voxel package asks before meshing, answered by the game
// flow once it is wired in. Until then: chunk meshes are always updated, and
// queued chunks are meshed at once on the main thread (the mesh-job path is
// used only in the one console build and story chapter that need it).

#include <functional>

namespace Cubrix {

class MeshingRules {
 public:
  // Whether the frames' ticks hand queued chunks to the mesh thread pool.
  static inline std::function<bool()> ShouldMeshChunksAsJobs = [] { return false; };
  // Whether voxel meshes are updated at all.
  static inline std::function<bool()> ShouldUpdateVoxelMeshes = [] { return true; };
};

}  // namespace Cubrix
