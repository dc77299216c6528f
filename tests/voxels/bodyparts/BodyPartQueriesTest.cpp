#include <gtest/gtest.h>

#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;
using Cubrix::VoxelState;

namespace {

class BodyPartQueriesTest : public BodyPartFixture {
 protected:
  static void HideAll(MechBodyPart* part) {
    for (auto& v : FrameOf(part).Voxels) v.State = VoxelState::Hidden;
  }
};

TEST_F(BodyPartQueriesTest, WithNoGameModeAnImmuneRobotsPartIsStillDamaged) {
  MechBodyPart* part = MakePart(2, 2, 2);
  auto* owner = part->transform()->parent()->gameObject()->AddComponent<Character>();
  owner->SetImmuneToDamage(true);
  EXPECT_TRUE(part->IsAllowedToCalculateDamage(nullptr, false));
  int raised = 0;
  part->BodyPartDamaged.AddListener([&raised](int, engine::Vector3, Character*, DamageSourceType) { ++raised; });
  EXPECT_TRUE(part->TryStabVolume({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 1.5f}, 1, 0, nullptr, FireType::None, false,
                                  DamageSourceType::Arrow));
  EXPECT_EQ(raised, 1);
}

TEST_F(BodyPartQueriesTest, MinYQueriesFindTheLowestLayerInEveryZ) {
  MechBodyPart* part = MakePart(2, 3, 5);  // z size above y size
  HideAll(part);
  EXPECT_EQ(part->GetMinVoxelY(), -1);
  EXPECT_FALSE(part->GetWorldPositionOfMinLocalY());
  FrameOf(part).SetVoxelAtArrayPosition(1, 2, 0, bodypartstest::Solid());
  FrameOf(part).SetVoxelAtArrayPosition(0, 1, 4, bodypartstest::Solid());
  EXPECT_EQ(part->GetMinVoxelY(), 1);
  EXPECT_EQ(*part->GetWorldPositionOfMinLocalY(), FrameOf(part).GetVoxelWorldPosition(0, 1, 4));
}

TEST_F(BodyPartQueriesTest, ClosestVoxelAndCubeAboveTheJoint) {
  MechBodyPart* part = MakePart(3, 3, 3);
  HideAll(part);
  EXPECT_EQ(part->GetPositionWithVoxelClosestTo(FrameOf(part), {2.5f, 2.5f, 2.5f}), CubrixPoint(0, 0, 0));
  FrameOf(part).SetVoxelAtArrayPosition(2, 1, 2, bodypartstest::Solid());
  FrameOf(part).SetVoxelAtArrayPosition(1, 1, 1, bodypartstest::Solid());
  EXPECT_EQ(part->GetPositionWithVoxelClosestTo(FrameOf(part), {2.5f, 2.5f, 2.5f}), CubrixPoint(2, 1, 2));

  MechBodyPart* parent = MakePart(1, 1, 1, "Torso", MechBodyPartType::Torso);
  part->ParentConnection->ParentBodyPart = parent;
  part->ParentConnection->PositionsInChild = {FrameOf(part).GetArrayIndex(1, 0, 1)};
  EXPECT_TRUE(part->GetArrayPositionsOfCubeWithYOffsetFromParentConnectors(1, 0).empty());
  // y 1 is active, y 2 hidden, y 3 lies above the frame.
  EXPECT_EQ(part->GetArrayPositionsOfCubeWithYOffsetFromParentConnectors(1, 3),
            std::vector<int>{FrameOf(part).GetArrayIndex(1, 1, 1)});
}

TEST_F(BodyPartQueriesTest, ParticleSizeComesFromOverrideOrVoxelSizeAndIsKept) {
  MechBodyPart* part = MakePart(1, 1, 1);
  part->ParticleSizeOverride = 0.3f;
  EXPECT_FLOAT_EQ(part->getVoxelParticleSize(), 0.3f);
  part->ParticleSizeOverride = 0.5f;
  EXPECT_FLOAT_EQ(part->getVoxelParticleSize(), 0.3f);
}

}  // namespace
