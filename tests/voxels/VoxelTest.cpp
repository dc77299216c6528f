/*
 * Checks the small value types of the voxel code: the six-byte record of a voxel, the cutting of
 * vectors down to whole points, and the sorting of box corners.
 */
#include "voxels/Voxel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "voxels/CubrixBox.h"
#include "voxels/CubrixPoint.h"

namespace {

using Cubrix::CubrixBox;
using Cubrix::CubrixPoint;
using Cubrix::Voxel;
using Cubrix::VoxelState;

TEST(VoxelTest, BytesRoundTripInRecordOrder) {
  const Voxel v(VoxelState::Hidden, 7, engine::Color32(10, 20, 30, 40));
  const auto bytes = v.ToBytes();
  // The order is state, the constructor's second value, then red, green, blue, alpha; Hidden is
  // stored as 2.
  EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.end())), (std::vector<std::uint8_t>{2, 7, 10, 20, 30, 40}));
  EXPECT_EQ(Voxel(bytes), v);
}

TEST(VoxelTest, LongerRecordsReadTheFirstSixBytesShorterOnesFail) {
  const std::vector<std::uint8_t> longer{1, 128, 1, 2, 3, 4, 99, 98};
  EXPECT_EQ(Voxel(longer), Voxel(VoxelState::Active, 128, engine::Color32(1, 2, 3, 4)));
  const std::vector<std::uint8_t> shorter{1, 128, 1, 2, 3};
  EXPECT_THROW(Voxel{shorter}, std::invalid_argument);
}

TEST(VoxelTest, OnlyActiveCountsAsAVoxel) {
  EXPECT_TRUE(Voxel(VoxelState::Active, 0, {}).Active());
  EXPECT_FALSE(Voxel(VoxelState::Hidden, 0, {}).Active());
  EXPECT_FALSE(Voxel().Active());
}

TEST(CubrixPointTest, FromVectorTruncatesTowardZero) {
  // Truncating differs from flooring only below zero: -0.7 becomes 0, not -1, and -1.5 becomes -1,
  // not -2.
  EXPECT_EQ(CubrixPoint(engine::Vector3(-0.7f, 1.9f, 2.0f)), CubrixPoint(0, 1, 2));
  EXPECT_EQ(CubrixPoint(engine::Vector3(-1.5f, 0, 0)), CubrixPoint(-1, 0, 0));
  EXPECT_NE(CubrixPoint(1, 2, 3), CubrixPoint(1, 2, 4));
}

TEST(CubrixBoxTest, CornersAreNormalisedPerAxis) {
  // The corners are (5,0,3) and (1,4,3). Only x has to be swapped, so exchanging the corners whole
  // would give a wrong y.
  const CubrixBox box(5, 0, 3, 1, 4, 3);
  EXPECT_EQ(box.BottomLeftFront, CubrixPoint(1, 0, 3));
  EXPECT_EQ(box.TopRightBack, CubrixPoint(5, 4, 3));
}

}  // namespace
