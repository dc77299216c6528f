#pragma once
// The game rules the voxel package asks before meshing. The mode rules belong
// to the game flow, which sits above this package: it sets the two hooks
// below. Until it does, chunk meshes are always updated and no single-player
// story chapter 5 is running, so queued chunks are meshed at once on the main
// thread (the mesh-job path serves the one console build and chapter that
// need it).

#include <functional>

#include "core/GameVersionManager.h"

namespace Cubrix {

class MeshingRules {
 public:
  // Single player in story chapter 5 (GameModeManager::IsSinglePlayer and
  // GameModeManager::IsStoryChapter5).
  static inline std::function<bool()> IsSinglePlayerStoryChapter5 = [] { return false; };
  // Whether the frames' ticks hand queued chunks to the mesh thread pool.
  static bool ShouldMeshChunksAsJobs() { return GameVersionManager::IsPS4Build() && IsSinglePlayerStoryChapter5(); }
  // Whether voxel meshes are updated at all.
  static inline std::function<bool()> ShouldUpdateVoxelMeshes = [] { return true; };
};

}  // namespace Cubrix
