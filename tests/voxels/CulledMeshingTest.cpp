// The culled builder against the plain one, compared bit for bit (floats by
// their bytes, so that a -0 for a 0 counts too), on the cases its row-wise
// writing could get wrong: rows as wide as a bit row, many colours, lists
// reused by builds of other sizes and builders, and chunks that read their
// neighbours across chunk borders.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PlainMeshers.h"
#include "voxels/MeshData.h"
#include "voxels/MeshGenerator.h"
#include "voxels/Voxel.h"
#include "voxels/VoxelSource.h"

namespace {

using Cubrix::MeshData;
using Cubrix::MeshGenerator;
using Cubrix::Voxel;
using Cubrix::VoxelSource;
using Cubrix::VoxelState;
using engine::Color32;

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

::testing::AssertionResult Identical(const MeshData& fast, const MeshData& plain) {
  if (!SameBytes(fast.vertices, plain.vertices)) return ::testing::AssertionFailure() << "vertices differ";
  if (!SameBytes(fast.colors, plain.colors)) return ::testing::AssertionFailure() << "colours differ";
  if (!SameBytes(fast.uvs, plain.uvs)) return ::testing::AssertionFailure() << "uvs differ";
  if (!SameBytes(fast.indexes, plain.indexes)) return ::testing::AssertionFailure() << "indexes differ";
  return ::testing::AssertionSuccess() << fast.QuadCount() << " quads";
}

struct Frame {
  int xs, ys, zs;
  std::vector<Voxel> voxels;

