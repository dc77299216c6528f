/*
 * Checks what happens to a weapon's model: it is swapped for a variant, recoloured, dropped as
 * debris, aimed with a crosshair and fitted with a hit area. The fixture sets up a WeaponManager
 * whose templates build objects marked with their own name, so a test can read off which one
 * ReplaceModelWithVariantMatching chose. PartsToDrop links the cases, since a swap replaces its
 * first entry and a drop moves that model into the level. The later tests use the game's own
 * templates, voxel models and humanoid body instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/melee/HammerImpactMeleeArea.h"
#include "combat/melee/SpearWeaponModel.h"
#include "combat/melee/SwordHitArea.h"
#include "combat/melee/WeaponManager.h"
#include "combat/melee/WeaponModel.h"
#include "combat/melee/WeaponModelTemplates.h"
#include "engine/Paths.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterModel.h"
#include "robots/HumanoidModel.h"
#include "tests/TestPaths.h"
#include "tests/combat/melee/MeleeFixture.h"
#include "tests/robots/RobotNetwork.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/ReplaceVoxelColor.h"

namespace {

using engine::Color;
using engine::Vector3;
using meleetest::TestMover;

// Marks which variant template built an object.
class VariantMark : public engine::Behaviour {
 public:
  // Written by the Variant templates and read back by CurrentVariant. An object without this
  // component was not built by one of them.
  std::string variant;
};

// Lets a test switch the swing on and off directly, without playing an attack. The answer is the
// same whatever argument is passed.
class SwingingMover : public TestMover {
 public:
  bool swinging = false;
  bool IsSwingingMeleeWeapon(int) const override { return swinging; }
};

engine::Template Variant(const std::string& name) {
  // The name is captured by value because the template runs this builder later, when the caller's
  // string may be gone.
  return engine::Template(name, [name](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<VariantMark>()->variant = name;
  });
}

// Weapons are not handed the manager; they find it themselves, so it has to exist before the first
// swap.
class WeaponModelTest : public meleetest::MeleeFixture {
 protected:
  void SetUp() override {
    MeleeFixture::SetUp();
    weapons = engine::GameObject::Create("Weapons")->AddComponent<WeaponManager>();
    weapons->GreatSwordModelTemplate = Variant("GreatSword");
    weapons->FireSwordModelTemplate = Variant("FireSword");
    weapons->FireGreatSwordModelTemplate = Variant("FireGreatSword");
    weapons->FireHammerModelTemplate = Variant("FireHammer");
    weapons->EMPHammerModelTemplate = Variant("EMPHammer");
    weapons->FireSpearModelTemplate = Variant("FireSpear");
  }
  // Builds the least a swap or drop needs: a root, one model child as the only entry of
  // PartsToDrop, and a trigger box as hit area. The area is a SwordHitArea whatever the weapon
  // type, so tests on real hit areas do not use this helper.
  template <class Model = WeaponModel>
  Model* MakeWeapon(WeaponType type) {
    engine::GameObject* object = engine::GameObject::Create("Weapon");
    auto* weapon = object->AddComponent<Model>();
    weapon->WeaponType = type;
    weapon->PartsToDrop.emplace_back(engine::GameObject::Create("Model", object->transform())->transform());
    engine::GameObject* areaObject = engine::GameObject::Create("HitArea", object->transform());
    areaObject->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    weapon->MeleeImpactArea = areaObject->AddComponent<SwordHitArea>();
    return weapon;
  }
  // Looks at the first entry only. The answer "plain" means that the model made by MakeWeapon,
  // which carries no mark, is still in place.
  static std::string CurrentVariant(const WeaponModel* weapon) {
    const VariantMark* mark = weapon->PartsToDrop[0]->gameObject()->GetComponent<VariantMark>();
    return mark != nullptr ? mark->variant : "plain";
  }

  // Valid only until a test destroys the manager, as the one on the game's own variants does.
  WeaponManager* weapons = nullptr;
};

// Fire is the strongest flag. For a sword it combines with multiplayer into a variant of its own,
// while a hammer or spear simply takes its fire model. A spear without fire stays plain even with
// both other flags set.
TEST_F(WeaponModelTest, TheVariantFollowsTheWeaponAndItsFlags) {
  struct Case {
    WeaponType type;
    bool fire, multiplayer, emp;
    const char* variant;
  };
  const Case cases[] = {
      {WeaponType::Sword, true, false, false, "FireSword"},
      {WeaponType::Sword, false, true, false, "GreatSword"},
      {WeaponType::Sword, true, true, false, "FireGreatSword"},
      {WeaponType::Hammer, true, false, true, "FireHammer"},  // fire wins over EMP
      {WeaponType::Hammer, false, false, true, "EMPHammer"},
      {WeaponType::Spear, true, true, true, "FireSpear"},
      {WeaponType::Spear, false, true, true, "plain"},
      {WeaponType::Bow, true, true, true, "plain"},  // a bow keeps its model
  };
  for (const Case& c : cases) {
    // A new weapon for every row, because a weapon remembers its last swap and that could hide the
    // next one.
    WeaponModel* weapon = MakeWeapon(c.type);
    weapon->ReplaceModelWithVariantMatching(c.fire, c.multiplayer, Color(1, 0, 0, 1), c.emp);
    EXPECT_EQ(CurrentVariant(weapon), c.variant) << static_cast<int>(c.type) << c.fire << c.multiplayer << c.emp;
  }
  // The result points at the manager's own template, not at a copy, and is null for a weapon that
  // has no multiplayer variant.
  EXPECT_EQ(weapons->GetMultiplayerVariant(WeaponType::Sword), &weapons->GreatSwordModelTemplate);
  EXPECT_EQ(weapons->GetMultiplayerVariant(WeaponType::Hammer), nullptr);
}

TEST_F(WeaponModelTest, AReplacementHappensOncePerCombination) {
  WeaponModel* sword = MakeWeapon(WeaponType::Sword);
  sword->ReplaceModelWithVariantMatching(true, false, Color(1, 1, 1, 1), false);
  // Kept to compare identity: an equal variant name alone would not reveal that the model had been
  // rebuilt. The pointer goes stale with the next real swap.
  engine::Transform* fireModel = sword->PartsToDrop[0].get();
  sword->ReplaceModelWithVariantMatching(true, false, Color(1, 1, 1, 1), false);
  EXPECT_EQ(sword->PartsToDrop[0].get(), fireModel) << "the same flags again change nothing";
  sword->ReplaceModelWithVariantMatching(true, true, Color(1, 1, 1, 1), false);
  EXPECT_EQ(CurrentVariant(sword), "FireGreatSword");
  EXPECT_EQ(sword->PartsToDrop[0]->parent(), sword->transform()) << "the copy takes the old model's place";
  // Destroyed objects disappear during the step, so the marks are counted after it. Two swaps
  // built two marked models, and only the second may remain.
  step();
  EXPECT_EQ(engine::FindObjectsOfType<VariantMark>().size(), 1u) << "the replaced models are gone";
}

// A replacement model with a solid hit box in front of its robot: the
// robot's capsule walks straight on through it, as through the rest of its
// body, instead of being pushed aside at every step.
TEST_F(WeaponModelTest, ARobotWalksStraightThroughItsReplacedWeaponModel) {
  engine::GameObject* robot = engine::GameObject::Create("Robot");
  robot->AddComponent<TestMover>();
  auto* capsule = robot->AddComponent<engine::CharacterController>();
  // With a radius of 0.4 the capsule is wide enough to run into the box, which begins 0.15 to the
  // side and 0.45 ahead.
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.8f);
  // Replaces the template from SetUp, and has to do so before the swap below builds its model from
  // it.
  weapons->GreatSwordModelTemplate =
      engine::Template("GreatSword", [](engine::GameObject& root, const engine::TemplateValues&) {
        engine::GameObject* hitbox = engine::GameObject::Create("Hitbox", root.transform());
        // Off centre on purpose: a collision would not only stop the robot but also push it
        // sideways, which the x check would notice. The box covers x from 0.15 to 0.45 and z from
        // 0.45 to 0.75.
        hitbox->transform()->SetLocalPosition(Vector3(0.3f, 0.0f, 0.6f));
        hitbox->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.3f, 0.3f, 0.3f));
      });
  WeaponModel* sword = MakeWeapon(WeaponType::Sword);
  // The weapon must hang under the robot before the swap, so that the new model's colliders can be
  // matched with the capsule above them.
  sword->transform()->SetParent(robot->transform(), false);
  sword->ReplaceModelWithVariantMatching(false, true, Color(1, 1, 1, 1), false);
  const engine::Collider* hitbox =
      sword->PartsToDrop[0]->Find("Hitbox")->gameObject()->GetComponent<engine::Collider>();
  ASSERT_NE(hitbox, nullptr);
  // Already true before any step, so the swap itself sets up the exemption. The cast is needed
  // only because the pointer is held as const; the call merely asks.
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(capsule, const_cast<engine::Collider*>(hitbox)));
  step();
  // Taken after the step, so that only the Move below counts towards the distance.
  const Vector3 from = robot->transform()->position();
  // Carries the capsule's front from z 0.4 to 0.55, past the near face of the box at 0.45.
  capsule->Move(Vector3(0.0f, 0.0f, 0.15f));
  const Vector3 moved = robot->transform()->position() - from;
  EXPECT_NEAR(moved.z, 0.15f, 0.01f);
  EXPECT_NEAR(moved.x, 0.0f, 0.01f);
}

TEST_F(WeaponModelTest, MultiplayerSwordsGetTheWiderHitArea) {
  // The two scales differ from each other and from 1, so mixing up the axes would show in the
  // result.
  weapons->MultiplayerSwordScaleY = 2.0f;
  weapons->MultiplayerSwordScaleZ = 3.0f;
  weapons->MultiplayerSwordPosX = -0.5f;
  WeaponModel* sword = MakeWeapon(WeaponType::Sword);
  sword->ReplaceModelWithVariantMatching(false, true, Color(1, 1, 1, 1), false);
  const engine::Transform* area = sword->MeleeImpactArea->transform();
  EXPECT_EQ(area->localScale(), Vector3(1, 2, 3));
  EXPECT_EQ(area->localPosition().x, -0.5f);
  WeaponModel* playerSword = MakeWeapon(WeaponType::Sword);
  // Has to be set before the swap, which reads it. The default player model takes the wider z but
  // keeps its height and its x position.
  playerSword->IsDefaultPlayerModel = true;
  playerSword->ReplaceModelWithVariantMatching(false, true, Color(1, 1, 1, 1), false);
  EXPECT_EQ(playerSword->MeleeImpactArea->transform()->localScale(), Vector3(1, 1, 3)) << "keeps its own height";
  EXPECT_EQ(playerSword->MeleeImpactArea->transform()->localPosition().x, 0.0f);
}

TEST_F(WeaponModelTest, GlowsTakeTheFavouriteHueAtFullBrightness) {
  // Its largest channel is 0.8 and its smallest 0.2, which gives a saturation of (0.8 - 0.2) / 0.8
  // = 0.75. The alpha of 0.5 is carried over to every result.
  const Color glow(0.2f, 0.4f, 0.8f, 0.5f);
  struct Case {
    Color favourite;
    Color expected;
  };
  // At full brightness the top channel is 1 and the lowest is 1 - 0.75 = 0.25, hence the last row.
  // Greys and white have no hue to lend, so the glow loses its saturation and turns white.
  const Case cases[] = {
      {Color(0.5f, 0.5f, 0.5f, 1), Color(1, 1, 1, 0.5f)},  // grey gives white
      {Color(1, 1, 1, 1), Color(1, 1, 1, 0.5f)},
      {Color(0.5f, 0, 0, 1), Color(1, 0.25f, 0.25f, 0.5f)},  // red hue, the glow's saturation 0.75
  };
  for (const Case& c : cases) {
    const Color target = WeaponModel::GetGlowTargetColor(glow, c.favourite);
    EXPECT_NEAR(target.r, c.expected.r, 1e-4f);
    EXPECT_NEAR(target.g, c.expected.g, 1e-4f);
    EXPECT_NEAR(target.b, c.expected.b, 1e-4f);
    EXPECT_EQ(target.a, c.expected.a);
  }

  // On a model: only the recolourers kept for the glow act, and only once.
  WeaponModel* sword = MakeWeapon(WeaponType::Sword);
  engine::GameObject* model = sword->PartsToDrop[0]->gameObject();
  auto* volume = model->AddComponent<Cubrix::Volume>();
  volume->XSize = volume->YSize = volume->ZSize = 2;
  volume->Material = std::make_shared<engine::Material>();
  // The volume is built by hand in this order: a frame is added, made current and split into
  // chunks before its voxels are filled.
  volume->AddFrame(0);
  volume->SetFrame(0);
  volume->CreateChunks();
  // Every voxel gets the glow colour, so each one matches the recolourer's Old value.
  for (auto& v : volume->GetCurrentFrame().Voxels)
    v = Cubrix::Voxel(Cubrix::VoxelState::Active, 0, engine::Color32(glow));
  auto* recolour = model->AddComponent<ReplaceVoxelColor>();
  // This flag marks a recolourer as one that waits for the glow instead of running by itself at
  // the start.
  recolour->ReplaceColorOnStart = false;
  recolour->Old = glow;
  recolour->New = glow;
  // With all flags off the sword keeps this model, so the change of colour comes from the glow
  // step alone.
  sword->ReplaceModelWithVariantMatching(false, false, Color(0.5f, 0.5f, 0.5f, 1), false);
  EXPECT_EQ(volume->GetCurrentFrame().Voxels[0].Color, engine::Color32(Color(1, 1, 1, 0.5f)));
}

TEST_F(WeaponModelTest, DroppingTurnsTheWeaponIntoCollectableDebrisOnce) {
  auto* levelRoot = engine::GameObject::Create("Level")->AddComponent<LevelSpecificWorldRoot>();
  TestMover* owner = MakeRobot("Owner");
  WeaponModel* sword = MakeWeapon(WeaponType::Sword);
  sword->SetOwner(owner);
  EXPECT_EQ(sword->GetOwner(), owner);
  // Fetched before the drop, so that the same object can be followed to its new place.
  engine::Transform* model = sword->PartsToDrop[0].get();
  model->gameObject()->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  sword->DropWeapon();
  EXPECT_TRUE(sword->IsWeaponDropped());
  EXPECT_EQ(sword->GetOwner(), nullptr);
  EXPECT_FALSE(sword->gameObject()->activeSelf());
  // The drop puts a new object between the level root and the model; the body and the garbage data
  // sit on that object.
  engine::Transform* debris = model->parent();
  ASSERT_NE(debris, sword->transform());
  EXPECT_EQ(debris->parent(), levelRoot->transform());
  // No step has run since the drop, so this is still the launch speed, before gravity changes it.
  EXPECT_EQ(debris->gameObject()->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 5, 0));
  const GarbageTarget* garbage = debris->gameObject()->GetComponent<GarbageTarget>();
  ASSERT_NE(garbage, nullptr);
  EXPECT_TRUE(garbage->IsInterestingGarbage);
  EXPECT_EQ(garbage->SortingWeaponType, WeaponType::Sword);
  EXPECT_EQ(garbage->State, GarbageState::ReadyToCollect);
  // Turned solid, as a trigger would let the debris sink through the floor.
  EXPECT_FALSE(model->gameObject()->GetComponent<engine::Collider>()->isTrigger());
  // Switched back on by hand: if the second drop did its work again, it would hide the weapon once
  // more.
  sword->gameObject()->SetActive(true);
  sword->DropWeapon();
  EXPECT_TRUE(sword->gameObject()->activeSelf()) << "a second drop does nothing";

  WeaponModel* hidden = MakeWeapon(WeaponType::Hammer);
  // Inactive before the drop, so no debris is made and the model stays where it was.
  hidden->gameObject()->SetActive(false);
  hidden->DropWeapon();
  EXPECT_TRUE(hidden->IsWeaponDropped());
  EXPECT_EQ(hidden->PartsToDrop[0]->parent(), hidden->transform()) << "an inactive weapon is only marked";

  WeaponModel* shield = MakeWeapon(WeaponType::Shield);
  engine::GameObject* plate = engine::GameObject::Create("Plate", shield->transform());
  // With an entry in this list the drop hides the listed objects and leaves the weapon's root
  // active.
  shield->PartsToHideInsteadOfRoot.emplace_back(plate);
  shield->DropWeapon();
  EXPECT_FALSE(plate->activeSelf());
  EXPECT_TRUE(shield->gameObject()->activeSelf());
}

TEST_F(WeaponModelTest, TheSpearCrosshairShowsWhileTheMainPlayerAims) {
  auto* ui = engine::GameObject::Create("UI")->AddComponent<GameUIRoot>();
  ui->InstantiatedUIObject = engine::GameObject::Create("Created")->transform();
  auto* spear = MakeWeapon<SpearWeaponModel>(WeaponType::Spear);
  // The template adds nothing, so the follower component found on the crosshair below does not
  // come from it.
  spear->SpearCrossHairTemplate =
      engine::Template("CrossHair", [](engine::GameObject&, const engine::TemplateValues&) {});
  spear->CrossHairTarget = engine::GameObject::Create("Tip", spear->transform())->transform();
  auto* owner = engine::GameObject::Create("Player")->AddComponent<SwingingMover>();
  robotstest::RobotNetwork network;
  ASSERT_TRUE(network.Start(engine));
  network.Attach(owner);
  tracker->SetPlayer(owner);
  spear->SetOwner(owner);
  step();
  ASSERT_NE(spear->GetCrossHair(), nullptr);
  EXPECT_EQ(spear->GetCrossHair()->transform()->parent(), ui->InstantiatedUIObject.get());
  EXPECT_EQ(spear->GetCrossHair()->GetComponent<FollowWorldTransform>()->TargetTransform(),
            spear->CrossHairTarget.get());
  step();
  // Two steps have run by now. A widening repeated at each step would have gone on growing past 5.
  EXPECT_EQ(spear->MeleeImpactArea->transform()->localScale().x, 5.0f) << "widened once";
  // Aiming ends when the swing begins, so the next step takes the crosshair away. It returns once
  // the swing is over.
  owner->swinging = true;
  step();
  EXPECT_EQ(spear->GetCrossHair(), nullptr);
  owner->swinging = false;
  step();
  ASSERT_NE(spear->GetCrossHair(), nullptr);
  // Disabling the spear removes the crosshair at once, with no step in between.
  spear->gameObject()->SetActive(false);
  EXPECT_EQ(spear->GetCrossHair(), nullptr);
  // Without a tracked player the owner is no longer the main one, so the reactivated spear shows
  // nothing.
  tracker->SetPlayer(nullptr);
  spear->gameObject()->SetActive(true);
  step();
  EXPECT_EQ(spear->GetCrossHair(), nullptr);
  network.Stop(engine);
}

}  // namespace

namespace {

TEST_F(WeaponModelTest, TheGamesVariantsAreOurModelsWithTheirGlow) {
  // The fixture's manager has to be gone, which takes a step, before the game's own is created.
  // Otherwise Instance could still answer with the old one, and the checks would see the marked
  // templates.
  engine::Destroy(weapons->gameObject());
  step();
  engine::Instantiate(WeaponManager::MakeTemplate());
  WeaponManager* shipped = WeaponManager::Instance();
  ASSERT_NE(shipped, nullptr);
  for (const engine::Template* t :
       {&shipped->GreatSwordModelTemplate, &shipped->FireSwordModelTemplate, &shipped->FireGreatSwordModelTemplate,
        &shipped->FireHammerModelTemplate, &shipped->EMPHammerModelTemplate, &shipped->FireSpearModelTemplate}) {
    ASSERT_TRUE(t->valid());
    engine::GameObject* model = engine::Instantiate(*t);
    EXPECT_NE(model->GetComponent<Cubrix::Volume>(), nullptr) << t->name();
    const ReplaceVoxelColor* glow = model->GetComponent<ReplaceVoxelColor>();
    ASSERT_NE(glow, nullptr) << t->name();
    // The glow has to wait for the swap, where the favourite colour is known.
    EXPECT_FALSE(glow->ReplaceColorOnStart);
  }
  // Every weapon's animations are the robots' controllers.
  for (const WeaponManager::Controller& controller :
       {shipped->GetDefaultUpperBodyAnimator(), shipped->GetHammerUpperBodyAnimator(),
        shipped->GetSpearUpperBodyAnimator(), shipped->Multiplayer_DefaultUpperBodyAnimator,
        shipped->Multiplayer_HammerUpperBodyAnimator, shipped->Multiplayer_SpearUpperBodyAnimator,
        shipped->GetDualSwordHammerUpperBodyAnimator(false), shipped->GetDualSwordHammerUpperBodyAnimator(true),
        shipped->GetClawAnimator(false), shipped->GetClawAnimator(true), shipped->DefaultLegsAnimator})
    EXPECT_NE(controller, nullptr);
  // Only some controllers count as combat ones: the default legs do, the claw does not.
  EXPECT_TRUE(shipped->IsCombatAnimationController(shipped->DefaultLegsAnimator.get()));
  EXPECT_FALSE(shipped->IsCombatAnimationController(shipped->GetClawAnimator(false).get()));
  engine::GameObject* crossHair = engine::Instantiate(WeaponModelTemplates::SpearCrossHair());
  EXPECT_NE(crossHair->GetComponent<FollowWorldTransform>(), nullptr);
  EXPECT_EQ(crossHair->transform()->childCount(), 2);
}

}  // namespace

namespace {

TEST_F(WeaponModelTest, OurWeaponModelsGetTheHitAreaOfTheirKindAlongTheirStrikingPart) {
  // For a weapon without an area the source column is not compared, since the loop moves on before
  // reaching it.
  struct Case {
    const char* model;
    WeaponType type;
    bool hasArea;
    DamageSourceType source;
  };
  const Case cases[] = {{"models/Sword", WeaponType::Sword, true, DamageSourceType::Sword},
                        {"models/Spear", WeaponType::Spear, true, DamageSourceType::Spear},
                        {"models/Hammer", WeaponType::Hammer, true, DamageSourceType::Hammer},
                        {"models/Bow", WeaponType::Bow, false, DamageSourceType::None},
                        {"models/Shield", WeaponType::Shield, false, DamageSourceType::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Cubrix::Volume* volume = Cubrix::VoxelModel::Load(c.model).Instantiate();
    // The weapon sits on the volume's own object here, so the area is fitted straight to the
    // loaded model.
    auto* weapon = volume->gameObject()->AddComponent<WeaponModel>();
    weapon->WeaponType = c.type;
    WeaponModelTemplates::AddHitArea(*weapon);
    MeleeImpactArea* area = weapon->MeleeImpactArea.get();
    ASSERT_EQ(area != nullptr, c.hasArea);
    if (area == nullptr) continue;
    EXPECT_EQ(area->DamageSourceType, c.source);
    const engine::Collider* trigger = area->GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    // Height of the model's top above its pivot, which lies at the origin. A model 20 voxels high
    // with voxels of 0.1 and a pivot at 0.5 would end at 20 * 0.1 - 0.5 = 1.5.
    const float top = static_cast<float>(volume->YSize) * volume->VoxelSize - volume->Pivot.y;
    // The casts choose the checks that suit the kind of area: a blade is judged by its edge
    // points, a hammer by its centre of impact.
    if (auto* blade = dynamic_cast<BladeCutArea*>(area)) {
      EXPECT_NEAR(blade->EdgePoint2->position().y, top, 1e-4f) << "the blade reaches the tip";
      EXPECT_LT(blade->EdgePoint1->position().y, blade->EdgePoint2->position().y);
    }
    if (auto* hammer = dynamic_cast<HammerImpactMeleeArea*>(area)) {
      ASSERT_TRUE(hammer->ImpactCenterPoint);
      EXPECT_GT(hammer->ImpactCenterPoint->position().y, top * 0.5f) << "the centre is on the head";
    }
    // Bound to a robot, the weapon is that robot's.
    TestMover* robot = MakeRobot("Wielder");
    weapon->SetOwner(robot);
    EXPECT_EQ(weapon->GetOwner(), robot);
    // A second call must keep the existing area, because the owner has already been set through
    // it.
    WeaponModelTemplates::AddHitArea(*weapon);
    EXPECT_EQ(weapon->MeleeImpactArea.get(), area) << "a weapon gets one area";
  }
}

}  // namespace

namespace {

// Our humanoid body: each weapon's voxel model hangs under the weapon, so the
// drop has a piece to let fall.
TEST_F(WeaponModelTest, AWeaponOfOurRobotsBodyFallsToTheFloorWhenDropped) {
  // The content path and the animation library are static state shared with other tests, so both
  // are reset at the end.
  engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
  engine::AnimationLibrary::Clear();
  engine::GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
  engine::Physics::SetGravity({0.0f, -20.0f, 0.0f});
  auto* levelRoot = engine::GameObject::Create("Level")->AddComponent<LevelSpecificWorldRoot>();
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  // The box is one unit high and centred at -0.5, which puts the floor's surface at y = 0.
  floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
  floor->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});

  TestMover* robot = MakeRobot("Wielder");
  engine::GameObject* body = engine::Instantiate(HumanoidModel::GetTemplate(), robot->transform());
  auto* model = body->GetComponent<CharacterModel>();
  ASSERT_NE(model, nullptr);
  for (WeaponType type :
       {WeaponType::Sword, WeaponType::Hammer, WeaponType::Spear, WeaponType::Bow, WeaponType::Shield}) {
    SCOPED_TRACE(static_cast<int>(type));
    const WeaponModel* weapon = model->GetWeaponModel(type);
    ASSERT_NE(weapon, nullptr);
    // One entry each: it is what a swap replaces and what a drop lets fall.
    ASSERT_EQ(weapon->PartsToDrop.size(), 1u);
    const Cubrix::Volume* volume = weapon->GetPrimaryVolume();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->transform()->parent(), weapon->transform()) << "the model is the weapon's child";
  }
  // The shield still blocks with its own part.
  const WeaponModel* shield = model->GetWeaponModel(WeaponType::Shield);
  EXPECT_NE(shield->GetPrimaryVolume()->GetComponent<SwordBlockArea>(), nullptr);

  // A variant takes the sword's model's place: the sword's body part leaves
  // the robot's list of parts at once.
  const std::size_t parts = robot->GetAllBodyParts().size();
  WeaponModel* sword = model->GetWeaponModel(WeaponType::Sword);
  sword->ReplaceModelWithVariantMatching(true, false, Color(1, 0, 0, 1), false);
  EXPECT_EQ(CurrentVariant(sword), "FireSword");
  ASSERT_EQ(robot->GetAllBodyParts().size(), parts - 1);
  for (const MechBodyPart* part : robot->GetAllBodyParts()) EXPECT_NE(part->PartType, MechBodyPartType::Weapon);

  WeaponModel* spear = model->GetWeaponModel(WeaponType::Spear);
  // An inactive weapon would only be marked as dropped, and the model would never leave it.
  ASSERT_TRUE(spear->gameObject()->activeInHierarchy());
  engine::Transform* blade = spear->PartsToDrop[0].get();
  const float heldAt = blade->position().y;
  ASSERT_GT(heldAt, 1.0f) << "held in the hand";
  spear->DropWeapon();
  EXPECT_FALSE(spear->gameObject()->activeSelf());
  ASSERT_NE(blade->parent(), nullptr);
  // The same nesting as in the simpler drop test: model, debris object, level root.
  EXPECT_EQ(blade->parent()->parent(), levelRoot->transform());
  EXPECT_TRUE(blade->gameObject()->activeInHierarchy()) << "the model left the hidden weapon";
  EXPECT_NE(blade->parent()->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
  // Thrown up at 5 against a gravity of 20, the debris rises for a quarter of a second and is back
  // at its start after half a second. That leaves ample time to land and settle.
  stepSeconds(3.0);
  EXPECT_LT(blade->position().y, heldAt - 0.5f) << "it fell";
  // The model's origin need not be its lowest point, so the bound leaves some room below the
  // surface. Had it missed the floor, it would be dozens of units lower by now.
  EXPECT_GT(blade->position().y, -0.5f) << "and lies on the floor";
  engine::Paths::SetContentPath("");
  engine::AnimationLibrary::Clear();
}

}  // namespace
