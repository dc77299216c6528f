#include <gtest/gtest.h>

#include "arena/FireManager.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/bodyparts/ArmorPiece.h"

using bodypartstest::BodyPartFixture;
using engine::Vector3;

namespace {

class ArmorTest : public BodyPartFixture {
 protected:
  void Join(MechBodyPart* child, MechBodyPart* parent, int childIndex, int parentIndex) {
    child->ParentConnection->ParentBodyPart = parent;
    child->ParentConnection->ChildBodyPart = child;
    child->ParentConnection->PositionsInChild = {childIndex};
    child->ParentConnection->PositionsInParent = {parentIndex};
    parent->OnChildPartStarted(child->ParentConnection);
  }
  ArmorPiece* Wear(MechBodyPart* part, bool protectParent) {
    auto* piece = engine::GameObject::Create("Armor")->AddComponent<ArmorPiece>();
    piece->ProtectParent = protectParent;
    piece->Initialize(part, nullptr);
    part->SetArmor(piece);
    return piece;
  }
};

TEST_F(ArmorTest, BlowOnTheParentBreaksThePadOnTheSideItCameFrom) {
  MechBodyPart* torso = MakePart(2, 2, 2, "Torso", MechBodyPartType::Torso);
  MechBodyPart* left = MakePart(1, 1, 1, "PadL", MechBodyPartType::ShoulderPadL);
  MechBodyPart* right = MakePart(1, 1, 1, "PadR", MechBodyPartType::ShoulderPadR);
  left->transform()->parent()->SetPosition({-5, 0, 0});
  right->transform()->parent()->SetPosition({5, 0, 0});
  Join(left, torso, 0, 0);
  Join(right, torso, 0, 1);
  ArmorPiece* leftPad = Wear(left, true);
  ArmorPiece* rightPad = Wear(right, true);
  EXPECT_TRUE(torso->IsProtectedByArmor());
  torso->DestroyArmor({-1, 0, 0}, false, false);  // moving to -x: it came from +x
  EXPECT_TRUE(rightPad->HasBeenDestroyed());
  EXPECT_FALSE(leftPad->HasBeenDestroyed());
  EXPECT_FALSE(right->IsProtectedByArmor());
  EXPECT_TRUE(torso->IsProtectedByArmor());
}

TEST_F(ArmorTest, FireReachingAnArmouredChildBreaksTheArmourInstead) {
  FireSpreadDefinition fire;
  fire.StartSpreadProbability = 1.0f;
  fire.MinSpreadProbability = 1.0f;
  fire.WaitBetweenSpreads = 0.01f;
  fire.WaitBeforeDestroy = 100.0f;
  FireManager::SetFireSpreadDefinition(FireType::Weapon2, fire);
  MechBodyPart* torso = MakePart(1, 1, 1, "Torso", MechBodyPartType::Torso);
  MechBodyPart* arm = MakePart(1, 1, 1, "Arm", MechBodyPartType::LeftArm);
  Join(arm, torso, 0, 0);
  ArmorPiece* armour = Wear(arm, false);
  torso->TrySetOnFire(0, FireManager::GetFireSpreadDefinition(FireType::Weapon2), DamageSourceType::FireTrap);
  torso->UpdateMe();  // lit
  stepSeconds(0.05);
  torso->UpdateMe();  // the spread reaches the joint
  EXPECT_TRUE(armour->HasBeenDestroyed());
  EXPECT_FALSE(arm->IsAnyVoxelWaitingtoBeDestroyed());
  EXPECT_FALSE(arm->HasVoxelsToSetOnFire());
}

}  // namespace
