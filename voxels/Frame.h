#pragma once
// One animation frame of a voxel volume: a dense array of voxels (x fastest,
// then y, then z) drawn by a grid of chunks under the child object "Chunks".
// Voxel writes queue the chunks whose mesh changed (the own chunk and those
// across a touched chunk border); the frame's tick re-meshes the queue. The
// voxels are stored as one gzip stream of 6-byte records beside the sizes.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "voxels/ChunkUpdateQueue.h"
#include "voxels/CubrixPoint.h"
#include "voxels/FillMode.h"
#include "voxels/FrameOccupancy.h"
#include "voxels/Voxel.h"
#include "voxels/VoxelArray.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Cubrix {

class Chunk;
class Volume;

class Frame : public ManagedBehaviour {
 public:
  Frame() = default;
  // A copy keeps the voxel data and sizes; object links are found anew.
  Frame(const Frame& other);

  // Makes one chunk object under `parent`; by default an object with a mesh
  // filter, a mesh renderer and a Chunk.
  std::function<engine::GameObject*(engine::Transform* parent)> ChunkTemplate;
  static engine::GameObject* InstantiateDefaultChunk(engine::Transform* parent);

  engine::Ref<Volume> ParentVolume;
  VoxelArray Voxels;
  // When present and non-empty, meshing reads these instead of Voxels.
  std::vector<Voxel> EditingVoxels;
  int XSize = 32, YSize = 32, ZSize = 32;
  std::vector<std::uint8_t> bserializedVoxels;
  ChunkUpdateQueue chunksToUpdate;

  // The presence bits of the voxels, brought up to date first when the
  // records were written other than through the setters below; none when
  // the records do not fill the frame's sizes.
  const FrameOccupancy* Occupancy() const;

  // Indexing and coordinates.
  int GetArrayIndex(const CubrixPoint& p) const { return GetArrayIndex(p.X, p.Y, p.Z); }
  int GetArrayIndex(int x, int y, int z) const { return x + XSize * (y + YSize * z); }
  CubrixPoint GetVoxelArrayPosition(int arrayIndex) const;
  CubrixPoint GetVoxelArrayPosition(const engine::Vector3& worldPos) const;
  CubrixPoint GetVoxelArrayPositionFromLocalPos(const engine::Vector3& localPos) const;
  engine::Vector3 GetVoxelPosition(const engine::Vector3& worldPos) const;
  engine::Vector3 GetVoxelWorldPosition(int x, int y, int z) const;
  engine::Vector3 GetVoxelWorldPosition(const CubrixPoint& p) const { return GetVoxelWorldPosition(p.X, p.Y, p.Z); }
  engine::Vector3 GetLocalPostion(int x, int y, int z) const;
  bool IsLocalPositionInBounds(const engine::Vector3& localPos) const;
  bool IsWorldPositionInBounds(const engine::Vector3& worldPos) const;

  // Reading; none outside the frame.
  std::optional<Voxel> GetVoxelAtArrayPosition(int x, int y, int z) const;
  std::optional<Voxel> GetVoxelAtArrayPosition(const CubrixPoint& p) const {
    return GetVoxelAtArrayPosition(p.X, p.Y, p.Z);
  }
  std::optional<Voxel> GetVoxelAtArrayPosition(int arrayIndex) const;
  std::optional<Voxel> GetVoxelAtLocalPosition(const engine::Vector3& localPos) const;
  std::optional<Voxel> GetVoxelAtWorldPosition(const engine::Vector3& worldPos) const;