  Frame(int x, int y, int z) : xs(x), ys(y), zs(z), voxels(static_cast<size_t>(x * y * z)) {}
  VoxelSource Source() const { return VoxelSource::Frame(voxels.data(), xs - 1, ys - 1, zs - 1); }
  // Random voxels, some hidden, in `colours` colours.
  void Fill(std::mt19937& rng, unsigned density, unsigned colours) {
    for (Voxel& v : voxels) {
      if (rng() % 100 >= density) continue;
      const unsigned c = rng() % colours;
      const Color32 colour(static_cast<std::uint8_t>(17 * c), static_cast<std::uint8_t>(255 - 7 * c),
                           static_cast<std::uint8_t>(91 + 3 * c), static_cast<std::uint8_t>(c % 2 ? 255 : 128));
      v = Voxel(rng() % 10 == 0 ? VoxelState::Hidden : VoxelState::Active, 128, colour);
    }
  }
};

struct Settings {
  float voxelSize, overlap, shade;
};

MeshData Plain(const Frame& f, const Settings& s, int ox, int oy, int oz, int cx, int cy, int cz) {
  return plain::Culled(f.voxels, f.xs - 1, f.ys - 1, f.zs - 1, s.voxelSize, s.overlap, s.shade, ox, oy, oz, cx, cy, cz);
}

// Rows from one voxel up to the widest a bit row holds, past the narrow and
// into the wide ones, with up to 40 colours (more than the colour cache has
// places, so that colours share them) and shading beyond 1.
TEST(CulledMeshingTest, MatchesThePlainBuilderOnWideRowsAndManyColours) {
  std::mt19937 rng(2024);
  const Settings settings[] = {
      {0.1f, 0.0f, 0.0f}, {0.1f, 0.01f, 0.2f}, {0.37f, 0.0f, 0.45f}, {0.05f, 0.02f, 1.5f}, {-0.1f, 0.0f, 0.3f}};
  const int widths[] = {1, 2, 15, 16, 17, 31, 33, 62};
  int trial = 0;
  for (int xs : widths) {
    for (const Settings& s : settings) {
      Frame f(xs, 1 + static_cast<int>(rng() % 9), 1 + static_cast<int>(rng() % 9));
      f.Fill(rng, 25 + rng() % 70, 1 + rng() % 40);
      MeshData lists, result;
      MeshGenerator::GenerateCulled(lists, result, s.voxelSize, s.overlap, s.shade, f.Source(), 0, 0, 0, f.xs, f.ys,
                                    f.zs);
      EXPECT_TRUE(Identical(result, Plain(f, s, 0, 0, 0, f.xs, f.ys, f.zs)))
          << "trial " << trial << ", width " << xs << ", shade " << s.shade;
      ++trial;
    }
  }
}

// One pair of lists kept through builds of other chunk sizes, other settings
// and the other builders, as a chunk's lists are: what an earlier build left
// in them never shows in a later culled build.
TEST(CulledMeshingTest, ListsReusedAcrossBuildsHoldOnlyTheLastBuild) {
  std::mt19937 rng(7);
  Frame f(40, 20, 20);
  f.Fill(rng, 55, 5);
  MeshData lists, result;
  const Settings settings[] = {{0.1f, 0.0f, 0.25f}, {0.2f, 0.015f, 0.0f}, {0.1f, 0.01f, 0.6f}};
  for (int build = 0; build < 24; ++build) {
    const int cx = 1 + static_cast<int>(rng() % 40), cy = 1 + static_cast<int>(rng() % 20),
              cz = 1 + static_cast<int>(rng() % 20);
    const int ox = static_cast<int>(rng() % static_cast<unsigned>(41 - cx)),
              oy = static_cast<int>(rng() % static_cast<unsigned>(21 - cy)),
              oz = static_cast<int>(rng() % static_cast<unsigned>(21 - cz));
    const Settings& s = settings[build % 3];
    switch (build % 4) {
      case 1:
        MeshGenerator::GenerateGreedy(lists, result, s.voxelSize, s.overlap, s.shade, f.Source(), ox, oy, oz, cx, cy,
                                      cz);
        break;
      case 3: MeshGenerator::GenerateMarching(lists, result, s.voxelSize, f.Source(), ox, oy, oz, cx, cy, cz); break;
      default: break;
    }
    MeshGenerator::GenerateCulled(lists, result, s.voxelSize, s.overlap, s.shade, f.Source(), ox, oy, oz, cx, cy, cz);
    EXPECT_TRUE(Identical(result, Plain(f, s, ox, oy, oz, cx, cy, cz))) << "build " << build;
  }
}

// A rounded solid with cuts through it in a 32^3 frame, meshed as the eight
// 16^3 chunks of a volume: faces and shading at every chunk border come from
// the neighbouring chunk's voxels.
TEST(CulledMeshingTest, ChunksOfAVolumeMatchAcrossTheirBorders) {
  Frame f(32, 32, 32);
  for (int z = 0; z < 32; ++z)
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const int dx = x - 15, dy = y - 14, dz = z - 12;
        const bool inside = dx * dx + dy * dy + dz * dz <= 13 * 13;
        const bool cut = (x + y) % 11 == 0 || (z == 16 && y > 20);
        if (inside && !cut) {
          f.voxels[static_cast<size_t>(x + 32 * (y + 32 * z))] =
              Voxel(VoxelState::Active, 128, y > 18 ? Color32(40, 110, 220, 255) : Color32(182, 187, 198, 255));
        }
      }
  const Settings s{0.1f, 0.0f, 0.2f};
  MeshData lists[8], result[8];
  for (int pass = 0; pass < 2; ++pass) {
    for (int c = 0; c < 8; ++c) {
      const int ox = (c & 1) * 16, oy = (c >> 1 & 1) * 16, oz = (c >> 2) * 16;
      MeshGenerator::GenerateCulled(lists[c], result[c], s.voxelSize, s.overlap, s.shade, f.Source(), ox, oy, oz, 16,
                                    16, 16);
      EXPECT_TRUE(Identical(result[c], Plain(f, s, ox, oy, oz, 16, 16, 16))) << "chunk " << c << ", pass " << pass;
    }
  }
}

}  // namespace
