#include "voxels/bodyparts/VoxelIslandDetector.h"

#include <algorithm>
#include <array>

#include "voxels/Frame.h"
#include "voxels/FrameOccupancy.h"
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
  if (recursionsLeft - 1 < 0) {
    // Without a budget: the live voxels from the frame's bit rows, with a
    // border of absent ones all round (bit x + 1 of a row for voxel x).
    const Cubrix::FrameOccupancy* occupancy = f.Occupancy();
    if (occupancy == nullptr) return;
    _xs = xs;
    _ys = ys;
    _zs = zs;
    _words = (xs + 2 + 63) / 64;
    _available.assign(
        static_cast<std::size_t>(_words) * static_cast<std::size_t>(ys + 2) * static_cast<std::size_t>(zs + 2), 0);
    for (int z = 0; z < zs; ++z)
      for (int y = 0; y < ys; ++y) {
        std::uint64_t* row = _available.data() + rowOf(y, z);
        for (int w = 0; w < _words; ++w) row[w] = occupancy->LiveAlongX(y, z, 64 * w - 1);
      }
    for (const Cubrix::CubrixPoint& p : damagedVoxelPositions)
      for (const auto& n : kNeighbours) {
        const Cubrix::CubrixPoint s{p.X + n[0], p.Y + n[1], p.Z + n[2]};
        if (s.X < 0 || s.Y < 0 || s.Z < 0 || s.X >= xs || s.Y >= ys || s.Z >= zs) continue;
        if (available(s.X, s.Y, s.Z)) fillUnlimited(s);
      }
    return;
  }
  if (recursionsLeft - 1 == 0) return;  // a budget of nothing fills nothing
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
      fillBudgeted(s, recursionsLeft - 1);
    }
}

int VoxelIslandDetector::startIsland() {
  if (_usedIslands == static_cast<int>(_allGroups.size())) _allGroups.emplace_back();
  const int island = _usedIslands++;
  _groupIds.push_back(island);
  return island;
}

