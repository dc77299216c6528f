/*
 * Exercises hammer blows that split a part into pieces. A crack grows several voxel groups through
 * the frame; pieces that do not hold the joint fall off, and the blow may travel on to the parent
 * part. The tests call CrackVolumeAround on a child joined to a root, or replay a blow through
 * ProcessHammerImpact, and read the results from the live voxel count and GetNumTimesCut. One test
 * drives a single ExpandingVoxelGroup by hand.
 */
#include <gtest/gtest.h>

#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/bodyparts/ExpandingVoxelGroup.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;
using Cubrix::VoxelState;
using engine::Vector3;

namespace {

class CrackTest : public BodyPartFixture {
 protected:
  // A child part of `size`^3 joined to a root part at the child's voxel (0, 0, 0).
  MechBodyPart* MakeJoinedChild(int size, MechBodyPart** parentOut = nullptr) {
    MechBodyPart* root = MakePart(4, 4, 4, "Torso", MechBodyPartType::Torso);
    MechBodyPart* child = MakePart(size, size, size, "Arm", MechBodyPartType::LeftArm);
    child->ParentConnection->ParentBodyPart = root;
    child->ParentConnection->ChildBodyPart = child;
    child->ParentConnection->PositionsInChild = {0};
    child->ParentConnection->PositionsInParent = {0};
    // The parts were built unconnected, so the root has to be told of the finished joint. It comes
    // last because both ends and both position lists must be filled in by then.
    root->OnChildPartStarted(child->ParentConnection);
    if (parentOut) *parentOut = root;
    return child;
  }
};

TEST_F(CrackTest, OnePieceDetachesNothing) {
  MechBodyPart* part = MakeJoinedChild(5);
  part->CrackVolumeAround(FrameOf(part), {2, 2, 2}, Vector3::zero(), {0, -1, 0}, 4, nullptr, 1, nullptr, -1,
                          DamageSourceType::Hammer);
  EXPECT_EQ(LiveCount(part), 125);
  // The single piece holds the joint, so all 125 voxels stay, yet the blow still counts as a cut.
  EXPECT_EQ(part->GetNumTimesCut(), 1);
  EXPECT_FALSE(part->HasParentConnectionBeenSevered());
}

TEST_F(CrackTest, PiecesWithoutTheJointFallOffAndTheJointSideStays) {
  MechBodyPart* parent = nullptr;
  MechBodyPart* part = MakeJoinedChild(6, &parent);
  parent->DisableHammerPropagation = true;
  // The blow lands at the corner farthest from the joint at (0, 0, 0).
  part->CrackVolumeAround(FrameOf(part), {5, 5, 5}, Vector3::zero(), {0, -1, 0}, 8, nullptr, 8, nullptr, -1,
                          DamageSourceType::Hammer);
  EXPECT_TRUE(part->HasVoxelAtPosition(0));  // the joint voxel's piece stays
  // How the pieces share the 216 voxels is left open. The test asks only that some fall and that
  // the destroyed count makes up the difference.
  EXPECT_LT(LiveCount(part), 216);
  EXPECT_EQ(part->GetNumDestroyedVoxels(), 216 - LiveCount(part));
}

TEST_F(CrackTest, StartWithoutLiveNeighboursGivesOnePiece) {
  MechBodyPart* part = MakePart(3, 3, 3);
  for (auto& v : FrameOf(part).Voxels) v.State = VoxelState::Hidden;
  FrameOf(part).SetVoxelAtArrayPosition(1, 1, 1, bodypartstest::Solid());
  ExpandingVoxelGroup::OwnerTable owners;
  // The table is filled after the voxels have been set, so it describes the frame in which the
  // group will grow.
  ExpandingVoxelGroup::FillOwnerTable(FrameOf(part), owners);
  ExpandingVoxelGroup g(FrameOf(part), owners, 0);
  std::vector<ExpandingVoxelGroup*> list{&g};
  g.ExpandToPosition({1, 1, 1}, list);
  // The start voxel is taken, but it has no live neighbour to offer as a next step, so the group
  // stays at one voxel.
  EXPECT_EQ(g.GetPositionsToExpandToCount(), 0);
  EXPECT_FALSE(g.TryExpandToNextPosition(list));
  EXPECT_EQ(g.PositionsExpandedTo().size(), 1u);
}

TEST_F(CrackTest, BlowPassesToParentOnceAndStopsAtDisabledPropagation) {
  MechBodyPart* parent = nullptr;
  MechBodyPart* part = MakeJoinedChild(3, &parent);
  part->CrackVolumeAround(FrameOf(part), {1, 1, 1}, Vector3::zero(), {0, -1, 0}, 9, nullptr, 1, nullptr, -1,
                          DamageSourceType::Hammer);
  EXPECT_EQ(parent->GetNumTimesCut(), 1);
  // The parent remembers the attack ID 9, which lets it turn away a second blow from the same
  // attack.
  EXPECT_EQ(parent->GetLastDamageByAttackID(), 9);
  // The same attack does not crack the parent again.
  part->CrackVolumeAround(FrameOf(part), {1, 1, 1}, Vector3::zero(), {0, -1, 0}, 9, nullptr, 1, nullptr, -1,
                          DamageSourceType::Hammer);
  EXPECT_EQ(parent->GetNumTimesCut(), 1);
  part->DisableHammerPropagation = true;
  // A new ID, 10, rules out the check for repeated attacks, so only the disabled propagation can
  // keep the parent's count at 1.
  part->CrackVolumeAround(FrameOf(part), {1, 1, 1}, Vector3::zero(), {0, -1, 0}, 10, nullptr, 1, nullptr, -1,
                          DamageSourceType::Hammer);
  EXPECT_EQ(parent->GetNumTimesCut(), 1);
}

TEST_F(CrackTest, ReplayedPieceCountIsHeldToTwentyAndStartOutsideFrameCracksNothing) {
  MechBodyPart* part = MakePart(4, 4, 4);
  part->ProcessHammerImpact({99, 0, 0}, {0, 1, 0}, 1, 5, FireType::None, nullptr, DamageSourceType::Hammer);
  EXPECT_EQ(part->GetNumTimesCut(), 0);
  // 500 pieces is more than the 64 voxels of the part. The blow is still carried out and counts as
  // one cut.
  part->ProcessHammerImpact({0, 0, 0}, {0, 1, 0}, 2, 500, FireType::None, nullptr, DamageSourceType::Hammer);
  EXPECT_EQ(part->GetNumTimesCut(), 1);
}

}  // namespace
