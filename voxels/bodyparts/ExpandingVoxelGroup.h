#pragma once
// One growing piece of a crack. All pieces of one crack share one list and
// split the part's voxels among them: each piece takes voxels from the front
// of its frontier, offers their live face neighbours to the frontier and
// remembers the voxels it took while touching another piece (its border).
// The pieces of one crack share a table of which piece holds each voxel, so
// the test whether any piece in the list took a voxel is one lookup; a piece
// that leaves the list hands its voxels back (ReleaseAll).
#include <optional>
#include <vector>

#include "voxels/CubrixPoint.h"

namespace Cubrix {
class Frame;
}

class ExpandingVoxelGroup {
 public:
  using OwnerTable = std::vector<const ExpandingVoxelGroup*>;
  // `owners` has one entry per voxel of the frame, shared by the crack's pieces.
  ExpandingVoxelGroup(const Cubrix::Frame& frame, OwnerTable& owners);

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
  bool HasVoxelAtArrayIndex(int arrayIndex) const { return (*_owners)[static_cast<std::size_t>(arrayIndex)] == this; }
  bool HasPositionToExpandTo(int arrayIndex) const { return _positionsToExpandToDict[static_cast<std::size_t>(arrayIndex)]; }
  bool hasAnyGroupExpandedTo(int arrayIndex, const std::vector<ExpandingVoxelGroup*>& expandingGroups) const;

 private:
  void addExpansionPositionAround(const Cubrix::CubrixPoint& closestPoint, std::vector<ExpandingVoxelGroup*>& groups);
  void addExpansionPositionAt(const Cubrix::CubrixPoint& closestPoint, std::vector<ExpandingVoxelGroup*>& groups,
                              int xOffset, int yOffset, int zOffset, bool& bumpedIntoNeighbourGroup);

  OwnerTable* _owners;
  std::vector<Cubrix::CubrixPoint> _expandedOrder;
  std::vector<Cubrix::CubrixPoint> _positionsToExpandTo;  // consumed from _frontierStart on
  std::size_t _frontierStart = 0;
  std::vector<bool> _positionsToExpandToDict;
  std::vector<Cubrix::CubrixPoint> _positionsNextToNeigbour;
  const Cubrix::Frame* _currentFrame;
};
