/*
 * Exercises a body part from the strike to its consequences: cuts, stabs and fire queue voxels,
 * UpdateMe later hides or spreads them, and lost voxels can split the part or detach its children.
 * Queued voxels count as destroyed from the moment they are queued, while their state changes only
 * once time has passed and UpdateMe has run. Tests that depend on time therefore step the clock
 * first and then call UpdateMe. The island tests skip the blade and hand groups or cut points
 * straight to DisconnectSegmentsAfterCut.
 */
#include <gtest/gtest.h>

#include "arena/FireManager.h"
#include "combat/melee/AttackManager.h"
#include "tests/arena/FireTables.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/bodyparts/VoxelIslandDetector.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;
using Cubrix::VoxelState;
using engine::Vector3;

namespace {

class MechBodyPartTest : public BodyPartFixture {};

// The id joins the holder's name at creation with the part's type. It has to survive a rename
// because other code finds a part by this id.
TEST_F(MechBodyPartTest, IdIsBuiltFromParentNameAndKeptAfterRename) {
  MechBodyPart* part = MakePart(2, 2, 2, "LeftArmHolder", MechBodyPartType::LeftArm);
  part->transform()->parent()->gameObject()->SetName("Renamed");
  EXPECT_EQ(ToString(part->GetBodyPartID()), "LeftArmHolder LeftArm");
  EXPECT_NE(GetHashCode(MakeMechBodyPartID("A", MechBodyPartType::Head)),
            GetHashCode(MakeMechBodyPartID("A", MechBodyPartType::Torso)));
  EXPECT_EQ(MakeMechBodyPartID("A", MechBodyPartType::Head), MakeMechBodyPartID("A", MechBodyPartType::Head));
}

TEST_F(MechBodyPartTest, BladeThatDidNotMoveCutsNothingAndOneMovingEdgeCuts) {
  MechBodyPart* part = MakePart(8, 8, 8);
  // Both ends of the blade at rest. The first call passes the same positions as old and new, so
  // nothing is swept; the second moves only the end b by one unit in z, which is enough to cut.
  const Vector3 a(0.5f, 4.5f, 4.5f), b(7.5f, 4.5f, 4.5f);
  EXPECT_FALSE(part->TryCutVolume(a, b, a, b, 1, false, nullptr, DamageSourceType::Sword, nullptr, false));
  EXPECT_EQ(part->GetNumTimesCut(), 0);
  EXPECT_TRUE(
      part->TryCutVolume(a, b, a, b + Vector3(0, 0, 1), 1, false, nullptr, DamageSourceType::Sword, nullptr, false));
  EXPECT_EQ(part->GetNumTimesCut(), 1);
  EXPECT_GT(part->NumVoxelsWaitingToBeDestroyed(), 0);
  // Queued voxels are counted as destroyed before any of them has been hidden.
  EXPECT_EQ(part->GetNumDestroyedVoxels(), part->NumVoxelsWaitingToBeDestroyed());
}

TEST_F(MechBodyPartTest, StabOfRadiusOneDestroysAtMostTwentySevenAndSkipsQueued) {
  MechBodyPart* part = MakePart(8, 8, 8);
  // Radius 1 covers a cube of 3 * 3 * 3 = 27 voxels, and the 8^3 part is large enough for all of
  // them to exist.
  EXPECT_TRUE(part->TryStabVolume({4.5f, 4.5f, 3.5f}, {4.5f, 4.5f, 9.0f}, 1, 1, nullptr, FireType::None, false,
                                  DamageSourceType::Arrow));
  EXPECT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 27);
  // A second stab on the same spot only finds queued voxels until the path reaches fresh ones.
  const int before = part->NumVoxelsWaitingToBeDestroyed();
  EXPECT_TRUE(part->TryStabVolume({4.5f, 4.5f, 3.5f}, {4.5f, 4.5f, 9.0f}, 2, 1, nullptr, FireType::None, false,
                                  DamageSourceType::Arrow));
  // The limit holds for each stab on its own, so the two together may queue up to 54.
  EXPECT_LE(part->NumVoxelsWaitingToBeDestroyed() - before, 27);
}

