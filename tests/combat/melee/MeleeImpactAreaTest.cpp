/*
 * Feeds contacts to a blade area by hand and checks which body parts it cuts, which hits end a
 * step early and who hears of them. A test builds robots and parts through the fixture, switches
 * damage on, reports contacts with touch and leave, then calls swing to move the blade and run one
 * step. Results are read from the records the test parts and movers keep. Damage must be on before
 * a contact is reported, since a contact made while it is off is not kept.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "combat/melee/BladeCutArea.h"
#include "core/GlobalEvents.h"
#include "core/util/NotImplementedException.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "robots/SwordBlockArea.h"
#include "tests/combat/melee/MeleeFixture.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {

using meleetest::TestMover;
using meleetest::TestPart;

// A blade whose contacts can also end, as the trigger's exit does.
class TestBlade : public BladeCutArea {
 public:
  using BladeCutArea::OnTriggerExit;
  // Stays zero unless a test binds onArmourHit as the blade's armour callback.
  int armourCallbacks = 0;
  void onArmourHit() { ++armourCallbacks; }
};

// A bare area, to reach the base's own answers.
class BareArea : public MeleeImpactArea {
 public:
  using MeleeImpactArea::tryDamageBodyPart;
  using MeleeImpactArea::wouldAttackDamageBodyPart;
};

// The blade starts with damage off and no owner. Tests about immunity, recoil or hits credited to
// a robot have to set the owner themselves.
class MeleeImpactAreaTest : public meleetest::MeleeFixture {
 protected:
  void SetUp() override {
    MeleeFixture::SetUp();
    engine::GameObject* object = engine::GameObject::Create("Blade");
    object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    blade = object->AddComponent<TestBlade>();
    // The edge runs one unit up y while swing moves along x, so a step sweeps a surface instead of
    // sliding the edge along itself.
    auto [e1, e2] = EdgePoints(object->transform(), {0, 0, 0}, {0, 1, 0});
    blade->EdgePoint1 = e1;
    blade->EdgePoint2 = e2;
    attacker = MakeRobot("Attacker", {0, 0, -5});
  }
  // Moves the blade a little so each step sweeps something.
  void swing() {
    // The move has to come before the step, which compares the edge with where it was. Ten swings
    // shift the blade by one unit in total.
    blade->transform()->SetPosition(blade->transform()->position() + engine::Vector3(0.1f, 0, 0));
    step();
  }
  // Calls the handler directly, so a contact begins exactly where the test wants it in the
  // sequence.
  void touch(BaseBodyPart* part) { blade->HandleTriggerEnter(ColliderOf(part)); }
  // The attack ids of the hits on loose pieces the game is told of.
  const std::vector<int>& HearGarbage() {
    // Must be called before the hits of interest, as earlier events are not recorded. The returned
    // reference points into the listener component, so later events show up in it without asking
    // again.
    struct Listener : engine::Behaviour {
      std::vector<int> ids;
      void onGarbage(int id) { ids.push_back(id); }
    };
    auto* listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    bus->AddEventListener<int>(GlobalEvents::PlayerAttackedGarbage,
                               GlobalEventManager::TypedCallback<int>::Bind(listener, &Listener::onGarbage));
    return listener->ids;
  }
  // Without a leave, a touched part counts as still inside the trigger and its contact is renewed
  // while stepping.
  void leave(BaseBodyPart* part) { blade->OnTriggerExit(ColliderOf(part)); }

  TestBlade* blade = nullptr;
  TestMover* attacker = nullptr;
};

// The brushed part's count runs 0, 1, 2 and then the contact is dropped, so swings four to six
// miss it. The held part's count keeps being reset, which gives it one cut for each of the six
// swings.
TEST_F(MeleeImpactAreaTest, AContactIsEvaluatedForThreeStepsUnlessItStaysInside) {
  TestMover* victim = MakeRobot("Victim");
  TestPart* brushed = MakePart(victim);
  TestPart* held = MakePart(victim, MechBodyPartType::RightArm);
  blade->SetOwner(attacker);
  blade->SetDamageActive(true);
  touch(brushed);
  leave(brushed);
  touch(held);
  for (int i = 0; i < 6; ++i) swing();
  EXPECT_EQ(brushed->cuts.size(), 3u) << "steps with counts 0, 1 and 2";
  EXPECT_EQ(held->cuts.size(), 6u) << "a part inside the trigger is touched again every frame";
  ASSERT_EQ(blade->GetBodyPartsTouched().size(), 1u);
  EXPECT_EQ(blade->GetBodyPartsTouched()[0].get(), held);
}

// The part stays inside the trigger for three swings, yet only the first one cuts it. The block is
// tied to the attack id, so a new id makes the same part cuttable again.
TEST_F(MeleeImpactAreaTest, OncePerAttackSkipsAPartUntilTheNextSwing) {
  blade->OnlyDamageOncePerAttackID = true;
  TestPart* part = MakePart(MakeRobot("Victim"));
  blade->SetDamageActive(true);
  // Read after switching on, because switching on is what raises the id.
  const int firstAttack = blade->GetAttackID();
  touch(part);
  for (int i = 0; i < 3; ++i) swing();
  ASSERT_EQ(part->cuts.size(), 1u);
  EXPECT_EQ(part->cuts[0].attackID, firstAttack);
  // Damage was never switched off in between: passing true again is enough to start a new attack.
  blade->SetDamageActive(true);
  EXPECT_EQ(blade->GetAttackID(), firstAttack + 1) << "switching on again is a new attack";
  touch(part);
  swing();
  ASSERT_EQ(part->cuts.size(), 2u);
  EXPECT_EQ(part->cuts[1].attackID, firstAttack + 1);
}

TEST_F(MeleeImpactAreaTest, TheOwnerIsImmuneAndNothingIsEvaluatedWhileDamageIsOff) {
  blade->SetOwner(attacker);
  TestPart* own = MakePart(attacker);
  TestPart* other = MakePart(MakeRobot("Victim"));
  touch(other);  // damage off: the contact is ignored
  swing();
  blade->SetDamageActive(true);
  // Touched with damage on, so only ownership can explain why this part is neither cut nor
  // collected.
  touch(own);
  swing();
  EXPECT_TRUE(own->cuts.empty());
  EXPECT_TRUE(other->cuts.empty());
  EXPECT_TRUE(blade->GetBodyPartsTouched().empty());
}

// Three swings tell the order: the first breaks plate1, the second breaks plate2, and the third
// finds no armour left and cuts. Each armour hit uses up the whole step.
TEST_F(MeleeImpactAreaTest, ArmourStopsTheStepAndBreaksOnePieceAtATime) {
  blade->SetOwner(attacker);
  blade->SetArmorCollisionCallback(engine::Delegate<void()>::Bind(blade, &TestBlade::onArmourHit));
  TestMover* victim = MakeRobot("Victim");
  TestPart* first = MakePart(victim, MechBodyPartType::LeftArm);
  TestPart* second = MakePart(victim, MechBodyPartType::RightArm);
  TestPart* bare = MakePart(victim, MechBodyPartType::Head);
  const engine::Ref<ArmorPiece> plate1(Wear(first, victim));
  const engine::Ref<ArmorPiece> plate2(Wear(second, victim));
  blade->SetDamageActive(true);
  touch(first);
  touch(second);
  touch(bare);
  swing();  // the first step has not moved yet, but the armour pass needs no motion
  EXPECT_TRUE(Broken(plate1));
  EXPECT_FALSE(Broken(plate2)) << "one armoured part per step";
  EXPECT_TRUE(bare->cuts.empty()) << "the armour hit ends the step before any damage";
  EXPECT_EQ(attacker->armourRecoils.size(), 1u);
  EXPECT_EQ(blade->armourCallbacks, 1);
  swing();
  EXPECT_TRUE(Broken(plate2));
  swing();
  // One cut after three swings shows that the two armour steps did no damage, not even to the part
  // whose plate was already gone in the second.
  EXPECT_EQ(bare->cuts.size(), 1u);
  EXPECT_EQ(first->cuts.size(), 1u);
}

TEST_F(MeleeImpactAreaTest, IgnoringArmourCutsThroughIt) {
  blade->IgnoreArmor = true;
  TestMover* victim = MakeRobot("Victim");
  TestPart* part = MakePart(victim);
  const engine::Ref<ArmorPiece> plate(Wear(part, victim));
  blade->SetDamageActive(true);
  touch(part);
  swing();
  EXPECT_FALSE(Broken(plate));
  EXPECT_EQ(part->cuts.size(), 1u);
}

TEST_F(MeleeImpactAreaTest, AnEnvironmentBladeDropsItsContactsForTwoSecondsAfterArmour) {
  blade->IsEnvironmentBlade = true;
  TestMover* victim = MakeRobot("Victim");
  TestPart* armoured = MakePart(victim, MechBodyPartType::LeftArm);
  TestPart* bare = MakePart(victim, MechBodyPartType::Head);
  Wear(armoured, victim);
  blade->SetDamageActive(true);
  touch(armoured);
  // Leaving at once keeps the contact from being renewed, so the list can be checked as empty
  // after the swing.
  leave(armoured);
  swing();
  EXPECT_TRUE(blade->GetBodyPartsTouched().empty());
  touch(bare);  // collected, but not evaluated during the pause
  leave(bare);
  stepSeconds(1.5);
  EXPECT_TRUE(bare->cuts.empty());
  // 1.5 and 0.6 seconds make 2.1, just past the pause of two.
  stepSeconds(0.6);
  // A fresh contact, since the part left the trigger during the pause. The single cut below
  // therefore belongs to the swing that follows.
  touch(bare);
  swing();
  EXPECT_EQ(bare->cuts.size(), 1u);
}

TEST_F(MeleeImpactAreaTest, AShieldHitEndsTheStepWithoutAgingTheContacts) {
  TestMover* victim = MakeRobot("Victim");
  TestPart* shieldPart = MakePart(victim, MechBodyPartType::Shield);
  TestPart* arm = MakePart(victim, MechBodyPartType::LeftArm);
  engine::GameObject* blockObject = engine::GameObject::Create("Block", victim->transform());
  auto* block = blockObject->AddComponent<meleetest::CountingBlockArea>();
  shieldPart->SetSwordBlockArea(block);
  block->ShieldingBodyPart =
      engine::GameObject::Create("ShieldBody", victim->transform())->AddComponent<MechBodyPart>();
  blade->SetDamageActive(true);
  touch(shieldPart);
  touch(arm);
  // With both parts gone from the trigger nothing renews their contacts, so counts of zero can
  // only mean that they did not age. Five swings are more than the three a departed contact
  // normally lasts.
  leave(shieldPart);
  leave(arm);
  for (int i = 0; i < 5; ++i) swing();
  EXPECT_EQ(block->blockCalls, 5);
  EXPECT_TRUE(arm->cuts.empty());
  EXPECT_EQ(blade->GetFramesSinceBodyPartTouched(), (std::vector<int>{0, 0})) << "the counts stood still";
}

TEST_F(MeleeImpactAreaTest, ARememberedBlockAreaIsForgottenAfterTenQuietSteps) {
  TestMover* defender = MakeRobot("Defender");
  engine::GameObject* blockObject = engine::GameObject::Create("Block", defender->transform());
  blockObject->transform()->SetPosition({100, 0, 0});  // out of the blade's reach: only the contact below counts
  // A kinematic body is not moved by gravity, so the area stays far from the blade for all ten
  // swings.
  blockObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* collider = blockObject->AddComponent<engine::BoxCollider>();
  collider->SetIsTrigger(true);
  auto* block = blockObject->AddComponent<meleetest::CountingBlockArea>();
  block->blockResult = false;  // the blade keeps cutting; only the memory is looked at
  blade->SetOwner(attacker);
  blade->SetDamageActive(true);
  // Goes to the handler directly because touch takes a body part, and this collider belongs to a
  // block area.
  blade->HandleTriggerEnter(*collider);
  ASSERT_EQ(blade->GetPotentialBlockAreaCollision(), block);
  for (int i = 0; i < 9; ++i) swing();
  EXPECT_EQ(blade->GetPotentialBlockAreaCollision(), block);
  swing();
  EXPECT_EQ(blade->GetPotentialBlockAreaCollision(), nullptr);
}

TEST_F(MeleeImpactAreaTest, LoosePiecesTellTheGameAndStopBeingCutAfterTheirLimit) {
  const std::vector<int>& garbage = HearGarbage();
  // The event is about the player's attacks, so the blade's owner has to be the tracked player.
  tracker->SetPlayer(attacker);
  blade->SetOwner(attacker);
  // The limit itself is already refused: a piece cut twice is left alone, while one with no cuts
  // is still cut.
  blade->DontCutPiecesAbove = 2;
  TestPart* fresh = MakePart(nullptr);
  TestPart* worn = MakePart(nullptr);
  worn->SetNumTimesCut(2);
  blade->SetDamageActive(true);
  touch(fresh);
  touch(worn);
  swing();
  EXPECT_EQ(fresh->cuts.size(), 1u);
  EXPECT_TRUE(worn->cuts.empty());
  // Exactly one entry, so the worn piece that was not cut is not reported either.
  EXPECT_EQ(garbage, std::vector<int>{blade->GetAttackID()});
}

// A limb cut off a robot: the robot it came from was its owner before the
// cut, and the limb now lies loose in the world.
TEST_F(MeleeImpactAreaTest, ASeveredLimbIsALoosePieceNotPartOfItsOldRobot) {
  const std::vector<int>& garbage = HearGarbage();
  tracker->SetPlayer(attacker);
  blade->SetOwner(attacker);
  blade->SetIsEMPDamage(true, 3.0f);
  blade->DontCutPiecesAbove = 2;
  TestMover* old = MakeRobot("Old");
  // Builds a limb on the old robot, then moves it under a new root. Asking for the owner first
  // matters, because the test is about a part that has already known its robot.
  auto sever = [&](MechBodyPartType type, int timesCut) {
    TestPart* limb = MakePart(old, type);
    EXPECT_EQ(limb->GetOwner(), old);  // remembered while attached
    // Moves the part's parent, not the part, so the limb keeps its own small hierarchy. The last
    // argument keeps its place in the world.
    limb->transform()->parent()->SetParent(engine::GameObject::Create("SeveredLimb")->transform(), true);
    limb->SetNumTimesCut(timesCut);
    return limb;
  };
  TestPart* arm = sever(MechBodyPartType::LeftArm, 0);
  TestPart* worn = sever(MechBodyPartType::RightArm, 2);
  blade->SetDamageActive(true);
  touch(arm);
  touch(worn);
  swing();
  EXPECT_EQ(arm->cuts.size(), 1u);
  EXPECT_TRUE(worn->cuts.empty()) << "a severed limb cut to the limit is cut no more";
  EXPECT_EQ(garbage, std::vector<int>{blade->GetAttackID()});
  EXPECT_TRUE(old->stuns.empty()) << "an EMP hit on a lost arm does not stun the robot that lost it";
  // Neither side records a robot hit: the old owner is not struck and the attacker is not
  // credited.
  EXPECT_TRUE(old->landed.empty());
  EXPECT_TRUE(attacker->struck.empty());
}

TEST_F(MeleeImpactAreaTest, EmpStunsOnArmourAndOnEveryStruckRobot) {
  blade->SetOwner(attacker);
  blade->SetIsEMPDamage(true, 3.0f);
  TestMover* armoured = MakeRobot("Armoured");
  Attach(armoured);
  TestMover* bare = MakeRobot("Bare");
  TestPart* plated = MakePart(armoured);
  TestPart* flesh = MakePart(bare);
  Wear(plated, armoured);
  // This second piece is never touched, so its loss shows that the stripping reaches beyond the
  // part that was hit.
  Wear(MakePart(armoured, MechBodyPartType::RightLeg), armoured);
  blade->SetDamageActive(true);
  touch(plated);
  swing();
  EXPECT_EQ(armoured->stuns, std::vector<float>{3.0f});
  EXPECT_FALSE(plated->IsProtectedByArmor());
  EXPECT_TRUE(armoured->GetBodyPartTypesCoveredByArmor().empty()) << "an EMP hit strips every piece";
  // Touched only after the armour step, which would have ended before any damage reached this
  // robot.
  touch(flesh);
  swing();
  EXPECT_EQ(bare->stuns, std::vector<float>{3.0f});
  EXPECT_EQ(bare->landed, std::vector<int>{blade->GetAttackID()});
}

TEST_F(MeleeImpactAreaTest, TheFirstHitOfAnAttackSoundsAndThenOncePerRobot) {
  TestMover* a = MakeRobot("A");
  TestMover* b = MakeRobot("B");
  TestPart* a1 = MakePart(a);
  TestPart* a2 = MakePart(a, MechBodyPartType::RightArm);
  TestPart* b1 = MakePart(b);
  TestPart* piece = MakePart(nullptr);
  blade->SetDamageActive(true);
  const int id = blade->GetAttackID();
  struct Case {
    BaseBodyPart* part;
    Character* owner;
    bool sounds;
  };
  // The order of the rows matters, as the calls share one attack's memory. The loose piece sounds
  // only because it comes first; the same piece at the end is silent.
  const Case cases[] = {{piece, nullptr, true},  // the first hit of the attack always sounds
                        {a1, a, true},
                        {a2, a, false},
                        {b1, b, true},
                        {piece, nullptr, false}};
  for (const Case& c : cases) EXPECT_EQ(blade->TryPlayImpactSoundForAttackID(id, c.part, c.owner), c.sounds);
  // Matches the three rows that expect a sound, so a refused call starts none.
  EXPECT_EQ(Playing("sword"), 3);
  EXPECT_TRUE(blade->TryPlayImpactSoundForAttackID(id + 1, a1, a)) << "a new attack starts over";
}

TEST_F(MeleeImpactAreaTest, TheBaseAreaCannotDamageOnItsOwn) {
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<BareArea>();
  TestPart* part = MakePart(nullptr);
  EXPECT_THROW(bare->GetImpactDirection(part), NotImplementedException);
  // Caught by hand instead of with EXPECT_THROW so that the message can be compared. The
  // comparison is exact and includes the trailing space.
  try {
    bare->tryDamageBodyPart(part);
    ADD_FAILURE();
  } catch (const NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "Override in subclasses! ");
  }
  EXPECT_THROW(bare->wouldAttackDamageBodyPart(part, nullptr), NotImplementedException);
}

}  // namespace
