#pragma once
// One growing piece of a crack. All pieces of one crack share one list and
// split the part's voxels among them: each piece takes voxels from the front
// of its frontier, offers their live face neighbours to the frontier and
// remembers the voxels it took while touching another piece (its border).
// The pieces of one crack share a byte table over the frame that tells, per
// voxel, whether it is live and which piece holds it, so every membership
// test is one lookup in a table small enough to stay in cache; a piece that
// leaves the list hands its voxels back (ReleaseAll).
#include <cstdint>
#include <optional>
#include <vector>

#include "voxels/CubrixPoint.h"

namespace Cubrix {
class Frame;
}

class ExpandingVoxelGroup {
 public:
  // One byte per voxel of the frame: the id of the piece holding it, Free
  // (live, held by none) or NotLive.
  using OwnerTable = std::vector<std::uint8_t>;
  static constexpr std::uint8_t Free = 254;
  static constexpr std::uint8_t NotLive = 255;
  static constexpr int MaxPieces = 254;
  // The table as a crack starts: every live voxel free.
  static void FillOwnerTable(const Cubrix::Frame& frame, OwnerTable& owners);
  // `id` (below MaxPieces) names this piece in the shared table.
  ExpandingVoxelGroup(const Cubrix::Frame& frame, OwnerTable& owners, std::uint8_t id);

  void ExpandToPosition(const Cubrix::CubrixPoint& voxelPosition, std::vector<ExpandingVoxelGroup*>& expandingGroups);
  std::optional<Cubrix::CubrixPoint> PopFirstPositionToExpandTo(std::vector<ExpandingVoxelGroup*>& expandingGroups);
  bool TryExpandToNextPosition(std::vector<ExpandingVoxelGroup*>& expandingGroups);
  void AddAllPositionsFrom(const ExpandingVoxelGroup& otherGroup);
  // Frees this piece's voxels for the others (the piece leaves the list).
  void ReleaseAll();

  std::vector<Cubrix::CubrixPoint> GetPositionsExpandedTo() const { return _expandedOrder; }
  const std::vector<Cubrix::CubrixPoint>& PositionsExpandedTo() const { return _expandedOrder; }
  int GetPositionsToExpandToCount() const { return static_cast<int>(_positionsToExpandTo.size() - _frontierStart); }
  const std::vector<Cubrix::CubrixPoint>& GetPositionsNextToNeighbours() const { return _positionsNextToNeigbour; }
  bool HasVoxelAtArrayIndex(int arrayIndex) const { return (*_owners)[static_cast<std::size_t>(arrayIndex)] == _id; }
  bool HasPositionToExpandTo(int arrayIndex) const { return _positionsToExpandToDict[static_cast<std::size_t>(arrayIndex)]; }
  bool hasAnyGroupExpandedTo(int arrayIndex, const std::vector<ExpandingVoxelGroup*>& expandingGroups) const;

 private:
  struct FrontierEntry {
    Cubrix::CubrixPoint Point;
    int Index;  // flat index of Point in the frame
  };
  // Takes the voxel at `p` (flat `index`) and offers its free neighbours to the frontier.
  void expandTo(const Cubrix::CubrixPoint& p, int index);
  // The next frontier entry no piece holds yet, or null when the frontier is spent.
  const FrontierEntry* popFrontier();

  OwnerTable* _owners;
  std::uint8_t _id;
  std::vector<Cubrix::CubrixPoint> _expandedOrder;
  std::vector<FrontierEntry> _positionsToExpandTo;  // consumed from _frontierStart on
  std::size_t _frontierStart = 0;
  std::vector<std::uint8_t> _positionsToExpandToDict;  // 1 while the voxel waits in the frontier
  std::vector<Cubrix::CubrixPoint> _positionsNextToNeigbour;
  const Cubrix::Frame* _currentFrame;
};
