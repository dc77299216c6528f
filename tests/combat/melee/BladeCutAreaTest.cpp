/*
 * Drives blade-type melee areas through scripted swings and checks which damage call each touched
 * part receives, and with what sweep. A test builds a trigger object with edge points, switches
 * damage on, hands over contacts directly, moves the object and then steps the engine; the step is
 * where the area turns its remembered contacts into cuts or stabs. Parts and robots from the
 * shared fixture record those calls, so the checks read their lists. The order of moving,
 * activating, touching and stepping decides the sweep's start and end, so reordering these lines
 * changes the expected numbers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/melee/BladeCutArea.h"
#include "combat/melee/DividedSwordHitArea.h"
#include "combat/melee/SwordHitArea.h"
#include "engine/math/Bounds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "flow/GameFlowManager.h"
#include "robots/SwordLineRenderManager.h"
#include "tests/combat/melee/MeleeFixture.h"
#include "tests/robots/RobotPeers.h"
#include "tests/voxels/bodyparts/SolidPart.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {

using engine::Vector3;
using meleetest::TestMover;
using meleetest::TestPart;

class BladeCutAreaTest : public meleetest::MeleeFixture {
 protected:
  // The edge points are children of the blade placed at world positions a and b while the blade
  // stands at the origin. Moving the blade's transform later therefore shifts both ends by the
  // same amount, which is how the tests work out the expected sweep.
  template <class Area>
  Area* MakeBlade(const Vector3& a, const Vector3& b) {
    engine::GameObject* object = engine::GameObject::Create("Blade");
    object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* area = object->AddComponent<Area>();
    auto [e1, e2] = EdgePoints(object->transform(), a, b);
    area->EdgePoint1 = e1;
    area->EdgePoint2 = e2;
    return area;
  }
  // A solid voxel part of n x n x n unit voxels at the origin, under `owner`.
  MechBodyPart* MakeVoxelPart(Character* owner, int n = 4) {
    // The part hangs from a holder under the owner rather than from the owner itself, the same
    // shape MakePart builds. The callback must add a collider, because touch() dereferences the
    // part's collider without a null check.
    engine::GameObject* holder = engine::GameObject::Create("Arm", owner ? owner->transform() : nullptr);
    engine::GameObject* object = engine::GameObject::Create("Part", holder->transform());
    return bodypartstest::AddSolidPart(object, n, n, n, 1.0f, [](MechBodyPart& part) {
      part.gameObject()->AddComponent<engine::BoxCollider>();
      part.PartType = MechBodyPartType::LeftArm;
    });
  }
  // Delivers the contact by hand, so a test does not depend on the physics step finding an
  // overlap.
  void touch(MeleeImpactArea* area, BaseBodyPart* part) { area->HandleTriggerEnter(ColliderOf(part)); }
};

TEST_F(BladeCutAreaTest, TheFirstSweepStartsWhereTheBladeStoodWhenTheAttackBegan) {
  auto* blade = MakeBlade<BladeCutArea>({0, 0, 0}, {0, 1, 0});
  TestPart* part = MakePart(MakeRobot("Victim"));
  step();
  blade->transform()->SetPosition({1, 0, 0});
  // The sweep has to start at x = 1, the position at activation. Had it started from the position
  // at the last step, last1 would be (0, 0, 0).
  blade->SetDamageActive(true);  // between steps, at x = 1
  blade->transform()->SetPosition({2, 0, 0});
  touch(blade, part);
  step();
  ASSERT_EQ(part->cuts.size(), 1u);
  EXPECT_EQ(part->cuts[0].last1, Vector3(1, 0, 0));
  EXPECT_EQ(part->cuts[0].last2, Vector3(1, 1, 0));
  EXPECT_EQ(part->cuts[0].new1, Vector3(2, 0, 0));
  EXPECT_EQ(blade->GetImpactDirection(part), Vector3(1, 0, 0));
  step();  // it stood still: a degenerate sweep and no direction
  // touch() was called only once, so this second cut shows that a contact outlives the step that
  // used it and is swept again while the swing lasts.
  ASSERT_EQ(part->cuts.size(), 2u);
  EXPECT_EQ(part->cuts[1].last1, part->cuts[1].new1);
  EXPECT_EQ(blade->GetImpactDirection(part), Vector3::zero());
}

TEST_F(BladeCutAreaTest, BlockRaysAreSpacedByTheBladesLength) {
  // A thin box in the path of the point 0.6 along the last blade: the ray
  // from there meets it only when some ray starts at that point.
  struct Case {
    float length;
    float boxAt;  // share of the blade
    bool meets;
  };
  // The cases fit n = 2.5 times the length, rounded and never below 2, with n + 1 rays from end to
  // end. A length of 2.0 gives n = 5 and rays 0.4 apart: a box at share 0.4 lies at height 0.8, on
  // a ray, while one at share 0.5 lies at 1.0, midway between two.
  const Case cases[] = {
      {1.0f, 0.5f, true},                             // 2.5 rounds to n = 2: rays at 0, 0.5, 1
      {1.2f, 0.5f, false},                            // n = 3: rays at 0, 1/3, 2/3, 1
      {1.2f, 1.0f / 3.0f, true}, {2.0f, 0.4f, true},  // n = 5: every fifth
      {2.0f, 0.5f, false},       {0.1f, 0.5f, true},  // short blades still cast three rays
  };
  for (const Case& c : cases) {
    const Vector3 l1(0, 0, 0), l2(0, c.length, 0);
    const Vector3 motion(2, 0, 0);
    // The box sits at x = 1, halfway along the motion, and is only 0.02 high. In the cases that
    // must miss, the nearest ray passes 0.2 away, so the outcome depends on ray spacing alone and
    // not on rounding errors.
    const engine::Bounds box(Vector3(1, c.length * c.boxAt, 0), Vector3(0.2f, 0.02f, 0.2f));
    EXPECT_EQ(BladeCutArea::DidBladeSweepMeetBounds(l1, l2, l1 + motion, l2 + motion, box), c.meets)
        << c.length << " / " << c.boxAt;
  }
  // A box behind the blade or beyond its motion is not met.
  const engine::Bounds behind(Vector3(-1, 0.5f, 0), Vector3(0.5f, 2, 0.5f));
  EXPECT_FALSE(BladeCutArea::DidBladeSweepMeetBounds({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}, behind));
  const engine::Bounds far(Vector3(5, 0.5f, 0), Vector3(0.5f, 2, 0.5f));
  // Both boxes are tall enough to span the blade, so only their place along x can make the sweep
  // miss: this one is centred at 5 while the motion ends at 2.
  EXPECT_FALSE(BladeCutArea::DidBladeSweepMeetBounds({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}, far));
}

TEST_F(BladeCutAreaTest, ASpearStabsOnePartAndEndsItsSwing) {
  auto* spear = MakeBlade<BladeCutArea>({-1, 1.5f, 1.5f}, {0, 1.5f, 1.5f});
  spear->DamageSourceType = DamageSourceType::Spear;
  TestMover* victim = MakeRobot("Victim");
  MechBodyPart* first = MakeVoxelPart(victim);
  first->AutoSucceedCuttingForSpear = true;
  TestPart* second = MakePart(victim, MechBodyPartType::RightArm);
  // The part starts solid, so its number of voxel entries serves as the starting count of live
  // voxels. After the stab only entries that pass IsLive are counted, and the total must have
  // dropped.
  const int before = static_cast<int>(first->currentFrame()->Voxels.size());
  spear->SetDamageActive(true);
  touch(spear, first);
  // The order of the two touches matters: the stab on the first part ends the swing, so the second
  // part, touched later, must get no cut in the same step.
  touch(spear, second);
  spear->transform()->SetPosition({2, 0, 0});
  step();
  EXPECT_FALSE(spear->IsDamageActive());
  EXPECT_TRUE(second->cuts.empty()) << "the stab emptied the contacts";
  int live = 0;
  for (const auto& v : first->currentFrame()->Voxels) live += MechBodyPart::IsLive(v) ? 1 : 0;
  EXPECT_LT(live, before);
}

TEST_F(BladeCutAreaTest, OnlyASpearFieldStabsAndAPeerThatMayNotStabCuts) {
  // The override does not make a sword a spear.
  auto* sword = MakeBlade<BladeCutArea>({-1, 1.5f, 1.5f}, {0, 1.5f, 1.5f});
  // The field says Sword and only the override says Spear. A stab would have switched damage off,
  // as in the previous test, so damage that is still active after the step tells the two paths
  // apart.
  sword->DamageSourceType = DamageSourceType::Sword;
  sword->SetDamageTypeOverride(DamageSourceType::Spear);
  MechBodyPart* part = MakeVoxelPart(MakeRobot("Victim"));
  part->AutoSucceedCuttingForSpear = true;
  sword->SetDamageActive(true);
  touch(sword, part);
  sword->transform()->SetPosition({2, 0, 0});
  step();
  EXPECT_TRUE(sword->IsDamageActive()) << "a cut, not a stab";

  // In co-op a client computes a robot's cut of the player it controls, but
  // only the server stabs: the spear's contact is tried as a cut there.
  robotstest::RobotPeers<TestMover> peers(27311);
  ASSERT_TRUE(peers.Start());
  engine::net::NetEntity* entity = peers.SpawnOnServer();
  TestMover* player = peers.ClientCopyOf(entity);
  ASSERT_NE(player, nullptr);
  {
    // Control is assigned with the server's session current, and this scope closes before the
    // pump. The client's copy has local control only once the message has arrived, hence the wait;
    // from then on the client's session stays current, so the blade's step runs as the client.
    engine::net::NetSession::Scope scope(peers.server);
    entity->AssignControl(*peers.server.connections().front());
  }
  peers.Pump([&] { return player->HasLocalControl(); });
  engine::net::NetSession::Scope scope(peers.client);
  player->IsPlayerTeam = true;
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::EndlessCoop);
  ASSERT_TRUE(player->IsPlayer());
  auto* spear = MakeBlade<BladeCutArea>({-1, 0, 0}, {-1, 1, 0});
  spear->DamageSourceType = DamageSourceType::Spear;
  auto* target = engine::GameObject::Create("Mech", player->transform())->AddComponent<meleetest::TestPart>();
  target->gameObject()->AddComponent<engine::BoxCollider>();
  spear->SetDamageActive(true);
  touch(spear, target);
  step();
  // The spear never moved, yet its contact still reaches TryCutVolume. The part records cuts and
  // stabs separately, so one cut with allowClient set and an empty stab list show which path was
  // taken.
  ASSERT_EQ(target->cuts.size(), 1u);
  EXPECT_TRUE(target->cuts[0].allowClient);
  EXPECT_TRUE(target->stabs.empty());
  peers.Stop();
}

TEST_F(BladeCutAreaTest, EveryBladeOfADividedSwordCutsThePartItPasses) {
  engine::GameObject* object = engine::GameObject::Create("Divided");
  object->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  // The object stays inactive while Blades is filled, so the area wakes with its full list. That
  // is why EdgePoint1 can be compared with the first blade right after activation, before any
  // step.
  object->SetActive(false);
  auto* sword = object->AddComponent<DividedSwordHitArea>();
  for (float x : {0.0f, 0.5f, 1.0f}) {
    auto [e1, e2] = EdgePoints(object->transform(), {x, 0, 0}, {x, 1, 0});
    sword->Blades.push_back(BladeEdgePoints{e1, e2, {}, {}});
  }
  object->SetActive(true);
  EXPECT_EQ(sword->EdgePoint1.get(), sword->Blades[0].EdgePoint1.get()) << "the first blade is the area's own";
  TestPart* part = MakePart(MakeRobot("Victim"));
  sword->SetDamageActive(true);
  step();  // the blades take their places
  touch(sword, part);
  object->transform()->SetPosition({0, 0, 1});
  step();
  // One contact yields one cut per blade, in the order of Blades. The part marks the attack as its
  // last on the first cut, and that mark must not stop the later blades of the same step. The
  // third blade, at x = 1, sweeps from z = 0 to z = 1.
  ASSERT_EQ(part->cuts.size(), 3u);
  EXPECT_EQ(part->cuts[2].last1, Vector3(1, 0, 0));
  EXPECT_EQ(part->cuts[2].new1, Vector3(1, 0, 1));
}

TEST_F(BladeCutAreaTest, TheSwordTrailStartsWithTheFirstStruckRobotAndEndsWithTheSwing) {
  auto* trails = engine::GameObject::Create("Trails")->AddComponent<SwordLineRenderManager>();
  engine::GameObject* lineObject = engine::GameObject::Create("Trail", trails->transform());
  lineObject->AddComponent<engine::LineRenderer>();
  SwordLineRenderer* line = lineObject->AddComponent<SwordLineRenderer>();
  trails->Renderers.emplace_back(line);
  auto* sword = MakeBlade<SwordHitArea>({0, 0, 0}, {0, 1, 0});
  TestMover* wielder = MakeRobot("Wielder", {0, 0, -3});
  sword->SetOwner(wielder);
  sword->SetDamageActive(true);
  for (int i = 0; i < 3; ++i) step();
  EXPECT_TRUE(line->IsFree()) << "no trail before the blade strikes";
  TestMover* victim = MakeRobot("Victim");
  touch(sword, MakePart(victim));
  step();
  EXPECT_TRUE(sword->IsAddingToLineRenderer());
  ASSERT_EQ(wielder->struck.size(), 1u);
  EXPECT_EQ(wielder->struck[0].first, victim);
  // The step that strikes is checked only for the adding state; the line itself is checked one
  // step later, when it must have been taken from the manager.
  step();
  EXPECT_FALSE(line->IsFree());
  const std::size_t during = line->GetWorldPositions().size();
  step();
  // The sword stays in place during this test, so the new points come from passing steps and not
  // from movement.
  EXPECT_GT(line->GetWorldPositions().size(), during) << "the trail grows while the swing lasts";
  sword->SetDamageActive(false);
  const std::size_t after = line->GetWorldPositions().size();
  step();
  // The comparison allows fewer points, since an ended trail may shrink; it only rules out growth.
  EXPECT_LE(line->GetWorldPositions().size(), after) << "nothing is added once the swing ends";
  EXPECT_FALSE(sword->IsAddingToLineRenderer());
}

}  // namespace
