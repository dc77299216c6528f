#pragma once
// Which voxels of a frame are present (Active) and which are live (present
// with a value other than 1), as bit rows: present rows along each of the
// three axes, live rows along x. The mesh builders and the island search read
// these instead of the voxel records. A frame keeps its own up to date
// through its voxel setters and rebuilds it from the records after they were
// written some other way.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "voxels/Voxel.h"

namespace Cubrix {

class FrameOccupancy {
 public:
  static bool IsLive(const Voxel& v) { return v.State == VoxelState::Active && v.Value != 1; }

  // Every row from the records of an xs x ys x zs frame (x fastest).
  void Rebuild(const Voxel* voxels, int xs, int ys, int zs);
  bool Fits(int xs, int ys, int zs) const { return xs == _xs && ys == _ys && zs == _zs; }

  // One voxel changed; coordinates inside the frame.
  void Set(int x, int y, int z, const Voxel& v) {
    const std::size_t row = RowIndexX(y, z);
    SetBit(_x.data() + row, x, v.Active());
    SetBit(_live.data() + row, x, IsLive(v));
    SetBit(_y.data() + (static_cast<std::size_t>(x) + static_cast<std::size_t>(_xs) * z) * _wy, y, v.Active());
    SetBit(_z.data() + (static_cast<std::size_t>(x) + static_cast<std::size_t>(_xs) * y) * _wz, z, v.Active());
  }

  // Sixty-four bits of a row starting at coordinate `from` (-1 or more): bit
  // i for coordinate from + i; coordinates outside the frame read as absent.
  std::uint64_t PresentAlongX(int y, int z, int from) const { return Window(_x.data() + RowIndexX(y, z), _wx, from); }
  std::uint64_t PresentAlongY(int x, int z, int from) const {
    return Window(_y.data() + (static_cast<std::size_t>(x) + static_cast<std::size_t>(_xs) * z) * _wy, _wy, from);
  }
  std::uint64_t PresentAlongZ(int x, int y, int from) const {
    return Window(_z.data() + (static_cast<std::size_t>(x) + static_cast<std::size_t>(_xs) * y) * _wz, _wz, from);
  }
  std::uint64_t LiveAlongX(int y, int z, int from) const { return Window(_live.data() + RowIndexX(y, z), _wx, from); }
  // The words of the live row at (y, z), ceil(xs / 64) of them.
  const std::uint64_t* LiveRowX(int y, int z) const { return _live.data() + RowIndexX(y, z); }
  int WordsPerRowX() const { return _wx; }

 private:
  std::size_t RowIndexX(int y, int z) const {
    return (static_cast<std::size_t>(y) + static_cast<std::size_t>(_ys) * z) * _wx;
  }
  static void SetBit(std::uint64_t* row, int i, bool on) {
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    std::uint64_t& word = row[i >> 6];
    word = on ? (word | bit) : (word & ~bit);
  }
  static std::uint64_t Window(const std::uint64_t* row, int words, int from) {
    if (from < 0) return row[0] << 1;  // from == -1
    const int w = from >> 6, b = from & 63;
    if (w >= words) return 0;
    std::uint64_t bits = row[w] >> b;
    if (b != 0 && w + 1 < words) bits |= row[w + 1] << (64 - b);
    return bits;
  }

  // The y and z rows from the x rows.
  void RebuildAcross();

  int _xs = -1, _ys = -1, _zs = -1;
  int _wx = 0, _wy = 0, _wz = 0;  // words per row along each axis
  std::vector<std::uint64_t> _x, _y, _z, _live;
};

}  // namespace Cubrix
