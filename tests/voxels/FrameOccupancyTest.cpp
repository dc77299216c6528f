// A frame's presence bits follow its voxels however they are written (the
// setters, one or many at a time, or the records directly), and meshes the
// frame builds from them equal the plain builders' byte for byte.
#include "voxels/FrameOccupancy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "PlainMeshers.h"
#include "VoxelFixture.h"
#include "voxels/Chunk.h"

namespace {

using Cubrix::CubrixPoint;
using Cubrix::Frame;
using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Color32;

// Three colours are few enough that equal neighbours turn up often, which gives the greedy builder
// rectangles to merge.
const Color32 kPalette[3] = {Color32(200, 30, 30, 255), Color32(30, 200, 30, 255), Color32(30, 30, 200, 128)};

// Half of the voxels come out active, three in ten inactive and two in ten hidden; a quarter carry
// value 1. The two draws in the constructor call may run in either order, so the voxels for a
// given seed can differ between compilers. The tests compare against what was stored and don't
// depend on the exact pattern.
Voxel RandomVoxel(std::mt19937& rng) {
  const unsigned r = rng() % 10;
  const VoxelState state = r < 5 ? VoxelState::Active : (r < 8 ? VoxelState::Inactive : VoxelState::Hidden);
  return Voxel(state, rng() % 4 == 0 ? 1 : 128, kPalette[rng() % 3]);
}

// The bits a fresh look at the records gives, compared with the frame's.
::testing::AssertionResult MatchesRecords(const Frame& f) {
  const Cubrix::FrameOccupancy* occ = f.Occupancy();
  if (occ == nullptr) return ::testing::AssertionFailure() << "no presence bits";
  // Gives null outside the frame, which lets the checks below read past the edges and expect clear
  // bits there.
  const auto at = [&](int x, int y, int z) -> const Voxel* {
    if (x < 0 || y < 0 || z < 0 || x >= f.XSize || y >= f.YSize || z >= f.ZSize) return nullptr;
    return &f.Voxels[static_cast<std::size_t>(f.GetArrayIndex(x, y, z))];
  };
  // Bit i of a row against one record: null wants 0, a live row wants what IsLive says, a presence
  // row wants Active(). An empty string means they agree, otherwise the name of the row comes back
  // for the message.
  const auto expect = [&](std::uint64_t bits, int i, const Voxel* v, bool live, const char* what) {
    const bool want = v != nullptr && (live ? Cubrix::FrameOccupancy::IsLive(*v) : v->Active());
    return (((bits >> i) & 1u) != 0) == want ? std::string() : std::string(what);
  };
  for (int z = 0; z < f.ZSize; ++z)
    for (int y = 0; y < f.YSize; ++y)
      for (int from = -1; from < f.XSize; from += 29) {
        // Bit i stands for x = from + i, so the first row begins one voxel before the frame. At a
        // width of 70 the starts are -1, 28 and 57, and the last row covers 57 to 120, running
        // well past the end. Starts that are no multiple of 64 make a row draw on two words.
        const std::uint64_t present = occ->PresentAlongX(y, z, from), live = occ->LiveAlongX(y, z, from);
        for (int i = 0; i < 64; ++i) {
          std::string bad = expect(present, i, at(from + i, y, z), false, "present along x");
          if (bad.empty()) bad = expect(live, i, at(from + i, y, z), true, "live along x");
          if (!bad.empty()) return ::testing::AssertionFailure() << bad << " at " << from + i << "," << y << "," << z;
        }
      }
  for (int x = 0; x < f.XSize; ++x) {
    // Along y a single row from -1 is read, so bit i is y = i - 1. That covers heights up to 63; a
    // taller frame would need further starts, as x and z have.
    for (int z = 0; z < f.ZSize; ++z)
      for (int i = 0; i < 64; ++i) {
        const std::string bad = expect(occ->PresentAlongY(x, z, -1), i, at(x, i - 1, z), false, "present along y");
        if (!bad.empty()) return ::testing::AssertionFailure() << bad << " at " << x << "," << i - 1 << "," << z;
      }
    // At a depth of 66 the starts are -1 and 36, so the rows overlap and the second runs past the
    // frame's end.
    for (int y = 0; y < f.YSize; ++y)
      for (int from = -1; from < f.ZSize; from += 37)
        for (int i = 0; i < 64; ++i) {
          const std::string bad =
              expect(occ->PresentAlongZ(x, y, from), i, at(x, y, from + i), false, "present along z");
          if (!bad.empty()) return ::testing::AssertionFailure() << bad << " at " << x << "," << y << "," << from + i;
        }
  }
  return ::testing::AssertionSuccess();
}

class FrameOccupancyTest : public voxeltest::VoxelFixture {};

TEST_F(FrameOccupancyTest, FollowsEveryWayOfWritingVoxels) {
  std::mt19937 rng(4242);
  // Rows along x and z wider than one word.
  Frame& f = FrameOf(MakeVolume(70, 5, 66));
  EXPECT_TRUE(MatchesRecords(f)) << "an empty frame";
  // Coordinates stay inside the frame; points may repeat, also within one batch.
  const auto point = [&] {
    return CubrixPoint(static_cast<int>(rng() % 70), static_cast<int>(rng() % 5), static_cast<int>(rng() % 66));
  };
  // The batch size alternates with the round and the direct write goes by round % 3, so twelve
  // rounds meet each of the six pairings twice. Checking after each kind of write lets a failure
  // name the one that caused it.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int k = 0; k < 300; ++k) f.SetVoxelAtArrayPosition(point(), RandomVoxel(rng));
    EXPECT_TRUE(MatchesRecords(f)) << "one voxel at a time";
    for (int k = 0; k < 300; ++k)
      f.SetVoxelStateAtArrayPosition(point(), rng() % 2 ? VoxelState::Active : VoxelState::Hidden);
    // Small batches keep the bits current, large ones leave them to be rebuilt.
    std::vector<CubrixPoint> many;
    for (int k = 0, n = round % 2 ? 400 : 3000; k < n; ++k) many.push_back(point());
    f.SetVoxelStatesAtArrayPositions(many, rng() % 2 ? VoxelState::Active : VoxelState::Hidden);
    EXPECT_TRUE(MatchesRecords(f)) << "states, one and many";
    switch (round % 3) {
      case 0:  // an element of the records
        // No setter runs here, so the next check passes only if the frame notices a write made
        // through the records themselves.
        for (int k = 0; k < 50; ++k) f.Voxels[rng() % f.Voxels.size()] = RandomVoxel(rng);
        break;
      case 1: {  // the records replaced
        std::vector<Voxel> fresh(f.Voxels.size());
        for (Voxel& v : fresh) v = RandomVoxel(rng);
        f.Voxels = std::move(fresh);
        break;
      }
      default:  // iterated over and written
        // Only the state changes; colour and value stay, and about six voxels in seven are passed
        // over unwritten.
        for (Voxel& v : f.Voxels)
          if (rng() % 7 == 0) v.State = VoxelState::Active;
        break;
    }
    EXPECT_TRUE(MatchesRecords(f)) << "records written directly";
  }
}

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Each chunk the frame built equals the plain builder's mesh of it.
::testing::AssertionResult ChunksMatchPlain(const Frame& f, const Cubrix::Volume& volume, int chunkSize) {
  // Stops at the first chunk that differs. The chunks must have been built since the last write,
  // as the test does with UpdateAllChunks.
  for (int cz = 0; cz < f.ChunkCountZ(); ++cz)
    for (int cy = 0; cy < f.ChunkCountY(); ++cy)
      for (int cx = 0; cx < f.ChunkCountX(); ++cx) {
        const int ox = cx * chunkSize, oy = cy * chunkSize, oz = cz * chunkSize;
        // The last chunk on an axis is cut to what is left: 26 voxels in chunks of 16 give one of
        // 16 and one of 10.
        const int sx = std::min(chunkSize, f.XSize - ox), sy = std::min(chunkSize, f.YSize - oy),
                  sz = std::min(chunkSize, f.ZSize - oz);
        const std::vector<Voxel>& voxels = f.Voxels;
        // The plain builders take the frame's last indices, hence the sizes minus one, but the
        // chunk's extent as sizes.
        const plain::MeshData want =
            volume.MeshingMode == Cubrix::MeshingMode::Greedy
                ? plain::Greedy(voxels, f.XSize - 1, f.YSize - 1, f.ZSize - 1, volume.VoxelSize, volume.OverlapAmount,
                                volume.SelfShadingIntensity, ox, oy, oz, sx, sy, sz)
                : plain::Culled(voxels, f.XSize - 1, f.YSize - 1, f.ZSize - 1, volume.VoxelSize, volume.OverlapAmount,
                                volume.SelfShadingIntensity, ox, oy, oz, sx, sy, sz);
        const Cubrix::Chunk* chunk = f.GetChunk(cx, cy, cz);
        if (!SameBytes(chunk->vertArray(), want.vertices) || !SameBytes(chunk->colorArray(), want.colors) ||
            !SameBytes(chunk->uvArray(), want.uvs) || !SameBytes(chunk->indexArray(), want.indexes))
          return ::testing::AssertionFailure() << "chunk " << cx << "," << cy << "," << cz;
      }
  return ::testing::AssertionSuccess();
}