  // Writing; ignored outside the frame.
  void SetVoxelAtArrayPosition(int x, int y, int z, const Voxel& voxel);
  void SetVoxelAtArrayPosition(const CubrixPoint& p, const Voxel& voxel) {
    SetVoxelAtArrayPosition(p.X, p.Y, p.Z, voxel);
  }
  void SetVoxelStateAtArrayPosition(int x, int y, int z, VoxelState state);
  void SetVoxelStateAtArrayPosition(const CubrixPoint& p, VoxelState state) {
    SetVoxelStateAtArrayPosition(p.X, p.Y, p.Z, state);
  }
  // Sets the state of many voxels at once; queues the same chunks, in the
  // same order, as setting them one by one.
  void SetVoxelStatesAtArrayPositions(const std::vector<CubrixPoint>& points, VoxelState state);
  engine::Vector3 SetVoxelAtWorldPosition(const engine::Vector3& worldPos, const Voxel& voxel);
  engine::Vector3 SetVoxelStateAtWorldPosition(const engine::Vector3& worldPos, VoxelState state);
  void SetChunkAtVoxelPositionDirty(int x, int y, int z);
  void AddChunkToUpdateList(int cx, int cy, int cz);
  void SetMinWaitBetweenChunkUpdates(float seconds) { _minWaitBetweenChunkUpdates = seconds; }
  void SkipAheadToNextMinWaitBetweenchunks();
  float minWaitBetweenChunkUpdates() const { return _minWaitBetweenChunkUpdates; }
  void Rebuild();
  void ScrollX(int amount);
  void ScrollY(int amount);
  void ScrollZ(int amount);
  void GenerateBasic(FillMode fillMode);
  void GenerateNewFrame();
  void GenerateNewFrame(const Frame& sourceFrame);
  void UpdatePivot();

  // Stored form.
  void SaveForSerialize();
  std::vector<std::uint8_t> ToCompressedByteArray() const;
  void FromCompressedByteArray(const std::vector<std::uint8_t>& bytes);
  void OnBeforeStore() override {}
  void OnAfterRestore() override;

  // Chunk grid and meshing.
  void CreateChunks();
  void GetChunkReferences();
  void GenerateMeshColliders();
  void DestroyMeshColliders();
  void UpdateChunks(bool immediate);
  void UpdateAllChunks();
  void UpdateAllChunksNextFrame();
  void RefreshMaterial();
  // The managed tick: re-meshes the queued chunks.
  void UpdateMe() override;

  bool HasChunkGrid() const { return _hasGrid; }
  int ChunkCountX() const { return _gridX; }
  int ChunkCountY() const { return _gridY; }
  int ChunkCountZ() const { return _gridZ; }
  Chunk* GetChunk(int cx, int cy, int cz) const;
  engine::Transform* ChunksRoot() const;

 protected:
  void Awake() override;

 private:
  void Scroll(int axis, int amount);
  bool QueueChunkOfVoxel(int x, int y, int z);
  void MarkChunksAround(int x, int y, int z);
  template <typename Queue>
  void MarkChunksAround(int x, int y, int z, int sx, int sy, int sz, Queue&& queue) const;
  bool BuildChunk(int cx, int cy, int cz, bool immediate);
  Volume* FindParentVolume();
  void AllocateGrid();

  float _minWaitBetweenChunkUpdates = -1.0f;
  float _lastChunkUpdateTime = 0.0f;
  std::vector<engine::Ref<Chunk>> _chunks;  // [cx, cy, cz], cx fastest
  int _gridX = 0, _gridY = 0, _gridZ = 0;
  bool _hasGrid = false;
  // Per voxel coordinate of one axis, during a batch write: its chunk, that
  // chunk's step in the grid's flat index and the chunk borders it lies on.
  struct AxisChunk {
    static constexpr std::uint8_t Low = 1, High = 2;
    int Chunk = 0;
    int Offset = 0;
    std::uint8_t Borders = 0;
  };
  static void FillAxisChunks(std::vector<AxisChunk>& axis, int size, int chunkSize, int stride);
  std::vector<AxisChunk> _axisChunks[3];
  // Keeps the presence bits current after the setters wrote voxel (x, y, z).
  void noteWritten(int x, int y, int z, const Voxel& stored) {
    if (_occupancyBuilt && !Voxels._changed && _occupancy.Fits(XSize, YSize, ZSize)) _occupancy.Set(x, y, z, stored);
  }
  mutable FrameOccupancy _occupancy;
  mutable bool _occupancyBuilt = false;
};

}  // namespace Cubrix