// Two hits on one voxel share a queue entry; counting both would overstate the damage and reach a
// threshold of 2 with one voxel lost.
TEST_F(MechBodyPartTest, TrackingTheSameVoxelTwiceCountsOnce) {
  MechBodyPart* part = MakePart(4, 4, 4);
  part->DestroyVoxelAfterWait({1, 1, 1}, nullptr);
  part->DestroyVoxelAfterWait({1, 1, 1}, nullptr);
  EXPECT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 1);
  EXPECT_EQ(part->GetNumDestroyedVoxels(), 1);
  EXPECT_TRUE(part->HasDestroyedNumVoxels(1));
  EXPECT_FALSE(part->HasDestroyedNumVoxels(2));
}

TEST_F(MechBodyPartTest, QueueKeysDoNotCollideForLargeCoordinates) {
  // X*1000000 + Y*1000 + Z would map (0, 1, 0) and (0, 0, 1000) together; flat indices never collide.
  MechBodyPart* part = MakePart(2, 2, 2);
  part->DestroyVoxelAfterWait({0, 1, 0}, nullptr);
  EXPECT_TRUE(part->IsVoxelWaitingToBeDestroyed({0, 1, 0}));
  EXPECT_FALSE(part->IsVoxelWaitingToBeDestroyed({0, 0, 1}));
  // The key is the voxel's flat index: in a 2x2x2 frame one step in y passes two voxels, giving 2.
  EXPECT_EQ(part->GetDictionaryKey({0, 1, 0}), 2);
}

TEST_F(MechBodyPartTest, StruckVoxelWithoutFireIsHiddenAfterCutDuration) {
  // The time steps below only make sense against this duration, so a different value stops the
  // test here.
  ASSERT_EQ(AttackManager::Tuning().VoxelCutDuration, 0.3f);  // the built-in value, no manager in the scene
  MechBodyPart* part = MakePart(4, 4, 4);
  part->DestroyVoxelAfterWait({2, 2, 2}, nullptr);
  // 0.1 s is short of the 0.3 s duration, so the voxel is still Active after the first update. The
  // next step brings the total to 0.4 s, and the update then hides it and empties the queue.
  stepSeconds(0.1);
  part->UpdateMe();
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(2, 2, 2)->State, VoxelState::Active);
  stepSeconds(0.3);
  part->UpdateMe();
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(2, 2, 2)->State, VoxelState::Hidden);
  EXPECT_FALSE(part->IsAnyVoxelWaitingtoBeDestroyed());
}

// Start and minimum probability of 1 with no drop-off take chance out of the spread. The short
// wait between spreads is covered by one 0.05 s step, and the long wait before destruction keeps
// lit voxels in the queue so they can be counted.
TEST_F(MechBodyPartTest, FireWithCertainSpreadIgnitesEveryLiveNeighbour) {
  FireSpreadDefinition fire;
  fire.FireType = FireType::Weapon1;
  fire.StartSpreadProbability = 1.0f;
  fire.SpreadProbabilityDropOff = 0.0f;
  fire.MinSpreadProbability = 1.0f;
  fire.WaitBetweenSpreads = 0.01f;
  fire.WaitBeforeDestroy = 100.0f;
  firetest::Use(FireType::Weapon1, fire);
  MechBodyPart* part = MakePart(3, 3, 3);
  part->TrySetOnFire(CubrixPoint(1, 1, 1), FireManager::GetFireSpreadDefinition(FireType::Weapon1),
                     DamageSourceType::FireTrap);
  // Setting on fire only records the voxel; the next UpdateMe is what lights it.
  EXPECT_TRUE(part->HasVoxelsToSetOnFire());
  part->UpdateMe();  // lit
  stepSeconds(0.05);
  part->UpdateMe();  // spreads to the six neighbours, lit in the same tick
  // The centre and its six face neighbours. A 3^3 part has 20 more voxels, so the count also shows
  // that diagonals are not lit and that the new fires do not spread within the same tick.
  EXPECT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 7);
}

TEST_F(MechBodyPartTest, ReplaySkipsIndicesOutsideFrameAndVoxelsNoLongerLive) {
  MechBodyPart* part = MakePart(4, 4, 4);
  FrameOf(part).SetVoxelStateAtArrayPosition(0, 0, 0, VoxelState::Hidden);
  // Index 0 is in range but hidden, 64 is the first index past a 4^3 frame, and -3 and 1000000 lie
  // far outside. Only 5 is left to strike, and the rest must be skipped without touching memory
  // beyond the frame.
  part->ProcessDamage(std::vector<std::int32_t>{0, 5, -3, 64, 1000000}, FireType::None, {0, 1, 0}, 7, false, true,
                      nullptr, DamageSourceType::Sword);
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(0, 0, 0)->State, VoxelState::Hidden);
  ASSERT_EQ(part->lastStruckPositions().size(), 1u);
  EXPECT_EQ(part->lastStruckPositions()[0], FrameOf(part).GetVoxelArrayPosition(5));
  EXPECT_EQ(part->GetLastDamageByAttackID(), 7);
}

