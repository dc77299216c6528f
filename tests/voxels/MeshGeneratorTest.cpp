/*
 * Checks the greedy, culled and marching mesh builders, first on tiny frames whose quads can be
 * counted by hand, then on random ones against the plain builders from PlainMeshers.h. A test
 * fills a TestFrame, Build or Whole runs one builder over a chunk of it, and SameMesh compares the
 * result with the plain mesh element by element, order included. Chunks are given as an offset and
 * a size within the frame, and the builders can look past them into the rest of it. The random
 * frames come from fixed seeds, and some tests keep one pair of lists through many builds.
 */
#include "voxels/MeshGenerator.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "PlainMeshers.h"

namespace {

using Cubrix::MeshData;
using Cubrix::MeshGenerator;
using Cubrix::Voxel;
using Cubrix::VoxelSource;
using Cubrix::VoxelState;
using engine::Color32;
using engine::Vector3;

const Color32 kGrey(200, 200, 200, 255);

// A box of voxels with x running fastest, then y, then z. Nothing checks the coordinates given to
// at and Set. Source passes the last index on each axis, not the size.
struct TestFrame {
  int xs, ys, zs;
  std::vector<Voxel> voxels;

  TestFrame(int x, int y, int z) : xs(x), ys(y), zs(z), voxels(static_cast<size_t>(x * y * z)) {}
  Voxel& at(int x, int y, int z) { return voxels[static_cast<size_t>(x + xs * (y + ys * z))]; }
  void Set(int x, int y, int z, Color32 c = kGrey) { at(x, y, z) = Voxel(VoxelState::Active, 128, c); }
  VoxelSource Source() const { return VoxelSource::Frame(voxels.data(), xs - 1, ys - 1, zs - 1); }
};

enum class Builder { Greedy, Culled, Marching };

// Builds the chunk of size (cx, cy, cz) that starts at (ox, oy, oz). The lists are new for each
// call, so no build can show what another left behind; the reuse test calls the builders directly
// for that reason. Marching takes neither overlap nor shade, and both are dropped for it.
MeshData Build(Builder b, const TestFrame& f, float voxelSize, float overlap, float shade, int ox, int oy, int oz,
               int cx, int cy, int cz) {
  MeshData lists, result;
  switch (b) {
    case Builder::Greedy:
      MeshGenerator::GenerateGreedy(lists, result, voxelSize, overlap, shade, f.Source(), ox, oy, oz, cx, cy, cz);
      break;
    case Builder::Culled:
      MeshGenerator::GenerateCulled(lists, result, voxelSize, overlap, shade, f.Source(), ox, oy, oz, cx, cy, cz);
      break;
    case Builder::Marching:
      MeshGenerator::GenerateMarching(lists, result, voxelSize, f.Source(), ox, oy, oz, cx, cy, cz);
      break;
  }
  return result;
}

// Takes the whole frame as a single chunk, so there are no neighbouring voxels beyond its sides.
MeshData Whole(Builder b, const TestFrame& f, float voxelSize = 0.1f, float overlap = 0.0f, float shade = 0.0f) {
  return Build(b, f, voxelSize, overlap, shade, 0, 0, 0, f.xs, f.ys, f.zs);
}

// Exact, element by element: the fast builders must match bit for bit.
::testing::AssertionResult SameMesh(const MeshData& a, const MeshData& b) {
  // Sizes come first, because the loops below index both meshes by the length of the first. They
  // also rely on each vertex having a colour and a uv at its own index.
  if (a.vertices.size() != b.vertices.size() || a.indexes.size() != b.indexes.size() ||
      a.colors.size() != b.colors.size() || a.uvs.size() != b.uvs.size()) {
    return ::testing::AssertionFailure() << "sizes differ: " << a.vertices.size() << "/" << a.indexes.size() << " vs "
                                         << b.vertices.size() << "/" << b.indexes.size();
  }
  for (size_t i = 0; i < a.vertices.size(); ++i) {
    if (!a.vertices[i].Equals(b.vertices[i])) {
      return ::testing::AssertionFailure()
             << "vertex " << i << ": " << a.vertices[i].ToString() << " vs " << b.vertices[i].ToString();
    }
    if (!(a.colors[i] == b.colors[i])) return ::testing::AssertionFailure() << "colour " << i;
    if (!a.uvs[i].Equals(b.uvs[i])) return ::testing::AssertionFailure() << "uv " << i;
  }
  for (size_t i = 0; i < a.indexes.size(); ++i) {
    if (a.indexes[i] != b.indexes[i]) return ::testing::AssertionFailure() << "index " << i;
  }
  return ::testing::AssertionSuccess();
}

TEST(MeshGeneratorTest, SingleVoxelGivesSixQuadsWithBothFaceBuilders) {
  TestFrame f(1, 1, 1);
  f.Set(0, 0, 0);
  for (Builder b : {Builder::Greedy, Builder::Culled}) {
    const MeshData m = Whole(b, f);
    // Six faces with four vertices each make 24, and two triangles for each face make 36 indexes.
    EXPECT_EQ(m.vertices.size(), 24u);
    EXPECT_EQ(m.indexes.size(), 36u);
    EXPECT_EQ(m.colors.size(), 24u);
    EXPECT_EQ(m.uvs.size(), 24u);
  }
}

TEST(MeshGeneratorTest, TwoEqualNeighboursMergeOnlyInTheGreedyBuilder) {
  TestFrame f(2, 1, 1);
  f.Set(0, 0, 0);
  f.Set(1, 0, 0);
  // The greedy builder sees one box with six sides. The culled one gives each voxel its own faces,
  // 12 less the two that touch, so 10.
  EXPECT_EQ(Whole(Builder::Greedy, f).QuadCount(), 6);
  EXPECT_EQ(Whole(Builder::Culled, f).QuadCount(), 10);
  // Different colours keep the greedy quads apart.
  f.Set(1, 0, 0, Color32(10, 20, 30, 255));
  // Nothing merges now, yet the two touching faces stay left out: five quads for each voxel.
  EXPECT_EQ(Whole(Builder::Greedy, f).QuadCount(), 10);
}

TEST(MeshGeneratorTest, HiddenVoxelsAreEmpty) {
  TestFrame f(2, 1, 1);
  f.Set(0, 0, 0);
  f.at(1, 0, 0) = Voxel(VoxelState::Hidden, 128, kGrey);
  // Six and not five: the hidden voxel adds no faces of its own and doesn't cover the side of its
  // neighbour either.
  EXPECT_EQ(Whole(Builder::Culled, f).QuadCount(), 6);
  EXPECT_EQ(Whole(Builder::Greedy, f).QuadCount(), 6);
}

TEST(MeshGeneratorTest, NoFaceTowardANeighbourInAnotherChunk) {
  // Two chunks of 1 x 1 x 1 along x.
  TestFrame f(2, 1, 1);
  f.Set(0, 0, 0);
  f.Set(1, 0, 0);
  for (Builder b : {Builder::Greedy, Builder::Culled}) {
    // Each chunk holds one of the two voxels and has to find the other outside its own bounds, in
    // the frame, to leave out the face between them.
    const MeshData left = Build(b, f, 0.1f, 0, 0, 0, 0, 0, 1, 1, 1);
    const MeshData right = Build(b, f, 0.1f, 0, 0, 1, 0, 0, 1, 1, 1);
    EXPECT_EQ(left.QuadCount(), 5);
    EXPECT_EQ(right.QuadCount(), 5);
    for (const Vector3& v : left.vertices) EXPECT_GE(v.x, 0.0f);
    // No vertex of the left chunk lies alone on the shared face plane x = 1:
    // the only quads there would be the missing east face.
    int onPlane = 0;
    // Top, bottom and the north and south sides each have two vertices on the plane as well, so
    // only a quad with all four there counts as the east face. The exact comparison with 0.1f
    // holds because no overlap is used.
    for (size_t q = 0; q < left.vertices.size(); q += 4) {
      bool all = true;
      for (size_t k = 0; k < 4; ++k) all = all && left.vertices[q + k].x == 0.1f;
      onPlane += all ? 1 : 0;
    }
    EXPECT_EQ(onPlane, 0);
  }
}

TEST(MeshGeneratorTest, SelfShadingDarkensTheCornersNextToAnOccluder) {
  // The second voxel lies diagonally above the +x edge of the first one's top face. It is outside
  // the one-voxel chunk being built, so the shading too reads past the chunk's bounds.
  TestFrame f(2, 2, 1);
  f.Set(0, 0, 0, Color32(200, 100, 50, 255));
  f.Set(1, 1, 0);
  const MeshData m = Build(Builder::Culled, f, 0.1f, 0, 0.2f, 0, 0, 0, 1, 1, 1);
  // Quads of the one voxel: SOUTH, NORTH, EAST, WEST, TOP, BOTTOM in that order
  // (its east face is open too: the occluder is diagonal).
  ASSERT_EQ(m.QuadCount(), 6);
  // The top is the fifth quad, so its vertices begin at 16.
  const size_t top = 4 * 4;
  for (size_t k = 0; k < 4; ++k) {
    // The voxel spans 0 to 0.1 along x, so 0.05 parts the two corners beside the occluder from the
    // two away from it. A shade of 0.2 leaves 80 percent of red, green and blue: 200, 100, 50
    // become 160, 80, 40. Alpha stays 255.
    const bool onPlusX = m.vertices[top + k].x > 0.05f;
    const Color32 expected = onPlusX ? Color32(160, 80, 40, 255) : Color32(200, 100, 50, 255);
    EXPECT_EQ(m.colors[top + k], expected) << "vertex " << k;
  }
}

TEST(MeshGeneratorTest, OverlapGrowsEveryQuadInItsPlane) {
  TestFrame f(1, 1, 1);
  f.Set(0, 0, 0);
  for (Builder b : {Builder::Greedy, Builder::Culled}) {
    const MeshData m = Whole(b, f, 0.1f, 0.01f);
    // Starting values beyond the mesh on the wrong side, so that the first vertex replaces them.
    float minX = 1, maxX = -1, minZ = 1, maxZ = -1;
    int topVertices = 0;
    for (const Vector3& v : m.vertices) {
      // The side quads grow as well, which takes their upper vertices to about y = 0.11, off this
      // plane. That is why exactly four vertices are left to count.
      if (std::abs(v.y - 0.1f) > 1e-6f) continue;  // top plane only
      ++topVertices;
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
      minZ = std::min(minZ, v.z);
      maxZ = std::max(maxZ, v.z);
    }
    EXPECT_EQ(topVertices, 4);
    // The width is 0.1 with 0.01 added at both ends.
    EXPECT_NEAR(maxX - minX, 0.12f, 1e-6f);
    EXPECT_NEAR(maxZ - minZ, 0.12f, 1e-6f);
  }
}

TEST(MeshGeneratorTest, MarchingIgnoresTheFirstLayerOfTheFrame) {
  TestFrame f(3, 3, 3);
  for (int y = 0; y < 3; ++y)
    for (int z = 0; z < 3; ++z) f.Set(0, y, z);
  // A full wall at x = 0 gives no surface at all; the voxel at (1, 1, 1) below is the first that
  // does.
  EXPECT_TRUE(Whole(Builder::Marching, f).vertices.empty());
  f.Set(1, 1, 1);
  const MeshData m = Whole(Builder::Marching, f);
  EXPECT_FALSE(m.vertices.empty());
  EXPECT_EQ(m.colors.front(), kGrey);
}

TEST(MeshGeneratorTest, MarchingSurfaceIsClosedAndConsistentlyWound) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 20; ++trial) {
    // Voxels fill 1 to 6 of 0 to 7, which leaves an empty layer all round. A voxel on the frame's
    // side could leave the surface open there and the edge count would fail.
    TestFrame f(8, 8, 8);
    for (int z = 1; z < 7; ++z)
      for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 7; ++x)
          if (rng() % 2) f.Set(x, y, z);
    // At a voxel size of 2, points half a voxel apart differ by a whole 1, so cutting the
    // coordinates to int keeps them distinct. At 0.1 the whole frame would collapse to 0.
    const MeshData m = Whole(Builder::Marching, f, 2.0f);
    // Every directed edge must be matched by the reverse edge of a neighbour.
    std::multiset<std::tuple<int, int, int, int, int, int>> edges;
    // An edge is keyed by its start and then its end, so the same edge walked the other way gets
    // another key.
    auto key = [](const Vector3& a, const Vector3& b) {
      return std::make_tuple(int(a.x), int(a.y), int(a.z), int(b.x), int(b.y), int(b.z));
    };
    // Three indexes make a triangle, and its edges are taken in winding order: a to b, b to c, c
    // to a.
    for (size_t t = 0; t < m.indexes.size(); t += 3) {
      const Vector3& a = m.vertices[static_cast<size_t>(m.indexes[t])];
      const Vector3& b = m.vertices[static_cast<size_t>(m.indexes[t + 1])];
      const Vector3& c = m.vertices[static_cast<size_t>(m.indexes[t + 2])];
      edges.insert(key(a, b));
      edges.insert(key(b, c));
      edges.insert(key(c, a));
    }
    size_t unmatched = 0;
    for (const auto& e : edges) {
      const auto reverse = std::make_tuple(std::get<3>(e), std::get<4>(e), std::get<5>(e), std::get<0>(e),
                                           std::get<1>(e), std::get<2>(e));
      // Counts are compared and not mere presence, because several triangles may share an edge
      // where parts of the surface meet. A hole leaves an edge without its reverse; a triangle
      // wound the wrong way puts the same direction in twice.
      if (edges.count(reverse) != edges.count(e)) ++unmatched;
    }
    EXPECT_EQ(unmatched, 0u) << "trial " << trial;
  }
}

