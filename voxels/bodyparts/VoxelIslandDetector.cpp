#include "voxels/bodyparts/VoxelIslandDetector.h"

#include <algorithm>
#include <array>

#include "voxels/Frame.h"
#include "voxels/Volume.h"

namespace {
constexpr std::array<std::array<int, 3>, 6> kNeighbours = {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

}  // namespace

void VoxelIslandDetector::Setup(const Cubrix::Frame& frame) {
  _voxelFrame = &frame;
  const std::size_t count = frame.Voxels.size();
  if (_connectedGroups.size() != count) {
    _connectedGroups.assign(count, -1);
    _touched.clear();
  }
  clearTables();
}

void VoxelIslandDetector::clearTables() {
  for (int index : _touched) _connectedGroups[static_cast<std::size_t>(index)] = -1;
  _touched.clear();
  for (int i = 0; i < _usedIslands; ++i) _allGroups[static_cast<std::size_t>(i)].clear();
  _usedIslands = 0;
  _groupIds.clear();
}

void VoxelIslandDetector::PopulateConnectedGroupsAround(const std::vector<Cubrix::CubrixPoint>& damagedVoxelPositions,
                                                        int recursionsLeft) {
  if (_voxelFrame == nullptr) return;
  clearTables();
  // One byte per voxel (0 not live, 1 live, 2 in an island): the fill reads
  // this small table instead of the voxel records.
  const std::vector<Cubrix::Voxel>& voxels = _voxelFrame->Voxels;
  _marks.resize(voxels.size());
  for (std::size_t i = 0; i < voxels.size(); ++i)
    _marks[i] = (voxels[i].State == Cubrix::VoxelState::Active && voxels[i].Value != 1) ? 1 : 0;
  for (const Cubrix::CubrixPoint& p : damagedVoxelPositions)
    for (const auto& n : kNeighbours) fill({p.X + n[0], p.Y + n[1], p.Z + n[2]}, recursionsLeft - 1);
}

// Depth first from `start` with no current island: the order in which voxels
// are reached equals that of the plain recursive fill, whose frames the work
// list holds instead of the call stack.
void VoxelIslandDetector::fill(const Cubrix::CubrixPoint& start, int budget) {
  const Cubrix::Frame& f = *_voxelFrame;
  const int xs = f.XSize, ys = f.YSize, zs = f.ZSize;
  if (static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys) * static_cast<std::size_t>(zs) > f.Voxels.size()) return;
  auto inside = [xs, ys, zs](int x, int y, int z) { return x >= 0 && y >= 0 && z >= 0 && x < xs && y < ys && z < zs; };
  if (!inside(start.X, start.Y, start.Z) || budget == 0) return;
  std::uint8_t* marks = _marks.data();
  int* groupOf = _connectedGroups.data();
  // Without a budget no fill meets another island, so only a budgeted search
  // needs to know which island holds a voxel.
  const bool budgeted = budget > 0;
  const int startIndex = f.GetArrayIndex(start);
  if (marks[startIndex] != 1) return;

  if (_usedIslands == static_cast<int>(_allGroups.size())) _allGroups.emplace_back();
  const int island = _usedIslands++;
  _groupIds.push_back(island);
  std::vector<Cubrix::CubrixPoint>& members = _allGroups[static_cast<std::size_t>(island)];
  const int strideY = xs, strideZ = xs * ys;
  const int offsets[6] = {1, -1, strideY, -strideY, strideZ, -strideZ};

  // Every voxel enters the work list at most once per search, so it never grows past the frame.
  if (_work.size() < f.Voxels.size() + 1) _work.resize(f.Voxels.size() + 1);
  Step* work = _work.data();
  int depth = 0;
  auto join = [&](const Cubrix::CubrixPoint& p, int index, int b) {
    marks[index] = 2;
    if (budgeted) {
      groupOf[index] = island;
      _touched.push_back(index);
    }
    members.push_back(p);
    work[depth++] = {p, b, 0, index};
  };
  join(start, startIndex, budget);
  while (depth > 0) {
    Step& top = work[depth - 1];
    const int b = top.Budget - 1;
    bool descended = false;
    while (top.NextNeighbour < 6 && !descended) {
      const int k = top.NextNeighbour++;
      const auto& n = kNeighbours[static_cast<std::size_t>(k)];
      const Cubrix::CubrixPoint p{top.Point.X + n[0], top.Point.Y + n[1], top.Point.Z + n[2]};
      if (b == 0 || !inside(p.X, p.Y, p.Z)) continue;
      const int index = top.Index + offsets[k];
      const std::uint8_t mark = marks[index];
      if (mark == 1) {
        join(p, index, b);
        descended = true;
      } else if (mark == 2 && budgeted && groupOf[index] != island) {
        const int other = groupOf[index];
        // Two islands met (only under a budget): the other one moves into this one.
        std::vector<Cubrix::CubrixPoint>& moved = _allGroups[static_cast<std::size_t>(other)];
        for (const Cubrix::CubrixPoint& q : moved) {
          groupOf[f.GetArrayIndex(q)] = island;
          members.push_back(q);
        }
        moved.clear();
        _groupIds.erase(std::find(_groupIds.begin(), _groupIds.end(), other));
      }
    }
    if (!descended) --depth;
  }
}
