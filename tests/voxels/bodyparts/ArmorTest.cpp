// Breaking armour: the protecting child on the blow's side, the same-kind
// cascade and its grandparent limit, flying debris, death and received events.
#include <gtest/gtest.h>

#include "arena/FireManager.h"
#include "core/PooledTemplate.h"
#include "core/persistence/GameDataManager.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "net/schema/events/AllArmorDestroyedFromEMPEvent.h"
#include "robots/CharacterTracker.h"
#include "tests/arena/FireTables.h"
#include "tests/voxels/bodyparts/ArmorFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"

using bodypartstest::ArmorFixture;
using bodypartstest::ArmourBreakEffect;
using bodypartstest::ArmourTestRobot;
using bodypartstest::EmpBlastEffect;
using engine::Vector3;

namespace {

class ArmorTest : public ArmorFixture {};

TEST_F(ArmorTest, BlowOnTheParentBreaksThePadOnItsSideWithSoundAndEffect) {
  ArmourTestRobot* robot = MakeRobot();
  MechBodyPart* torso = MakePartUnder(robot->transform(), "Torso", MechBodyPartType::Torso);
  // The pads sit at x = -5 and x = 5 with the torso between them, so the sign of the blow's x
  // alone decides which one is hit. Joining them to the torso is what lets their armour protect
  // it.
  MechBodyPart* left = MakePartUnder(torso->transform()->parent(), "PadL", MechBodyPartType::ShoulderPadL, {-5, 0, 0});
  MechBodyPart* right = MakePartUnder(torso->transform()->parent(), "PadR", MechBodyPartType::ShoulderPadR, {5, 0, 0});
  bodypartstest::JoinParts(torso, left, 0);
  bodypartstest::JoinParts(torso, right, 0);
  ArmorPiece* leftPad = Wear(left, robot, MechBodyPartType::ShoulderPadL, true);
  ArmorPiece* rightPad = Wear(right, robot, MechBodyPartType::ShoulderPadR, true);
  // The torso wears nothing itself; it counts as protected through the armour of its joined
  // children.
  ASSERT_TRUE(torso->IsProtectedByArmor());

  torso->DestroyArmor({-1, 0, 0}, false, false);  // moving to -x: it came from +x
  EXPECT_TRUE(rightPad->HasBeenDestroyed());
  EXPECT_FALSE(leftPad->HasBeenDestroyed());
  EXPECT_FALSE(right->IsProtectedByArmor());
  EXPECT_TRUE(torso->IsProtectedByArmor());  // the left pad still covers it
  // A child's piece is always heard and seen, whatever the caller asked.
  EXPECT_EQ(SoundsPlaying(), 1);
  const auto effects = Effects<ArmourBreakEffect>();
  ASSERT_EQ(effects.size(), 1u);
  // The pad stands at x = 5, so the effect appears 0.1 further out, on the side the blow came
  // from.
  EXPECT_LT((effects[0]->transform()->position() - Vector3(5.1f, 0, 0)).magnitude(), 1e-4f);
  EXPECT_EQ(robot->shatterReactions, 1);
  // The robot is told the blow's direction of travel unchanged, not the direction towards the pad.
  EXPECT_EQ(robot->lastShatterDirection, Vector3(-1, 0, 0));
  // The robot's own record by kind must drop the piece in the same call, as no frame has been
  // stepped yet.
  EXPECT_EQ(robot->GetArmorPiecesShieldingPart(MechBodyPartType::ShoulderPadR).size(), 0u);
  EXPECT_TRUE(robot->HasLostAnyArmor());

  stepSeconds(1.1);  // the effect is gone after a second
  EXPECT_TRUE(Effects<ArmourBreakEffect>().empty());
}

TEST_F(ArmorTest, OwnPieceBreaksQuietlyWhenAskedAndAPartWithoutArmourIgnoresTheBlow) {
  ArmourTestRobot* robot = MakeRobot();
  MechBodyPart* arm = MakePartUnder(robot->transform(), "Arm", MechBodyPartType::LeftArm);
  MechBodyPart* bare = MakePartUnder(robot->transform(), "Leg", MechBodyPartType::LeftLeg);
  ArmorPiece* plate = Wear(arm, robot, MechBodyPartType::LeftArm);
  // The leg has no piece of its own and no joined child to fall back on. The plate on the same
  // robot's arm must stay whole, because a blow does not search the robot for other armour.
  bare->DestroyArmor({0, 0, 1}, true, true);
  EXPECT_FALSE(plate->HasBeenDestroyed());
  EXPECT_EQ(robot->shatterReactions, 0);
  // With both flags false the part's own piece breaks without sound or effect. A joined child's
  // piece ignores the flags, as the pad test above shows.
  arm->DestroyArmor({0, 0, 1}, false, false);
  EXPECT_TRUE(plate->HasBeenDestroyed());
  EXPECT_EQ(SoundsPlaying(), 0);
  EXPECT_TRUE(Effects<ArmourBreakEffect>().empty());
  EXPECT_EQ(arm->GetArmor(), nullptr);
}

TEST_F(ArmorTest, APieceDestroyedAnotherWayLeavesItsPartUnarmoured) {
  ArmourTestRobot* robot = MakeRobot();
  MechBodyPart* arm = MakePartUnder(robot->transform(), "Arm", MechBodyPartType::LeftArm);
  ArmorPiece* plate = Wear(arm, robot, MechBodyPartType::LeftArm);
  // The object is destroyed directly, without DestroyArmor or DestroyArmorPiece. After one frame
  // both the part and the robot's record of covered kinds must still have let go of the piece.
  engine::Destroy(plate->gameObject());
  step();
  EXPECT_EQ(arm->GetArmor(), nullptr);
  EXPECT_FALSE(arm->IsProtectedByArmor());
  EXPECT_TRUE(robot->GetBodyPartTypesCoveredByArmor().empty());
  arm->DestroyArmor({0, 1, 0}, true, true);  // nothing left to break
  // Neither the direct destruction nor the later blow counts as a shatter, so the robot never
  // reacts.
  EXPECT_EQ(robot->shatterReactions, 0);
}

// Three leg plates of one kind: two under one grandparent, one under another.
TEST_F(ArmorTest, SameKindCascadeOptionallyLimitedToTheSameGrandparent) {
  struct Case {
    bool othersOfSameType;
    bool requireSameParent;
    bool secondBreaks, thirdBreaks;
  };
  const Case cases[] = {
      {true, false, true, true},
      {true, true, true, false},
      {false, false, false, false},
  };
  // Each round dresses a new robot, so no piece broken in an earlier case can affect the next one.
  for (const Case& c : cases) {
    ArmourTestRobot* robot = MakeRobot();
    // The two hips objects serve as the grandparents. LegA1 and LegA2 share HipsA while LegB hangs
    // under HipsB, so with the limit on, a blow to LegA1 also breaks LegA2's plate but spares
    // LegB's.
    engine::Transform* hipsA = engine::GameObject::Create("HipsA", robot->transform())->transform();
    engine::Transform* hipsB = engine::GameObject::Create("HipsB", robot->transform())->transform();
    MechBodyPart* first = MakePartUnder(hipsA, "LegA1", MechBodyPartType::LeftLeg);
    MechBodyPart* second = MakePartUnder(hipsA, "LegA2", MechBodyPartType::LeftLeg);
    MechBodyPart* third = MakePartUnder(hipsB, "LegB", MechBodyPartType::LeftLeg);
    // The limit belongs to the part that is hit, while the switch for the cascade itself belongs
    // to its piece, set below. Only the first leg gets either setting, so the cascade is governed
    // by where it starts and not by the pieces it reaches.
    first->RequireSameParentForArmorShatterCascade = c.requireSameParent;
    ArmorPiece* a = Wear(first, robot, MechBodyPartType::LeftLeg);
    ArmorPiece* b = Wear(second, robot, MechBodyPartType::LeftLeg);
    ArmorPiece* d = Wear(third, robot, MechBodyPartType::LeftLeg);
    a->DestroyOthersOfSameType = c.othersOfSameType;
    first->DestroyArmor({0, 1, 0}, true, false);
    EXPECT_TRUE(a->HasBeenDestroyed());
    EXPECT_EQ(b->HasBeenDestroyed(), c.secondBreaks);
    EXPECT_EQ(d->HasBeenDestroyed(), c.thirdBreaks);
    // A part whose piece broke in the cascade is no longer armoured.
    EXPECT_EQ(second->IsProtectedByArmor(), !c.secondBreaks);
    EXPECT_EQ(third->IsProtectedByArmor(), !c.thirdBreaks);
    EXPECT_EQ(robot->shatterReactions, 1);  // one reaction per blow
  }
}

TEST_F(ArmorTest, BrokenPieceThrowsItsSubModelsAsShortLivedDebrisOnce) {
  // The level root must exist before the break, since thrown debris is moved under it and so
  // outlives the piece it came from.
  auto* root = engine::GameObject::Create("Level")->AddComponent<LevelSpecificWorldRoot>();
  ArmourTestRobot* robot = MakeRobot();
  MechBodyPart* arm = MakePartUnder(robot->transform(), "Arm", MechBodyPartType::LeftArm);
  // The piece is dressed by hand so that its list of detachable sub-models is filled before
  // Initialize runs. Once it is worn, the shard's collider is disabled and no longer a trigger;
  // breaking the piece enables it again.
  auto* piece = engine::GameObject::Create("Plate", arm->transform()->parent())->AddComponent<ArmorPiece>();
  engine::GameObject* shard = engine::GameObject::Create("Shard", piece->transform());
  shard->transform()->SetLocalPosition({0, 2, 0});
  auto* collider = shard->AddComponent<engine::BoxCollider>();
  collider->SetIsTrigger(true);
  piece->PiecesToDetach = {shard->transform()};
  piece->Initialize(arm, robot);
  arm->SetArmor(piece);
  robot->TrackArmorPiece(piece);
  EXPECT_FALSE(collider->isTrigger());
  EXPECT_FALSE(collider->enabled());

  // The test predicts the random throw by drawing from seed 7 and then seeding again before the
  // break. The draws must match the break's own in order and range: x, y, z, then lifetime. An
  // extra or reordered draw in the breaking code would shift these expected values.
  engine::Random::InitState(7);
  const float x = engine::Random::Range(-5.0f, 5.0f);
  const float y = engine::Random::Range(2.0f, 8.0f);
  const float z = engine::Random::Range(-5.0f, 5.0f);
  const float life = engine::Random::Range(2.0f, 2.5f);
  engine::Random::InitState(7);
  piece->DestroyArmorPiece({1, 0, 0});
  EXPECT_EQ(shard->transform()->parent(), root->transform());
  // Changing parent must keep the world position: the shard was 2 above the piece and is still at
  // (0, 2, 0) under the level root.
  EXPECT_LT((shard->transform()->position() - Vector3(0, 2, 0)).magnitude(), 1e-4f);
  const auto* body = shard->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  // The velocity is the blow's direction times 15 plus the random offset. For direction (1, 0, 0)
  // that puts x between 10 and 20, y between 2 and 8, and z between -5 and 5.
  EXPECT_LT((body->velocity() - Vector3(15 + x, y, z)).magnitude(), 1e-3f);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(arm->GetArmor(), nullptr);
  EXPECT_TRUE(robot->GetBodyPartTypesCoveredByArmor().empty());

  // The reference turns false once the object is destroyed, which a raw pointer could not show.
  const engine::Ref<engine::GameObject> shardRef(shard);
  piece->DestroyArmorPiece({1, 0, 0});  // a second break does nothing
  step();
  EXPECT_TRUE(shardRef);
  // The shard is checked about 0.1 s before its drawn lifetime ends and about 0.2 s after. A
  // lifetime of 2.2 s, for example, means it is present at 2.1 s and gone by 2.4 s.
  stepSeconds(static_cast<double>(life) - 0.1);
  EXPECT_TRUE(shardRef);
  stepSeconds(0.3);
  EXPECT_FALSE(shardRef);
}

TEST_F(ArmorTest, MatchingPieceTakesThePartsKindPoseAndAGrownScale) {
  ArmourTestRobot* robot = MakeRobot();
  MechBodyPart* head = MakePartUnder(robot->transform(), "Head", MechBodyPartType::Head, {1, 2, 3});
  head->transform()->SetLocalScale({2, 1, 1});
  head->RequireSameParentForArmorShatterCascade = true;
  // The helmet shares the head's parent, so the local scales of the two can be compared directly.
  auto* piece = engine::GameObject::Create("Helmet", head->transform()->parent())->AddComponent<ArmorPiece>();
  piece->MatchTypeAndScaleToBodyPart = true;
  piece->Initialize(head, robot);
  EXPECT_EQ(piece->ShieldingBodyPart, MechBodyPartType::Head);
  EXPECT_LT((piece->transform()->position() - Vector3(1, 2, 3)).magnitude(), 1e-4f);
  // The scale grows by adding 0.2 on each axis, not by a factor: (2, 1, 1) becomes (2.2, 1.2,
  // 1.2), whereas a factor of 1.1 would give 1.1 for y and z.
  EXPECT_LT((piece->transform()->localScale() - Vector3(2.2f, 1.2f, 1.2f)).magnitude(), 1e-4f);
}

TEST_F(ArmorTest, MainPlayersBrokenKindLeavesTheSavedList) {
  auto* data = engine::GameObject::Create("Data")->AddComponent<GameDataManager>();
  // The getter hands out the list itself, so this assignment fills the saved data. Head is listed
  // although the robot wears no helmet, which shows below that only the broken kind is removed and
  // the list is not rebuilt from what is worn.
  data->GetPlayerArmorList() = {MechBodyPartType::Head, MechBodyPartType::LeftArm};
  ArmourTestRobot* robot = MakeRobot();
  MechBodyPart* arm = MakePartUnder(robot->transform(), "Arm", MechBodyPartType::LeftArm);
  Wear(arm, robot, MechBodyPartType::LeftArm);
  // The robot has to be the tracked player before the blow, because the saved list is that
  // player's.
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>()->SetPlayer(robot);
  arm->DestroyArmor({0, 1, 0}, false, false);
  EXPECT_EQ(data->GetPlayerArmorList(), std::vector<MechBodyPartType>{MechBodyPartType::Head});
}

TEST_F(ArmorTest, DeathBreaksEveryPieceAwayFromTheKiller) {
  ArmourTestRobot* robot = MakeRobot();
  ArmourTestRobot* killer = MakeRobot("Killer");
  // The killer stands at z = -4 and the robot at the origin, so away from the killer is (0, 0, 1).
  // At speed 15 this gives the z of 15 expected below, before the random offset.
  killer->transform()->SetPosition({0, 0, -4});
  MechBodyPart* arm = MakePartUnder(robot->transform(), "Arm", MechBodyPartType::LeftArm);
  MechBodyPart* head = MakePartUnder(robot->transform(), "Head", MechBodyPartType::Head);
  auto* shardObject = engine::GameObject::Create("Shard", head->transform()->parent());
  ArmorPiece* plate = Wear(arm, robot, MechBodyPartType::LeftArm);
  ArmorPiece* helmet = Wear(head, robot, MechBodyPartType::Head);
  // Wear builds the helmet, so the shard is created first under the head's parent and moved into
  // the helmet afterwards.
  shardObject->transform()->SetParent(helmet->transform(), false);
  helmet->PiecesToDetach = {shardObject->transform()};
  // Only the three velocity draws are repeated here. The lifetime is drawn after them and does not
  // affect the velocity.
  engine::Random::InitState(3);
  const float x = engine::Random::Range(-5.0f, 5.0f);
  const float y = engine::Random::Range(2.0f, 8.0f);
  const float z = engine::Random::Range(-5.0f, 5.0f);
  engine::Random::InitState(3);
  robot->Kill(killer, DamageSourceType::None, 1);
  EXPECT_TRUE(plate->HasBeenDestroyed());
  EXPECT_TRUE(helmet->HasBeenDestroyed());
  EXPECT_TRUE(robot->GetBodyPartTypesCoveredByArmor().empty());
  const auto* body = shardObject->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_LT((body->velocity() - Vector3(x, y, 15 + z)).magnitude(), 1e-3f);
}

TEST_F(ArmorTest, ReceivedBreaksFindTheNamedPartOrStripEverythingForAnEmp) {
  ArmourTestRobot* robot = MakeRobot();
  MechBodyPart* torso = MakePartUnder(robot->transform(), "Torso", MechBodyPartType::Torso);
  MechBodyPart* pad = MakePartUnder(torso->transform()->parent(), "Pad", MechBodyPartType::ShoulderPadL, {2, 0, 0});
  MechBodyPart* arm = MakePartUnder(robot->transform(), "Arm", MechBodyPartType::LeftArm);
  bodypartstest::JoinParts(torso, pad, 0);
  ArmorPiece* padPiece = Wear(pad, robot, MechBodyPartType::ShoulderPadL, true);
  ArmorPiece* plate = Wear(arm, robot, MechBodyPartType::LeftArm);

  // The name and the kind must both match: "Arm" exists, but as a left arm, so asking for a right
  // arm breaks nothing.
  robot->ProcessDestroyArmorEvent("Arm", MechBodyPartType::RightArm, {0, 1, 0});  // no such part
  EXPECT_FALSE(plate->HasBeenDestroyed());
  robot->ProcessDestroyArmorEvent("Arm", MechBodyPartType::LeftArm, {0, 1, 0});
  EXPECT_TRUE(plate->HasBeenDestroyed());
  EXPECT_EQ(SoundsPlaying(), 1);
  EXPECT_EQ(Effects<ArmourBreakEffect>().size(), 1u);

  // The event comes from its meta object's Create and goes back through Return, so it must not be
  // used after that call.
  AllArmorDestroyedFromEMPEvent& emp =
      *static_cast<AllArmorDestroyedFromEMPEvent*>(AllArmorDestroyedFromEMPEvent_Meta::Instance().Create());
  emp.SetImpactDirection({1, 0, 0});
  emp.SetImpactPosition({0, 3, 0});
  robot->ProcessDestroyAllArmorFromEMPEvent(emp);
  AllArmorDestroyedFromEMPEvent_Meta::Instance().Return(&emp);
  // The pad, reached through its own part first, breaks without its own
  // sound or effect; the blast brings one of each.
  EXPECT_TRUE(padPiece->HasBeenDestroyed());
  EXPECT_FALSE(torso->IsProtectedByArmor());
  // One sound comes from the arm's plate and one from the blast. The pad adds none, and no time
  // has passed in which the first could end.
  EXPECT_EQ(SoundsPlaying(), 2);
  // This is still the effect of the arm's plate; the pad would have made it two.
  EXPECT_EQ(Effects<ArmourBreakEffect>().size(), 1u);
  const auto blasts = Effects<EmpBlastEffect>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->transform()->position(), Vector3(0, 3, 0));
}

