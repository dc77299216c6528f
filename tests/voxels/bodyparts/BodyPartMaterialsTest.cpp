// State materials of body parts: which one a part is drawn with, and how an
// override component hands its materials down.
#include <memory>

#include "engine/render/Material.h"
#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/bodyparts/OverrideBodyPartMaterials.h"

using bodypartstest::BodyPartFixture;

namespace {

using MaterialPtr = std::shared_ptr<engine::Material>;

class BodyPartMaterialsTest : public BodyPartFixture {
 protected:
  MaterialPtr normal = std::make_shared<engine::Material>();
  MaterialPtr hurt = std::make_shared<engine::Material>();
  MaterialPtr speaking = std::make_shared<engine::Material>();
  MaterialPtr dead = std::make_shared<engine::Material>();
};

TEST_F(BodyPartMaterialsTest, WantedMaterialFollowsQueueThenOwnerState) {
  enum class Owner { None, Alive, Dead, Detached };
  struct Case { bool queued; bool hasDead; Owner owner; bool expectHurt; bool expectDead; };
  const Case cases[] = {
      {true, true, Owner::Dead, true, false},      // a queued voxel wins over everything
      {false, false, Owner::Dead, false, false},   // no dead material: normal
      {false, true, Owner::Alive, false, false},
      {false, true, Owner::Dead, false, true},
      {false, true, Owner::Detached, false, true},
      {false, true, Owner::None, false, true},
  };
  for (const Case& c : cases) {
    MechBodyPart* part = MakePart(3, 3, 3);
    part->SetMaterialOverrides(normal, hurt, speaking, c.hasDead ? dead : nullptr);
    engine::GameObject* robot = engine::GameObject::Create("Robot");
    auto* owner = robot->AddComponent<Character>();
    owner->SetAlive(c.owner != Owner::Dead);
    owner->SetDetached(c.owner == Owner::Detached);
    if (c.queued) {
      VoxelBeingDestroyed burning;
      burning.VoxelPoint = {1, 1, 1};
      burning.TimeToDestroy = 100.0f;
      part->TrackVoxelToBeDestroyed(burning);
      ASSERT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 1);
    }
    part->refreshMaterial(c.owner == Owner::None ? nullptr : owner);
    const MaterialPtr expected = c.expectHurt ? hurt : c.expectDead ? dead : normal;
    EXPECT_EQ(part->GetMyVolume()->Material, expected) << static_cast<int>(c.owner) << c.queued << c.hasDead;
  }
}

TEST_F(BodyPartMaterialsTest, PartWithoutBothDamageMaterialsKeepsItsMaterial) {
  MechBodyPart* part = MakePart(2, 2, 2);
  const MaterialPtr original = part->GetMyVolume()->Material;
  part->SetMaterialOverrides(normal, nullptr, nullptr, dead);
  part->refreshMaterial(nullptr);
  EXPECT_EQ(part->GetMyVolume()->Material, original);
}

TEST_F(BodyPartMaterialsTest, OverridesReachPartsBelowExceptThoseWithTheirOwnAndNoneKeepsAMaterial) {
  MechBodyPart* torso = MakePart(2, 2, 2, "Robot", MechBodyPartType::Torso);
  MechBodyPart* arm = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
  MechBodyPart* head = MakePart(2, 2, 2, "Head", MechBodyPartType::Head);
  engine::GameObject* robot = torso->transform()->parent()->gameObject();
  arm->transform()->parent()->SetParent(robot->transform(), false);
  head->transform()->parent()->SetParent(robot->transform(), false);
  auto* headOwn = head->gameObject()->AddComponent<OverrideBodyPartMaterials>();
  headOwn->NotTakingDamage = speaking;
  headOwn->SwapMaterials();
  arm->SetMaterialOverrides(nullptr, nullptr, nullptr, dead);

  auto* overrides = robot->AddComponent<OverrideBodyPartMaterials>();
  overrides->NotTakingDamage = normal;
  overrides->TakingDamage = hurt;
  overrides->SwapMaterials();

  EXPECT_EQ(torso->_materialWhenNotTakingDamage, normal);
  EXPECT_EQ(arm->_materialWhenTakingDamage, hurt);
  EXPECT_EQ(arm->_materialWhenDead, dead);  // a none material leaves the part's own
  EXPECT_EQ(head->_materialWhenNotTakingDamage, speaking);
  EXPECT_EQ(head->_materialWhenTakingDamage, nullptr);
}

}  // namespace
