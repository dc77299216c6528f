/*
 * Checks swung hammers, stationary hazards and the laser's sweep count through the cracks, falls,
 * stuns, effects and sounds they cause. Contacts are handed over directly and resolved by the next
 * engine step, with results read from the recording parts and robots of the shared fixture. Much
 * of the behaviour depends on time: attack renewal, effect spacing and environment sounds each
 * have their own wait, so the lengths of the steps are part of the expectations. Directions depend
 * on the history of the impact centre, so the order of moves and steps matters too.
 */
#include <gtest/gtest.h>

#include "combat/melee/HammerImpactMeleeArea.h"
#include "combat/melee/MovingLaserImpactArea.h"
#include "combat/melee/NonMovingHammerMeleeArea.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/PooledObject.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "tests/combat/melee/MeleeFixture.h"

namespace {

using engine::Vector3;
using meleetest::TestMover;
using meleetest::TestPart;

// Makes OnTriggerEnter callable from a test, so that a bare collider with no body part, such as a
// wall, can be handed to the hammer.
class TestHammer : public HammerImpactMeleeArea {
 public:
  using HammerImpactMeleeArea::OnTriggerEnter;
};

class HammerImpactMeleeAreaTest : public meleetest::MeleeFixture {
 protected:
  // The impact centre is a child created without an offset, so it travels with the hammer, and
  // moveBy() sets the motion from which directions are taken.
  template <class Area>
  Area* MakeHammer(const char* name = "Hammer") {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* area = object->AddComponent<Area>();
    area->ImpactCenterPoint = engine::GameObject::Create("Face", object->transform())->transform();
    return area;
  }
  void touch(MeleeImpactArea* area, BaseBodyPart* part) { area->HandleTriggerEnter(ColliderOf(part)); }
  static void moveBy(MeleeImpactArea* area, const Vector3& d) {
    area->transform()->SetPosition(area->transform()->position() + d);
  }
};

TEST_F(HammerImpactMeleeAreaTest, TheHammerUpgradeScalesTheCrackAndStruckRobotsFlyAway) {
  auto* hammer = MakeHammer<HammerImpactMeleeArea>();
  hammer->TiedToHammerUpgrade = true;
  hammer->NumOfPieces = 4;
  TestMover* wielder = MakeRobot("Wielder");
  meleetest::GiveUpgrade<SingleValueFloatUpgrade>(wielder, UpgradeType::Hammer)->Value = 1.5f;
  hammer->SetOwner(wielder);
  TestMover* victim = MakeRobot("Victim");
  // Gravity is off because the velocity is compared exactly; a falling body would add a y
  // component to the expected (20, 0, 0).
  victim->gameObject()->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  TestPart* part = MakePart(victim, MechBodyPartType::LeftArm, {0, 10, 0});  // met only through the contact below
  hammer->SetDamageActive(true);
  step();
  moveBy(hammer, {0, 0, 0.5f});
  step();  // the centre moved along +z last step
  touch(hammer, part);
  // The two motions are at right angles so that they can be told apart. The crack uses the
  // previous step's motion along z and the knock uses this step's motion along x. Both moves are
  // 0.5 long, yet the crack's direction has length 3 * 1.5 = 4.5, so the distance moved does not
  // scale it.
  moveBy(hammer, {0.5f, 0, 0});
  step();
  ASSERT_EQ(part->cracks.size(), 1u);
  EXPECT_EQ(part->cracks[0].direction, Vector3(0, 0, 4.5f)) << "1.5 times the multiplier of 3 along the last motion";
  EXPECT_EQ(part->cracks[0].pieces, 4);
  EXPECT_EQ(part->cracks[0].environmentAreaID, -1);
  EXPECT_EQ(victim->GetVelocity(), Vector3(20, 0, 0)) << "knocked along this step's motion";
}

TEST_F(HammerImpactMeleeAreaTest, BrokenArmourKnocksTheRobotDownAndTakesANeighboursArmour) {
  TestMover* victim = MakeRobot("Victim");
  Attach(victim);
  TestPart* leftArm = MakePart(victim, MechBodyPartType::LeftArm);
  TestPart* rightArm = MakePart(victim, MechBodyPartType::RightArm);
  TestPart* leftLeg = MakePart(victim, MechBodyPartType::LeftLeg);
  TestPart* rightLeg = MakePart(victim, MechBodyPartType::RightLeg);
  TestPart* head = MakePart(victim, MechBodyPartType::Head);
  // The pieces are held through Ref because a broken plate's object is freed at the end of its
  // frame. A raw pointer could not be tested after the step.
  const engine::Ref<ArmorPiece> left(Wear(leftArm, victim));
  const engine::Ref<ArmorPiece> right(Wear(rightArm, victim));
  const engine::Ref<ArmorPiece> leg(Wear(leftLeg, victim));
  const engine::Ref<ArmorPiece> otherLeg(Wear(rightLeg, victim));
  const engine::Ref<ArmorPiece> helmet(Wear(head, victim));
  auto* hammer = MakeHammer<HammerImpactMeleeArea>();
  hammer->SetDamageActive(true);
  touch(hammer, leftArm);
  step();
  EXPECT_TRUE(Broken(left));
  // Inequality of the two flags means exactly one plate broke. It holds whichever neighbour is
  // drawn, so the test needs no fixed random seed.
  EXPECT_NE(Broken(right), Broken(leg)) << "one of the two neighbours, at random";
  EXPECT_FALSE(Broken(otherLeg));
  EXPECT_FALSE(Broken(helmet));
  // Two plates break in this step, the struck one and a neighbour's, but the robot must be sent
  // falling just once.
  ASSERT_EQ(victim->falls.size(), 1u);
  EXPECT_EQ(victim->falls[0].vertical, 0.5f);
  EXPECT_EQ(victim->falls[0].kicker, nullptr);

  // A leg and an arm on the same side are eligible, while a diagonal pair and a part paired with
  // itself are not. This is why the right leg kept its plate above when the left arm was struck.
  EXPECT_TRUE(HammerImpactMeleeArea::arePartTypesEligibleForBeingRemovedByHammerCascade(MechBodyPartType::RightLeg,
                                                                                        MechBodyPartType::RightArm));
  EXPECT_FALSE(HammerImpactMeleeArea::arePartTypesEligibleForBeingRemovedByHammerCascade(MechBodyPartType::LeftArm,
                                                                                         MechBodyPartType::RightLeg));
  EXPECT_FALSE(HammerImpactMeleeArea::arePartTypesEligibleForBeingRemovedByHammerCascade(MechBodyPartType::LeftArm,
                                                                                         MechBodyPartType::LeftArm));
}

TEST_F(HammerImpactMeleeAreaTest, NoCascadeFollowsAnEmpHit) {
  TestMover* victim = MakeRobot("Victim");
  Attach(victim);
  TestPart* leftArm = MakePart(victim, MechBodyPartType::LeftArm);
  TestPart* rightArm = MakePart(victim, MechBodyPartType::RightArm);
  Wear(leftArm, victim);
  Wear(rightArm, victim);
  auto* hammer = MakeHammer<HammerImpactMeleeArea>();
  hammer->SetIsEMPDamage(true, 2.0f);
  hammer->SetDamageActive(true);
  touch(hammer, leftArm);
  step();
  // Only the left arm was touched, yet no armour is left on either arm, so the EMP hit itself
  // strips both plates. The single fall and single stun show that the robot is punished once and
  // not once per plate.
  EXPECT_TRUE(victim->GetBodyPartTypesCoveredByArmor().empty());
  EXPECT_EQ(victim->falls.size(), 1u);
  EXPECT_EQ(victim->stuns, std::vector<float>{2.0f});
}

TEST_F(HammerImpactMeleeAreaTest, AHazardRestartsItsAttackAfterItsWait) {
  auto* crusher = MakeHammer<NonMovingHammerMeleeArea>("Crusher");
  crusher->StartEnabled = true;
  crusher->OnlyDamageOncePerAttackID = true;
  crusher->WaitBeforeRefreshAttackID = 1.0f;
  TestPart* part = MakePart(MakeRobot("Victim"), MechBodyPartType::LeftArm, {0, 1, 0});
  step();  // starts, switched on
  ASSERT_TRUE(crusher->IsDamageActive());
  touch(crusher, part);  // stays inside the trigger
  step();
  ASSERT_EQ(part->cracks.size(), 1u);
  // The part is at y = 1 straight above the centre, so the direction is the unit up vector times
  // the multiplier of 3.
  EXPECT_EQ(part->cracks[0].direction, Vector3(0, 3, 0)) << "straight up when the part sits above the centre";
  stepSeconds(0.9);
  EXPECT_EQ(part->cracks.size(), 1u);
  // With the earlier 0.9 s this passes the wait of 1.0 s, so the hazard takes a new attack ID. The
  // once-per-attack rule then lets the same part be cracked again, and the differing IDs confirm
  // it.
  stepSeconds(0.2);
  touch(crusher, part);
  step();
  EXPECT_EQ(part->cracks.size(), 2u);
  EXPECT_NE(part->cracks[1].attackID, part->cracks[0].attackID);
}

TEST_F(HammerImpactMeleeAreaTest, AHazardThrowsPiecesUpAndAway) {
  auto* crusher = MakeHammer<NonMovingHammerMeleeArea>("Crusher");
  struct Case {
    Vector3 part;
    Vector3 expected;
  };
  // The offset from the centre is flattened to the ground, normalised, and given a y of 1. For (3,
  // 5, 4) the flat length is 5, giving 0.6 and 0.8. With no sideways offset x and z stay 0 instead
  // of dividing by zero, and a part below the centre is still thrown upwards. The result is not a
  // unit vector.
  const Case cases[] = {{{3, 5, 4}, {0.6f, 1, 0.8f}}, {{0, 2, 0}, {0, 1, 0}}, {{-2, -1, 0}, {-1, 1, 0}}};
  for (const Case& c : cases) {
    TestPart* part = MakePart(nullptr, MechBodyPartType::LeftArm, c.part);
    const Vector3 d = crusher->GetImpactDirection(part);
    EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
    EXPECT_EQ(d.y, 1.0f);
    EXPECT_NEAR(d.z, c.expected.z, 1e-5f);
  }
  EXPECT_EQ(crusher->GetImpactDirection(nullptr), Vector3::zero());
}

TEST_F(HammerImpactMeleeAreaTest, ImpactEffectsAreSpacedInTime) {
  attacks->EnergyBeamExplosionPool.Template =
      engine::Template("Beam", [](engine::GameObject& root, const engine::TemplateValues&) {
        root.AddComponent<engine::ParticleSystem>();
        root.AddComponent<PooledObject>();
      });
  attacks->HammerHitEffectTemplate = attacks->EnergyBeamExplosionPool.Template;
  auto* crusher = MakeHammer<NonMovingHammerMeleeArea>("Crusher");
  crusher->TryCreateImpactVFX({0, 0, 0});
  crusher->TryCreateImpactVFX({0, 0, 0});
  stepSeconds(0.3);
  // This call comes 0.3 s after the first effect and is dropped. It must not restart the wait, or
  // the call at 0.45 s would come only 0.15 s later and be dropped as well.
  crusher->TryCreateImpactVFX({0, 0, 0});
  EXPECT_EQ(attacks->EnergyBeamExplosionPool.GetAllInstantiatedObjects().size(), 1u);
  stepSeconds(0.15);
  crusher->TryCreateImpactVFX({0, 0, 0});
  EXPECT_EQ(attacks->EnergyBeamExplosionPool.GetAllInstantiatedObjects().size(), 2u) << "more than 0.4 s later";

  auto* hammer = MakeHammer<HammerImpactMeleeArea>();
  TestPart* part = MakePart(MakeRobot("Victim"));
  hammer->SetDamageActive(true);
  // Beam effects from the first half may still be in the scene, so the hammer's effect is counted
  // against this starting number.
  const std::size_t before = engine::FindObjectsOfType<engine::ParticleSystem>().size();
  touch(hammer, part);
  step();
  touch(hammer, part);
  step();
  EXPECT_EQ(engine::FindObjectsOfType<engine::ParticleSystem>().size(), before + 1) << "at most every 0.2 s";
}

TEST_F(HammerImpactMeleeAreaTest, EnvironmentContactsSoundOnlyAfterAQuietSpell) {
  auto* hammer = MakeHammer<TestHammer>();
  hammer->CreateEnvironmentImpactVFX = true;
  TestMover* wielder = MakeRobot("Wielder");
  hammer->SetOwner(wielder);
  hammer->SetDamageActive(true);
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->SetTag("Environment");
  auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
  // Every contact restarts the wait, even a silent one. The third comes 0.4 s after the first
  // sound but only 0.2 s after the second contact, so it stays silent; the fourth follows a gap of
  // 0.35 s and sounds. The required quiet time thus lies between 0.2 and 0.35 s.
  const double gaps[] = {0.0, 0.2, 0.2, 0.35, 0.1};
  const int bounces[] = {1, 1, 1, 2, 2};
  for (int i = 0; i < 5; ++i) {
    stepSeconds(gaps[i]);
    hammer->OnTriggerEnter(*wallCollider);
    EXPECT_EQ(wielder->environmentBounces, bounces[i]) << i;
  }
  // The fixture's tones last 2 s and the gaps add up to 0.85 s, so both sounds are still playing
  // here and can be counted together.
  EXPECT_EQ(Playing("hammer on ground"), 2);
}

TEST_F(HammerImpactMeleeAreaTest, ALaserFillsItsSidewaysSweepWithSpheres) {
  // Spheres of radius 0.2 are 0.4 wide, so 1.0 of sideways travel needs 2.5 of them. Rounding down
  // to 2 would cover only 0.8 and leave a gap. The next two cases, with no movement and with a
  // difference along z alone, need no casts.
  EXPECT_EQ(MovingLaserImpactArea::GetNumSweepCasts({0, 0, 10}, {-1, 0, 10}, 0.2f), 3) << "1.0 / 0.4 rounds up";
  EXPECT_EQ(MovingLaserImpactArea::GetNumSweepCasts({0, 0, 10}, {0, 0, 10}, 0.2f), 0);
  EXPECT_EQ(MovingLaserImpactArea::GetNumSweepCasts({0, 0, 0}, {0, 0, 10}, 0.2f), 0);
}

}  // namespace
