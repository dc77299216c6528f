#pragma once
// One growing piece of a crack. All pieces of one crack share one list and
// split the part's voxels among them: each piece takes voxels from the front
// of its frontier, offers their live face neighbours to the frontier and
// remembers the voxels it took while touching another piece (its border).
// The pieces of one crack share a byte table over the frame that tells, per
// voxel, whether it is live and which piece holds it, so every membership
// test is one lookup in a table small enough to stay in cache; a piece that
// leaves the list hands its voxels back (ReleaseAll). The table has a rim of
// one not-live cell around the frame, so a neighbour is always one fixed
// step away and never needs a bounds test; pieces work on cell numbers and
// turn them into voxel coordinates only when asked. A piece keeps its
// buffers when it is reset for the next crack, so a steady run of cracks
// allocates nothing here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "voxels/CubrixPoint.h"

namespace Cubrix {
class Frame;
}

class ExpandingVoxelGroup {
 public:
  // One byte per cell of the frame and its rim: the id of the piece holding
  // the voxel, Free (live, held by none) or NotLive (also the whole rim).
  class OwnerTable {
   public:
    // The cell of an in-frame voxel.
    std::uint32_t CellOf(int x, int y, int z) const {
      return static_cast<std::uint32_t>((x + 1) + _strideY * (y + 1) + _strideZ * (z + 1));
    }
    bool ContainsArrayIndex(int arrayIndex) const {
      return arrayIndex >= 0 && static_cast<long long>(arrayIndex) < static_cast<long long>(_xSize) * _ySize * _zSize;
    }
    std::uint32_t CellOfArrayIndex(int arrayIndex) const;
    Cubrix::CubrixPoint PointOf(std::uint32_t cell) const {
      const std::uint32_t z = divide(cell, _divZ), inLayer = cell - z * _strideZ;
      const std::uint32_t y = divide(inLayer, _divY), x = inLayer - y * _strideY;
      return Cubrix::CubrixPoint(static_cast<int>(x) - 1, static_cast<int>(y) - 1, static_cast<int>(z) - 1);
    }
    bool Contains(const Cubrix::CubrixPoint& p) const {
      return p.X >= 0 && p.Y >= 0 && p.Z >= 0 && p.X < _xSize && p.Y < _ySize && p.Z < _zSize;
    }
    std::size_t CellCount() const { return Cells.size(); }
    std::uint32_t StrideY() const { return _strideY; }
    std::uint32_t StrideZ() const { return _strideZ; }

    std::vector<std::uint8_t> Cells;

   private:
    friend class ExpandingVoxelGroup;
    void Shape(int xSize, int ySize, int zSize);
    static std::uint32_t divide(std::uint32_t n, std::uint64_t magic) {
      return static_cast<std::uint32_t>((static_cast<unsigned __int128>(magic) * n) >> 64);
    }
    int _xSize = 0, _ySize = 0, _zSize = 0;
    std::uint32_t _strideY = 0, _strideZ = 0;
    // Exact division of a cell number by the strides: q = (n * m) >> 64.
    std::uint64_t _divY = 0, _divZ = 0;
  };
  static constexpr std::uint8_t Free = 254;
  static constexpr std::uint8_t NotLive = 255;
  static_assert(Free == NotLive - 1, "the table fill derives Free from NotLive");
  static constexpr int MaxPieces = 254;
  // The table as a crack starts: every live voxel free.
  static void FillOwnerTable(const Cubrix::Frame& frame, OwnerTable& owners);
  // `id` (below MaxPieces) names this piece in the shared table.
  ExpandingVoxelGroup(const Cubrix::Frame& frame, OwnerTable& owners, std::uint8_t id);
  // Empty again, on `frame` under `id`, keeping the buffers of earlier use.
  void Reset(const Cubrix::Frame& frame, OwnerTable& owners, std::uint8_t id);

  // A voxel outside the frame is not taken.
  void ExpandToPosition(const Cubrix::CubrixPoint& voxelPosition, std::vector<ExpandingVoxelGroup*>& expandingGroups);
  std::optional<Cubrix::CubrixPoint> PopFirstPositionToExpandTo(std::vector<ExpandingVoxelGroup*>& expandingGroups);
  bool TryExpandToNextPosition(std::vector<ExpandingVoxelGroup*>& expandingGroups);
  // Growth passes: every piece in list order grows by one voxel if it can,
  // until a whole pass in which none grew.
  static void GrowUntilSpent(std::vector<ExpandingVoxelGroup*>& expandingGroups);
  void AddAllPositionsFrom(const ExpandingVoxelGroup& otherGroup);
  // Frees this piece's voxels for the others (the piece leaves the list).
  void ReleaseAll();

