// Which armour templates a voxel body part accepts.
#include "engine/core/GameObject.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/bodyparts/ArmorPiece.h"

using bodypartstest::BodyPartFixture;

namespace {

class ArmorPlacementTest : public BodyPartFixture {
 protected:
  // Only the object's name and the shielded kind are set. The piece is neither initialised nor
  // worn, so the acceptance check has just these two values to go on.
  ArmorPiece* MakeTemplate(const char* objectName, MechBodyPartType type) {
    auto* piece = engine::GameObject::Create(objectName)->AddComponent<ArmorPiece>();
    piece->ShieldingBodyPart = type;
    return piece;
  }
};

TEST_F(ArmorPlacementTest, TemplateFitsByKindAndParentObjectNameBeforeTheUnderscore) {
  struct Case {
    const char* name;
    MechBodyPartType type;
    bool fits;
  };
  const Case cases[] = {
      {"Arm_Plate", MechBodyPartType::LeftArm, true},
      {"Arm_Plate_Heavy", MechBodyPartType::LeftArm, true},  // only the first "_" counts
      {"Arm_Plate", MechBodyPartType::RightArm, false},      // another kind
      {"Leg_Plate", MechBodyPartType::LeftArm, false},       // another parent name
      {"Arm", MechBodyPartType::LeftArm, false},             // no "_": fits no part
      {"arm_Plate", MechBodyPartType::LeftArm, false},       // names compare exactly
  };
  // "Arm" names the parent object, while the voxel object itself is called "Part". "Arm_Plate" cut
  // at its first underscore gives "Arm" and fits, whereas "Leg_Plate" gives "Leg" and is refused.
  MechBodyPart* part = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
  for (const Case& c : cases) EXPECT_EQ(part->CanApplyArmorPiece(MakeTemplate(c.name, c.type)), c.fits) << c.name;
  EXPECT_FALSE(part->CanApplyArmorPiece(nullptr));
}

TEST_F(ArmorPlacementTest, ArmouredPartOrPartThatLostItsJointRefuses) {
  MechBodyPart* torso = MakePart(1, 1, 1, "Torso", MechBodyPartType::Torso);
  MechBodyPart* arm = MakePart(2, 1, 1, "Arm", MechBodyPartType::LeftArm);
  bodypartstest::JoinParts(torso, arm, 0);
  ArmorPiece* plate = MakeTemplate("Arm_Plate", MechBodyPartType::LeftArm);
  EXPECT_TRUE(arm->CanApplyArmorPiece(plate));
  arm->SetArmor(MakeTemplate("Arm_Worn", MechBodyPartType::LeftArm));
  EXPECT_FALSE(arm->CanApplyArmorPiece(plate));
  // With the worn piece taken off again, the refusal below can come only from the lost joint.
  arm->SetArmor(nullptr);
  // Voxel (0, 0, 0) is the arm's joint voxel. The arm is two voxels long, so one solid voxel
  // remains and the refusal is not due to an empty part.
  FrameOf(arm).SetVoxelStateAtArrayPosition(0, 0, 0, Cubrix::VoxelState::Hidden);
  EXPECT_FALSE(arm->CanApplyArmorPiece(plate));
}

}  // namespace