TEST_F(FrameOccupancyTest, MeshesBuiltFromTheFramesBitsMatchThePlainBuilders) {
  struct Case {
    Cubrix::MeshingMode mode;
    float shade, overlap;
    int chunk;
  };
  // None of the chunk sizes divides 26, 19 or 23, so each case also builds clipped chunks at the
  // far sides.
  const Case cases[] = {{Cubrix::MeshingMode::Greedy, 0.2f, 0.0f, 16},
                        {Cubrix::MeshingMode::Greedy, 0.0f, 0.01f, 7},
                        {Cubrix::MeshingMode::Culled, 0.45f, 0.01f, 16},
                        {Cubrix::MeshingMode::Culled, 0.0f, 0.0f, 9}};
  std::mt19937 rng(99);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode == Cubrix::MeshingMode::Greedy ? "greedy" : "culled") + " chunk " +
                 std::to_string(c.chunk));
    Cubrix::Volume* volume = MakeVolume(26, 19, 23, c.chunk);
    volume->MeshingMode = volume->MeshColliderMeshingMode = c.mode;
    volume->SelfShadingIntensity = c.shade;
    volume->OverlapAmount = c.overlap;
    Frame& f = FrameOf(volume);
    // Voxels carry over from round to round, so the later builds start from a frame that already
    // has meshes and partly overwrite it.
    for (int round = 0; round < 4; ++round) {
      for (int k = 0; k < 2500; ++k)
        f.SetVoxelAtArrayPosition(static_cast<int>(rng() % 26), static_cast<int>(rng() % 19),
                                  static_cast<int>(rng() % 23), RandomVoxel(rng));
      // In this round direct writes follow the setters, so the build has to work from bits that
      // take in both.
      if (round == 2)
        for (int k = 0; k < 200; ++k) f.Voxels[rng() % f.Voxels.size()] = RandomVoxel(rng);
      f.UpdateAllChunks();
      EXPECT_TRUE(ChunksMatchPlain(f, *volume, c.chunk)) << "round " << round;
    }
  }
}

}  // namespace
