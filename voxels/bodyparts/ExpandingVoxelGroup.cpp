#include "voxels/bodyparts/ExpandingVoxelGroup.h"

#include <algorithm>

#include "voxels/Frame.h"
#include "voxels/Volume.h"

using Cubrix::CubrixPoint;

namespace {

std::size_t wordsFor(std::size_t cells) { return (cells + 63) / 64; }
inline bool testBit(const std::uint64_t* bits, std::uint32_t k) { return (bits[k >> 6] >> (k & 63)) & 1u; }
inline void setBit(std::uint64_t* bits, std::uint32_t k) { bits[k >> 6] |= std::uint64_t{1} << (k & 63); }
inline void clearBit(std::uint64_t* bits, std::uint32_t k) { bits[k >> 6] &= ~(std::uint64_t{1} << (k & 63)); }

// The multiplier that divides any 32-bit number exactly by `d` (d >= 2).
std::uint64_t divisorMagic(std::uint32_t d) { return UINT64_MAX / d + 1; }

}  // namespace

void ExpandingVoxelGroup::OwnerTable::Shape(int xSize, int ySize, int zSize) {
  _xSize = std::max(0, xSize);
  _ySize = std::max(0, ySize);
  _zSize = std::max(0, zSize);
  _strideY = static_cast<std::uint32_t>(_xSize + 2);
  _strideZ = _strideY * static_cast<std::uint32_t>(_ySize + 2);
  _divY = divisorMagic(_strideY);
  _divZ = divisorMagic(_strideZ);
  Cells.assign(static_cast<std::size_t>(_strideZ) * static_cast<std::size_t>(_zSize + 2), NotLive);
}

std::uint32_t ExpandingVoxelGroup::OwnerTable::CellOfArrayIndex(int arrayIndex) const {
  const int x = arrayIndex % _xSize, rest = arrayIndex / _xSize;
  return CellOf(x, rest % _ySize, rest / _ySize);
}

void ExpandingVoxelGroup::FillOwnerTable(const Cubrix::Frame& frame, OwnerTable& owners) {
  owners.Shape(frame.XSize, frame.YSize, frame.ZSize);
  const std::size_t voxelCount = frame.Voxels.size();
  std::uint8_t* const cells = owners.Cells.data();
  const Cubrix::Voxel* const voxels = frame.Voxels.data();
  std::size_t i = 0;
  for (int z = 0; z < owners._zSize; ++z)
    for (int y = 0; y < owners._ySize; ++y) {
      std::uint8_t* const row = cells + owners.CellOf(0, y, z);
      const std::size_t width = std::min(static_cast<std::size_t>(owners._xSize), voxelCount - std::min(i, voxelCount));
      for (std::size_t x = 0; x < width; ++x) {
        const Cubrix::Voxel& v = voxels[i + x];
        const bool live = (v.State == Cubrix::VoxelState::Active) & (v.Value != 1);
        row[x] = static_cast<std::uint8_t>(NotLive - static_cast<std::uint8_t>(live));  // Free is NotLive - 1
      }
      i += width;
    }
}

ExpandingVoxelGroup::ExpandingVoxelGroup(const Cubrix::Frame& frame, OwnerTable& owners, std::uint8_t id)
    : _owners(&owners), _id(id), _positionsToExpandToDict(wordsFor(owners.CellCount()), 0), _currentFrame(&frame) {
  fillHolderMeaning();
}

void ExpandingVoxelGroup::fillHolderMeaning() {
  for (int holder = 0; holder < Free; ++holder) _holderMeaning[holder] = holder == _id ? 0 : Bumps;
  _holderMeaning[Free] = Joins;
  _holderMeaning[NotLive] = 0;
}

void ExpandingVoxelGroup::Reset(const Cubrix::Frame& frame, OwnerTable& owners, std::uint8_t id) {
  // Cells still waiting and cells this piece took can have their bit set.
  _positionsToExpandToDict.assign(wordsFor(owners.CellCount()), 0);
  _owners = &owners;
  if (_id != id) {
    _id = id;
    fillHolderMeaning();
  }
  _currentFrame = &frame;
  _positionsExpandedTo.clear();
  _frontierStart = _frontierEnd = 0;
  _borderEnd = 0;
}

void ExpandingVoxelGroup::growFrontier(std::size_t more) {
  _positionsToExpandTo.resize(std::max({_positionsToExpandTo.size() * 2, _frontierEnd + more, std::size_t{64}}));
}

