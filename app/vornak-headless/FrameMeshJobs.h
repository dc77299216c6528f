#pragma once
// Voxel meshes of a headless run stepped faster than real time: each mesh job
// waits in a pool without threads and is built on the main thread at the
// start of the next frame. A worker thread would finish after a number of
// frames that depends on the machine's load, and with it when a cut body part
// shows its new shape; built here, the same seed gives the same run.
#include "engine/core/EngineModule.h"
#include "voxels/Chunk.h"
#include "voxels/MeshJobPool.h"

namespace vornak::headless {

class FrameMeshJobs final : public engine::EngineModule {
 public:
  FrameMeshJobs() { Cubrix::Chunk::SetThreadPool(&_pool); }
  ~FrameMeshJobs() override { Cubrix::Chunk::SetThreadPool(nullptr); }
  FrameMeshJobs(const FrameMeshJobs&) = delete;
  FrameMeshJobs& operator=(const FrameMeshJobs&) = delete;

  void OnFrameBegin() override { _pool.RunPending(); }
  void OnShutdown() override { _pool.RunPending(); }

 private:
  Cubrix::MeshJobPool _pool{0};
};

}  // namespace vornak::headless