  std::vector<Cubrix::CubrixPoint> GetPositionsExpandedTo() const;
  // The taken voxels in the order taken, without building a list.
  int GetPositionsExpandedToCount() const { return static_cast<int>(_positionsExpandedTo.size()); }
  Cubrix::CubrixPoint GetPositionExpandedTo(int i) const {
    return _owners->PointOf(_positionsExpandedTo[static_cast<std::size_t>(i)]);
  }
  // Writes the taken voxels, in the order taken, over `into`'s contents.
  void CopyPositionsExpandedTo(std::vector<Cubrix::CubrixPoint>& into) const;
  // The same list kept by the piece, rebuilt on every call.
  const std::vector<Cubrix::CubrixPoint>& PositionsExpandedTo() const {
    CopyPositionsExpandedTo(_takenPoints);
    return _takenPoints;
  }
  int GetPositionsToExpandToCount() const { return static_cast<int>(_frontierEnd - _frontierStart); }
  // The voxels taken while touching another piece (the border), in the order taken.
  const std::vector<Cubrix::CubrixPoint>& GetPositionsNextToNeighbours() const;
  int GetPositionsNextToNeighboursCount() const { return static_cast<int>(_borderEnd); }
  Cubrix::CubrixPoint GetPositionNextToNeighbour(int i) const {
    return _owners->PointOf(_positionsNextToNeigbour[static_cast<std::size_t>(i)]);
  }
  bool HasVoxelAtArrayIndex(int arrayIndex) const;
  bool HasPositionToExpandTo(int arrayIndex) const;
  bool hasAnyGroupExpandedTo(int arrayIndex, const std::vector<ExpandingVoxelGroup*>& expandingGroups) const;

 private:
  // Takes the voxel in `cell` and offers its free neighbours to the frontier.
  void expandTo(std::uint32_t cell);
  // The next frontier cell no piece holds yet; false when the frontier is spent.
  bool popFrontier(std::uint32_t& cell);
  // Room for `more` frontier cells past the end.
  void reserveFrontier(std::size_t more) {
    if (_frontierEnd + more > _positionsToExpandTo.size()) growFrontier(more);
  }
  void growFrontier(std::size_t more);
  void fillHolderMeaning();
  // What a neighbour's holder means to this piece when the neighbour does not
  // wait in its frontier: it joins the frontier (Free), it puts this voxel on
  // the border (another piece) or nothing (not live, or this piece's own).
  static constexpr std::uint8_t Joins = 1, Bumps = 2;
  void appendFrontier(std::uint32_t cell);

  OwnerTable* _owners;
  std::uint8_t _id;
  std::uint8_t _holderMeaning[256];
  std::vector<std::uint32_t> _positionsExpandedTo;  // cells, in the order taken
  // Cells [_frontierStart, _frontierEnd) wait; the buffer past the end is
  // spare room, so offering a neighbour never reallocates mid-step.
  std::vector<std::uint32_t> _positionsToExpandTo;
  std::size_t _frontierStart = 0;
  std::size_t _frontierEnd = 0;
  // One bit per cell, set while it waits in the frontier: a piece's bits
  // span a few cache lines, where a byte per cell would not stay in cache
  // beside the other pieces'. A cell this piece took may keep its bit (its
  // holder already means nothing to the piece); Reset clears them all.
  std::vector<std::uint64_t> _positionsToExpandToDict;
  // The border's cells [0, _borderEnd); the buffer past the end is spare
  // room, so a step writes its cell there and keeps it only when it bumped.
  std::vector<std::uint32_t> _positionsNextToNeigbour;
  std::size_t _borderEnd = 0;
  mutable std::vector<Cubrix::CubrixPoint> _borderPoints;  // for GetPositionsNextToNeighbours
  mutable std::vector<Cubrix::CubrixPoint> _takenPoints;   // for PositionsExpandedTo
  const Cubrix::Frame* _currentFrame;
};
