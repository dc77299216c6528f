/*
 * Checks the array helpers for turning and copying voxels by giving each voxel a colour that
 * spells out its coordinates, so that a voxel can be recognised wherever it ends up. Numbered
 * fills such arrays and Tag gives the colour to look for.
 */
#include "voxels/Helper.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cubrix::CubrixBox;
using Cubrix::CubrixPoint;
using Cubrix::Helper;
using Cubrix::Voxel;
using Cubrix::VoxelState;

// Voxel (x, y, z) of the array carries its own coordinates in its colour.
std::vector<Voxel> Numbered(const CubrixPoint& size) {
  std::vector<Voxel> a(static_cast<size_t>(size.X * size.Y * size.Z));
  for (int z = 0; z < size.Z; ++z)
    for (int y = 0; y < size.Y; ++y)
      for (int x = 0; x < size.X; ++x)
        a[static_cast<size_t>(Helper::Index(x, y, z, size))] =
            Voxel(VoxelState::Active, 1, engine::Color32(uint8_t(x), uint8_t(y), uint8_t(z), 255));
  return a;
}

// Must build the same colour as Numbered does.
engine::Color32 Tag(int x, int y, int z) { return engine::Color32(uint8_t(x), uint8_t(y), uint8_t(z), 255); }

TEST(HelperTest, RotationsMoveVoxelsAsDocumented) {
  // Three different sizes, so that a mix-up of axes lands a voxel in the wrong place. In the first
  // case (1, 0, 0) goes to (1, 3, 0): z = 0 becomes the last of four y layers.
  const CubrixPoint size(2, 3, 4);
  struct Case {
    void (*rotate)(std::vector<Voxel>&, const CubrixPoint&);
    CubrixPoint newSize;
    CubrixPoint from, to;
  } cases[] = {
      {&Helper::RotateVoxelArrayX, {2, 4, 3}, {1, 0, 0}, {1, 3, 0}},
      {&Helper::RotateVoxelArrayX, {2, 4, 3}, {0, 2, 1}, {0, 2, 2}},
      {&Helper::RotateVoxelArrayY, {4, 3, 2}, {1, 2, 3}, {3, 2, 0}},
      {&Helper::RotateVoxelArrayZ, {3, 2, 4}, {0, 2, 3}, {2, 1, 3}},
  };
  for (const Case& c : cases) {
    std::vector<Voxel> a = Numbered(size);
    c.rotate(a, size);
    ASSERT_EQ(a.size(), 24u);
    EXPECT_EQ(a[static_cast<size_t>(Helper::Index(c.to.X, c.to.Y, c.to.Z, c.newSize))].Color,
              Tag(c.from.X, c.from.Y, c.from.Z));
  }
}

TEST(HelperTest, FourQuarterTurnsGiveTheArrayBack) {
  const CubrixPoint size(2, 3, 4);
  const std::vector<Voxel> original = Numbered(size);
  std::vector<Voxel> a = original;
  CubrixPoint s = size;
  for (int i = 0; i < 4; ++i) {
    Helper::RotateVoxelArrayY(a, s);
    // A turn about y swaps the x and z sizes, and the next turn needs the size the array has now.
    s = CubrixPoint(s.Z, s.Y, s.X);
  }
  EXPECT_EQ(a, original);
}

TEST(HelperTest, BoxCopySkipsWhatFallsOutsideAndAdvancesTheCursor) {
  const CubrixPoint srcSize(3, 1, 1), destSize(3, 1, 1);
  std::vector<Voxel> src = Numbered(srcSize);
  src[1].State = VoxelState::Hidden;
  std::vector<Voxel> dest(3);
  // Source x -1..1 to destination starting at x = 1: the point -1 is skipped but
  // still moves the cursor, so x = 0 lands at 2; x = 1 would land at 3, outside.
  Helper::CopyVoxelsInBox(src, dest, CubrixBox(-1, 0, 0, 1, 0, 0), CubrixBox(1, 0, 0, 1, 0, 0), srcSize, destSize,
                          false);
  EXPECT_EQ(dest[0], Voxel());
  EXPECT_EQ(dest[1], Voxel());
  EXPECT_EQ(dest[2].Color, Tag(0, 0, 0));

  // A skipped voxel still uses up its place, so source x = 2 lands at 2 and not at 1.
  std::vector<Voxel> activeOnly(3);
  Helper::CopyVoxelsInBox(src, activeOnly, srcSize, destSize, true);
  EXPECT_EQ(activeOnly[0].Color, Tag(0, 0, 0));
  EXPECT_EQ(activeOnly[1], Voxel());  // the hidden one stays behind
  EXPECT_EQ(activeOnly[2].Color, Tag(2, 0, 0));
}

}  // namespace
