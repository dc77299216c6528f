// Islands around an artificial root: the side of a cut that holds the
// artificial root stays with the part, and the robot's former root side is cut
// away instead. The robot: a torso bar, an arm bar of 5 joined to the torso at
// its voxel 0, and parts joined at the arm's far end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/AdaptivePerformanceManager.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;
using Cubrix::VoxelState;

namespace {

class ArtificialRootTest : public BodyPartFixture {
 protected:
  void SetUp() override { BuildTorsoAndArm(); }
  void BuildTorsoAndArm() {
    torso = MakePart(3, 1, 1, "Torso", MechBodyPartType::Torso);
    arm = MakePart(5, 1, 1, "Arm", MechBodyPartType::LeftArm);
    Join(torso, arm, 2, 0);
  }
  void TearDown() override {
    AdaptivePerformanceManager::AllowGarbage = true;
    BodyPartFixture::TearDown();
  }
  static void Join(MechBodyPart* parent, MechBodyPart* child, int positionInParent, int positionInChild) {
    child->ParentConnection->ParentBodyPart = parent;
    child->ParentConnection->ChildBodyPart = child;
    child->ParentConnection->PositionsInParent = {positionInParent};
    child->ParentConnection->PositionsInChild = {positionInChild};
    parent->OnChildPartStarted(child->ParentConnection);
  }
  // The arm loses the voxels at `xs`, as a cut leaves them, and decides.
  std::vector<BaseBodyPart*> CutArmAt(std::vector<int> xs) {
    std::vector<CubrixPoint> cut;
    for (int x : xs) {
      cut.emplace_back(x, 0, 0);
      FrameOf(arm).SetVoxelStateAtArrayPosition(x, 0, 0, VoxelState::Hidden);
    }
    return arm->DisconnectSegmentsAfterCut(cut, 9, {0, 1, 0}, false, nullptr, DamageSourceType::Sword);
  }
  static bool Has(const std::vector<BaseBodyPart*>& list, const BaseBodyPart* part) {
    return std::find(list.begin(), list.end(), part) != list.end();
  }
  std::vector<bool> ArmVoxels() const {
    std::vector<bool> live;
    for (int x = 0; x < 5; ++x) live.push_back(arm->HasVoxelAtPosition(x));
    return live;
  }

  MechBodyPart* torso = nullptr;
  MechBodyPart* arm = nullptr;
};

// The hand at the arm's end is the artificial root.
TEST_F(ArtificialRootTest, LosingTheJointToTheParentDropsTheRestOfTheRobotNotThePart) {
  MechBodyPart* hand = MakePart(1, 1, 1, "Hand", MechBodyPartType::LeftArm);
  hand->IsArtificialRoot = true;
  Join(arm, hand, 4, 0);
  const std::vector<BaseBodyPart*> off = CutArmAt({0});
  EXPECT_TRUE(arm->HasParentConnectionBeenSevered());
  EXPECT_TRUE(Has(off, torso)) << "the torso side falls away";
  EXPECT_FALSE(Has(off, arm));
  EXPECT_FALSE(Has(off, hand));
  EXPECT_EQ(ArmVoxels(), (std::vector<bool>{false, true, true, true, true})) << "the island with the root stays";
  EXPECT_TRUE(arm->HasConnectionToChildBodyPart(hand));
}

TEST_F(ArtificialRootTest, WhenTheArmIsCutInTwoTheParentSideBecomesAPieceAndTheRestOfTheRobotFalls) {
  MechBodyPart* hand = MakePart(1, 1, 1, "Hand", MechBodyPartType::LeftArm);
  hand->IsArtificialRoot = true;
  Join(arm, hand, 4, 0);
  const std::vector<BaseBodyPart*> off = CutArmAt({2});
  EXPECT_EQ(ArmVoxels(), (std::vector<bool>{false, false, false, true, true}))
      << "the two voxels at the joint go as debris, the root side stays";
  EXPECT_EQ(arm->GetNumDestroyedVoxels(), 2);
  EXPECT_TRUE(arm->HasParentConnectionBeenSevered());
  EXPECT_TRUE(Has(off, torso));
  EXPECT_TRUE(arm->HasConnectionToChildBodyPart(hand));
}

// The hand holds the artificial root further down (its finger); the arm also
// carries a shield joined at its voxel 1.
TEST_F(ArtificialRootTest, LosingTheJointToTheRootSideLetsThePartFallAwayWithItsOtherChildren) {
  for (const bool garbage : {true, false}) {
    SCOPED_TRACE(garbage ? "with severed objects" : "garbage forbidden");
    AdaptivePerformanceManager::AllowGarbage = garbage;
    if (!garbage) BuildTorsoAndArm();  // a fresh robot for the second round
    MechBodyPart* hand = MakePart(2, 1, 1, "Hand", MechBodyPartType::LeftArm);
    MechBodyPart* finger = MakePart(1, 1, 1, "Finger", MechBodyPartType::LeftArm);
    MechBodyPart* shield = MakePart(1, 1, 1, "Shield", MechBodyPartType::LeftArm);
    finger->IsArtificialRoot = true;
    Join(arm, hand, 4, 0);
    Join(arm, shield, 1, 0);
    Join(hand, finger, 1, 0);

    const std::vector<BaseBodyPart*> off = CutArmAt({4});
    EXPECT_TRUE(hand->HasParentConnectionBeenSevered());
    EXPECT_FALSE(Has(off, hand)) << "the root side stays where it is";
    EXPECT_FALSE(Has(off, finger));
    EXPECT_TRUE(shield->HasParentConnectionBeenSevered());
    EXPECT_TRUE(Has(off, shield)) << "the arm's other child goes with it";
    EXPECT_EQ(ArmVoxels(), (std::vector<bool>{false, false, false, false, false}))
        << "the arm's one island becomes a free piece";
    EXPECT_EQ(arm->GetNumDestroyedVoxels(), 4);
    EXPECT_FALSE(arm->HasParentConnectionBeenSevered()) << "its joint to the torso is not what broke";
    EXPECT_TRUE(hand->HasConnectionToChildBodyPart(finger));
  }
}

// Without an artificial root the same cut keeps the parent side.
TEST_F(ArtificialRootTest, WithoutAnArtificialRootTheParentSideStays) {
  MechBodyPart* hand = MakePart(1, 1, 1, "Hand", MechBodyPartType::LeftArm);
  Join(arm, hand, 4, 0);
  const std::vector<BaseBodyPart*> off = CutArmAt({2});
  EXPECT_EQ(ArmVoxels(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_FALSE(arm->HasParentConnectionBeenSevered());
  EXPECT_FALSE(Has(off, torso));
  EXPECT_TRUE(Has(off, hand)) << "the far island carries the hand away";
}

}  // namespace