TEST_F(MechBodyPartTest, LooseIslandsOfUpToThreeBecomeDebrisAndFourACopy) {
  struct Case {
    int length;
    bool copy;
  };
  for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}}) {
    // A root bar along x; cutting the voxel at x = c.length leaves the first island (the stub
    // of length c.length, x < c.length) and the rest; the first island of a root stays.
    MechBodyPart* part = MakePart(c.length + 6, 1, 1);
    std::vector<BodyPartVoxelGroup> groups(2);
    // Voxels x 0 to 5 form the first group, which stays, and the last c.length voxels form the
    // second, which comes off. For length 4 the bar has 10 voxels: 6 stay and 4 leave as one
    // copied part. Lengths 1 and 3 leave as debris, so no part is returned.
    for (int x = 0; x < c.length + 6; ++x) (x < 6 ? groups[0] : groups[1]).Positions.emplace_back(x, 0, 0);
    const auto off = part->DisconnectSegmentsAfterCut(groups, 3, {1, 0, 0}, false, nullptr, DamageSourceType::Sword);
    EXPECT_EQ(off.size(), c.copy ? 1u : 0u) << c.length;
    EXPECT_EQ(part->GetNumDestroyedVoxels(), c.length) << c.length;
    EXPECT_EQ(LiveCount(part), 6) << c.length;
  }
}

TEST_F(MechBodyPartTest, WholeFrameIslandIsFoundWithoutDeepRecursion) {
  MechBodyPart* part = MakePart(32, 32, 32);
  VoxelIslandDetector detector;
  detector.Setup(FrameOf(part));
  // Hidden after Setup and still missing from the group found below, so the search reads the
  // frame's current voxels rather than a copy taken at Setup.
  FrameOf(part).SetVoxelStateAtArrayPosition(0, 0, 0, VoxelState::Hidden);
  detector.PopulateConnectedGroupsAround({CubrixPoint(0, 0, 0)}, VoxelIslandDetector::Unlimited);
  ASSERT_EQ(detector.GetConnectedGroupCount(), 1);
  // The group holds 32 * 32 * 32 - 1 = 32767 voxels, a depth at which one call per voxel could
  // exhaust the stack.
  EXPECT_EQ(detector.GetConnectedGroup(0).size(), 32u * 32u * 32u - 1u);
  EXPECT_TRUE(detector.AreAllVoxelsConnected());
}

TEST_F(MechBodyPartTest, RootQueriesAndSeveredMiddlePart) {
  MechBodyPart* root = MakePart(2, 2, 2, "Torso", MechBodyPartType::Torso);
  MechBodyPart* middle = MakePart(2, 2, 2, "Upper", MechBodyPartType::LeftArm);
  MechBodyPart* hand = MakePart(2, 2, 2, "Hand", MechBodyPartType::LeftArm);
  // Fills both ends of the joint before announcing it to the parent, with voxel 0 as the joint
  // voxel on each side.
  auto link = [](MechBodyPart* child, MechBodyPart* parent) {
    child->ParentConnection->ParentBodyPart = parent;
    child->ParentConnection->ChildBodyPart = child;
    child->ParentConnection->PositionsInChild = {0};
    child->ParentConnection->PositionsInParent = {0};
    parent->OnChildPartStarted(child->ParentConnection);
  };
  link(middle, root);
  link(hand, middle);
  link(hand, middle);  // registering twice keeps one entry
  EXPECT_EQ(middle->GetChildrenBodyPartConnections().size(), 1u);
  EXPECT_FALSE(root->HasLostAllConnectionPointsToParent());
  EXPECT_EQ(root->GetRootParent(), root);
  EXPECT_EQ(hand->GetRootParent(), root);
  // Severing only the middle joint makes the middle part its own root. The hand's joint is
  // untouched, so its search for a root now ends at the middle part. The torso, which never had a
  // parent, does not count as having lost one.
  middle->SeverConnectionWithParent();
  EXPECT_EQ(middle->GetRootParent(), middle);
  EXPECT_EQ(hand->GetRootParent(), middle);
  EXPECT_TRUE(hand->IsConnectedToRootParent(middle));
  EXPECT_TRUE(middle->HasLostAllConnectionPointsToParent());
}

