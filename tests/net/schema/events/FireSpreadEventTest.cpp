// Fire spread batches: a burst drains in events of at most 20 voxels, robot
// by robot and part by part, and ends with one event whose lists are all
// empty; received voxels outside the part's frame are left out.
#include "net/schema/events/FireSpreadEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../SchemaFixture.h"
#include "EventLogCapture.h"

using engine::net::NetworkId;

namespace {

// X runs from firstX to firstX + count - 1 while Y and Z stay fixed, so the X of a voxel tells
// which part it came from and how far a batch has got.
std::vector<VoxelBeingDestroyed> Voxels(int count, int firstX = 0) {
  std::vector<VoxelBeingDestroyed> voxels(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) voxels[static_cast<std::size_t>(i)].VoxelPoint = {firstX + i, 1, 2};
  return voxels;
}

TEST(FireSpreadEventTest, ABurstOf45DrainsAs20And20And5ThenAnEmptyBatch) {
  FireSpreadToken::Dictionary pending;
  // The parts hold 12, 18 and 15 voxels, 45 together. None reaches 20 alone, so a full batch has
  // to take voxels from more than one part.
  pending[NetworkId{1, 1}][MechBodyPartID("Torso", 1)] = Voxels(12);
  pending[NetworkId{1, 1}][MechBodyPartID("Head", 6)] = Voxels(18, 100);
  pending[NetworkId{1, 2}][MechBodyPartID("LeftLeg", 5)] = Voxels(15, 200);

  std::vector<int> sizes;
  FireSpreadToken::Dictionary batch;
  // The batch is taken before the test so that the closing empty one is recorded as 0. The bound
  // of 10 rounds ends the loop should the count never reach 0.
  do {
    batch = FireSpreadEvent::TakeBatch(pending);
    sizes.push_back(FireSpreadEvent::VoxelCount(batch));
  } while (sizes.back() > 0 && sizes.size() < 10);
  EXPECT_EQ(sizes, (std::vector<int>{20, 20, 5, 0}));
  // The last batch visits every robot and part, with empty lists.
  ASSERT_EQ(batch.size(), 2u);
  EXPECT_EQ(batch[(NetworkId{1, 1})].size(), 2u);
  EXPECT_EQ(batch[(NetworkId{1, 2})].size(), 1u);
  EXPECT_EQ(FireSpreadEvent::VoxelCount(pending), 0);
}

TEST(FireSpreadEventTest, ABatchTakesFromTheFrontInPendingOrderAndVisitsOnlyWhatItReaches) {
  FireSpreadToken::Dictionary pending;
  // Head alone exceeds the quota of 20: the first batch takes X 100 to 119, the second X 120 to
  // 124 and then the 3 Torso voxels, 8 in all.
  pending[NetworkId{1, 1}][MechBodyPartID("Head", 6)] = Voxels(25, 100);
  pending[NetworkId{1, 2}][MechBodyPartID("Torso", 1)] = Voxels(3);
  FireSpreadToken::Dictionary first = FireSpreadEvent::TakeBatch(pending);
  ASSERT_EQ(first.size(), 1u);  // the quota ran out before the second robot
  // operator[] would add a missing robot or part, so the size of the batch is checked before this
  // lookup.
  const auto& head = first[NetworkId{1, 1}][MechBodyPartID("Head", 6)];
  ASSERT_EQ(head.size(), 20u);
  EXPECT_EQ(head.front().VoxelPoint.X, 100);
  EXPECT_EQ(head.back().VoxelPoint.X, 119);
  FireSpreadToken::Dictionary second = FireSpreadEvent::TakeBatch(pending);
  EXPECT_EQ(second[(NetworkId{1, 1})][MechBodyPartID("Head", 6)].front().VoxelPoint.X, 120);
  EXPECT_EQ(FireSpreadEvent::VoxelCount(second), 8);
}

TEST(FireSpreadEventTest, ReceivedVoxelsOutsideTheFrameAreLeftOut) {
  std::vector<VoxelBeingDestroyed> voxels = Voxels(3, 6);  // x 6, 7, 8 in a frame 8 wide
  // Two more voxels, one below zero in Y and one with Z equal to the depth of 4. With X 8, equal
  // to the width, three of the five fall outside and X 6 and 7 stay.
  voxels.push_back({});
  voxels.back().VoxelPoint = {0, -1, 0};
  voxels.push_back({});
  voxels.back().VoxelPoint = {0, 0, 4};
  EventLogCapture log;
  const auto within = FireSpreadEvent::VoxelsWithin(voxels, 8, 4, 4);
  ASSERT_EQ(within.size(), 2u);
  EXPECT_EQ(within[1].VoxelPoint.X, 7);
  // One warning covers the whole call, however many voxels it drops, here three. The second call
  // drops none, so the same capture still shows 1.
  EXPECT_EQ(log.warnings, 1);
  EXPECT_EQ(log.errors, 0);
  EXPECT_EQ(FireSpreadEvent::VoxelsWithin(Voxels(2), 8, 4, 4).size(), 2u);
  EXPECT_EQ(log.warnings, 1);
}

// The server raises it for everyone, itself included.
class FireSpreadDeliveryTest : public SchemaSession {};

// The count starts at -1 and goes back to -1 when the token is absent or of another class, which
// keeps both cases apart from an empty batch with its 0.
struct FireListener : engine::net::NetworkCallbacks, IFireSpreadEventListener {
  int received = 0, voxels = -1;
  void OnEvent(FireSpreadEvent& e) override {
    ++received;
    const auto* token = dynamic_cast<const FireSpreadToken*>(e.FireSpreadToken());
    voxels = token ? FireSpreadEvent::VoxelCount(token->FireSpreadDictionary) : -1;
  }
};

TEST_F(FireSpreadDeliveryTest, TheServerReceivesItsOwnEvent) {
  FireListener listener;
  session.AddGlobalListener(listener);
  FireSpreadToken::Dictionary pending;
  pending[NetworkId{1, 3}][MechBodyPartID("Torso", 1)] = Voxels(4);
  auto token = std::make_shared<FireSpreadToken>();
  token->FireSpreadDictionary = FireSpreadEvent::TakeBatch(pending);
  ASSERT_TRUE(FireSpreadEvent::Post(engine::net::Delivery::ReliableOrdered, token));
  session.Tick();
  EXPECT_EQ(listener.received, 1);
  EXPECT_EQ(listener.voxels, 4);
  // The listener lives on this test's stack while the session runs on until TearDown, so it has to
  // be taken out here.
  session.RemoveGlobalListener(listener);
}

}  // namespace
