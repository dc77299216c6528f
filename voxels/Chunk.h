#pragma once
// One block of a frame's voxels drawn as one mesh: the chunk object carries a
// mesh filter, a renderer and, when the volume has collisions, a mesh
// collider. The frame asks it to rebuild its mesh (now, or as a job on the
// mesh thread pool) and its tick applies a job's result.

#include <atomic>
#include <memory>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "voxels/ChunkMeshState.h"
#include "voxels/ChunkStatus.h"
#include "voxels/ChunksInWork.h"
#include "voxels/MeshingMode.h"
#include "voxels/Voxel.h"
#include "voxels/VoxelSource.h"

namespace Cubrix {

class Volume;
class MeshJobPool;

// The placement of one build: voxel size and overlap, the chunk's offset and
// size in the frame, the frame's sizes minus 1 and the self-shading strength.
struct ChunkBuildArgs {
  float voxelSize = 0.1f;
  float overlapAmount = 0.0f;
  int xOffset = 0, yOffset = 0, zOffset = 0;
  int xSize = 0, ySize = 0, zSize = 0;
  int ub0 = 0, ub1 = 0, ub2 = 0;
  float selfShadeIntensity = 0.0f;
};

class Chunk : public ManagedBehaviour {
 public:
  Chunk();
  Chunk(const Chunk& other);

  // Mesh jobs handed to the pool and not finished yet.
  static std::atomic<int> number;
  // Chunks whose job is queued or running.
  static ChunksInWork ListOfChunksInWork;
  // The pool jobs go to (the shared pool unless a test sets its own).
  static MeshJobPool& ThreadPool();
  static void SetThreadPool(MeshJobPool* pool);

  ChunkStatus status() const;
  // The result of the last build; empty before the first. Read on the main
  // thread while no job of this chunk runs.
  const std::vector<engine::Vector3>& vertArray() const;
  const std::vector<engine::Vector2>& uvArray() const;
  const std::vector<engine::Color32>& colorArray() const;
  const std::vector<int>& indexArray() const;
  bool InWork() const;

  // Builds the mesh now (immediate) or as a job. False means the chunk is
  // busy with a job and the request must stay queued.
  // `occupancy`, when given, holds the presence bits of `voxels`; a build
  // here reads them, a job builds from its copy without them.
  bool GenerateMesh(const std::vector<Voxel>& voxels, const ChunkBuildArgs& args, MeshingMode mode,
                    MeshingMode colliderMode, bool immediate, const FrameOccupancy* occupancy = nullptr);
  // Runs the builder of `meshMode` into the work lists and the result.
  void Generate(const VoxelSource& voxels, const ChunkBuildArgs& args, MeshingMode meshMode);
  void Generate(const std::vector<Voxel>& voxels, const ChunkBuildArgs& args, MeshingMode meshMode,
                const FrameOccupancy* occupancy = nullptr);
  // Generate framed by the job states: CalculatingMesh while it builds, Ready after.
  void GenerateThreaded(const VoxelSource& voxels, const ChunkBuildArgs& args, MeshingMode meshMode);

  // Hands the result to the mesh filter and renderer.
  void SetMesh();
  void SetColliderMesh();
  void UpdateCollider();
  void RefreshMaterial();
  // The managed tick: applies a job's finished result.
  void UpdateMe() override;

  engine::Ref<engine::MeshFilter> mf;
  engine::Ref<engine::MeshRenderer> mfr;
  engine::Ref<engine::MeshCollider> mc;
  engine::Ref<Volume> volume;
  bool hasCreatedRuntimeMesh = false;
  bool hasCreatedRuntimeColMesh = false;
  bool updateColliderNextFrame = false;

 private:
  void LookUpComponents();
  // The job's work, on a pool thread.
  static void RunJob(const std::shared_ptr<ChunkMeshState>& state, ChunkBuildArgs args, MeshingMode mode);
  static void Build(MeshData& lists, MeshData& result, const VoxelSource& voxels, const ChunkBuildArgs& args,
                    MeshingMode mode);
  void CopySnapshot(const std::vector<Voxel>& voxels, const ChunkBuildArgs& args);
  // Applies the result while the state's lock is held.
  void ApplyMesh();

  std::shared_ptr<ChunkMeshState> _state;
};

}  // namespace Cubrix