TEST_F(MechBodyPartTest, DestroyingEveryJointVoxelDetachesTheChild) {
  MechBodyPart* root = MakePart(3, 3, 3, "Torso", MechBodyPartType::Torso);
  MechBodyPart* arm = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
  arm->ParentConnection->ParentBodyPart = root;
  arm->ParentConnection->ChildBodyPart = arm;
  // The only joint voxel is (2, 1, 1), on the root's outer x face, so losing that single voxel is
  // enough to free the arm.
  arm->ParentConnection->PositionsInParent = {FrameOf(root).GetArrayIndex(2, 1, 1)};
  arm->ParentConnection->PositionsInChild = {0};
  root->OnChildPartStarted(arm->ParentConnection);
  int disconnected = 0;
  arm->BodyPartDisconnected.AddListener([&disconnected]() { ++disconnected; });
  // Radius 0 strikes one voxel, the one holding the start point (2.5, 1.5, 1.5), which is the
  // joint voxel. No UpdateMe follows: the arm comes off when the voxel is queued, and the event
  // must fire exactly once.
  EXPECT_TRUE(root->TryStabVolume({2.5f, 1.5f, 1.5f}, {2.5f, 1.5f, 4.0f}, 1, 0, nullptr, FireType::None, false,
                                  DamageSourceType::Arrow));
  EXPECT_TRUE(arm->HasParentConnectionBeenSevered());
  EXPECT_EQ(disconnected, 1);
}

}  // namespace

namespace {

class RootSplitTest : public BodyPartFixture {};

// A root bar cut in two islands; each island holds a child's joint voxel.
TEST_F(RootSplitTest, SplitRootKeepsTheLargerChildHoldingHalfAndBothWhenEqual) {
  struct Case {
    int left, right;
    bool leftStays, rightStays;
  };
  // With 3 and 3 each island holds half of the bar and both stay. With 2 and 4 the right one holds
  // more than half and stays although it is the second group, while the left one leaves.
  for (const Case c : {Case{3, 3, true, true}, Case{2, 4, false, true}}) {
    MechBodyPart* root = MakePart(c.left + c.right, 1, 1, "Torso", MechBodyPartType::Torso);
    MechBodyPart* a = MakePart(1, 1, 1, "A", MechBodyPartType::LeftArm);
    MechBodyPart* b = MakePart(1, 1, 1, "B", MechBodyPartType::RightArm);
    // The joints sit on the two end voxels, x = 0 and the last x, so each island carries exactly
    // one child.
    for (auto [child, x] : {std::pair{a, 0}, std::pair{b, c.left + c.right - 1}}) {
      child->ParentConnection->ParentBodyPart = root;
      child->ParentConnection->ChildBodyPart = child;
      child->ParentConnection->PositionsInParent = {x};
      child->ParentConnection->PositionsInChild = {0};
      root->OnChildPartStarted(child->ParentConnection);
    }
    std::vector<BodyPartVoxelGroup> groups(2);
    for (int x = 0; x < c.left + c.right; ++x) (x < c.left ? groups[0] : groups[1]).Positions.emplace_back(x, 0, 0);
    root->DisconnectSegmentsAfterCut(groups, 1, {0, 1, 0}, false, nullptr, DamageSourceType::Sword);
    // An end voxel stands for its whole island. The last check shows that child a loses its
    // connection together with the left island.
    EXPECT_EQ(root->HasVoxelAtPosition(0), c.leftStays) << c.left << "/" << c.right;
    EXPECT_EQ(root->HasVoxelAtPosition(c.left + c.right - 1), c.rightStays) << c.left << "/" << c.right;
    EXPECT_EQ(root->HasConnectionToChildBodyPart(a), c.leftStays);
  }
}

}  // namespace

