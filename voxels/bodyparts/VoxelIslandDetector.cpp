#include "voxels/bodyparts/VoxelIslandDetector.h"

#include <algorithm>
#include <array>

#include "voxels/Frame.h"
#include "voxels/Volume.h"

namespace {
constexpr std::array<std::array<int, 3>, 6> kNeighbours = {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

bool isLive(const Cubrix::Frame& f, int index) {
  const Cubrix::Voxel& v = f.Voxels[static_cast<std::size_t>(index)];
  return v.State == Cubrix::VoxelState::Active && v.Value != 1;
}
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
  for (const Cubrix::CubrixPoint& p : damagedVoxelPositions)
    for (const auto& n : kNeighbours) fill({p.X + n[0], p.Y + n[1], p.Z + n[2]}, recursionsLeft - 1);
}

// Depth first from `start` with no current island: the order in which voxels
// are reached equals that of the plain recursive fill, whose frames the work
// list holds instead of the call stack.
void VoxelIslandDetector::fill(const Cubrix::CubrixPoint& start, int budget) {
  const Cubrix::Frame& f = *_voxelFrame;
  auto inside = [&f](const Cubrix::CubrixPoint& p) {
    return p.X >= 0 && p.Y >= 0 && p.Z >= 0 && p.X < f.XSize && p.Y < f.YSize && p.Z < f.ZSize &&
           f.GetArrayIndex(p) < static_cast<int>(f.Voxels.size());
  };
  if (!inside(start) || budget == 0) return;
  const int startIndex = f.GetArrayIndex(start);
  if (_connectedGroups[static_cast<std::size_t>(startIndex)] >= 0 || !isLive(f, startIndex)) return;

  if (_usedIslands == static_cast<int>(_allGroups.size())) _allGroups.emplace_back();
  const int island = _usedIslands++;
  _groupIds.push_back(island);
  std::vector<Cubrix::CubrixPoint>& members = _allGroups[static_cast<std::size_t>(island)];

  auto join = [&](const Cubrix::CubrixPoint& p, int index, int b) {
    _connectedGroups[static_cast<std::size_t>(index)] = island;
    _touched.push_back(index);
    members.push_back(p);
    _work.push_back({p, b, 0});
  };
  _work.clear();
  join(start, startIndex, budget);
  while (!_work.empty()) {
    Step& top = _work.back();
    if (top.NextNeighbour == 6) {
      _work.pop_back();
      continue;
    }
    const auto& n = kNeighbours[static_cast<std::size_t>(top.NextNeighbour++)];
    const Cubrix::CubrixPoint p{top.Point.X + n[0], top.Point.Y + n[1], top.Point.Z + n[2]};
    const int b = top.Budget - 1;
    if (!inside(p) || b == 0) continue;
    const int index = f.GetArrayIndex(p);
    const int other = _connectedGroups[static_cast<std::size_t>(index)];
    if (other < 0) {
      if (isLive(f, index)) join(p, index, b);
    } else if (other != island) {
      // Two islands met (only under a budget): the other one moves into this one.
      std::vector<Cubrix::CubrixPoint>& moved = _allGroups[static_cast<std::size_t>(other)];
      for (const Cubrix::CubrixPoint& q : moved) {
        _connectedGroups[static_cast<std::size_t>(f.GetArrayIndex(q))] = island;
        members.push_back(q);
      }
      moved.clear();
      _groupIds.erase(std::find(_groupIds.begin(), _groupIds.end(), other));
    }
  }
}