void ExpandingVoxelGroup::appendFrontier(std::uint32_t cell) {
  reserveFrontier(1);
  _positionsToExpandTo[_frontierEnd++] = cell;
  setBit(_positionsToExpandToDict.data(), cell);
}

bool ExpandingVoxelGroup::HasVoxelAtArrayIndex(int arrayIndex) const {
  if (!_owners->ContainsArrayIndex(arrayIndex)) return false;
  return _owners->Cells[_owners->CellOfArrayIndex(arrayIndex)] == _id;
}

bool ExpandingVoxelGroup::HasPositionToExpandTo(int arrayIndex) const {
  if (!_owners->ContainsArrayIndex(arrayIndex)) return false;
  const std::uint32_t cell = _owners->CellOfArrayIndex(arrayIndex);
  return testBit(_positionsToExpandToDict.data(), cell) && _owners->Cells[cell] != _id;
}

const std::vector<CubrixPoint>& ExpandingVoxelGroup::GetPositionsNextToNeighbours() const {
  _borderPoints.resize(_borderEnd);
  for (std::size_t i = 0; i < _borderEnd; ++i) _borderPoints[i] = _owners->PointOf(_positionsNextToNeigbour[i]);
  return _borderPoints;
}

// Pieces that left the list have released their voxels, so any holder is in the list.
bool ExpandingVoxelGroup::hasAnyGroupExpandedTo(int arrayIndex, const std::vector<ExpandingVoxelGroup*>&) const {
  if (!_owners->ContainsArrayIndex(arrayIndex)) return false;
  return _owners->Cells[_owners->CellOfArrayIndex(arrayIndex)] < Free;
}

void ExpandingVoxelGroup::ReleaseAll() {
  std::uint8_t* const owners = _owners->Cells.data();
  for (const std::uint32_t cell : _positionsExpandedTo)
    if (owners[cell] == _id) owners[cell] = Free;
}

std::vector<CubrixPoint> ExpandingVoxelGroup::GetPositionsExpandedTo() const {
  std::vector<CubrixPoint> points;
  CopyPositionsExpandedTo(points);
  return points;
}

void ExpandingVoxelGroup::CopyPositionsExpandedTo(std::vector<CubrixPoint>& into) const {
  into.resize(_positionsExpandedTo.size());
  const OwnerTable& table = *_owners;
  for (std::size_t i = 0; i < _positionsExpandedTo.size(); ++i) into[i] = table.PointOf(_positionsExpandedTo[i]);
}

inline __attribute__((always_inline)) void ExpandingVoxelGroup::expandTo(std::uint32_t cell) {
  std::uint8_t* const owners = _owners->Cells.data();
  const std::uint8_t id = _id;
  if (owners[cell] != id) {
    owners[cell] = id;
    _positionsExpandedTo.push_back(cell);
  }
  // The live face neighbours (+x, -x, +y, -y, +z, -z) join the frontier;
  // meeting a voxel another piece holds puts this voxel on the border. The
  // rim is not live, so every neighbour cell exists. The loop works on local
  // copies of the buffer pointers: byte stores may alias anything, and
  // members would be reloaded after each one.
  reserveFrontier(6);
  if (_borderEnd == _positionsNextToNeigbour.size())
    _positionsNextToNeigbour.resize(std::max<std::size_t>(64, 2 * _positionsNextToNeigbour.size()));
  const std::uint32_t strideY = _owners->StrideY(), strideZ = _owners->StrideZ();
  std::uint64_t* const waiting = _positionsToExpandToDict.data();
  std::uint32_t* const frontier = _positionsToExpandTo.data();
  std::size_t end = _frontierEnd;
  // Without branches: which neighbours join or bump is close to random, and
  // mispredicted branches cost more than the few extra operations. What a
  // holder means to this piece comes from its table; a cell waiting in the
  // frontier means nothing. A cell always lands past the frontier's end,
  // which only moves when it joins.
  const std::uint8_t* const meaning = _holderMeaning;
  unsigned seen = 0;
  auto offer = [&](std::uint32_t q) __attribute__((always_inline)) {
    std::uint64_t& word = waiting[q >> 6];
    const unsigned shift = q & 63;
    const auto isWaiting = static_cast<unsigned>((word >> shift) & 1u);
    const unsigned m = meaning[owners[q]] & (isWaiting - 1u);
    const unsigned joins = m & Joins;
    seen |= m;
    frontier[end] = q;
    end += joins;
    word |= static_cast<std::uint64_t>(joins) << shift;
  };
  offer(cell + 1);
  offer(cell - 1);
  offer(cell + strideY);
  offer(cell - strideY);
  offer(cell + strideZ);
  offer(cell - strideZ);
  _frontierEnd = end;
  // Without a branch too: a bump keeps the cell written past the border's end.
  _positionsNextToNeigbour[_borderEnd] = cell;
  _borderEnd += (seen & Bumps) >> 1;
}

