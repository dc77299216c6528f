// The eye recolourer: the glow flash, the death fade with its two colour
// steps started by the owner's death, and the death colour on a severed copy
// of the eyes.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/bodyparts/OverrideBodyPartMaterials.h"
#include "voxels/bodyparts/ReplaceVoxelColorOnDeath.h"
#include "voxels/bodyparts/SeveredBodyPart.h"
#include "voxels/bodyparts/SeveredVolumeGenerator.h"
#include "voxels/bodyparts/VoxelMaterialManager.h"

using bodypartstest::BodyPartFixture;

namespace {

const engine::Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);
const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);

// The recolourer reads its flash colour and times from the material manager, so the manager is set
// up before any eyes are made. A test calls MakeEyes and then starts a flash or a fade on
// `replacer`.
class ReplaceVoxelColorOnDeathTest : public BodyPartFixture {
 protected:
  void SetUp() override {
    manager = engine::GameObject::Create("Materials")->AddComponent<VoxelMaterialManager>();
    manager->EyeDeathColor = kRed;
    // The glow rises for 0.25 seconds and is over at 0.5. With frames of 0.125 seconds, which
    // floats hold exactly, the rise takes two frames and the glow can be compared at known times.
    manager->EyeDeathFlashTimeUp = 0.25f;
    manager->EyeDeathFlashTimeTotal = 0.5f;
    frameSeconds = 0.125;
  }
  // Blue eyes (a bar of `length` voxels) under a robot.
  // Eyes on a robot; with deadOwner the robot dies before the recolourer starts.
  MechBodyPart* MakeEyes(int length = 2, bool deadOwner = false) {
    MechBodyPart* eyes = MakePart(length, 1, 1, "Robot", MechBodyPartType::Head);
    // The robot goes on the parent object that MakePart created, so the eyes find it above them.
    owner = eyes->transform()->parent()->gameObject()->AddComponent<Character>();
    if (deadOwner) Kill(owner);
    for (auto& v : FrameOf(eyes).Voxels) v.Color = engine::Color32(kBlue);
    // A starting glow of 1 lets the tests tell a flash that adds to it from a fade that does not.
    eyes->GetMyVolume()->Material->SetFloat("_GlowAmount", 1.0f);
    replacer = eyes->gameObject()->AddComponent<ReplaceVoxelColorOnDeath>();
    // Switched off before the first step, so the recolourer does not replace colours when it
    // starts. New names the colour that counts as the eye colour.
    replacer->ReplaceColorOnStart = false;
    replacer->New = kBlue;
    replacer->DeathColor = kBlack;
    // One step lets the recolourer start before the test goes on.
    step();
    return eyes;
  }
  static void Kill(Character* robot) { robot->Kill(nullptr, DamageSourceType::Sword, 1); }
  engine::Color32 EyeColor(MechBodyPart* eyes) { return FrameOf(eyes).GetVoxelAtArrayPosition(0, 0, 0)->Color; }

  VoxelMaterialManager* manager = nullptr;
  Character* owner = nullptr;
  // A finished death fade destroys this component, so tests that run one to its end watch it
  // through an engine::Ref instead of this plain pointer.
  ReplaceVoxelColorOnDeath* replacer = nullptr;
};

TEST_F(ReplaceVoxelColorOnDeathTest, FlashGlowsUpAndDownThenRestoresTheMaterial) {
  MechBodyPart* eyes = MakeEyes();
  const auto original = eyes->GetMyVolume()->Material;
  auto normal = std::make_shared<engine::Material>();
  // The part now has a state material that a refresh would put on, which gives the refreshMaterial
  // call below something to hold back.
  eyes->SetMaterialOverrides(normal, std::make_shared<engine::Material>(), nullptr, nullptr);

  replacer->FlashEyeGlow();
  // The flash runs on a copy, so the glow never gets written into the original material.
  const auto animated = eyes->GetMyVolume()->Material;
  EXPECT_NE(animated, original);
  step(3);  // the glow wrote t = 0 and 0.125, now 0.25
  // The flash adds to the glow of 1 the eyes started with: 1 + 0.25 / 0.5 * 20 = 11.
  EXPECT_FLOAT_EQ(animated->GetFloat("_GlowAmount"), 1.0f + 0.25f / 0.5f * 20.0f);
  EXPECT_TRUE(replacer->IsPlayingDeathAnimation());
  eyes->refreshMaterial(owner);  // the state material waits while the eyes play
  EXPECT_EQ(eyes->GetMyVolume()->Material, animated);

  stepSeconds(1.5);
  EXPECT_FALSE(replacer->IsPlayingDeathAnimation());
  EXPECT_EQ(eyes->GetMyVolume()->Material, original);
  EXPECT_EQ(EyeColor(eyes), engine::Color32(kBlue));
  // Asking for a copy of the same original returns the very one the flash used, which shows it was
  // handed back and not dropped.
  EXPECT_EQ(manager->GetCachedCopyOfMaterial(original), animated);  // the copy went back to the pool
}

