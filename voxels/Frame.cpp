/*
 * Holds the voxels of one frame and keeps its chunk meshes in step with them. A write changes the
 * array, keeps the presence bits current and queues the chunks whose mesh may differ; UpdateMe
 * later drains that queue through BuildChunk. The chunk grid is found lazily: the first change
 * looks for the chunk objects by name under the "Chunks" child and creates them anew if one is
 * absent. Saving packs the voxels into bytes while edit mode is active, and OnAfterRestore unpacks
 * them.
 */
#include "voxels/Frame.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "voxels/Chunk.h"
#include "voxels/Helper.h"
#include "voxels/MeshingRules.h"
#include "voxels/Volume.h"
#include "voxels/VoxelEditMode.h"
#include "voxels/VoxelSerializer.h"

namespace Cubrix {

namespace {

using engine::Vector3;

constexpr const char* kChunksName = "Chunks";

// Rounds toward negative infinity where C++ division truncates toward zero: for -1 and 16 the
// quotient is 0 with a remainder, the signs differ, and the result is -1. The divisor must not be
// zero.
int FloorDiv(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
// For a positive b the result lies in 0 to b - 1, so FloorMod(-1, 16) is 15. Scroll relies on this
// to wrap negative shifts.
int FloorMod(int a, int b) { return a - FloorDiv(a, b) * b; }

// The name is also the key by which GetChunkReferences finds a chunk again. With another format,
// existing chunk objects would not be recognised and would be rebuilt.
std::string ChunkName(int cx, int cy, int cz) {
  return "Chunk (" + std::to_string(cx) + "," + std::to_string(cy) + "," + std::to_string(cz) + ")";
}

struct ChunkSizes {
  int x, y, z;
};

// Sizes are raised to at least 1 because callers divide by them. A frame without a volume gets
// chunks of 16.
ChunkSizes ChunkSizesOf(const Volume* volume) {
  if (volume == nullptr) return {16, 16, 16};
  return {std::max(1, volume->XChunkSize), std::max(1, volume->YChunkSize), std::max(1, volume->ZChunkSize)};
}

// Counts a partly filled last chunk as well: 33 voxels in chunks of 16 give (33 + 15) / 16 = 3. A
// size of zero or less gives no chunks.
int CeilDiv(int a, int b) { return a <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

// Presence bits are copied only when they have been built; otherwise the copy starts with empty
// ones and Occupancy builds them on first use.
Frame::Frame(const Frame& other)
    : ManagedBehaviour(other),
      ChunkTemplate(other.ChunkTemplate),
      Voxels(other.Voxels),
      EditingVoxels(other.EditingVoxels),
      XSize(other.XSize),
      YSize(other.YSize),
      ZSize(other.ZSize),
      bserializedVoxels(other.bserializedVoxels),
      _minWaitBetweenChunkUpdates(other._minWaitBetweenChunkUpdates),
      _occupancy(other._occupancyBuilt ? other._occupancy : FrameOccupancy()),
      _occupancyBuilt(other._occupancyBuilt) {
  // The table contents are filled again before use in SetVoxelStatesAtArrayPositions; what the
  // copy gains here is their size.
  std::copy(std::begin(other._axisChunks), std::end(other._axisChunks), std::begin(_axisChunks));
  // The copy finds its own chunks at its first change; the room for their
  // grid and queue is made now, so that a robot's first cut makes none.
  // (A copy of a copy passes on the room it was given.)
  const std::size_t chunks = std::max(other._chunks.size(), other._chunks.capacity());
  _chunks.reserve(chunks);
  chunksToUpdate.Reserve(chunks);
}

engine::GameObject* Frame::InstantiateDefaultChunk(engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::Create("Chunk", parent);
  object->AddComponent<engine::MeshFilter>();
  object->AddComponent<engine::MeshRenderer>();
  object->AddComponent<Chunk>();
  return object;
}

void Frame::Awake() {
  if (engine::Transform* parent = transform()->parent()) {
    if (Volume* volume = parent->gameObject()->GetComponent<Volume>()) ParentVolume = volume;
  }
  // The root has to exist before the chunks are built below, since chunk objects are searched for
  // and created under it.
  if (ChunksRoot() == nullptr) engine::GameObject::Create(kChunksName, transform());
  if (ParentVolume && ParentVolume->RuntimOnlyMesh) UpdateAllChunks();
}

// Looks at the direct parent alone and keeps what it finds. The result can still be null, so
// callers test it or fall back to default sizes.
Volume* Frame::FindParentVolume() {
  if (!ParentVolume) {
    if (engine::Transform* parent = transform()->parent()) ParentVolume = parent->gameObject()->GetComponent<Volume>();
  }
  return ParentVolume.get();
}

engine::Transform* Frame::ChunksRoot() const { return transform()->Find(kChunksName); }

// Although const, this refreshes the cached bits: when they were never built, when the voxel array
// is flagged as changed, or when the frame's size no longer fits them. It returns null if a size
// is not positive or the array is shorter than the sizes demand, as Rebuild would be handed too
// few voxels.
const FrameOccupancy* Frame::Occupancy() const {
  if (XSize <= 0 || YSize <= 0 || ZSize <= 0 ||
      Voxels.size() <
          static_cast<std::size_t>(XSize) * static_cast<std::size_t>(YSize) * static_cast<std::size_t>(ZSize))
    return nullptr;
  if (!_occupancyBuilt || Voxels._changed || !_occupancy.Fits(XSize, YSize, ZSize)) {
    _occupancy.Rebuild(Voxels.data(), XSize, YSize, ZSize);
    _occupancyBuilt = true;
    Voxels._changed = false;
  }
  return &_occupancy;
}

// --- coordinates -----------------------------------------------------------

CubrixPoint Frame::GetVoxelArrayPosition(int arrayIndex) const {
  // Inverts x + XSize * (y + YSize * z). With XSize 4 and YSize 3, index 17 gives x = 17 mod 4 =
  // 1, y = 4 mod 3 = 1 and z = 17 / 12 = 1. Raising the sizes to 1 avoids a division by zero in an
  // empty frame.
  const int xs = std::max(1, XSize), ys = std::max(1, YSize);
  return CubrixPoint(FloorMod(arrayIndex, xs), FloorMod(FloorDiv(arrayIndex, xs), ys), FloorDiv(arrayIndex, xs * ys));
}

CubrixPoint Frame::GetVoxelArrayPositionFromLocalPos(const Vector3& localPos) const {
  const float vs = ParentVolume ? ParentVolume->VoxelSize : 0.1f;
  return CubrixPoint(localPos / vs);
}

CubrixPoint Frame::GetVoxelArrayPosition(const Vector3& worldPos) const {
  return GetVoxelArrayPositionFromLocalPos(transform()->InverseTransformPoint(worldPos));
}

Vector3 Frame::GetVoxelPosition(const Vector3& worldPos) const { return GetVoxelArrayPosition(worldPos).ToVector3(); }

Vector3 Frame::GetLocalPostion(int x, int y, int z) const {
  const float vs = ParentVolume ? ParentVolume->VoxelSize : 0.1f;
  // The half voxel gives the centre of the cell: with a voxel size of 0.1, x = 2 lies at 0.25,
  // which GetVoxelArrayPositionFromLocalPos maps back to 2.
  return Vector3((static_cast<float>(x) + 0.5f) * vs, (static_cast<float>(y) + 0.5f) * vs,
                 (static_cast<float>(z) + 0.5f) * vs);
}

Vector3 Frame::GetVoxelWorldPosition(int x, int y, int z) const {
  return transform()->TransformPoint(GetLocalPostion(x, y, z));
}

bool Frame::IsLocalPositionInBounds(const Vector3& p) const {
  const float vs = ParentVolume ? ParentVolume->VoxelSize : 0.1f;
  const float ex = static_cast<float>(XSize) * vs, ey = static_cast<float>(YSize) * vs,
              ez = static_cast<float>(ZSize) * vs;
  return p.x >= -ex && p.x <= ex && p.y >= -ey && p.y <= ey && p.z >= -ez && p.z <= ez;
}

bool Frame::IsWorldPositionInBounds(const Vector3& worldPos) const {
  return IsLocalPositionInBounds(transform()->InverseTransformPoint(worldPos));
}

// --- reading ---------------------------------------------------------------

std::optional<Voxel> Frame::GetVoxelAtArrayPosition(int x, int y, int z) const {
  // Each axis is tested on its own because a flat index hides an overrun: x = XSize would land on
  // the first voxel of the next row.
  if (x < 0 || y < 0 || z < 0 || x >= XSize || y >= YSize || z >= ZSize) return std::nullopt;
  const std::size_t i = static_cast<std::size_t>(GetArrayIndex(x, y, z));
  // The array can be shorter than the sizes promise, for example before it has been filled.
  if (i >= Voxels.size()) return std::nullopt;
  return Voxels[i];
}

std::optional<Voxel> Frame::GetVoxelAtArrayPosition(int arrayIndex) const {
  if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) >= Voxels.size()) return std::nullopt;
  return Voxels[static_cast<std::size_t>(arrayIndex)];
}

std::optional<Voxel> Frame::GetVoxelAtLocalPosition(const Vector3& localPos) const {
  return GetVoxelAtArrayPosition(GetVoxelArrayPositionFromLocalPos(localPos));
}

std::optional<Voxel> Frame::GetVoxelAtWorldPosition(const Vector3& worldPos) const {
  return GetVoxelAtArrayPosition(GetVoxelArrayPosition(worldPos));
}

// --- writing ---------------------------------------------------------------

void Frame::SetVoxelAtArrayPosition(int x, int y, int z, const Voxel& voxel) {
  if (x < 0 || y < 0 || z < 0 || x >= XSize || y >= YSize || z >= ZSize) return;
  const std::size_t i = static_cast<std::size_t>(GetArrayIndex(x, y, z));
  if (i >= Voxels.size()) return;
  Voxel& stored = Voxels._v[i];
  // Has to be worked out before the new voxel is stored. Colour and value count only if the old
  // voxel was active; recolouring one that stays inactive alters no mesh and queues nothing.
  bool changed = voxel.Active() != stored.Active();
  if (stored.Active() && (voxel.Color.r != stored.Color.r || voxel.Color.g != stored.Color.g ||
                          voxel.Color.b != stored.Color.b || voxel.Value != stored.Value)) {
    changed = true;
  }
  stored = voxel;
  // The write went straight to the underlying storage, so the presence bits are told about it
  // here, even if no chunk needs a new mesh.
  noteWritten(x, y, z, stored);
  if (changed) MarkChunksAround(x, y, z);
}

void Frame::SetVoxelStateAtArrayPosition(int x, int y, int z, VoxelState state) {
  if (x < 0 || y < 0 || z < 0 || x >= XSize || y >= YSize || z >= ZSize) return;
  const std::size_t i = static_cast<std::size_t>(GetArrayIndex(x, y, z));
  if (i >= Voxels.size()) return;
  Voxel& stored = Voxels._v[i];
  // Compares the exact state, not just Active(), so a change between two states that are both not
  // active would queue chunks too.
  const bool changed = stored.State != state;
  stored.State = state;
  noteWritten(x, y, z, stored);
  if (changed) MarkChunksAround(x, y, z);
}

Vector3 Frame::SetVoxelAtWorldPosition(const Vector3& worldPos, const Voxel& voxel) {
  const CubrixPoint p = GetVoxelArrayPosition(worldPos);
  SetVoxelAtArrayPosition(p, voxel);
  // The cell is returned even when it lies outside the frame and nothing was written.
  return p.ToVector3();
}

Vector3 Frame::SetVoxelStateAtWorldPosition(const Vector3& worldPos, VoxelState state) {
  const CubrixPoint p = GetVoxelArrayPosition(worldPos);
  SetVoxelStateAtArrayPosition(p, state);
  return p.ToVector3();
}

// Queues the voxel's own chunk and up to six neighbours, as a chunk is meshed with one voxel
// around it and so depends on voxels just across its border. With chunks of 16 in a frame 32 wide,
// x = 15 queues chunks 0 and 1, and so does x = 16, while x = 5 queues chunk 0 alone. The
// coordinates must already be inside the frame.
template <typename Queue>
void Frame::MarkChunksAround(int x, int y, int z, int sx, int sy, int sz, Queue&& queue) const {
  // One division per axis; the remainder tells whether the voxel lies on a
  // chunk border, and the chunk across that border is the next one over.
  const int cx = x / sx, cy = y / sy, cz = z / sz;
  const int rx = x - cx * sx, ry = y - cy * sy, rz = z - cz * sz;
  queue(cx, cy, cz);
  if (x > 0 && rx == 0) queue(cx - 1, cy, cz);
  if (rx == sx - 1 && x + 1 < XSize) queue(cx + 1, cy, cz);
  if (y > 0 && ry == 0) queue(cx, cy - 1, cz);
  if (ry == sy - 1 && y + 1 < YSize) queue(cx, cy + 1, cz);
  if (z > 0 && rz == 0) queue(cx, cy, cz - 1);
  if (rz == sz - 1 && z + 1 < ZSize) queue(cx, cy, cz + 1);
}

void Frame::MarkChunksAround(int x, int y, int z) {
  if (!_hasGrid) GetChunkReferences();
  // There is still no grid if, say, the parent volume is missing. The voxel keeps its new state;
  // only the queueing is dropped.
  if (!_hasGrid) return;
  const ChunkSizes c = ChunkSizesOf(ParentVolume.get());
  MarkChunksAround(x, y, z, c.x, c.y, c.z, [this](int cx, int cy, int cz) { AddChunkToUpdateList(cx, cy, cz); });
}

// Has the effect of a single state write per point, but looks up the grid and chunk sizes once and
// replaces the per-voxel divisions with tables. Points outside the frame are skipped.
void Frame::SetVoxelStatesAtArrayPositions(const std::vector<CubrixPoint>& points, VoxelState state) {
  bool ready = false;
  ChunkSizes c{1, 1, 1};
  auto queue = [this](int cx, int cy, int cz) { AddChunkToUpdateList(cx, cy, cz); };
  // When the grid covers the frame, the chunk of a voxel and whether it lies
  // on a chunk border come from one small table per axis instead of three
  // divisions per voxel.
  bool tables = false;
  const AxisChunk* ax = nullptr;
  const AxisChunk* ay = nullptr;
  const AxisChunk* az = nullptr;
  std::size_t rowStride = 0, layerStride = 0;  // grid index steps on y and z
  // Sizes in locals: the byte stores below could alias the members.
  Voxel* const voxels = Voxels._v.data();
  const std::size_t voxelCount = Voxels.size();
  // After a write of many voxels the presence bits are rebuilt in one pass
  // when next read, which costs less than following each voxel.
  const bool followEach = points.size() * 32 < voxelCount;
  // In a frame of 32768 voxels, up to 1023 points are followed one by one; from 1024 on the array
  // is flagged and Occupancy rebuilds all the bits. The flag goes up before the loop, whether or
  // not a point then changes anything.
  if (!followEach && !points.empty()) Voxels._changed = true;
  const auto xs = static_cast<unsigned>(XSize), ys = static_cast<unsigned>(YSize), zs = static_cast<unsigned>(ZSize);
  for (const CubrixPoint& p : points) {
    const int x = p.X, y = p.Y, z = p.Z;
    // Negative coordinates wrap to large unsigned values and fail the test too.
    if (static_cast<unsigned>(x) >= xs || static_cast<unsigned>(y) >= ys || static_cast<unsigned>(z) >= zs) continue;
    const std::size_t i = x + static_cast<std::size_t>(xs) * (y + static_cast<std::size_t>(ys) * z);
    // A point listed twice is skipped the second time, since its voxel already has the state.
    if (i >= voxelCount || voxels[i].State == state) continue;
    voxels[i].State = state;
    if (followEach) noteWritten(x, y, z, voxels[i]);
    if (!ready) {
      // The grid is looked up at the first change, as a single write does.
      if (!_hasGrid) GetChunkReferences();
      // Continues instead of returning, so the remaining voxels are still written without a grid.
      // As ready stays false, the next changed voxel tries the lookup again.
      if (!_hasGrid) continue;
      ready = true;
      c = ChunkSizesOf(ParentVolume.get());
      // AddAt indexes the queue's flags without a bounds check, so the tables may be used only if
      // the grid reaches past every voxel: 3 chunks of 16 cover a size of 33, 2 do not. A grid
      // left from smaller sizes takes the slower path, whose Add accepts chunks outside it.
      tables = XSize <= _gridX * c.x && YSize <= _gridY * c.y && ZSize <= _gridZ * c.z;
      if (tables) {
        // The strides let three offsets add up to the flat grid index. In a grid 4 wide and 3
        // high, chunk (2, 1, 1) gives 2 + 4 + 12 = 18, the same as 2 + 4 * (1 + 3 * 1).
        FillAxisChunks(_axisChunks[0], XSize, c.x, 1);
        FillAxisChunks(_axisChunks[1], YSize, c.y, _gridX);
        FillAxisChunks(_axisChunks[2], ZSize, c.z, _gridX * _gridY);
        ax = _axisChunks[0].data();
        ay = _axisChunks[1].data();
        az = _axisChunks[2].data();
        rowStride = static_cast<std::size_t>(_gridX);
        layerStride = static_cast<std::size_t>(_gridX) * static_cast<std::size_t>(_gridY);
      }
    }
    if (!tables) {
      MarkChunksAround(x, y, z, c.x, c.y, c.z, queue);
      continue;
    }
    const AxisChunk &tx = ax[x], &ty = ay[y], &tz = az[z];
    const std::size_t own = static_cast<std::size_t>(tx.Offset + ty.Offset + tz.Offset);
    chunksToUpdate.AddAt(own, CubrixPoint(tx.Chunk, ty.Chunk, tz.Chunk));
    // The chunks across the borders the voxel touches, in the order a single
    // write queues them; the grid covers the frame, so they all lie in it.
    if ((tx.Borders | ty.Borders | tz.Borders) == 0) continue;
    if (tx.Borders & AxisChunk::Low) chunksToUpdate.AddAt(own - 1, CubrixPoint(tx.Chunk - 1, ty.Chunk, tz.Chunk));
    if (tx.Borders & AxisChunk::High) chunksToUpdate.AddAt(own + 1, CubrixPoint(tx.Chunk + 1, ty.Chunk, tz.Chunk));
    if (ty.Borders & AxisChunk::Low)
      chunksToUpdate.AddAt(own - rowStride, CubrixPoint(tx.Chunk, ty.Chunk - 1, tz.Chunk));
    if (ty.Borders & AxisChunk::High)
      chunksToUpdate.AddAt(own + rowStride, CubrixPoint(tx.Chunk, ty.Chunk + 1, tz.Chunk));
    if (tz.Borders & AxisChunk::Low)
      chunksToUpdate.AddAt(own - layerStride, CubrixPoint(tx.Chunk, ty.Chunk, tz.Chunk - 1));
    if (tz.Borders & AxisChunk::High)
      chunksToUpdate.AddAt(own + layerStride, CubrixPoint(tx.Chunk, ty.Chunk, tz.Chunk + 1));
  }
}

void Frame::FillAxisChunks(std::vector<AxisChunk>& axis, int size, int chunkSize, int stride) {
  axis.resize(static_cast<std::size_t>(size));
  for (int v = 0; v < size; ++v) {
    AxisChunk& a = axis[static_cast<std::size_t>(v)];
    a.Chunk = v / chunkSize;
    a.Offset = a.Chunk * stride;
    const int r = v - a.Chunk * chunkSize;
    // The outer faces of the frame get no border flag, which keeps the neighbour indexes inside
    // the grid. For size 33 and chunks of 16, v = 15 is High, v = 16 is Low, and v = 32 is Low but
    // not High, while v = 0 has neither. With a chunk size of 1, an inner voxel has both.
    a.Borders = static_cast<std::uint8_t>((v > 0 && r == 0 ? AxisChunk::Low : 0) |
                                          (r == chunkSize - 1 && v + 1 < size ? AxisChunk::High : 0));
  }
}

// Queues just the chunk holding the voxel, with no neighbours, and does not look up a missing
// grid. A caller that changes a border voxel and needs the adjoining mesh renewed has to go
// through MarkChunksAround.
void Frame::SetChunkAtVoxelPositionDirty(int x, int y, int z) {
  if (x < 0 || y < 0 || z < 0 || x >= XSize || y >= YSize || z >= ZSize || !_hasGrid) return;
  const ChunkSizes c = ChunkSizesOf(ParentVolume.get());
  const int cx = x / c.x, cy = y / c.y, cz = z / c.z;
  if (GetChunk(cx, cy, cz) == nullptr) return;
  AddChunkToUpdateList(cx, cy, cz);
}

void Frame::AddChunkToUpdateList(int cx, int cy, int cz) { chunksToUpdate.Add(CubrixPoint(cx, cy, cz)); }

void Frame::SkipAheadToNextMinWaitBetweenchunks() {
  // As if the last update lay a whole wait back, so that the next tick
  // re-meshes even in the first seconds after start-up.
  if (_minWaitBetweenChunkUpdates > 0.0f) _lastChunkUpdateTime = -_minWaitBetweenChunkUpdates;
}

// Makes hidden voxels active again and queues all chunks; the meshes follow with a later update.
void Frame::Rebuild() {
  for (Voxel& v : Voxels) {
    if (v.State == VoxelState::Hidden) v.State = VoxelState::Active;
  }
  const ChunkSizes c = ChunkSizesOf(FindParentVolume());
  // Counts come from the frame and chunk sizes, not from the stored grid, so this works before the
  // grid has been looked up.
  for (int cz = 0; cz < CeilDiv(ZSize, c.z); ++cz)
    for (int cy = 0; cy < CeilDiv(YSize, c.y); ++cy)
      for (int cx = 0; cx < CeilDiv(XSize, c.x); ++cx) AddChunkToUpdateList(cx, cy, cz);
}

// Shifts the content along one axis (0, 1 or 2) and wraps it around. In a frame of size 10, an
// amount of -3 takes cell 1 to FloorMod(-2, 10) = 8, so whatever leaves one side comes back on the
// other.
void Frame::Scroll(int axis, int amount) {
  const int size[3] = {XSize, YSize, ZSize};
  if (Voxels.size() <
          static_cast<std::size_t>(XSize) * static_cast<std::size_t>(YSize) * static_cast<std::size_t>(ZSize) ||
      size[axis] <= 0) {
    return;
  }
  // A second array is needed because writing in place would overwrite voxels that have not been
  // moved yet.
  std::vector<Voxel> moved(Voxels.size());
  for (int z = 0; z < ZSize; ++z)
    for (int y = 0; y < YSize; ++y)
      for (int x = 0; x < XSize; ++x) {
        int p[3] = {x, y, z};
        p[axis] = FloorMod(p[axis] + amount, size[axis]);
        moved[static_cast<std::size_t>(GetArrayIndex(p[0], p[1], p[2]))] =
            Voxels[static_cast<std::size_t>(GetArrayIndex(x, y, z))];
      }
  // The swap comes first, since both meshing and saving read from Voxels.
  Voxels.swap(moved);
  UpdateAllChunks();
  SaveForSerialize();
}

void Frame::ScrollX(int amount) { Scroll(0, amount); }
void Frame::ScrollY(int amount) { Scroll(1, amount); }
void Frame::ScrollZ(int amount) { Scroll(2, amount); }

// Replaces all voxels, where BaseOnly fills the layer y = 0. Inactive voxels receive the colour as
// well. No chunk is queued or built here, so showing the result is up to the caller.
void Frame::GenerateBasic(FillMode fillMode) {
  Volume* volume = FindParentVolume();
  const engine::Color32 color = volume ? engine::Color32(volume->PaletteColors[0]) : engine::Color32();
  Voxels.assign(static_cast<std::size_t>(XSize) * static_cast<std::size_t>(YSize) * static_cast<std::size_t>(ZSize),
                Voxel());
  for (int z = 0; z < ZSize; ++z)
    for (int y = 0; y < YSize; ++y)
      for (int x = 0; x < XSize; ++x) {
        const bool active = fillMode == FillMode::AllVoxels || (fillMode == FillMode::BaseOnly && y == 0);
        Voxels[static_cast<std::size_t>(GetArrayIndex(x, y, z))] =
            Voxel(active ? VoxelState::Active : VoxelState::Inactive, 128, color);
      }
  SaveForSerialize();
}

void Frame::GenerateNewFrame() {
  FindParentVolume();
  Voxels.assign(static_cast<std::size_t>(XSize) * static_cast<std::size_t>(YSize) * static_cast<std::size_t>(ZSize),
                Voxel(VoxelState::Inactive, 128, engine::Color32(0, 0, 0, 0)));
  SaveForSerialize();
}

void Frame::GenerateNewFrame(const Frame& sourceFrame) {
  FindParentVolume();
  Voxels.assign(static_cast<std::size_t>(XSize) * static_cast<std::size_t>(YSize) * static_cast<std::size_t>(ZSize),
                Voxel());
  const CubrixPoint size(XSize, YSize, ZSize);
  Helper::CopyVoxelsInBox(sourceFrame.Voxels, Voxels.Mutable(), size, size, false);
  // Runs after the voxels are in place, because CreateChunks returns early on an empty array.
  CreateChunks();
  SaveForSerialize();
}

void Frame::UpdatePivot() {
  Volume* volume = FindParentVolume();
  if (engine::Transform* chunks = ChunksRoot(); chunks != nullptr && volume != nullptr) {
    // Shifting the common root moves all chunks together, so their own local positions stay
    // multiples of the chunk size.
    chunks->SetLocalPosition(-volume->Pivot);
  }
}

// --- stored form -----------------------------------------------------------

void Frame::SaveForSerialize() {
  // Outside edit mode the stored bytes stay as they are, so voxels changed during play do not
  // replace the saved frame.
  if (!VoxelEditMode::Active()) return;
  if (Voxels.empty()) {
    engine::Debug::LogError("Voxels are null upon saving!");
    return;
  }
  try {
    // If packing throws, the assignment does not take place and the previous bytes remain.
    bserializedVoxels = ToCompressedByteArray();
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
  }
}

std::vector<std::uint8_t> Frame::ToCompressedByteArray() const {
  return VoxelSerializer::ToCompressedByteArray(Voxels, XSize, YSize, ZSize);
}

void Frame::FromCompressedByteArray(const std::vector<std::uint8_t>& bytes) {
  Voxels = VoxelSerializer::FromCompressedByteArray(bytes, XSize, YSize, ZSize);
}

void Frame::OnAfterRestore() {
  if (bserializedVoxels.empty()) return;
  try {
    // A failure while decoding is logged and leaves Voxels as they were, since they are assigned
    // only after decoding succeeds.
    FromCompressedByteArray(bserializedVoxels);
  } catch (const std::exception& e) {
    engine::Debug::LogError(e.what());
    engine::Debug::LogError("Couldn't deserialise something");
  }
}

// --- chunk grid ------------------------------------------------------------

void Frame::AllocateGrid() {
  const ChunkSizes c = ChunkSizesOf(ParentVolume.get());
  _gridX = CeilDiv(XSize, c.x);
  _gridY = CeilDiv(YSize, c.y);
  _gridZ = CeilDiv(ZSize, c.z);
  _chunks.assign(static_cast<std::size_t>(_gridX) * static_cast<std::size_t>(_gridY) * static_cast<std::size_t>(_gridZ),
                 nullptr);
  // The queue's flags must have the same dimensions as the grid, as AddAt is given indexes
  // computed from _gridX and _gridY. Requests already waiting are kept.
  chunksToUpdate.SetGrid(_gridX, _gridY, _gridZ);
  // Set while the chunk pointers are still null; GetChunkReferences and CreateChunks fill them in
  // right after.
  _hasGrid = true;
}

Chunk* Frame::GetChunk(int cx, int cy, int cz) const {
  if (!_hasGrid || cx < 0 || cy < 0 || cz < 0 || cx >= _gridX || cy >= _gridY || cz >= _gridZ) return nullptr;
  return _chunks[static_cast<std::size_t>(cx + _gridX * (cy + _gridY * cz))].get();
}

void Frame::GetChunkReferences() {
  if (gameObject() == nullptr) {
    engine::Debug::Log("Trying to get chunk reference, but the object was destroyed.");
    return;
  }
  if (FindParentVolume() == nullptr) {
    engine::Debug::Log("Trying to get chunk reference, but the parent volume is null.");
    return;
  }
  // Such a volume has no chunks while editing, so _hasGrid stays unset. Callers must therefore
  // test it again after this call.
  if (ParentVolume->RuntimOnlyMesh && VoxelEditMode::Active()) return;
  AllocateGrid();
  const engine::Transform* root = ChunksRoot();
  for (int cx = 0; cx < _gridX; ++cx)
    for (int cy = 0; cy < _gridY; ++cy)
      for (int cz = 0; cz < _gridZ; ++cz) {
        engine::Transform* found = root != nullptr ? root->Find(ChunkName(cx, cy, cz)) : nullptr;
        Chunk* chunk = found != nullptr ? found->gameObject()->GetComponent<Chunk>() : nullptr;
        if (chunk == nullptr) {
          // One missing chunk is enough to discard the references found so far: CreateChunks
          // removes the remaining chunk objects and builds the whole set afresh.
          CreateChunks();
          return;
        }
        _chunks[static_cast<std::size_t>(cx + _gridX * (cy + _gridY * cz))] = chunk;
      }
}

void Frame::CreateChunks() {
  if (Voxels.empty()) return;
  Volume* volume = FindParentVolume();
  if (volume != nullptr && volume->RuntimOnlyMesh && VoxelEditMode::Active()) return;
  DestroyMeshColliders();
  engine::Transform* root = ChunksRoot();
  if (root == nullptr) root = engine::GameObject::Create(kChunksName, transform())->transform();
  // Goes backwards because DestroyImmediate shortens the child list at once; counting up would
  // skip the child after each one removed. Children without a Chunk component are left alone.
  for (int i = root->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = root->GetChild(i)->gameObject();
    if (child->GetComponent<Chunk>() != nullptr) engine::DestroyImmediate(child);
  }
  AllocateGrid();
  // Waiting requests belonged to the chunks just destroyed, and all the new ones are built or
  // queued at the end.
  chunksToUpdate.clear();
  const ChunkSizes c = ChunkSizesOf(volume);
  const float vs = volume ? volume->VoxelSize : 0.1f;
  for (int x = 0, cx = 0; x < XSize; x += c.x, ++cx)
    for (int y = 0, cy = 0; y < YSize; y += c.y, ++cy)
      for (int z = 0, cz = 0; z < ZSize; z += c.z, ++cz) {
        engine::GameObject* object = ChunkTemplate ? ChunkTemplate(root) : InstantiateDefaultChunk(root);
        object->SetName(ChunkName(cx, cy, cz));
        if (volume != nullptr) object->SetLayer(volume->ChunkLayer);
        // A template may have placed its object elsewhere. The parent has to be right before the
        // local position is set, which is relative to it.
        if (object->transform()->parent() != root) object->transform()->SetParent(root, false);
        // The chunk's origin is its first voxel: with chunks of 16 and a voxel size of 0.1, cx = 2
        // sits at x = 32 * 0.1 = 3.2.
        object->transform()->SetLocalPosition(
            Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) * vs);
        object->transform()->SetRotation(transform()->rotation());
        object->transform()->SetLocalScale(transform()->localScale());
        if (auto* renderer = object->GetComponent<engine::MeshRenderer>(); renderer != nullptr && volume != nullptr) {
          renderer->SetShadowCastingMode(volume->CastShadows);
          renderer->SetReceiveShadows(volume->ReceiveShadows);
        }
        _chunks[static_cast<std::size_t>(cx + _gridX * (cy + _gridY * cz))] = object->GetComponent<Chunk>();
      }
  GenerateMeshColliders();
  // Edit mode builds at once, otherwise the chunks wait in the queue. AllocateGrid has already set
  // _hasGrid, which keeps either call from going back through GetChunkReferences into this method.
  if (VoxelEditMode::Active()) {
    UpdateAllChunks();
  } else {
    UpdateAllChunksNextFrame();
  }
}

// --- meshing ---------------------------------------------------------------

bool Frame::BuildChunk(int cx, int cy, int cz, bool immediate) {
  // Hands one chunk's part of the frame to GenerateMesh. A false result tells UpdateChunks to stop
  // and leave the chunk at the front of the queue.
  Chunk* chunk = GetChunk(cx, cy, cz);
  if (chunk == nullptr) return true;  // its object is gone: nothing to build
  // Needs a parent volume; UpdateChunks and UpdateAllChunks both make sure of one before they
  // call.
  const Volume& volume = *ParentVolume;
  const ChunkSizes c = ChunkSizesOf(&volume);
  const int ox = cx * c.x, oy = cy * c.y, oz = cz * c.z;
  const bool editing = !EditingVoxels.empty();
  // While an edit is in progress its voxels are meshed in place of the stored ones. The presence
  // bits describe Voxels, so they are withheld in that case.
  const std::vector<Voxel>& source = editing ? EditingVoxels : Voxels.vector();
  ChunkBuildArgs args;
  args.voxelSize = volume.VoxelSize;
  args.overlapAmount = volume.OverlapAmount;
  args.xOffset = ox;
  args.yOffset = oy;
  args.zOffset = oz;
  // Trims the last chunk to the frame: for 33 voxels and chunks of 16, the chunk at offset 32 gets
  // a size of 1.
  args.xSize = std::min(c.x, XSize - ox);
  args.ySize = std::min(c.y, YSize - oy);
  args.zSize = std::min(c.z, ZSize - oz);
  // These bounds are the last valid indexes of the whole frame, not of the chunk.
  args.ub0 = XSize - 1;
  args.ub1 = YSize - 1;
  args.ub2 = ZSize - 1;
  args.selfShadeIntensity = volume.SelfShadingIntensity;
  // Builds here read the frame's presence bits; a job builds from its own copy.
  const FrameOccupancy* occupancy = (immediate && !editing) ? Occupancy() : nullptr;
  return chunk->GenerateMesh(source, args, volume.MeshingMode, volume.MeshColliderMeshingMode, immediate, occupancy);
}

void Frame::UpdateMe() {
  if (chunksToUpdate.empty()) return;
  if (_minWaitBetweenChunkUpdates > 0.0f &&
      engine::Time::realtimeSinceStartup() < _lastChunkUpdateTime + _minWaitBetweenChunkUpdates) {
    return;
  }
  // When meshing as jobs is off, the builds are asked for immediately.
  UpdateChunks(!MeshingRules::ShouldMeshChunksAsJobs());
}

void Frame::UpdateChunks(bool immediate) {
  if (chunksToUpdate.empty() || !MeshingRules::ShouldUpdateVoxelMeshes() || !ParentVolume) return;
  if (ParentVolume->RuntimOnlyMesh && VoxelEditMode::Active()) return;
  if (Voxels.empty()) return;
  if (!_hasGrid) GetChunkReferences();
  if (!_hasGrid) return;
  // Empties the whole queue in one call if it can; the minimum wait lies between such calls, not
  // between chunks.
  while (!chunksToUpdate.empty()) {
    const CubrixPoint p = chunksToUpdate.front();
    if (!BuildChunk(p.X, p.Y, p.Z, immediate)) return;
    _lastChunkUpdateTime = engine::Time::realtimeSinceStartup();
    // Removed only after its build was accepted, so a refused chunk keeps its place and is tried
    // first next time.
    chunksToUpdate.pop_front();
  }
}

// Builds all chunks at once, bypassing the queue and the minimum wait. Requests already queued
// stay there.
void Frame::UpdateAllChunks() {
  if (FindParentVolume() == nullptr) return;
  if (ParentVolume->RuntimOnlyMesh && VoxelEditMode::Active()) {
    DestroyMeshColliders();
    if (engine::Transform* root = ChunksRoot()) {
      for (int i = root->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(root->GetChild(i)->gameObject());
    }
    // GetChunk reads _chunks whenever this flag is set, so it must be cleared along with the list.
    // A later change then looks the grid up again.
    _hasGrid = false;
    _chunks.clear();
    return;
  }
  if (Voxels.empty()) return;
  if (!_hasGrid) GetChunkReferences();
  // If the lookup gave no grid, GetChunk returns null and BuildChunk passes over the chunk.
  for (int cx = 0; cx < _gridX; ++cx)
    for (int cy = 0; cy < _gridY; ++cy)
      for (int cz = 0; cz < _gridZ; ++cz) BuildChunk(cx, cy, cz, true);
}

// Marks the whole grid for a later UpdateMe, where repeated calls add nothing because the queue
// holds each chunk once.
void Frame::UpdateAllChunksNextFrame() {
  if (!_hasGrid) GetChunkReferences();
  for (int cx = 0; cx < _gridX; ++cx)
    for (int cy = 0; cy < _gridY; ++cy)
      for (int cz = 0; cz < _gridZ; ++cz) AddChunkToUpdateList(cx, cy, cz);
}

void Frame::RefreshMaterial() {
  engine::Transform* root = ChunksRoot();
  if (root == nullptr) return;
  for (int i = 0; i < root->childCount(); ++i) {
    if (Chunk* chunk = root->GetChild(i)->gameObject()->GetComponent<Chunk>()) chunk->RefreshMaterial();
  }
}

void Frame::GenerateMeshColliders() {
  // Turning collisions off also removes colliders made earlier.
  if (!ParentVolume || ParentVolume->CollisionMode == CollisionMode::None) {
    DestroyMeshColliders();
    return;
  }
  if (engine::Transform* root = ChunksRoot()) {
    for (int i = 0; i < root->childCount(); ++i) {
      engine::GameObject* child = root->GetChild(i)->gameObject();
      auto* collider = child->GetComponent<engine::MeshCollider>();
      // An existing collider is reused, so calling this again applies changed settings without
      // adding a second one.
      if (collider == nullptr) collider = child->AddComponent<engine::MeshCollider>();
      collider->SetConvex(ParentVolume->CollisionMode == CollisionMode::MeshColliderConvex);
      // Each setter that changes something rebuilds the chunk's shape: the
      // material only when it is another one.
      if (collider->sharedMaterial() != ParentVolume->PhysicMaterial)
        collider->SetSharedMaterial(ParentVolume->PhysicMaterial);
      collider->SetIsTrigger(ParentVolume->CollisionTrigger);
      // Gives the chunk its collider; the queueing below then brings the chunk's next build.
      if (Chunk* chunk = child->GetComponent<Chunk>()) chunk->mc = collider;
    }
  }
  UpdateAllChunksNextFrame();
}

void Frame::DestroyMeshColliders() {
  engine::Transform* root = ChunksRoot();
  if (root == nullptr) return;
  // Counting up works here, unlike in CreateChunks, because components are destroyed and the child
  // list keeps its length.
  for (int i = 0; i < root->childCount(); ++i) {
    if (auto* collider = root->GetChild(i)->gameObject()->GetComponent<engine::MeshCollider>()) {
      engine::DestroyImmediate(collider);
    }
  }
}

}  // namespace Cubrix
