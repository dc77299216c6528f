#pragma once
// Finds the islands of live voxels next to damaged voxels: each neighbour of a
// damaged voxel is flood-filled face to face into an island. The fill keeps
// its own work list, so an island may span the whole frame; an optional
// depth budget limits how far one fill reaches (islands that meet under a
// budget merge). Its tables are kept between searches, so a search on a frame
// of unchanged size allocates nothing beyond growing the islands.
#include <cstdint>
#include <vector>

#include "voxels/CubrixPoint.h"

namespace Cubrix {
class Frame;
}

class VoxelIslandDetector {
 public:
  static constexpr int Unlimited = -1;

  void Setup(const Cubrix::Frame& frame);
  void PopulateConnectedGroupsAround(const std::vector<Cubrix::CubrixPoint>& damagedVoxelPositions, int recursionsLeft);
  // The islands found, in the order they were started.
  int GetConnectedGroupCount() const { return static_cast<int>(_groupIds.size()); }
  const std::vector<Cubrix::CubrixPoint>& GetConnectedGroup(int i) const {
    return _allGroups[static_cast<std::size_t>(_groupIds[static_cast<std::size_t>(i)])];
  }
  // Exchanges island i's voxels with `other`: hands an island over without
  // copying it, and takes it back (with the storage for the next search) the
  // same way.
  void SwapConnectedGroup(int i, std::vector<Cubrix::CubrixPoint>& other) {
    _allGroups[static_cast<std::size_t>(_groupIds[static_cast<std::size_t>(i)])].swap(other);
  }
  bool AreAllVoxelsConnected() const { return _groupIds.size() < 2; }

 private:
  struct Step {
    Cubrix::CubrixPoint Point;
    int Budget;
    int NextNeighbour;
    int Index;  // into _marks
  };
  // Voxels of one row that the walk on bit rows took one after another, from
  // First to Last stepping Dir along x; Next is the next neighbour its last
  // voxel tries (the others have not started: 1 after a run ahead, 2 after
  // one behind).
  struct Run {
    int Y, Z;
    int First, Last;
    int Dir;
    int Next;
  };
  int startIsland();
  void fillUnlimited(const Cubrix::CubrixPoint& start);
  // Voxel (x, y, z) of the frame is bit x + 1 of row rowOf(y, z).
  bool available(int x, int y, int z) const {
    return ((_available[rowOf(y, z) + static_cast<std::size_t>((x + 1) >> 6)] >> ((x + 1) & 63)) & 1u) != 0;
  }
  std::size_t rowOf(int y, int z) const {
    return (static_cast<std::size_t>(y + 1) + static_cast<std::size_t>(_ys + 2) * static_cast<std::size_t>(z + 1)) *
           static_cast<std::size_t>(_words);
  }
  void fillBudgeted(const Cubrix::CubrixPoint& start, int budget);
  int paddedIndex(int x, int y, int z) const { return (x + 1) + _padX * (y + 1) + _padXY * (z + 1); }
  void clearTables();

  const Cubrix::Frame* _voxelFrame = nullptr;
  std::vector<int> _connectedGroups;                         // flat index -> island, -1 for none
  std::vector<int> _touched;                                 // flat indices set in _connectedGroups
  std::vector<std::vector<Cubrix::CubrixPoint>> _allGroups;  // first _usedIslands are in use
  std::vector<int> _groupIds;                                // ids of the islands in use, in list order
  int _usedIslands = 0;                                      // islands of _allGroups handed out in this search
  std::vector<Step> _work;
  // The unlimited walk: live voxels not yet in an island, as bit rows along x
  // with a border of absent voxels round the frame (_words words per row).
  std::vector<std::uint64_t> _available;
  int _xs = 0, _ys = 0, _zs = 0, _words = 0;
  std::vector<std::uint8_t> _marks;  // over the frame with a border of one voxel
  int _padX = 0;                     // row and layer strides of _marks
  int _padXY = 0;
};
