// The island search without a budget finds the islands, and the voxels of
// each in the order, of the plain recursive depth-first fill (neighbours +X,
// -X, +Y, -Y, +Z, -Z): on random frames, on rows wider than 64 voxels and on
// runs that end exactly at a 64-voxel boundary.
#include "voxels/bodyparts/VoxelIslandDetector.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/voxels/bodyparts/BodyPartFixture.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;
using Cubrix::Voxel;
using Cubrix::VoxelState;

namespace {

// The fill as written down: recursion, a voxel joins when it is reached.
struct PlainIslands {
  const Cubrix::Frame& f;
  std::vector<int> island;
  std::vector<std::vector<CubrixPoint>> groups;

  explicit PlainIslands(const Cubrix::Frame& frame) : f(frame), island(frame.Voxels.size(), -1) {}
  bool Live(int x, int y, int z) const {
    const auto v = f.GetVoxelAtArrayPosition(x, y, z);
    return v && v->State == VoxelState::Active && v->Value != 1;
  }
  void Fill(int x, int y, int z, int current) {
    if (x < 0 || y < 0 || z < 0 || x >= f.XSize || y >= f.YSize || z >= f.ZSize) return;
    const int index = f.GetArrayIndex(x, y, z);
    if (island[static_cast<std::size_t>(index)] >= 0 || !Live(x, y, z)) return;
    if (current < 0) {
      current = static_cast<int>(groups.size());
      groups.emplace_back();
    }
    island[static_cast<std::size_t>(index)] = current;
    groups[static_cast<std::size_t>(current)].emplace_back(x, y, z);
    Fill(x + 1, y, z, current);
    Fill(x - 1, y, z, current);
    Fill(x, y + 1, z, current);
    Fill(x, y - 1, z, current);
    Fill(x, y, z + 1, current);
    Fill(x, y, z - 1, current);
  }
  void Around(const std::vector<CubrixPoint>& damaged) {
    for (const CubrixPoint& p : damaged) {
      Fill(p.X + 1, p.Y, p.Z, -1);
      Fill(p.X - 1, p.Y, p.Z, -1);
      Fill(p.X, p.Y + 1, p.Z, -1);
      Fill(p.X, p.Y - 1, p.Z, -1);
      Fill(p.X, p.Y, p.Z + 1, -1);
      Fill(p.X, p.Y, p.Z - 1, -1);
    }
  }
};

class VoxelIslandDetectorTest : public BodyPartFixture {};

TEST_F(VoxelIslandDetectorTest, UnlimitedSearchMatchesThePlainFillIslandByIslandAndVoxelByVoxel) {
  struct Case {
    int xs, ys, zs;
    unsigned density;
  };
  const Case cases[] = {{9, 7, 8, 55}, {9, 7, 8, 75}, {70, 4, 3, 70}, {64, 3, 3, 80}, {130, 2, 2, 85}, {5, 5, 5, 100}};
  std::mt19937 rng(31);
  for (const Case& c : cases) {
    for (int trial = 0; trial < 4; ++trial) {
      SCOPED_TRACE(std::to_string(c.xs) + "x" + std::to_string(c.ys) + "x" + std::to_string(c.zs) + " trial " +
                   std::to_string(trial));
      MechBodyPart* part = MakePart(c.xs, c.ys, c.zs);
      Cubrix::Frame& f = FrameOf(part);
      for (int z = 0; z < c.zs; ++z)
        for (int y = 0; y < c.ys; ++y)
          for (int x = 0; x < c.xs; ++x) {
            const unsigned r = rng() % 100;
            // Runs that end at the 64th voxel of a row, and struck voxels (value 1) that count as gone.
            const bool gap = r >= c.density || x == 64 || (c.xs == 130 && x == 127);
            f.SetVoxelAtArrayPosition(
                x, y, z, Voxel(gap ? VoxelState::Hidden : VoxelState::Active, r % 13 == 0 ? 1 : 0, engine::Color32()));
          }
      std::vector<CubrixPoint> damaged;
      for (int k = 0; k < 5; ++k)
        damaged.emplace_back(static_cast<int>(rng() % static_cast<unsigned>(c.xs)),
                             static_cast<int>(rng() % static_cast<unsigned>(c.ys)),
                             static_cast<int>(rng() % static_cast<unsigned>(c.zs)));
      damaged.emplace_back(-1, 0, 0);  // beside the frame
      PlainIslands plain(f);
      plain.Around(damaged);
      VoxelIslandDetector detector;
      detector.Setup(f);
      detector.PopulateConnectedGroupsAround(damaged, VoxelIslandDetector::Unlimited);
      ASSERT_EQ(detector.GetConnectedGroupCount(), static_cast<int>(plain.groups.size()));
      for (int i = 0; i < detector.GetConnectedGroupCount(); ++i)
        EXPECT_EQ(detector.GetConnectedGroup(i), plain.groups[static_cast<std::size_t>(i)]) << "island " << i;
      engine::DestroyImmediate(part->transform()->parent()->gameObject());
    }
  }
}

}  // namespace