TEST_F(ReplaceVoxelColorOnDeathTest, FlashDoesNothingForADeadOwner) {
  // The owner is dead before the recolourer exists, so the flash has to check the robot's state
  // and cannot rely on having heard it die.
  MechBodyPart* eyes = MakeEyes(2, true);
  const auto original = eyes->GetMyVolume()->Material;
  replacer->FlashEyeGlow();
  EXPECT_FALSE(replacer->IsPlayingDeathAnimation());
  EXPECT_EQ(eyes->GetMyVolume()->Material, original);
}

TEST_F(ReplaceVoxelColorOnDeathTest, DeathTurnsEyesToTheFlashColourThenTheDeathColourAndRemovesTheComponent) {
  MechBodyPart* eyes = MakeEyes();
  const auto original = eyes->GetMyVolume()->Material;
  engine::Ref<ReplaceVoxelColorOnDeath> handle = replacer;
  // The handler is called directly while the robot still lives, which tests the fade apart from
  // the event. OwnersDeathStartsTheFade covers the event.
  replacer->onOwnerDied();
  // The flash colour is there at once, before any frame has passed.
  EXPECT_EQ(EyeColor(eyes), engine::Color32(kRed));
  step(2);
  // After two frames the fade is at 0.125 seconds, halfway up: 0.125 / 0.25 * 20 = 10. Unlike the
  // flash, it starts from zero and leaves out the material's glow of 1.
  EXPECT_FLOAT_EQ(eyes->GetMyVolume()->Material->GetFloat("_GlowAmount"), 0.125f / 0.25f * 20.0f);
  stepSeconds(1.0);
  EXPECT_EQ(EyeColor(eyes), engine::Color32(kBlack));
  EXPECT_EQ(eyes->GetMyVolume()->Material, original);
  // The component removes itself at the end of the fade, and the eyes have their original material
  // back by then.
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(ReplaceVoxelColorOnDeathTest, SeveredCopyOfTheEyesShowsTheDeathColour) {
  MechBodyPart* eyes = MakeEyes(8);
  auto* overrides = eyes->gameObject()->AddComponent<OverrideBodyPartMaterials>();
  overrides->NotTakingDamage = std::make_shared<engine::Material>();
  overrides->TakingDamage = std::make_shared<engine::Material>();
  // Joined to a face at the first voxel: the far half is cut off as a copy.
  MechBodyPart* face = MakePart(1, 1, 1, "Face", MechBodyPartType::Torso);
  // The face holds the eyes at voxel 0, so the group with cells 0 to 3 stays and the one with
  // cells 4 to 7 comes off.
  bodypartstest::JoinParts(face, eyes, 0);
  // The far half now holds three colours: blue as the eye colour, red as the flash colour at cell
  // 5, and a green at cell 6 that belongs to neither.
  FrameOf(eyes).SetVoxelAtArrayPosition(5, 0, 0, Cubrix::Voxel(Cubrix::VoxelState::Active, 0, engine::Color32(kRed)));
  FrameOf(eyes).SetVoxelAtArrayPosition(6, 0, 0,
                                        Cubrix::Voxel(Cubrix::VoxelState::Active, 0, engine::Color32(0, 255, 0, 255)));
  std::vector<BodyPartVoxelGroup> groups(2);
  for (int x = 0; x < 8; ++x) (x < 4 ? groups[0] : groups[1]).Positions.emplace_back(x, 0, 0);

  const auto off = eyes->DisconnectSegmentsAfterCut(groups, 1, {1, 0, 0}, false, nullptr, DamageSourceType::Sword);

  ASSERT_EQ(off.size(), 1u);
  auto* copy = dynamic_cast<MechBodyPart*>(off[0]);
  ASSERT_NE(copy, nullptr);
  // The copy wears the override for an undamaged part, not the material of the eyes it was cut
  // from.
  EXPECT_EQ(copy->GetMyVolume()->Material, overrides->NotTakingDamage);
  EXPECT_EQ(FrameOf(copy).GetVoxelAtArrayPosition(4, 0, 0)->Color, engine::Color32(kBlack));  // was the eye colour
  EXPECT_EQ(FrameOf(copy).GetVoxelAtArrayPosition(5, 0, 0)->Color, engine::Color32(kBlack));  // was the flash colour
  // Only the eye and flash colours turn to the death colour, so the green voxel comes through
  // unchanged.
  EXPECT_EQ(FrameOf(copy).GetVoxelAtArrayPosition(6, 0, 0)->Color, engine::Color32(0, 255, 0, 255));
  EXPECT_EQ(EyeColor(eyes), engine::Color32(kBlue));  // the eyes that stay keep their colour
}

TEST_F(ReplaceVoxelColorOnDeathTest, OwnersDeathStartsTheFade) {
  MechBodyPart* eyes = MakeEyes();
  engine::Ref<ReplaceVoxelColorOnDeath> handle = replacer;
  Kill(owner);
  // No step has run since Kill, so the fade begins within the death event. That also means
  // `replacer` is still alive here.
  EXPECT_TRUE(replacer->IsPlayingDeathAnimation());
  EXPECT_EQ(EyeColor(eyes), engine::Color32(kRed));
  stepSeconds(1.0);
  EXPECT_EQ(EyeColor(eyes), engine::Color32(kBlack));
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(ReplaceVoxelColorOnDeathTest, EyesWithoutAnOwnerAboveThemNeverFade) {
  // The robot is a sibling of the eyes' object, not above it.
  MechBodyPart* eyes = MakePart(2, 1, 1, "Loose", MechBodyPartType::Head);
  for (auto& v : FrameOf(eyes).Voxels) v.Color = engine::Color32(kBlue);
  // Created under the parent of the eyes, the robot shares their hierarchy without being an
  // ancestor, which is what decides ownership.
  auto* bystander = engine::GameObject::Create("Robot", eyes->transform()->parent())->AddComponent<Character>();
  replacer = eyes->gameObject()->AddComponent<ReplaceVoxelColorOnDeath>();
  replacer->ReplaceColorOnStart = false;
  replacer->New = kBlue;
  step();
  Kill(bystander);
  replacer->FlashEyeGlow();  // no owner: no flash either
  stepSeconds(1.0);
  EXPECT_FALSE(replacer->IsPlayingDeathAnimation());
  EXPECT_EQ(EyeColor(eyes), engine::Color32(kBlue));
}

TEST_F(ReplaceVoxelColorOnDeathTest, DestroyedRecolourerIsNotCalledWhenItsOwnerDies) {
  // A detached owner keeps the listener, which must still be skipped.
  for (const bool detached : {false, true}) {
    MechBodyPart* eyes = MakeEyes();
    if (!detached) AttachToNetwork(owner);
    // The component is gone before the robot dies. If its handler still ran, the eyes would turn
    // red and end up black instead of staying blue.
    engine::DestroyImmediate(replacer);
    Kill(owner);
    stepSeconds(1.0);
    EXPECT_EQ(EyeColor(eyes), engine::Color32(kBlue)) << detached;
  }
}

TEST_F(ReplaceVoxelColorOnDeathTest, CopyValuesFromTakesTheEyeColoursAndTheDeathColourOnlyIntoAnEyeRecolourer) {
  engine::GameObject* object = engine::GameObject::Create("Source");
  auto* source = object->AddComponent<ReplaceVoxelColorOnDeath>();
  source->Old = kRed;
  source->New = kBlue;
  source->ReplaceColorOnStart = false;
  source->DeathColor = kBlack;

  auto* plain = engine::GameObject::Create("Plain")->AddComponent<ReplaceVoxelColor>();
  // The source is an eye recolourer but the target is a plain one, which takes just the three
  // values both kinds share.
  plain->CopyValuesFrom(*source);
  EXPECT_EQ(plain->Old, kRed);
  EXPECT_EQ(plain->New, kBlue);
  EXPECT_FALSE(plain->ReplaceColorOnStart);

  auto* eyes = engine::GameObject::Create("Eyes")->AddComponent<ReplaceVoxelColorOnDeath>();
  eyes->CopyValuesFrom(*source);
  EXPECT_EQ(eyes->Old, kRed);
  EXPECT_EQ(eyes->New, kBlue);
  EXPECT_FALSE(eyes->ReplaceColorOnStart);
  // Only between two eye recolourers does the death colour travel along with the rest.
  EXPECT_EQ(eyes->DeathColor, kBlack);
}

TEST_F(ReplaceVoxelColorOnDeathTest, RecolourerOnASeveredCopyKeepsTheEyeColours) {
  MechBodyPart* eyes = MakeEyes(4);
  replacer->Old = kRed;
  engine::GameObject* piece = engine::GameObject::Create("Piece");
  SeveredVolumeGenerator::BuildSeveredPieceObject(*piece);
  // The plain recolourer is placed on the first child of the piece before FillCopy runs, so that
  // the fill finds it and can hand it the values.
  auto* copyRecolor = piece->transform()->GetChild(0)->gameObject()->AddComponent<ReplaceVoxelColor>();
  VoxelAtPosition last;
  last.Voxel = *FrameOf(eyes).GetVoxelAtArrayPosition(3, 0, 0);
  last.ArrayPosition = {3, 0, 0};
  const std::vector<VoxelAtPosition> voxels = {last};

  // A single voxel, the last of the four, is enough to fill the copy.
  ASSERT_NE(SeveredVolumeGenerator::FillCopy(*piece, *eyes->GetMyVolume(), voxels, {}), nullptr);

  // Old was set in this test, while New and the switched-off start come from MakeEyes, so all
  // three must have been taken from the recolourer on the eyes.
  EXPECT_EQ(copyRecolor->Old, kRed);
  EXPECT_EQ(copyRecolor->New, kBlue);
  EXPECT_FALSE(copyRecolor->ReplaceColorOnStart);
}

}  // namespace
