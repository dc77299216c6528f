// The queue of chunks waiting to be re-meshed: arrival order, each chunk at
// most once while it waits (inside the grid and outside it), queued again once
// taken, and the same after the queue drops its taken front or is resized.
#include "voxels/ChunkUpdateQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cubrix::ChunkUpdateQueue;
using Cubrix::CubrixPoint;

std::vector<CubrixPoint> Waiting(const ChunkUpdateQueue& q) { return {q.begin(), q.end()}; }

TEST(ChunkUpdateQueueTest, KeepsArrivalOrderAndEachChunkOnceWhileItWaits) {
  ChunkUpdateQueue q;
  q.SetGrid(2, 2, 2);
  const CubrixPoint outside(5, 0, 0), below(0, -1, 0);
  EXPECT_TRUE(q.Add({1, 0, 1}));
  EXPECT_TRUE(q.Add(outside));
  EXPECT_TRUE(q.Add({0, 0, 0}));
  EXPECT_TRUE(q.Add(below));
  EXPECT_FALSE(q.Add({1, 0, 1}));
  EXPECT_FALSE(q.Add(outside));
  EXPECT_FALSE(q.Add(below));
  EXPECT_EQ(Waiting(q), (std::vector<CubrixPoint>{{1, 0, 1}, outside, {0, 0, 0}, below}));
  EXPECT_TRUE(q.Contains(outside));
  EXPECT_FALSE(q.Contains({1, 1, 1}));

  EXPECT_EQ(q.front(), CubrixPoint(1, 0, 1));
  q.pop_front();
  q.pop_front();
  EXPECT_FALSE(q.Contains({1, 0, 1}));
  EXPECT_TRUE(q.Add({1, 0, 1})) << "taken, so it may wait again";
  EXPECT_TRUE(q.Add(outside));
  EXPECT_EQ(Waiting(q), (std::vector<CubrixPoint>{{0, 0, 0}, below, {1, 0, 1}, outside}));

  q.clear();
  EXPECT_TRUE(q.empty());
  EXPECT_TRUE(q.Add({0, 0, 0})) << "a cleared queue forgets what waited";
}

TEST(ChunkUpdateQueueTest, ALongRunOfTakingAndAddingKeepsOrderAndMembership) {
  ChunkUpdateQueue q;
  q.SetGrid(8, 8, 8);
  std::vector<CubrixPoint> expected;
  std::size_t taken = 0;
  for (int i = 0; i < 500; ++i) {
    const CubrixPoint p(i % 8, (i / 8) % 8, (i / 64) % 8);
    EXPECT_TRUE(q.Add(p)) << i;
    expected.push_back(p);
    if (i % 3 != 0) {
      ASSERT_EQ(q.front(), expected[taken]) << i;
      q.pop_front();
      ++taken;
    }
  }
  EXPECT_EQ(Waiting(q),
            std::vector<CubrixPoint>(expected.begin() + static_cast<std::ptrdiff_t>(taken), expected.end()));
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(q.Contains(expected[k]), k >= taken) << k;
}

TEST(ChunkUpdateQueueTest, ResizingTheGridKeepsWhatWaits) {
  ChunkUpdateQueue q;
  EXPECT_TRUE(q.Add({1, 1, 1}));  // before any grid: looked for among the waiting
  EXPECT_FALSE(q.Add({1, 1, 1}));
  q.SetGrid(2, 2, 2);
  EXPECT_FALSE(q.Add({1, 1, 1}));
  EXPECT_TRUE(q.Add({0, 1, 1}));
  q.SetGrid(1, 1, 1);  // (1, 1, 1) now lies outside the grid
  EXPECT_FALSE(q.Add({1, 1, 1}));
  EXPECT_EQ(Waiting(q), (std::vector<CubrixPoint>{{1, 1, 1}, {0, 1, 1}}));
  ChunkUpdateQueue same;
  same.Add({1, 1, 1});
  same.Add({0, 1, 1});
  EXPECT_EQ(q, same);
}

}  // namespace