// Depth first from `start` with no current island, on bit rows: the order in
// which voxels are reached equals that of the plain recursive fill, whose
// frames the work list holds instead of the call stack. The rows carry a
// border of absent voxels all round, so no neighbour needs a bounds test.
//
// A voxel's first neighbour is +X, so reaching a voxel means taking the whole
// run of available voxels ahead of it along x, each with +X done; reached
// through -X it takes the run behind it, each with +X and -X done. The work
// list holds such runs. When the walk comes back to a run whose last voxel has
// not looked at its other neighbours yet, one test over the run's span finds
// the last voxel (in the order they would be looked at) that has an available
// neighbour; every voxel after it has none and leaves at once.
void VoxelIslandDetector::fillUnlimited(const Cubrix::CubrixPoint& start) {
  const int island = startIsland();
  std::vector<Cubrix::CubrixPoint>& members = _allGroups[static_cast<std::size_t>(island)];
  const std::size_t voxelCount = _voxelFrame->Voxels.size();
  if (members.capacity() < voxelCount) members.reserve(voxelCount);
  std::uint64_t* const bits = _available.data();
  const std::size_t dy = static_cast<std::size_t>(_words), dz = dy * static_cast<std::size_t>(_ys + 2);
  const auto rowBase = [&](int y, int z) {
    return (static_cast<std::size_t>(y + 1) + static_cast<std::size_t>(z + 1) * static_cast<std::size_t>(_ys + 2)) * dy;
  };
  // Bit px of a row is the voxel at x = px - 1.
  const auto test = [bits](std::size_t base, int px) { return ((bits[base + (px >> 6)] >> (px & 63)) & 1u) != 0; };
  const auto clearSpan = [bits](std::size_t base, int lo, int hi) {  // padded positions lo..hi
    for (int w = lo >> 6, last = hi >> 6; w <= last; ++w) {
      const int from = w == lo >> 6 ? (lo & 63) : 0, to = w == last ? (hi & 63) : 63;
      bits[base + static_cast<std::size_t>(w)] &= ~((~std::uint64_t{0} >> (63 - to)) & (~std::uint64_t{0} << from));
    }
  };
  // The walk's work list is scratch of this thread, shared by every part's
  // detector: warm after the first cuts, where each part's own list started
  // empty (a part cloned from its template copies no room).
  static thread_local std::vector<Run> runs;
  runs.clear();
  // The voxel (x, y, z), available, and the run after it along x.
  const auto joinAhead = [&](int x, int y, int z) {
    const std::size_t base = rowBase(y, z);
    const int px = x + 1;
    int end = px + 1;  // one past the run; the border bit after the frame ends it at the latest
    for (;;) {
      const std::uint64_t ahead = bits[base + static_cast<std::size_t>(end >> 6)] >> (end & 63);
      const int ones = ~ahead == 0 ? 64 : __builtin_ctzll(~ahead);
      end += ones;
      if (ones == 0 || (end & 63) != 0) break;  // the run stopped inside this word
    }
    clearSpan(base, px, end - 1);
    for (int q = x; q < end - 1; ++q) members.emplace_back(q, y, z);
    runs.push_back({y, z, x, end - 2, 1, 1});
  };
  // The voxel (x, y, z), available, and the run before it along x.
  const auto joinBehind = [&](int x, int y, int z) {
    const std::size_t base = rowBase(y, z);
    const int px = x + 1;
    int begin = px;  // the run's lowest position; the border bit before the frame ends it at the latest
    for (;;) {
      const int b = (begin - 1) & 63;
      const std::uint64_t behind = bits[base + static_cast<std::size_t>((begin - 1) >> 6)] << (63 - b);
      const int ones = ~behind == 0 ? 64 : __builtin_clzll(~behind);
      begin -= ones;
      if (ones == 0 || (begin & 63) != 0) break;  // the run stopped inside this word
    }
    clearSpan(base, begin, px);
    for (int q = x; q >= begin - 1; --q) members.emplace_back(q, y, z);
    runs.push_back({y, z, x, begin - 1, -1, 2});
  };
  joinAhead(start.X, start.Y, start.Z);
  while (!runs.empty()) {
    Run& run = runs.back();
    const std::size_t base = rowBase(run.Y, run.Z);
    const int fresh = run.Dir > 0 ? 1 : 2;
    if (run.Next == fresh) {
      // The run's voxels that have not looked yet, from its last one back to
      // its first: which of them has an available neighbour (through -X for
      // a run ahead, where only the first voxel's can be; otherwise +Y, -Y,
      // +Z or -Z), the one looked at soonest.
      const int lo = std::min(run.First, run.Last) + 1, hi = std::max(run.First, run.Last) + 1;
      int found = -1;
      const int firstWord = lo >> 6, lastWord = hi >> 6;
      for (int step = 0, words = lastWord - firstWord + 1; step < words && found < 0; ++step) {
        const int w = run.Dir > 0 ? lastWord - step : firstWord + step;
        const std::size_t at = base + static_cast<std::size_t>(w);
        std::uint64_t c = bits[at + dy] | bits[at - dy] | bits[at + dz] | bits[at - dz];
        if (run.Dir > 0) c |= (bits[at] << 1) | (w > 0 ? bits[at - 1] >> 63 : 0);
        const int from = w == firstWord ? (lo & 63) : 0, to = w == lastWord ? (hi & 63) : 63;
        c &= (~std::uint64_t{0} >> (63 - to)) & (~std::uint64_t{0} << from);
        if (c != 0) found = 64 * w + (run.Dir > 0 ? 63 - __builtin_clzll(c) : __builtin_ctzll(c));
      }
      if (found < 0) {  // none has: the whole run leaves
        runs.pop_back();
        continue;
      }
      run.Last = found - 1;
    }
    const int x = run.Last, px = x + 1;
    int k = run.Next;
    for (; k < 6; ++k) {
      const bool open = k == 1   ? test(base, px - 1)
                        : k == 2 ? test(base + dy, px)
                        : k == 3 ? test(base - dy, px)
                        : k == 4 ? test(base + dz, px)
                                 : test(base - dz, px);
      if (open) break;
    }
    if (k == 6) {  // this voxel is done; the one before it in the run is next
      if (run.Last == run.First) {
        runs.pop_back();
      } else {
        run.Last -= run.Dir;
        run.Next = fresh;
      }
      continue;
    }
    run.Next = k + 1;
    const int y = run.Y, z = run.Z;  // `run` is not used past a push
    const auto& n = kNeighbours[static_cast<std::size_t>(k)];
    if (k == 1)
      joinBehind(x - 1, y, z);
    else
      joinAhead(x + n[0], y + n[1], z + n[2]);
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
  // Every voxel enters the work list at most once per search, so it never grows past the frame.
  if (_work.size() < _voxelFrame->Voxels.size() + 1) _work.resize(_voxelFrame->Voxels.size() + 1);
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
