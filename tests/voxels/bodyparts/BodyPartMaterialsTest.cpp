// State materials of body parts: which one a part is drawn with, and how an
// override component hands its materials down.
#include <memory>

#include "engine/render/Material.h"
#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/OverrideBodyPartMaterials.h"

using bodypartstest::BodyPartFixture;

namespace {

using MaterialPtr = std::shared_ptr<engine::Material>;

// The four materials are separate objects compared by pointer, so each check shows exactly which
// one was chosen even though their contents are alike.
class BodyPartMaterialsTest : public BodyPartFixture {
 protected:
  MaterialPtr normal = std::make_shared<engine::Material>();
  MaterialPtr hurt = std::make_shared<engine::Material>();
  MaterialPtr speaking = std::make_shared<engine::Material>();
  MaterialPtr dead = std::make_shared<engine::Material>();
};

TEST_F(BodyPartMaterialsTest, WantedMaterialFollowsQueueThenSpeechThenOwnerState) {
  enum class Owner { None, Alive, Dead, Detached };
  // The order of these values must match the expected array below, which is indexed by them.
  enum class Want { Normal, Hurt, Speaking, Dead };
  struct Case {
    bool queued;
    bool hasDead;
    Owner owner;
    bool speaks;
    bool hasSpeaking;
    Want want;
  };
  const Case cases[] = {
      {true, true, Owner::Dead, false, true, Want::Hurt},      // a queued voxel wins over everything
      {true, true, Owner::Alive, true, true, Want::Hurt},      // ... even over speech
      {false, false, Owner::Dead, false, true, Want::Normal},  // no dead material: normal
      {false, true, Owner::Alive, false, true, Want::Normal},  {false, true, Owner::Dead, false, true, Want::Dead},
      {false, true, Owner::Detached, false, true, Want::Dead}, {false, true, Owner::None, false, true, Want::Dead},
      {false, true, Owner::Alive, true, true, Want::Speaking},  // speech beats not taking damage
      {false, true, Owner::Dead, true, true, Want::Speaking},   // ... and the dead material
      {false, true, Owner::Alive, true, false, Want::Normal},   // no speaking material
  };
  for (const Case& c : cases) {
    MechBodyPart* part = MakePart(3, 3, 3);
    part->SetMaterialOverrides(normal, hurt, c.hasSpeaking ? speaking : nullptr, c.hasDead ? dead : nullptr);
    engine::GameObject* robot = engine::GameObject::Create("Robot");
    auto* owner = robot->AddComponent<Character>();
    // Attaching makes the character alive until it is killed. A detached owner is never alive, so
    // the part treats it like a dead one and takes the dead material.
    if (c.owner != Owner::Detached) AttachToNetwork(owner);
    if (c.owner == Owner::Dead) owner->Kill(nullptr, DamageSourceType::None, -1);
    owner->SetIsSpeaking(c.speaks);
    // A single queued voxel is enough to make the part count as taking damage. Its destruction
    // time of 100 keeps it in the queue while the material is chosen.
    if (c.queued) {
      VoxelBeingDestroyed burning;
      burning.VoxelPoint = {1, 1, 1};
      burning.TimeToDestroy = 100.0f;
      part->TrackVoxelToBeDestroyed(burning);
      ASSERT_EQ(part->NumVoxelsWaitingToBeDestroyed(), 1);
    }
    // For Owner::None the character exists but is not passed on. A part without an owner is drawn
    // with the dead material, as a severed piece would be.
    part->refreshMaterial(c.owner == Owner::None ? nullptr : owner);
    const MaterialPtr expected[] = {normal, hurt, speaking, dead};
    EXPECT_EQ(part->GetMyVolume()->Material, expected[static_cast<int>(c.want)])
        << static_cast<int>(c.owner) << c.queued << c.hasDead << c.speaks << c.hasSpeaking;
  }
}

TEST_F(BodyPartMaterialsTest, SeveredCopyTakesTheStateMaterialsButNotTheSpeakingOne) {
  MechBodyPart* old = MakePart(2, 2, 2);
  old->SetMaterialOverrides(normal, hurt, speaking, dead);
  MechBodyPart* copy = MakePart(2, 2, 2);
  // The copy starts without overrides, so the three materials found on it come from this call, and
  // the missing speaking one shows that it was not handed over.
  copy->CopyValuesFromOldBodyPart(*old);
  EXPECT_EQ(copy->MaterialWhenNotTakingDamage(), normal);
  EXPECT_EQ(copy->MaterialWhenTakingDamage(), hurt);
  EXPECT_EQ(copy->MaterialWhenDead(), dead);
  EXPECT_EQ(copy->MaterialWhenSpeaking(), nullptr);
}

TEST_F(BodyPartMaterialsTest, PartWithoutBothDamageMaterialsKeepsItsMaterial) {
  MechBodyPart* part = MakePart(2, 2, 2);
  const MaterialPtr original = part->GetMyVolume()->Material;
  // Only the damage material is missing. With a full set, a refresh without an owner would choose
  // the dead material, so keeping the original shows that an incomplete pair switches off the
  // whole choice, the dead material included.
  part->SetMaterialOverrides(normal, nullptr, nullptr, dead);
  part->refreshMaterial(nullptr);
  EXPECT_EQ(part->GetMyVolume()->Material, original);
}

TEST_F(BodyPartMaterialsTest, OverridesReachPartsBelowExceptThoseWithTheirOwnAndNoneKeepsAMaterial) {
  MechBodyPart* torso = MakePart(2, 2, 2, "Robot", MechBodyPartType::Torso);
  MechBodyPart* arm = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
  MechBodyPart* head = MakePart(2, 2, 2, "Head", MechBodyPartType::Head);
  engine::GameObject* robot = torso->transform()->parent()->gameObject();
  // MakePart gives each part its own separate parent object. Hanging those parents under the
  // torso's parent builds one robot, with the arm and the head below the object that will carry
  // the overrides.
  arm->transform()->parent()->SetParent(robot->transform(), false);
  head->transform()->parent()->SetParent(robot->transform(), false);
  // The head's own component sits on the part's object and is applied first, so the robot-wide
  // swap afterwards has something it could wrongly overwrite.
  auto* headOwn = head->gameObject()->AddComponent<OverrideBodyPartMaterials>();
  headOwn->NotTakingDamage = speaking;
  headOwn->SwapMaterials();
  // The arm already has a dead material, and the robot's component leaves its dead slot empty, so
  // the swap must pass over that slot instead of clearing it.
  arm->SetMaterialOverrides(nullptr, nullptr, nullptr, dead);

  auto* overrides = robot->AddComponent<OverrideBodyPartMaterials>();
  overrides->NotTakingDamage = normal;
  overrides->TakingDamage = hurt;
  overrides->SwapMaterials();

  EXPECT_EQ(torso->MaterialWhenNotTakingDamage(), normal);
  EXPECT_EQ(arm->MaterialWhenTakingDamage(), hurt);
  EXPECT_EQ(arm->MaterialWhenDead(), dead);  // a none material leaves the part's own
  EXPECT_EQ(head->MaterialWhenNotTakingDamage(), speaking);
  // The robot's damage material does not fill the slot that the head's own component leaves empty:
  // a part with its own overrides is skipped as a whole, not slot by slot.
  EXPECT_EQ(head->MaterialWhenTakingDamage(), nullptr);
}

}  // namespace