namespace {

class FireNetworkTest : public BodyPartFixture {};

TEST_F(FireNetworkTest, ReceivedFireOutsideThePartIsDroppedAndTheRestIsLitWithoutSpreading) {
  MechBodyPart* part = MakePart(3, 3, 3);
  VoxelBeingDestroyed inside;
  // The centre voxel, so that its neighbours are all inside the part and their darkening can be
  // checked.
  inside.VoxelPoint = {1, 1, 1};
  inside.TimeToDestroy = 100.0f;
  inside.FireSpreadDefinition = static_cast<int>(FireType::Weapon1);  // a receiver never spreads
  VoxelBeingDestroyed outside = inside;
  // x = 3 is the first position past a frame three voxels wide; every other field matches the
  // valid entry, so only the position can cause the drop.
  outside.VoxelPoint = {3, 0, 0};
  part->ProcessFireSpreadNetworkEvent({inside, outside});
  part->UpdateMe();
  EXPECT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 1);
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(1, 1, 1)->Value, 1);
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(1, 1, 1)->Color,
            engine::Color32(AttackManager::Tuning().BodyOnFireColor));
  // The neighbours were darkened, not set burning.
  EXPECT_LT(FrameOf(part).GetVoxelAtArrayPosition(0, 1, 1)->Color.r, 200);
  // Time enough for a spreading fire to move on, yet far below the 100 until destruction, so a
  // count of one means it neither spread nor burnt out.
  stepSeconds(1.0);
  part->UpdateMe();
  EXPECT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 1);
}

}  // namespace

TEST_F(MechBodyPartTest, ACutLeavesTheSameIslandsWhicheverPartsOfOtherSizesWereCutBefore) {
  // The island search and its groups are shared by every part: what a cut
  // leaves must not depend on the parts cut before it.
  const auto cut = [](MechBodyPart* part, const std::vector<CubrixPoint>& points) {
    // Hides the voxels directly, without a blade or queue, and then gives the same points to the
    // island search as the places to look around. The result is the number of parts that came off.
    for (const CubrixPoint& p : points) FrameOf(part).SetVoxelStateAtArrayPosition(p.X, p.Y, p.Z, VoxelState::Hidden);
    return part->DisconnectSegmentsAfterCut(points, 1, {1, 0, 0}, false, nullptr, DamageSourceType::Sword).size();
  };
  // Removing x = 7 from a bar of 12 leaves islands of 7 and 4 voxels.
  const std::vector<CubrixPoint> barCut{CubrixPoint(7, 0, 0)};
  std::vector<CubrixPoint> blockCut;  // a wall through the middle: two halves
  for (int y = 0; y < 12; ++y)
    for (int z = 0; z < 12; ++z) blockCut.emplace_back(6, y, z);

  // The first bar and block set the reference results that the later rounds must repeat.
  MechBodyPart* firstBar = MakePart(12, 1, 1);
  const std::size_t barOff = cut(firstBar, barCut);
  const int barLive = LiveCount(firstBar);
  MechBodyPart* firstBlock = MakePart(12, 12, 12);
  const std::size_t blockOff = cut(firstBlock, blockCut);
  const int blockLive = LiveCount(firstBlock);
  ASSERT_GT(barLive, 0);
  ASSERT_GT(blockLive, 0);
  // The wall alone removes 12 * 12 = 144 voxels, leaving 1584. Fewer than that proves a half came
  // off, so the block comparison below really covers a split.
  ASSERT_LT(blockLive, 12 * 12 * 12 - 144) << "one half leaves the block";

  // Sizes alternate: the stub follows a large block, the bar follows the stub and the block
  // follows the bar. Leftover groups or dimensions from a larger or smaller part would change one
  // of the results.
  for (int round = 0; round < 2; ++round) {
    MechBodyPart* bar = MakePart(12, 1, 1);
    MechBodyPart* block = MakePart(12, 12, 12);
    MechBodyPart* stub = MakePart(3, 2, 1);
    // Removing both voxels at x = 1 splits the stub into two islands of two voxels. Its own result
    // is not checked; it only puts a part of a third size through the shared search.
    cut(stub, {CubrixPoint(1, 0, 0), CubrixPoint(1, 1, 0)});
    EXPECT_EQ(cut(bar, barCut), barOff) << round;
    EXPECT_EQ(LiveCount(bar), barLive) << round;
    EXPECT_EQ(cut(block, blockCut), blockOff) << round;
    EXPECT_EQ(LiveCount(block), blockLive) << round;
  }
}
