#include "voxels/bodyparts/VoxelIslandDetector.h"

#include <algorithm>
#include <array>

#include "voxels/Frame.h"
#include "voxels/Volume.h"

namespace {
constexpr std::array<std::array<int, 3>, 6> kNeighbours = {
    {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};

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
  const Cubrix::Frame& f = *_voxelFrame;
  const int xs = f.XSize, ys = f.YSize, zs = f.ZSize;
  if (xs <= 0 || ys <= 0 || zs <= 0) return;
  if (static_cast<std::size_t>(xs) * static_cast<std::size_t>(ys) * static_cast<std::size_t>(zs) > f.Voxels.size())
    return;
  // One byte per voxel (0 not live, 1 live, 2 in an island) over the frame
  // with a one-voxel border of zeros: the fill reads this small table instead
  // of the voxel records and needs no bounds test per neighbour.
  _padX = xs + 2;
  _padXY = _padX * (ys + 2);
  const std::size_t padded = static_cast<std::size_t>(_padXY) * static_cast<std::size_t>(zs + 2);
  _marks.assign(padded, 0);
  const Cubrix::Voxel* voxels = f.Voxels.data();
  for (int z = 0; z < zs; ++z)
    for (int y = 0; y < ys; ++y) {
      const Cubrix::Voxel* row = voxels + static_cast<std::ptrdiff_t>(f.GetArrayIndex(0, y, z));
      std::uint8_t* out = _marks.data() + paddedIndex(0, y, z);
      for (int x = 0; x < xs; ++x) out[x] = (row[x].State == Cubrix::VoxelState::Active && row[x].Value != 1) ? 1 : 0;
    }
  for (const Cubrix::CubrixPoint& p : damagedVoxelPositions)
    for (const auto& n : kNeighbours) {
      const Cubrix::CubrixPoint s{p.X + n[0], p.Y + n[1], p.Z + n[2]};
      if (s.X < 0 || s.Y < 0 || s.Z < 0 || s.X >= xs || s.Y >= ys || s.Z >= zs) continue;
      if (_marks[static_cast<std::size_t>(paddedIndex(s.X, s.Y, s.Z))] != 1) continue;
      if (recursionsLeft - 1 < 0)
        fillUnlimited(s);
      else if (recursionsLeft - 1 > 0)
        fillBudgeted(s, recursionsLeft - 1);
    }
}

int VoxelIslandDetector::startIsland() {
  if (_usedIslands == static_cast<int>(_allGroups.size())) _allGroups.emplace_back();
  const int island = _usedIslands++;
  _groupIds.push_back(island);
  // Every voxel enters the work list at most once per search, so it never grows past the frame.
  if (_work.size() < _voxelFrame->Voxels.size() + 1) _work.resize(_voxelFrame->Voxels.size() + 1);
  return island;
}

// Depth first from `start` with no current island: the order in which voxels
// are reached equals that of the plain recursive fill, whose frames the work
// list holds instead of the call stack. Without a budget no fill meets another
// island, so this one needs no island table.
void VoxelIslandDetector::fillUnlimited(const Cubrix::CubrixPoint& start) {
  const int island = startIsland();
  std::vector<Cubrix::CubrixPoint>& members = _allGroups[static_cast<std::size_t>(island)];
  std::uint8_t* marks = _marks.data();
  const int offsets[6] = {1, -1, _padX, -_padX, _padXY, -_padXY};
  Step* work = _work.data();
  int depth = 0;
  const int startIndex = paddedIndex(start.X, start.Y, start.Z);
  marks[startIndex] = 2;
  members.push_back(start);
  work[depth++] = {start, 0, 0, startIndex};
  while (depth > 0) {
    Step& top = work[depth - 1];
    const std::uint8_t* here = marks + top.Index;
    int k = top.NextNeighbour;
    while (k < 6 && here[offsets[k]] != 1) ++k;
    if (k == 6) {
      --depth;
      continue;
    }
    top.NextNeighbour = k + 1;
    const int index = top.Index + offsets[k];
    const auto& n = kNeighbours[static_cast<std::size_t>(k)];
    const Cubrix::CubrixPoint p{top.Point.X + n[0], top.Point.Y + n[1], top.Point.Z + n[2]};
    marks[index] = 2;
    members.push_back(p);
    work[depth++] = {p, 0, 0, index};
  }
}

// The same walk with a depth budget per path: a voxel the walk reaches that
// another island already holds moves that whole island into this one.
void VoxelIslandDetector::fillBudgeted(const Cubrix::CubrixPoint& start, int budget) {
  const Cubrix::Frame& f = *_voxelFrame;
  const int island = startIsland();
  std::vector<Cubrix::CubrixPoint>& members = _allGroups[static_cast<std::size_t>(island)];
  std::uint8_t* marks = _marks.data();
  int* groupOf = _connectedGroups.data();
  const int offsets[6] = {1, -1, _padX, -_padX, _padXY, -_padXY};
  Step* work = _work.data();
  int depth = 0;
  auto join = [&](const Cubrix::CubrixPoint& p, int index, int b) {
    marks[index] = 2;
    const int flat = f.GetArrayIndex(p);
    groupOf[flat] = island;
    _touched.push_back(flat);
    members.push_back(p);
    work[depth++] = {p, b, 0, index};
  };
  join(start, paddedIndex(start.X, start.Y, start.Z), budget);
  while (depth > 0) {
    Step& top = work[depth - 1];
    const int b = top.Budget - 1;
    bool descended = false;
    while (top.NextNeighbour < 6 && !descended && b != 0) {
      const int k = top.NextNeighbour++;
      const int index = top.Index + offsets[k];
      const std::uint8_t mark = marks[index];
      if (mark == 0) continue;  // not live, or outside the frame
      const auto& n = kNeighbours[static_cast<std::size_t>(k)];
      const Cubrix::CubrixPoint p{top.Point.X + n[0], top.Point.Y + n[1], top.Point.Z + n[2]};
      if (mark == 1) {
        join(p, index, b);
        descended = true;
        continue;
      }
      const int other = groupOf[f.GetArrayIndex(p)];
      if (other == island) continue;
      // Two islands met: the other one moves into this one.
      std::vector<Cubrix::CubrixPoint>& moved = _allGroups[static_cast<std::size_t>(other)];
      for (const Cubrix::CubrixPoint& q : moved) {
        groupOf[f.GetArrayIndex(q)] = island;
        members.push_back(q);
      }
      moved.clear();
      _groupIds.erase(std::find(_groupIds.begin(), _groupIds.end(), other));
    }
    if (!descended) --depth;
  }
}