inline __attribute__((always_inline)) bool ExpandingVoxelGroup::popFrontier(std::uint32_t& cell) {
  const std::uint8_t* const owners = _owners->Cells.data();
  std::uint64_t* const waiting = _positionsToExpandToDict.data();
  const std::uint32_t* const frontier = _positionsToExpandTo.data();
  std::size_t start = _frontierStart;
  const std::size_t end = _frontierEnd;
  while (start < end) {
    const std::uint32_t q = frontier[start++];
    // A cell about to be taken keeps its bit; one another piece took loses
    // it, so that meeting it later puts this piece's voxel on the border.
    if (owners[q] < Free) {
      clearBit(waiting, q);
    } else {
      // A spent frontier starts over at the front of its buffer, which keeps
      // the live part small and in cache.
      _frontierStart = start == end ? (_frontierEnd = 0) : start;
      cell = q;
      return true;
    }
  }
  _frontierStart = _frontierEnd = 0;
  return false;
}

void ExpandingVoxelGroup::ExpandToPosition(const CubrixPoint& p, std::vector<ExpandingVoxelGroup*>& groups) {
  if (_owners->Contains(p)) expandTo(_owners->CellOf(p.X, p.Y, p.Z));
}

std::optional<CubrixPoint> ExpandingVoxelGroup::PopFirstPositionToExpandTo(std::vector<ExpandingVoxelGroup*>& groups) {
  std::uint32_t cell = 0;
  if (!popFrontier(cell)) return std::nullopt;
  // The cell goes to another piece: meeting it later is a bump.
  clearBit(_positionsToExpandToDict.data(), cell);
  return _owners->PointOf(cell);
}

bool ExpandingVoxelGroup::TryExpandToNextPosition(std::vector<ExpandingVoxelGroup*>& groups) {
  std::uint32_t cell = 0;
  if (!popFrontier(cell)) return false;
  expandTo(cell);
  return true;
}

void ExpandingVoxelGroup::GrowUntilSpent(std::vector<ExpandingVoxelGroup*>& groups) {
  // Only a piece's own growth adds to its frontier, so a piece that could not
  // grow in a pass never grows again: each pass visits only the pieces still
  // growing, in list order, which keeps the order of the steps.
  thread_local std::vector<ExpandingVoxelGroup*> growing;
  growing.assign(groups.begin(), groups.end());
  std::size_t count = growing.size();
  ExpandingVoxelGroup** const list = growing.data();
  while (count > 0) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
      ExpandingVoxelGroup& g = *list[i];
      std::uint32_t cell = 0;
      if (!g.popFrontier(cell)) continue;
      g.expandTo(cell);
      list[kept++] = &g;
    }
    count = kept;
  }
}

void ExpandingVoxelGroup::AddAllPositionsFrom(const ExpandingVoxelGroup& other) {
  // Indexed loops with the counts taken first: `other` may be this piece.
  std::uint8_t* const owners = _owners->Cells.data();
  const std::size_t taken = other._positionsExpandedTo.size();
  for (std::size_t i = 0; i < taken; ++i) {
    const std::uint32_t cell = other._positionsExpandedTo[i];
    owners[cell] = _id;
    _positionsExpandedTo.push_back(cell);
  }
  const std::size_t start = other._frontierStart, end = other._frontierEnd;
  for (std::size_t i = start; i < end; ++i) appendFrontier(other._positionsToExpandTo[i]);
  const std::size_t border = other._borderEnd;
  if (_borderEnd + border + 1 > _positionsNextToNeigbour.size())
    _positionsNextToNeigbour.resize(2 * (_borderEnd + border + 1));
  for (std::size_t i = 0; i < border; ++i) _positionsNextToNeigbour[_borderEnd++] = other._positionsNextToNeigbour[i];
}
