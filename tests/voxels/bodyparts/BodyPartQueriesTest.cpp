/*
 * Checks what a body part answers about damage, voxel positions and joints, on grids small enough
 * to work out by hand. The query tests build a part, hide its voxels with HideAll, put back a
 * chosen few and ask again, so the answer for an empty part is pinned as well as the real one. The
 * joint tests set an arm flush against a torso, let populateBodyPartConnectionLists pair the
 * touching voxels and read the pairs from the arm's ParentConnection. The last test sends such a
 * robot through a template and checks that its copies share no joint.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;
using Cubrix::VoxelState;

namespace {

class BodyPartQueriesTest : public BodyPartFixture {
 protected:
  // Only the state changes; the entries stay in the frame, so array indices keep their meaning and
  // single voxels can be written back later.
  static void HideAll(MechBodyPart* part) {
    for (auto& v : FrameOf(part).Voxels) v.State = VoxelState::Hidden;
  }
};

TEST_F(BodyPartQueriesTest, WithNoGameModeAnImmuneRobotsPartIsStillDamaged) {
  MechBodyPart* part = MakePart(2, 2, 2);
  auto* owner = part->transform()->parent()->gameObject()->AddComponent<Character>();
  owner->MakeImmuneToDamage();
  EXPECT_TRUE(part->IsAllowedToCalculateDamage(nullptr, false));
  int raised = 0;
  part->BodyPartDamaged.AddListener([&raised](int, engine::Vector3, Character*, DamageSourceType) { ++raised; });
  // The path runs along z from 0.5 to 1.5, from voxel (0, 0, 0) into (0, 0, 1). The listener must
  // still hear one event for the whole stab, not one per voxel.
  EXPECT_TRUE(part->TryStabVolume({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 1.5f}, 1, 0, nullptr, FireType::None, false,
                                  DamageSourceType::Arrow));
  EXPECT_EQ(raised, 1);
}

TEST_F(BodyPartQueriesTest, MinYQueriesFindTheLowestLayerInEveryZ) {
  MechBodyPart* part = MakePart(2, 3, 5);  // z size above y size
  HideAll(part);
  // With no live voxel the layer is -1 and the world position is empty, so callers must test the
  // result before dereferencing it.
  EXPECT_EQ(part->GetMinVoxelY(), -1);
  EXPECT_FALSE(part->GetWorldPositionOfMinLocalY());
  FrameOf(part).SetVoxelAtArrayPosition(1, 2, 0, bodypartstest::Solid());
  // The lower voxel sits at z 4, beyond the y size of 3. A scan that bounded z by the y size would
  // miss it and answer 2 from the voxel at z 0.
  FrameOf(part).SetVoxelAtArrayPosition(0, 1, 4, bodypartstest::Solid());
  EXPECT_EQ(part->GetMinVoxelY(), 1);
  EXPECT_EQ(*part->GetWorldPositionOfMinLocalY(), FrameOf(part).GetVoxelWorldPosition(0, 1, 4));
}

TEST_F(BodyPartQueriesTest, ClosestVoxelAndCubeAboveTheJoint) {
  MechBodyPart* part = MakePart(3, 3, 3);
  HideAll(part);
  // An empty frame yields (0, 0, 0), which looks just like a real hit on the first voxel, so the
  // result alone does not prove that a live voxel exists.
  EXPECT_EQ(part->GetPositionWithVoxelClosestTo(FrameOf(part), {2.5f, 2.5f, 2.5f}), CubrixPoint(0, 0, 0));
  FrameOf(part).SetVoxelAtArrayPosition(2, 1, 2, bodypartstest::Solid());
  FrameOf(part).SetVoxelAtArrayPosition(1, 1, 1, bodypartstest::Solid());
  // Measured between centres, (2, 1, 2) is 1 away from the target and (1, 1, 1) about 1.73, so the
  // first wins.
  EXPECT_EQ(part->GetPositionWithVoxelClosestTo(FrameOf(part), {2.5f, 2.5f, 2.5f}), CubrixPoint(2, 1, 2));

  MechBodyPart* parent = MakePart(1, 1, 1, "Torso", MechBodyPartType::Torso);
  part->ParentConnection->ParentBodyPart = parent;
  part->ParentConnection->PositionsInChild = {FrameOf(part).GetArrayIndex(1, 0, 1)};
  // A second argument of 0 gives an empty list, although the voxel straight above the joint is
  // live.
  EXPECT_TRUE(part->GetArrayPositionsOfCubeWithYOffsetFromParentConnectors(1, 0).empty());
  // y 1 is active, y 2 hidden, y 3 lies above the frame.
  EXPECT_EQ(part->GetArrayPositionsOfCubeWithYOffsetFromParentConnectors(1, 3),
            std::vector<int>{FrameOf(part).GetArrayIndex(1, 1, 1)});
}

// The first call settles the size for good: 0.3 is still returned after the override becomes 0.5.
// An override must therefore be set before anything reads the size.
TEST_F(BodyPartQueriesTest, ParticleSizeComesFromOverrideOrVoxelSizeAndIsKept) {
  MechBodyPart* part = MakePart(1, 1, 1);
  part->ParticleSizeOverride = 0.3f;
  EXPECT_FLOAT_EQ(part->getVoxelParticleSize(), 0.3f);
  part->ParticleSizeOverride = 0.5f;
  EXPECT_FLOAT_EQ(part->getVoxelParticleSize(), 0.3f);
}

}  // namespace

namespace {

class ConnectionAuthoringTest : public BodyPartFixture {
 protected:
  // Robot/Torso (a 2^3 part at the origin) and Robot/ArmHolder/Part (a 2^3 part just beside it on +x).
  MechBodyPart* MakeArmBesideTorso() {
    MechBodyPart* torso = MakePart(2, 2, 2, "Robot", MechBodyPartType::Torso);
    MechBodyPart* arm = MakePart(2, 2, 2, "ArmHolder", MechBodyPartType::LeftArm);
    arm->transform()->parent()->SetParent(torso->transform()->parent(), false);
    // The torso is two units wide, so an offset of 2 on x brings the arm's x 0 face against the
    // torso's x 1 face.
    arm->transform()->parent()->SetLocalPosition({2, 0, 0});
    return arm;
  }
};

// The touching faces are 2 by 2, which makes 4 pairs. Keeping only one layer leaves the 2 pairs
// along z, and with both flags set the expected layer is y 1.
TEST_F(ConnectionAuthoringTest, TouchingFacesPairUpAndTheTopLayerWinsOverTheBottom) {
  struct Case {
    bool top, bottom;
    std::size_t pairs;
  };
  for (const Case c : {Case{false, false, 4}, Case{true, false, 2}, Case{true, true, 2}, Case{false, true, 2}}) {
    MechBodyPart* arm = MakeArmBesideTorso();
    arm->OnlyConnectTopYToParent = c.top;
    arm->OnlyConnectBottomYToParent = c.bottom;
    arm->populateBodyPartConnectionLists();
    const BodyPartConnection& joint = *arm->ParentConnection;
    ASSERT_EQ(joint.PositionsInChild.size(), c.pairs);
    ASSERT_EQ(joint.PositionsInParent.size(), c.pairs);
    for (std::size_t i = 0; i < c.pairs; ++i) {
      // The joint stores flat array indices, so they are turned back into points to see that the
      // pairs lie on the arm's x 0 face.
      const CubrixPoint child = FrameOf(arm).GetVoxelArrayPosition(joint.PositionsInChild[i]);
      EXPECT_EQ(child.X, 0);
      if (c.pairs == 2) {
        EXPECT_EQ(child.Y, c.top ? 1 : 0);
      }
    }
    ASSERT_NE(joint.ParentBodyPart, nullptr);
    EXPECT_EQ(joint.ParentBodyPart->PartType, MechBodyPartType::Torso);
  }
}

}  // namespace

namespace {

// A robot's joints are authored once, on the object a stored template is made
// from; every robot built from the template then owns joints of its own that
// name its own parts.
TEST_F(ConnectionAuthoringTest, CopiesOfAStoredBodyEachOwnJointsNamingTheirOwnParts) {
  MechBodyPart* arm = MakeArmBesideTorso();
  arm->populateBodyPartConnectionLists();
  engine::GameObject* source = arm->transform()->parent()->parent()->gameObject();
  const engine::Template stored = engine::Template::FromObject(*source);
  // The source is destroyed before a copy exists, so a joint that still named the source's parts
  // could not match the parts of a copy.
  engine::DestroyImmediate(source);

  // Sorts by type: the torso goes first and any other part second, which is enough because this
  // robot has just the two.
  const auto parts = [](engine::GameObject* root) {
    std::pair<MechBodyPart*, MechBodyPart*> found{nullptr, nullptr};
    for (MechBodyPart* part : root->GetComponentsInChildren<MechBodyPart>())
      (part->PartType == MechBodyPartType::Torso ? found.first : found.second) = part;
    return found;
  };
  const auto [torsoA, armA] = parts(engine::Instantiate(stored));
  const auto [torsoB, armB] = parts(engine::Instantiate(stored));
  ASSERT_TRUE(torsoA && armA && torsoB && armB);
  EXPECT_NE(armA->ParentConnection, armB->ParentConnection);
  EXPECT_EQ(armA->ParentConnection->ParentBodyPart, torsoA);
  EXPECT_EQ(armA->ParentConnection->ChildBodyPart, armA);
  EXPECT_EQ(armB->ParentConnection->ParentBodyPart, torsoB);
  EXPECT_EQ(armA->ParentConnection->PositionsInChild.size(), 4u) << "the authored joint travels with the template";
  EXPECT_TRUE(torsoA->HasConnectionToChildBodyPart(armA));
  EXPECT_FALSE(torsoA->HasConnectionToChildBodyPart(armB));
}

}  // namespace