TEST_F(ArmorTest, FireReachingAnArmouredChildBreaksTheArmourInstead) {
  // Both probabilities are 1, so the spread is certain, and the short wait lets it happen within a
  // few frames. The long wait before destruction keeps voxels from burning away during the test.
  FireSpreadDefinition fire;
  fire.StartSpreadProbability = 1.0f;
  fire.MinSpreadProbability = 1.0f;
  fire.WaitBetweenSpreads = 0.01f;
  fire.WaitBeforeDestroy = 100.0f;
  firetest::Use(FireType::Weapon2, fire);
  MechBodyPart* torso = MakePart(1, 1, 1, "Torso", MechBodyPartType::Torso);
  MechBodyPart* arm = MakePart(1, 1, 1, "Arm", MechBodyPartType::LeftArm);
  bodypartstest::JoinParts(torso, arm, 0);
  // The plate is worn without a robot, so breaking it must also work with no owner. The reference
  // is needed because frames are stepped before the check and the piece's object is gone by then.
  const engine::Ref<ArmorPiece> armour = Wear(arm, nullptr, MechBodyPartType::LeftArm);
  // The torso has a single voxel, index 0, which is also the joint to the arm, so the fire's only
  // way on is across the joint.
  torso->TrySetOnFire(0, FireManager::GetFireSpreadDefinition(FireType::Weapon2), DamageSourceType::FireTrap);
  torso->UpdateMe();  // lit
  stepSeconds(0.05);  // the frames tick the parts too: the spread reaches the joint
  torso->UpdateMe();
  step();
  // The broken piece's object is gone and the arm no longer armoured.
  EXPECT_FALSE(armour);
  EXPECT_FALSE(arm->IsProtectedByArmor());
  // The armour takes the fire's place completely: the arm has no voxel queued for destruction and
  // none waiting to be lit.
  EXPECT_FALSE(arm->IsAnyVoxelWaitingtoBeDestroyed());
  EXPECT_FALSE(arm->HasVoxelsToSetOnFire());
}

}  // namespace
