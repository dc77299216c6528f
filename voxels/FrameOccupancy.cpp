/*
 * Packs voxel records into 64-bit words, one bit per voxel. One pass over the records fills the
 * present and live rows along x; the y and z rows are then derived from the finished x rows,
 * without reading the records again.
 */
#include "voxels/FrameOccupancy.h"

#include <algorithm>

namespace Cubrix {

void FrameOccupancy::Rebuild(const Voxel* voxels, int xs, int ys, int zs) {
  _xs = std::max(xs, 0);
  _ys = std::max(ys, 0);
  _zs = std::max(zs, 0);
  // Rounds up, so 65 voxels take two words; the unused high bits of a last word stay zero.
  _wx = (_xs + 63) / 64;
  _wy = (_ys + 63) / 64;
  _wz = (_zs + 63) / 64;
  const auto n = [](int a, int b, int words) {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(b) * static_cast<std::size_t>(words);
  };
  _x.assign(n(_ys, _zs, _wx), 0);
  _live.assign(n(_ys, _zs, _wx), 0);
  _y.assign(n(_xs, _zs, _wy), 0);
  _z.assign(n(_xs, _ys, _wz), 0);
  for (int z = 0; z < _zs; ++z)
    for (int y = 0; y < _ys; ++y) {
      const Voxel* row = voxels + static_cast<std::ptrdiff_t>(_xs) * (y + static_cast<std::ptrdiff_t>(_ys) * z);
      std::uint64_t* present = _x.data() + RowIndexX(y, z);
      std::uint64_t* live = _live.data() + RowIndexX(y, z);
      for (int x = 0; x < _xs; ++x) {
        const Voxel& v = row[x];
        if (!v.Active()) continue;
        const std::uint64_t bit = std::uint64_t{1} << (x & 63);
        present[x >> 6] |= bit;
        if (v.Value != 1) live[x >> 6] |= bit;
      }
    }
  RebuildAcross();
}

// The y and z rows from the x rows: every present voxel sets its bit in both.
void FrameOccupancy::RebuildAcross() {
  std::fill(_y.begin(), _y.end(), 0);
  std::fill(_z.begin(), _z.end(), 0);
  for (int z = 0; z < _zs; ++z)
    for (int y = 0; y < _ys; ++y) {
      const std::uint64_t* row = _x.data() + RowIndexX(y, z);
      for (int w = 0; w < _wx; ++w)
        for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1) {
          const auto x = static_cast<std::size_t>(64 * w + __builtin_ctzll(bits));
          _y[(x + static_cast<std::size_t>(_xs) * z) * _wy + (y >> 6)] |= std::uint64_t{1} << (y & 63);
          _z[(x + static_cast<std::size_t>(_xs) * y) * _wz + (z >> 6)] |= std::uint64_t{1} << (z & 63);
        }
    }
}

}  // namespace Cubrix
