#include "voxels/Chunk.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "voxels/MeshGenerator.h"
#include "voxels/MeshJobPool.h"
#include "voxels/Volume.h"

namespace Cubrix {

std::atomic<int> Chunk::number{0};
ChunksInWork Chunk::ListOfChunksInWork;

namespace {

MeshJobPool*& PoolOverride() {
  static MeshJobPool* pool = nullptr;
  return pool;
}

}  // namespace

MeshJobPool& Chunk::ThreadPool() {
  MeshJobPool* pool = PoolOverride();
  return pool != nullptr ? *pool : MeshJobPool::Shared();
}

void Chunk::SetThreadPool(MeshJobPool* pool) { PoolOverride() = pool; }

Chunk::Chunk() : _state(std::make_shared<ChunkMeshState>()) {}

namespace {

// Room in a build's lists for the faces of a mesh twice as large as `result`
// and the writer's step of 64 faces beyond (cuts open new faces: a torso cut
// again and again grows by two thirds), so that the re-meshes of a copied
// chunk (every spawned robot's) do not grow its lists in the fight.
void ReserveRebuildRoom(MeshData& lists, const MeshData& result) {
  const std::size_t vertices = 2 * result.vertices.size() + 4 * 2 * 64;
  const std::size_t indexes = 2 * result.indexes.size() + 6 * 2 * 64;
  lists.vertices.reserve(vertices);
  lists.uvs.reserve(vertices);
  lists.colors.reserve(vertices);
  lists.indexes.reserve(indexes);
}

// A chunk's mesh that is too small for `result` grows to the room of the
// build lists (which hold the room for the chunk's later meshes too).
void ReserveMeshRoom(engine::Mesh& mesh, const MeshData& result) {
  if (mesh.vertices().capacity() < result.vertices.size() || mesh.GetTriangles(0).capacity() < result.indexes.size())
    mesh.Reserve(result.vertices.capacity(), result.indexes.capacity());
}

}  // namespace

// A copied chunk shares nothing with its source's job; it keeps the last
// result, and its build lists have room for the next ones.
Chunk::Chunk(const Chunk& other) : ManagedBehaviour(other), _state(std::make_shared<ChunkMeshState>()) {
  std::lock_guard lock(other._state->mutex);
  const MeshData& source = other._state->result;
  if (!source.vertices.empty()) {
    ReserveRebuildRoom(_state->lists, source);
    ReserveRebuildRoom(_state->result, source);
  }
  _state->result.vertices.assign(source.vertices.begin(), source.vertices.end());
  _state->result.uvs.assign(source.uvs.begin(), source.uvs.end());
  _state->result.colors.assign(source.colors.begin(), source.colors.end());
  _state->result.indexes.assign(source.indexes.begin(), source.indexes.end());
  _state->result.uvsAreUnitQuads = source.uvsAreUnitQuads;
}

ChunkStatus Chunk::status() const { return _state->status.load(); }
const std::vector<engine::Vector3>& Chunk::vertArray() const { return _state->result.vertices; }
const std::vector<engine::Vector2>& Chunk::uvArray() const { return _state->result.uvs; }
const std::vector<engine::Color32>& Chunk::colorArray() const { return _state->result.colors; }
const std::vector<int>& Chunk::indexArray() const { return _state->result.indexes; }
bool Chunk::InWork() const { return ListOfChunksInWork.ContainsKey(_state.get()); }

void Chunk::LookUpComponents() {
  if (!mf) mf = GetComponent<engine::MeshFilter>();
  if (!mfr && mf) mfr = mf->gameObject()->GetComponent<engine::MeshRenderer>();
  if (!mc) mc = GetComponent<engine::MeshCollider>();
  engine::Transform* t = transform();
  Volume* owner = nullptr;
  for (int up = 0; up < 3 && t != nullptr; ++up) t = t->parent();
  if (t != nullptr) owner = t->gameObject()->GetComponent<Volume>();
  if (volume.get() != owner) volume = owner;
}

void Chunk::Build(MeshData& lists, MeshData& result, const VoxelSource& voxels, const ChunkBuildArgs& a,
                  MeshingMode mode) {
  switch (mode) {
    case MeshingMode::Greedy:
      MeshGenerator::GenerateGreedy(lists, result, a.voxelSize, a.overlapAmount, a.selfShadeIntensity, voxels,
                                    a.xOffset, a.yOffset, a.zOffset, a.xSize, a.ySize, a.zSize);
      break;
    case MeshingMode::Culled:
      MeshGenerator::GenerateCulled(lists, result, a.voxelSize, a.overlapAmount, a.selfShadeIntensity, voxels,
                                    a.xOffset, a.yOffset, a.zOffset, a.xSize, a.ySize, a.zSize);
      break;
    case MeshingMode::Marching:
      MeshGenerator::GenerateMarching(lists, result, a.voxelSize, voxels, a.xOffset, a.yOffset, a.zOffset, a.xSize,
                                      a.ySize, a.zSize);
      break;
  }
}

void Chunk::Generate(const VoxelSource& voxels, const ChunkBuildArgs& args, MeshingMode meshMode) {
  std::lock_guard lock(_state->mutex);
  Build(_state->lists, _state->result, voxels, args, meshMode);
}

void Chunk::Generate(const std::vector<Voxel>& voxels, const ChunkBuildArgs& args, MeshingMode meshMode,
                     const FrameOccupancy* occupancy) {
  const std::size_t needed = static_cast<std::size_t>(args.ub0 + 1) * static_cast<std::size_t>(args.ub1 + 1) *
                             static_cast<std::size_t>(args.ub2 + 1);
  if (voxels.size() < needed) return;  // an array that does not fit the frame is not read
  VoxelSource source = VoxelSource::Frame(voxels.data(), args.ub0, args.ub1, args.ub2);
  source.occupancy = occupancy;
  Generate(source, args, meshMode);
}

void Chunk::GenerateThreaded(const VoxelSource& voxels, const ChunkBuildArgs& args, MeshingMode meshMode) {
  _state->status = ChunkStatus::CalculatingMesh;
  Generate(voxels, args, meshMode);
  _state->status = ChunkStatus::Ready;
}

void Chunk::CopySnapshot(const std::vector<Voxel>& voxels, const ChunkBuildArgs& a) {
  // The chunk and the voxels one beyond it on every side (the face and
  // shading tests), up to two beyond its upper faces (marching colours).
  const int x0 = std::max(0, a.xOffset - 1), y0 = std::max(0, a.yOffset - 1), z0 = std::max(0, a.zOffset - 1);
  const int x1 = std::min(a.ub0, a.xOffset + a.xSize + 1), y1 = std::min(a.ub1, a.yOffset + a.ySize + 1),
            z1 = std::min(a.ub2, a.zOffset + a.zSize + 1);
  const int sx = x1 - x0 + 1, sy = y1 - y0 + 1, sz = z1 - z0 + 1;
  std::vector<Voxel>& copy = _state->snapshot;
  copy.resize(static_cast<std::size_t>(sx) * static_cast<std::size_t>(sy) * static_cast<std::size_t>(sz));
  const int fx = a.ub0 + 1, fy = a.ub1 + 1;
  std::size_t n = 0;
  for (int z = z0; z <= z1; ++z)
    for (int y = y0; y <= y1; ++y) {
      const Voxel* row = voxels.data() + (x0 + fx * (y + fy * z));
      std::copy(row, row + sx, copy.begin() + static_cast<std::ptrdiff_t>(n));
      n += static_cast<std::size_t>(sx);
    }
  VoxelSource& s = _state->snapshotSource;
  s = VoxelSource::Frame(copy.data(), a.ub0, a.ub1, a.ub2);
  s.originX = x0;
  s.originY = y0;
  s.originZ = z0;
  s.strideX = sx;
  s.strideY = sy;
}

void Chunk::RunJob(const std::shared_ptr<ChunkMeshState>& state, ChunkBuildArgs args, MeshingMode mode) {
  {
    std::lock_guard lock(state->mutex);
    state->jobStarted = true;
    state->status = ChunkStatus::CalculatingMesh;
  }
  // The snapshot is not touched by the main thread once the job has started.
  Build(state->jobLists, state->jobLists, state->snapshotSource, args, mode);
  {
    std::lock_guard lock(state->mutex);
    std::swap(state->result, state->jobLists);
    state->status = ChunkStatus::Ready;
  }
  ListOfChunksInWork.TryRemove(state.get());
  number.fetch_sub(1);
}

bool Chunk::GenerateMesh(const std::vector<Voxel>& voxels, const ChunkBuildArgs& args, MeshingMode mode,
                         MeshingMode colliderMode, bool immediate, const FrameOccupancy* occupancy) {
  LookUpComponents();
  const std::size_t needed = static_cast<std::size_t>(args.ub0 + 1) * static_cast<std::size_t>(args.ub1 + 1) *
                             static_cast<std::size_t>(args.ub2 + 1);
  if (voxels.size() < needed || args.xSize <= 0 || args.ySize <= 0 || args.zSize <= 0)
    return true;  // nothing readable to build

  const bool colliders = volume && volume->CollisionMode != CollisionMode::None;
  if (immediate) {
    Generate(voxels, args, mode, occupancy);
    SetMesh();
    if (colliders && colliderMode != mode) Generate(voxels, args, colliderMode, occupancy);
    if (colliders) SetColliderMesh();
    return true;
  }

  {
    std::lock_guard lock(_state->mutex);
    if (_state->status.load() != ChunkStatus::NoChange) return false;
    if (ListOfChunksInWork.ContainsKey(_state.get())) {
      // The queued job has not started: it builds from the current voxels.
      if (_state->jobStarted) return false;
      CopySnapshot(voxels, args);
      return true;
    }
    CopySnapshot(voxels, args);
    _state->jobStarted = false;
  }
  ListOfChunksInWork.TryAdd(_state.get());
  number.fetch_add(1);
  std::shared_ptr<ChunkMeshState> state = _state;
  const bool queued = ThreadPool().QueueUserWorkItem([state, args, mode] { RunJob(state, args, mode); });
  if (!queued) {
    engine::Debug::Log(">>== Failed to Create thread " + std::to_string(number.load()));
    // Built here instead, applied at once, and the chunk released, so that it
    // is never left waiting for a job that does not exist.
    Generate(voxels, args, mode);
    ListOfChunksInWork.TryRemove(_state.get());
    number.fetch_sub(1);
    SetMesh();
    if (updateColliderNextFrame) UpdateCollider();
  }
  return true;
}

void Chunk::UpdateMe() {
  if (_state->status.load() == ChunkStatus::Ready) {
    _state->status = ChunkStatus::NoChange;
    SetMesh();
  }
  if (updateColliderNextFrame) UpdateCollider();
}

void Chunk::SetMesh() {
  LookUpComponents();
  if (!volume || !mf) return;
  std::lock_guard lock(_state->mutex);
  ApplyMesh();
}

void Chunk::ApplyMesh() {
  const MeshData& r = _state->result;
  if (!r.vertices.empty()) {
    if (!hasCreatedRuntimeMesh) {
      // This chunk's own mesh, so that a shared template mesh is never
      // changed; all of its geometry is set below, so none is copied.
      mf->OwnEmptyMesh();
      hasCreatedRuntimeMesh = true;
    } else if (mf->sharedMesh() == nullptr) {
      mf->SetSharedMesh(std::make_shared<engine::Mesh>());
    }
    if (r.vertices.size() == r.colors.size()) {
      engine::Mesh* mesh = mf->sharedMesh();
      mesh->Clear();
      // A mesh that has to grow takes the room the build lists have (twice
      // the mesh a copied chunk started with), so later re-meshes keep it.
      ReserveMeshRoom(*mesh, r);
      mesh->SetVertices(r.vertices);
      mesh->SetColors32(r.colors);
      mesh->SetUVs(r.uvs);
      mesh->SetTriangles(r.indexes);
      mesh->RecalculateNormals();
      if (mfr) mfr->SetSharedMaterial(volume->Material);
      if (mc && volume->CollisionMode != CollisionMode::None && !volume->GenerateMeshColliderSeparately) {
        updateColliderNextFrame = true;
      }
    } else {
      _state->status = ChunkStatus::Ready;  // try again on the next tick
    }
    return;
  }
  if (!hasCreatedRuntimeMesh) {
    // A shared template mesh is only let go, never cleared.
    mf->SetSharedMesh(nullptr);
    hasCreatedRuntimeMesh = true;
  }
  if (engine::Mesh* mesh = mf->sharedMesh()) {
    mesh->Clear();
    mf->SetSharedMesh(nullptr);
  }
  if (mc && volume->CollisionMode != CollisionMode::None && !volume->GenerateMeshColliderSeparately) mc->ClearMesh();
}

void Chunk::SetColliderMesh() {
  LookUpComponents();
  if (!volume) return;
  if (!mc) mc = gameObject()->AddComponent<engine::MeshCollider>();
  std::lock_guard lock(_state->mutex);
  const MeshData& r = _state->result;
  if (!r.vertices.empty()) {
    const engine::PhysicsMeshData& held = mc->sharedMesh();
    if (held.vertices.capacity() < r.vertices.size() || held.indices.capacity() < r.indexes.size())
      mc->Reserve(r.vertices.capacity(), r.indexes.capacity());
    mc->SetMesh(r.vertices, r.indexes);  // the collider keeps its own copy
    hasCreatedRuntimeColMesh = true;
  } else {
    mc->ClearMesh();
  }
}

void Chunk::UpdateCollider() {
  LookUpComponents();
  if (mc) {
    mc->ClearMesh();
    if (mf) {
      if (engine::Mesh* mesh = mf->sharedMesh()) {
        mesh->RecalculateBounds();
        mc->Reserve(mesh->vertices().capacity(), mesh->GetTriangles(0).capacity());
        mc->SetSharedMesh(*mesh);
      }
    }
  }
  updateColliderNextFrame = false;
}

void Chunk::RefreshMaterial() {
  LookUpComponents();
  if (mf && volume && mfr) mfr->SetSharedMaterial(volume->Material);
}

}  // namespace Cubrix
