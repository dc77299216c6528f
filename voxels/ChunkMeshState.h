#pragma once
// What a chunk shares with its mesh job: the job status, the builders' work
// lists, the result of the last build and the copy of voxels a job builds
// from. Held by shared pointer so that a job still queued or running when its
// chunk is destroyed finishes on state that is still alive.

#include <atomic>
#include <mutex>
#include <vector>

#include "voxels/ChunkStatus.h"
#include "voxels/MeshData.h"
#include "voxels/Voxel.h"
#include "voxels/VoxelSource.h"

namespace Cubrix {

struct ChunkMeshState {
  std::atomic<ChunkStatus> status{ChunkStatus::NoChange};
  // Guards lists, result, jobLists, snapshot and jobStarted.
  std::mutex mutex;
  MeshData lists;     // work lists of main-thread builds
  MeshData result;    // the last build's vertices, uvs, colours and indexes
  MeshData jobLists;  // work lists of a job
  // The voxels of the chunk and one voxel around it, copied when the job is
  // queued (and again while it waits), with the source describing them.
  std::vector<Voxel> snapshot;
  VoxelSource snapshotSource;
  bool jobStarted = false;
};

}  // namespace Cubrix