TEST(MeshGeneratorTest, EdgeTableFlagsExactlyTheEdgesWithASignChange) {
  // The two corners of each cube edge: edges 0 to 3 run round corners 0 to 3, edges 4 to 7 round
  // corners 4 to 7, and 8 to 11 join the two rings. The order must be the one the tables number
  // their edges by.
  static const int kEdge[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                   {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (int index = 0; index < 256; ++index) {
    int expected = 0;
    for (int e = 0; e < 12; ++e) {
      // An edge is crossed when just one of its corners is set in the cube index. For index 1 that
      // is corner 0 alone, with edges 0, 3 and 8: 1 + 8 + 256 = 265.
      if (((index >> kEdge[e][0]) & 1) != ((index >> kEdge[e][1]) & 1)) expected |= 1 << e;
    }
    EXPECT_EQ(MeshGenerator::edgeTable[index], expected) << "cube " << index;
    int used = 0;
    int t = 0;
    // A row of the triangle table lists edge numbers up to a -1. The limit of 16 keeps the walk
    // inside the row should the -1 be absent.
    for (; t < 16 && MeshGenerator::triTable[index][t] != -1; ++t) used |= 1 << MeshGenerator::triTable[index][t];
    // The entries must come in whole triangles, and together they must use the crossed edges, no
    // more and no fewer. For indexes 0 and 255 that means an empty row.
    EXPECT_EQ(t % 3, 0) << "cube " << index;
    EXPECT_EQ(used, expected) << "cube " << index;
  }
}

TEST(MeshGeneratorTest, SmallOperations) {
  const Color32 c(1, 2, 3, 4);
  // Alpha takes the top byte, followed by red, green and blue.
  EXPECT_EQ(MeshGenerator::ColorToInt(c), (4 << 24) | (1 << 16) | (2 << 8) | 3);
  // An alpha of 255 sets the highest bit of the packed value, which the way back has to survive.
  EXPECT_EQ(MeshGenerator::IntToColor(MeshGenerator::ColorToInt(Color32(255, 128, 0, 255))), Color32(255, 128, 0, 255));
  // The second argument's bits must all be present: 0b0110 shares one bit with 0b1011 and still
  // fails.
  EXPECT_TRUE(MeshGenerator::IsBitSet(0b1011, 0b0011));
  EXPECT_FALSE(MeshGenerator::IsBitSet(0b1011, 0b0110));
  using Face = MeshGenerator::VoxelFace;
  EXPECT_FALSE(Face::Invalid().IsValid());
  EXPECT_TRUE((Face{5, 1, true, 0} == Face{5, 1, true, 3}));  // side not compared
  EXPECT_FALSE((Face{5, 1, true, 0} == Face{5, 2, true, 0}));
}

// The fast builders against the plain ones on random frames: several frame and
// chunk sizes, few colours (so that greedy rectangles form), hidden voxels,
// with and without shading and overlap.
TEST(MeshGeneratorTest, FastBuildersMatchThePlainOnesOnRandomFrames) {
  std::mt19937 rng(12345);
  const Color32 palette[3] = {Color32(200, 30, 30, 255), Color32(30, 200, 30, 255), Color32(30, 30, 200, 128)};
  for (int trial = 0; trial < 60; ++trial) {
    // Sizes run from 1 to 19, so frames a single voxel thick are among them.
    const int xs = 1 + static_cast<int>(rng() % 19), ys = 1 + static_cast<int>(rng() % 19),
              zs = 1 + static_cast<int>(rng() % 19);
    TestFrame f(xs, ys, zs);
    // Between 20 and 89 percent of the voxels are filled, and about a tenth of those are hidden.
    const unsigned density = 20 + rng() % 70;
    const unsigned colours = 1 + rng() % 3;
    for (Voxel& v : f.voxels) {
      if (rng() % 100 < density) {
        v = Voxel(rng() % 10 == 0 ? VoxelState::Hidden : VoxelState::Active, 128, palette[rng() % colours]);
      }
    }
    const int chunk = 4 + static_cast<int>(rng() % 13);
    // Shade repeats every three trials and overlap every two, so the 60 trials meet each of the
    // six pairings ten times.
    const float shade = (trial % 3 == 0) ? 0.0f : (trial % 3 == 1 ? 0.2f : 0.45f);
    const float overlap = (trial % 2 == 0) ? 0.0f : 0.01f;
    const float voxelSize = 0.1f;
    for (int ox = 0; ox < xs; ox += chunk)
      for (int oy = 0; oy < ys; oy += chunk)
        for (int oz = 0; oz < zs; oz += chunk) {
          // Chunks are 4 to 16 wide and the last on an axis is cut at the frame's side: 19 voxels
          // in chunks of 8 give 8, 8 and 3.
          const int cx = std::min(chunk, xs - ox), cy = std::min(chunk, ys - oy), cz = std::min(chunk, zs - oz);
          const std::string where = "trial " + std::to_string(trial) + " chunk at " + std::to_string(ox) + "," +
                                    std::to_string(oy) + "," + std::to_string(oz);
          EXPECT_TRUE(SameMesh(
              Build(Builder::Culled, f, voxelSize, overlap, shade, ox, oy, oz, cx, cy, cz),
              plain::Culled(f.voxels, xs - 1, ys - 1, zs - 1, voxelSize, overlap, shade, ox, oy, oz, cx, cy, cz)))
              << "culled, " << where;
          EXPECT_TRUE(SameMesh(
              Build(Builder::Greedy, f, voxelSize, overlap, shade, ox, oy, oz, cx, cy, cz),
              plain::Greedy(f.voxels, xs - 1, ys - 1, zs - 1, voxelSize, overlap, shade, ox, oy, oz, cx, cy, cz)))
              << "greedy, " << where;
          EXPECT_TRUE(SameMesh(Build(Builder::Marching, f, voxelSize, 0, 0, ox, oy, oz, cx, cy, cz),
                               plain::Marching(f.voxels, xs - 1, ys - 1, zs - 1, voxelSize, ox, oy, oz, cx, cy, cz)))
              << "marching, " << where;
        }
  }
}

// Chunks as wide as a bit row allows and whole frames as chunks, where the
// greedy walk's rectangles reach the last row of a layer: noise in four
// colours, and slabs of one colour broken by a few holes.
TEST(MeshGeneratorTest, FullSizeChunksMatchThePlainGreedyBuilder) {
  std::mt19937 rng(4242);
  const Color32 palette[4] = {kGrey, Color32(40, 110, 220, 255), Color32(220, 60, 40, 255), Color32(30, 30, 36, 255)};
  struct Case {
    int xs, ys, zs;
    bool noise;
  };
  for (const Case c :
       {Case{32, 32, 32, true}, Case{64, 40, 33, false}, Case{33, 64, 20, true}, Case{20, 30, 64, false}}) {
    TestFrame f(c.xs, c.ys, c.zs);
    for (int z = 0; z < c.zs; ++z)
      for (int y = 0; y < c.ys; ++y)
        for (int x = 0; x < c.xs; ++x) {
          // Noise fills about half the voxels in random colours, for many small rectangles. The
          // slabs fill 22 of 23 and change colour every nine layers of y, for large ones: y 0 to 8
          // is grey, and grey comes back at 36.
          if (c.noise ? (rng() & 1u) != 0 : rng() % 23 != 0) f.Set(x, y, z, palette[c.noise ? rng() % 4 : (y / 9) % 4]);
        }
    for (const float shade : {0.0f, 0.2f}) {
      const std::string what = std::to_string(c.xs) + "x" + std::to_string(c.ys) + "x" + std::to_string(c.zs) +
                               " shade " + std::to_string(shade);
      EXPECT_TRUE(SameMesh(
          Whole(Builder::Greedy, f, 0.1f, 0.01f, shade),
          plain::Greedy(f.voxels, c.xs - 1, c.ys - 1, c.zs - 1, 0.1f, 0.01f, shade, 0, 0, 0, c.xs, c.ys, c.zs)))
          << what;
    }
  }
}

TEST(MeshGeneratorTest, ChunksWiderThanABitRowMatchToo) {
  std::mt19937 rng(77);
  // 70 voxels along x are more than the 64 bits of one word.
  TestFrame f(70, 3, 4);
  for (Voxel& v : f.voxels)
    if (rng() % 3) v = Voxel(VoxelState::Active, 128, rng() % 2 ? kGrey : Color32(1, 2, 3, 255));
  for (float shade : {0.0f, 0.3f}) {
    // 69, 2 and 3 are the frame's last indices, while 70, 3 and 4 are the chunk's size.
    EXPECT_TRUE(SameMesh(Whole(Builder::Culled, f, 0.1f, 0.01f, shade),
                         plain::Culled(f.voxels, 69, 2, 3, 0.1f, 0.01f, shade, 0, 0, 0, 70, 3, 4)));
    EXPECT_TRUE(SameMesh(Whole(Builder::Greedy, f, 0.1f, 0.01f, shade),
                         plain::Greedy(f.voxels, 69, 2, 3, 0.1f, 0.01f, shade, 0, 0, 0, 70, 3, 4)));
  }
}

// One pair of lists kept through greedy builds of growing and shrinking
// chunks and through the other builders, as a chunk's lists are: a build
// larger than the lists holds grows them partway, with unit uvs left by the
// last build in only some of its places; nothing an earlier build left shows.
TEST(MeshGeneratorTest, GreedyListsReusedAcrossBuildsHoldOnlyTheLastBuild) {
  std::mt19937 rng(31);
  TestFrame f(40, 24, 24);
  const Color32 palette[4] = {kGrey, Color32(40, 110, 220, 255), Color32(220, 60, 40, 128), Color32(1, 2, 3, 255)};
  for (Voxel& v : f.voxels)
    if (rng() % 2) v = Voxel(VoxelState::Active, 128, palette[rng() % 4]);
  // Kept outside the loop on purpose: the test is about what the builds leave in them.
  MeshData lists, result;
  // Chunk edges: small, the largest, small again, then random.
  std::vector<int> edges = {3, 24, 5, 24, 1, 16};
  for (int i = 0; i < 18; ++i) edges.push_back(1 + static_cast<int>(rng() % 24));
  for (std::size_t build = 0; build < edges.size(); ++build) {
    const int c = edges[build];
    // The offset leaves room for the chunk inside the 40 x 24 x 24 frame. An edge of 24 gives y
    // and z offsets of 0 and an x offset from 0 to 16.
    const int ox = static_cast<int>(rng() % static_cast<unsigned>(41 - c)),
              oy = static_cast<int>(rng() % static_cast<unsigned>(25 - c)),
              oz = static_cast<int>(rng() % static_cast<unsigned>(25 - c));
    const float shade = build % 2 ? 0.3f : 0.0f;
    // In two builds out of five another builder first fills the same lists for the same chunk, and
    // the greedy build has to replace all of it.
    if (build % 5 == 3) MeshGenerator::GenerateMarching(lists, result, 0.1f, f.Source(), ox, oy, oz, c, c, c);
    if (build % 5 == 4)
      MeshGenerator::GenerateCulled(lists, result, 0.1f, 0.0f, shade, f.Source(), ox, oy, oz, c, c, c);
    MeshGenerator::GenerateGreedy(lists, result, 0.1f, 0.01f, shade, f.Source(), ox, oy, oz, c, c, c);
    EXPECT_TRUE(SameMesh(
        result, plain::Greedy(f.voxels, f.xs - 1, f.ys - 1, f.zs - 1, 0.1f, 0.01f, shade, ox, oy, oz, c, c, c)))
        << "build " << build << ", chunk " << c;
  }
}

TEST(MeshGeneratorTest, BuildsFromACopiedBoxLikeFromTheFrame) {
  std::mt19937 rng(99);
  TestFrame f(20, 20, 20);
  for (Voxel& v : f.voxels)
    if (rng() % 2) v = Voxel(VoxelState::Active, 128, kGrey);
  // The chunk at (8, 8, 8) of size 8 with a border: frame box 7..17.
  std::vector<Voxel> box;
  // Eleven voxels a side: the chunk's 8 to 15, one layer before it and two after. x must be the
  // innermost loop to give the order the strides below describe.
  for (int z = 7; z <= 17; ++z)
    for (int y = 7; y <= 17; ++y)
      for (int x = 7; x <= 17; ++x) box.push_back(f.at(x, y, z));
  // The limits stay those of the 20-wide frame, though the data holds just the box, so coordinates
  // keep their meaning in the frame.
  VoxelSource copy = VoxelSource::Frame(box.data(), 19, 19, 19);
  // The first element of the box is frame voxel (7, 7, 7) and its rows are 11 long, so frame voxel
  // (8, 8, 8) is element 1 + 11 * (1 + 11) = 133.
  copy.originX = copy.originY = copy.originZ = 7;
  copy.strideX = copy.strideY = 11;
  MeshData lists, fromCopy;
  // Shading is on, so the build also reads voxels around the chunk and the copied border gets
  // used.
  MeshGenerator::GenerateGreedy(lists, fromCopy, 0.1f, 0, 0.2f, copy, 8, 8, 8, 8, 8, 8);
  EXPECT_TRUE(SameMesh(fromCopy, Build(Builder::Greedy, f, 0.1f, 0, 0.2f, 8, 8, 8, 8, 8, 8)));
  // Runs on the lists the greedy build has just used, while the mesh it is compared with comes
  // from new ones.
  MeshGenerator::GenerateMarching(lists, fromCopy, 0.1f, copy, 8, 8, 8, 8, 8, 8);
  EXPECT_TRUE(SameMesh(fromCopy, Build(Builder::Marching, f, 0.1f, 0, 0, 8, 8, 8, 8, 8, 8)));
}

}  // namespace
