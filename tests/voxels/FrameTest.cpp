/*
 * Checks a frame's behaviour on small volumes: which chunks a write puts in chunksToUpdate, how
 * indexes, positions and world points map to each other, and how voxels are scrolled, rebuilt,
 * saved and restored. Tests that look at the queue first empty it, by clearing it or by a tick, so
 * that what they find there comes from the write under test. Several tests build on their own
 * earlier writes, so the order of steps matters. The edit mode is shared beyond a single frame and
 * has to be switched off again by the test that turns it on.
 */
#include "voxels/Frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "VoxelFixture.h"
#include "engine/LogCapture.h"
#include "engine/core/Transform.h"
#include "voxels/VoxelEditMode.h"

namespace {

using Cubrix::CubrixPoint;
using Cubrix::Frame;
using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Vector3;
using voxeltest::Solid;

class FrameTest : public voxeltest::VoxelFixture {
 protected:
  // A sorted copy of the queue, so that it can be compared with a list whatever order the chunks
  // were queued in. Duplicates are kept and would show as a difference.
  static std::vector<CubrixPoint> Queue(const Frame& f) {
    std::vector<CubrixPoint> q(f.chunksToUpdate.begin(), f.chunksToUpdate.end());
    std::sort(q.begin(), q.end(), [](const CubrixPoint& a, const CubrixPoint& b) {
      return std::tie(a.X, a.Y, a.Z) < std::tie(b.X, b.Y, b.Z);
    });
    return q;
  }
};

TEST_F(FrameTest, WritesQueueTheOwnChunkAndTheChunksAcrossATouchedBorder) {
  // Chunks are 16 wide here. Voxel x = 16 is the first layer of chunk 1 and touches chunk 0; x =
  // 31 and x = 0 lie on the frame's own sides, with no chunk beyond. The last case sits on three
  // borders of chunk (1, 0, 1) and queues the neighbours at -x, +y and -z, but none diagonally.
  // The expected lists must be in the order Queue sorts by: X, then Y, then Z.
  struct Case {
    CubrixPoint voxel;
    std::vector<CubrixPoint> queued;
  } cases[] = {
      {{16, 3, 3}, {{0, 0, 0}, {1, 0, 0}}},
      {{15, 3, 3}, {{0, 0, 0}, {1, 0, 0}}},
      {{31, 3, 3}, {{1, 0, 0}}},
      {{0, 3, 3}, {{0, 0, 0}}},
      {{3, 16, 3}, {{0, 0, 0}, {0, 1, 0}}},
      {{3, 3, 15}, {{0, 0, 0}, {0, 0, 1}}},
      {{16, 15, 16}, {{0, 0, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 1}}},
  };
  Cubrix::Volume* volume = MakeVolume(32, 32, 32);
  Frame& frame = FrameOf(volume);
  for (const Case& c : cases) {
    // Each case writes a voxel no earlier case has touched, so the write is a visible change and
    // does queue.
    frame.chunksToUpdate.clear();
    frame.SetVoxelAtArrayPosition(c.voxel, Solid());
    EXPECT_EQ(Queue(frame), c.queued) << "voxel " << c.voxel.X << "," << c.voxel.Y << "," << c.voxel.Z;
  }
}

TEST_F(FrameTest, AtMostSevenChunksPerWrite) {
  // With chunks of one voxel the centre is a chunk of its own that touches a neighbour on all six
  // sides: 1 + 6 = 7.
  Frame& frame = FrameOf(MakeVolume(3, 3, 3, 1));
  frame.chunksToUpdate.clear();
  frame.SetVoxelAtArrayPosition(1, 1, 1, Solid());
  EXPECT_EQ(frame.chunksToUpdate.size(), 7u);
}

TEST_F(FrameTest, OnlyVisibleChangesQueueChunks) {
  Frame& frame = FrameOf(MakeVolume(4, 4, 4));
  // The steps act on one voxel in turn, each starting from what the step before stored, so moving
  // or dropping one changes what the next should do.
  struct Step {
    const char* what;
    Voxel voxel;
    bool queues;
  } steps[] = {
      {"inactive to hidden", Voxel(VoxelState::Hidden, 128, voxeltest::kGrey), false},
      {"hidden to inactive", Voxel(VoxelState::Inactive, 5, voxeltest::kGrey), false},
      {"inactive to active", Solid(), true},
      {"the same again", Solid(), false},
      {"alpha only", Voxel(VoxelState::Active, 128, engine::Color32(200, 200, 200, 10)), false},
      {"value", Voxel(VoxelState::Active, 1, engine::Color32(200, 200, 200, 10)), true},
      {"colour", Voxel(VoxelState::Active, 1, engine::Color32(1, 200, 200, 10)), true},
      {"active to hidden", Voxel(VoxelState::Hidden, 1, engine::Color32(1, 200, 200, 10)), true},
  };
  for (const Step& s : steps) {
    frame.chunksToUpdate.clear();
    frame.SetVoxelAtArrayPosition(1, 1, 1, s.voxel);
    EXPECT_EQ(!frame.chunksToUpdate.empty(), s.queues) << s.what;
    EXPECT_EQ(*frame.GetVoxelAtArrayPosition(1, 1, 1), s.voxel) << s.what << " is stored either way";
  }
  // Through the state setter every change of state queues.
  for (VoxelState state : {VoxelState::Inactive, VoxelState::Hidden, VoxelState::Active}) {
    // The voxel is hidden after the last step, so all three states are real changes. Hidden to
    // inactive queues here, although the whole-voxel setter skipped it above.
    frame.chunksToUpdate.clear();
    frame.SetVoxelStateAtArrayPosition(1, 1, 1, state);
    EXPECT_FALSE(frame.chunksToUpdate.empty());
  }
  frame.chunksToUpdate.clear();
  frame.SetVoxelStateAtArrayPosition(1, 1, 1, VoxelState::Active);
  EXPECT_TRUE(frame.chunksToUpdate.empty());
}

TEST_F(FrameTest, OutOfRangeReadsAndWritesAreIgnored) {
  Frame& frame = FrameOf(MakeVolume(4, 4, 4));
  frame.chunksToUpdate.clear();
  // (4, 0, 0) would come to the flat index 4, which is the valid voxel (0, 1, 0), so the range has
  // to be checked for each axis and not just on the index.
  for (CubrixPoint p : {CubrixPoint(-1, 0, 0), CubrixPoint(4, 0, 0), CubrixPoint(0, 0, 4)}) {
    frame.SetVoxelAtArrayPosition(p, Solid());
    EXPECT_FALSE(frame.GetVoxelAtArrayPosition(p).has_value());
  }
  EXPECT_TRUE(frame.chunksToUpdate.empty());
  // 4 * 4 * 4 = 64 voxels, so 63 is the last index.
  EXPECT_FALSE(frame.GetVoxelAtArrayPosition(-1).has_value());
  EXPECT_FALSE(frame.GetVoxelAtArrayPosition(64).has_value());
  EXPECT_TRUE(frame.GetVoxelAtArrayPosition(63).has_value());
}

TEST_F(FrameTest, IndexAndPositionConversions) {
  Cubrix::Volume* volume = MakeVolume(4, 5, 6);
  Frame& frame = FrameOf(volume);
  // x runs fastest, then y, then z: 1 + 4 * (2 + 15) = 69.
  EXPECT_EQ(frame.GetArrayIndex(1, 2, 3), 1 + 4 * (2 + 5 * 3));
  EXPECT_EQ(frame.GetVoxelArrayPosition(frame.GetArrayIndex(3, 4, 5)), CubrixPoint(3, 4, 5));
  // A layer holds 20 voxels, so -1 falls in layer -1 with 19 left over, which is 3 + 4 * 4.
  EXPECT_EQ(frame.GetVoxelArrayPosition(-1), CubrixPoint(3, 4, -1));  // floor division
  frame.SetVoxelAtArrayPosition(0, 0, 0, Solid());
  // Half a voxel below the lower x face still maps to layer 0 (truncation).
  EXPECT_TRUE(frame.GetVoxelAtWorldPosition(Vector3(-0.05f, 0.05f, 0.05f))->Active());
  // At a voxel size of 0.1, 0.25 lies in voxel 2; the way back gives the voxel's centre, (1 + 0.5)
  // * 0.1 = 0.15.
  EXPECT_EQ(frame.GetVoxelArrayPosition(Vector3(0.25f, 0.35f, 0.15f)), CubrixPoint(2, 3, 1));
  const Vector3 centre = frame.GetVoxelWorldPosition(1, 2, 3);
  EXPECT_EQ(centre, Vector3(0.15f, 0.25f, 0.35f));
  // Bounds run from minus the extent to plus the extent, both included.
  EXPECT_TRUE(frame.IsLocalPositionInBounds(Vector3(-0.2f, 0, 0)));
  // Four voxels of 0.1 make an extent of 0.4.
  EXPECT_TRUE(frame.IsLocalPositionInBounds(Vector3(-0.4f, 0, 0)));
  EXPECT_FALSE(frame.IsLocalPositionInBounds(Vector3(-0.41f, 0, 0)));
  // World positions go through the frame's transform (the volume's pivot).
  volume->Pivot = Vector3(0.2f, 0, 0);
  // With the pivot at 0.2, world x 0.05 is 0.25 within the frame and so voxel 2.
  volume->UpdatePivot();
  EXPECT_EQ(frame.GetVoxelArrayPosition(Vector3(0.05f, 0.05f, 0.05f)), CubrixPoint(2, 0, 0));
}

TEST_F(FrameTest, ScrollMovesVoxelsCyclically) {
  Frame& frame = FrameOf(MakeVolume(3, 1, 1));
  const engine::Color32 a(1, 0, 0, 255), b(2, 0, 0, 255), c(3, 0, 0, 255);
  frame.SetVoxelAtArrayPosition(0, 0, 0, Solid(a));
  frame.SetVoxelAtArrayPosition(1, 0, 0, Solid(b));
  frame.SetVoxelAtArrayPosition(2, 0, 0, Solid(c));
  // From a, b, c one step forward gives c, a, b. The two steps back then give a, b, c and b, c, a.
  frame.ScrollX(1);
  EXPECT_EQ(frame.GetVoxelAtArrayPosition(0, 0, 0)->Color, c);
  EXPECT_EQ(frame.GetVoxelAtArrayPosition(1, 0, 0)->Color, a);
  frame.ScrollX(-1);
  frame.ScrollX(-1);
  EXPECT_EQ(frame.GetVoxelAtArrayPosition(2, 0, 0)->Color, a);
  EXPECT_EQ(frame.GetVoxelAtArrayPosition(0, 0, 0)->Color, b);
}

TEST_F(FrameTest, RebuildRestoresHiddenVoxels) {
  Frame& frame = FrameOf(MakeVolume(2, 2, 2));
  frame.SetVoxelAtArrayPosition(1, 1, 1, Voxel(VoxelState::Hidden, 1, voxeltest::kGrey));
  frame.chunksToUpdate.clear();
  // Hidden voxels become active while inactive ones stay as they are. The frame is a single chunk,
  // hence one entry in the queue.
  frame.Rebuild();
  EXPECT_TRUE(frame.GetVoxelAtArrayPosition(1, 1, 1)->Active());
  EXPECT_FALSE(frame.GetVoxelAtArrayPosition(0, 0, 0)->Active());
  EXPECT_EQ(frame.chunksToUpdate.size(), 1u);
}

TEST_F(FrameTest, RestoringStoredVoxels) {
  Frame& frame = FrameOf(MakeVolume(4, 4, 4));
  frame.SetVoxelAtArrayPosition(1, 2, 3, Solid());
  const std::vector<Voxel> before = frame.Voxels;
  frame.bserializedVoxels = frame.ToCompressedByteArray();
  // Wipes the voxels first, so that the comparison can succeed only through the stored bytes.
  frame.Voxels.assign(64, Voxel());
  frame.OnAfterRestore();
  EXPECT_EQ(frame.Voxels, before);

  // Unreadable data: two errors, and the frame keeps its voxels.
  engine::LogCapture capture(true);
  frame.bserializedVoxels = {1, 2, 3, 4, 5};
  frame.OnAfterRestore();
  EXPECT_EQ(frame.Voxels, before);
  EXPECT_EQ(capture.Count(engine::LogType::Error), 2u);
  EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Couldn't deserialise something"));
}

TEST_F(FrameTest, SavingWritesTheStoredFormOnlyWhileEditing) {
  Frame& frame = FrameOf(MakeVolume(2, 2, 2));
  frame.SaveForSerialize();
  EXPECT_TRUE(frame.bserializedVoxels.empty());
  Cubrix::VoxelEditMode::SetActive(true);
  frame.SaveForSerialize();
  EXPECT_FALSE(frame.bserializedVoxels.empty());
  // Emptying the voxels stands for the missing data that the save reports as an error.
  engine::LogCapture capture(true);
  frame.Voxels.clear();
  frame.SaveForSerialize();
  // Switched off before the last check, since the mode is static and would otherwise stay on for
  // the tests that follow.
  Cubrix::VoxelEditMode::SetActive(false);
  EXPECT_TRUE(capture.Contains(engine::LogType::Error, "Voxels are null upon saving!"));
}

TEST_F(FrameTest, ThrottledQueueWaitsUnlessSkippedAhead) {
  Cubrix::Volume* volume = MakeVolume(4, 4, 4);
  Frame& frame = FrameOf(volume);
  // Empties the queue of the chunks waiting from the volume's creation, which would otherwise be
  // counted below.
  managedTick();  // the grid's first meshing
  // A wait far longer than the test takes, so a queued chunk goes through only after a skip ahead.
  frame.SetMinWaitBetweenChunkUpdates(100.0f);
  frame.SkipAheadToNextMinWaitBetweenchunks();
  frame.SetVoxelAtArrayPosition(0, 0, 0, Solid());
  frame.UpdateMe();
  EXPECT_TRUE(frame.chunksToUpdate.empty());  // the first one goes through at once
  // Another voxel, because writing the same one again would change nothing and queue nothing.
  frame.SetVoxelAtArrayPosition(1, 0, 0, Solid());
  frame.UpdateMe();
  EXPECT_EQ(frame.chunksToUpdate.size(), 1u);  // now it waits
  frame.SkipAheadToNextMinWaitBetweenchunks();
  frame.UpdateMe();
  EXPECT_TRUE(frame.chunksToUpdate.empty());
}

}  // namespace
