/*
 * Tests how a robot's parts are recorded as a tree of snapshots and how a lost or damaged part is
 * brought back from them. The fixture builds a robot with a torso and a joined arm, and
 * StartRepairer adds the repairer and waits until it holds its tree. Tests then damage or remove
 * the arm and ask for the next snapshot to restore. The rebuild test follows the full path: an
 * empty part takes its settings and joint from the snapshot, comes up with all voxels hidden, and
 * is filled by RepairBodyPart until the robot announces a full repair. Settings that a snapshot
 * should hold must be in place before StartRepairer is called.
 */
#include "voxels/bodyparts/CharacterModelRepairer.h"

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"

using bodypartstest::BodyPartFixture;
using Cubrix::Voxel;
using Cubrix::VoxelState;
using engine::Color;
using engine::Color32;
using engine::Vector3;

namespace {

// A robot that counts the full repairs it is told of.
class RepairCounter : public Character {
 public:
  // Lets a test tell a partial repair, which must leave this at 0, from the one that completes the
  // part.
  int repaired = 0;

 protected:
  void Awake() override {
    // The base class wakes first, so the robot's own set-up is done before the listener is added.
    Character::Awake();
    BodyPartFullyRepaired.AddListener(engine::Delegate<void(MechBodyPart*)>::Bind(this, &RepairCounter::onRepaired));
  }

 private:
  void onRepaired(MechBodyPart*) { ++repaired; }
};

// A robot "Robot" whose torso (3x3x3) carries an arm (2x2x2) joined at the
// torso's first voxel; the repairer sits on the robot object.
class CharacterModelRepairerTest : public BodyPartFixture {
 protected:
  void SetUp() override {
    robot = engine::GameObject::Create("Robot");
    owner = robot->AddComponent<RepairCounter>();
    torso = MakePart(3, 3, 3, "Torso", MechBodyPartType::Torso);
    arm = MakePart(2, 2, 2, "Arm", MechBodyPartType::LeftArm);
    torso->transform()->parent()->SetParent(robot->transform(), false);
    arm->transform()->parent()->SetParent(torso->transform(), false);
    bodypartstest::JoinParts(torso, arm, 0);
    // The parts were built apart and moved under the robot after it was created, so the owner has
    // to be told before it can look them up by ID.
    owner->OnNewBodyPartCreated();
  }

  static void Damage(MechBodyPart* part, int arrayIndex) {
    const Cubrix::CubrixPoint p = FrameOf(part).GetVoxelArrayPosition(arrayIndex);
    // Tells the part that the voxel is destroyed, then hides it in the frame directly, so a test
    // sees the loss at once without stepping through the wait.
    part->DestroyVoxelAfterWait(p, nullptr);
    FrameOf(part).SetVoxelStateAtArrayPosition(p, VoxelState::Hidden);
  }

  // The arm comes off as debris, the way a severed part leaves its robot: the
  // joint is severed and the part's object moves out of the robot.
  void LoseArm() {
    // Only the part object moves out. Its holder stays under the torso, which gives a rebuilt part
    // the same place in the robot to return to.
    arm->SeverConnectionWithParent();
    arm->transform()->SetParent(nullptr);
  }

  static engine::BoxCollider* AddHitbox(MechBodyPart* part) {
    auto* hitbox = engine::GameObject::Create("Hitbox", part->transform())->AddComponent<engine::BoxCollider>();
    // The volume has to point at the collider; just adding it as a child object would not link it
    // to the part's volume.
    part->GetMyVolume()->Hitbox = hitbox;
    return hitbox;
  }

  // An empty part as a repair robot makes one: a one-voxel volume with a hit
  // box, under `parent`.
  MechBodyPart* MakeEmptyPart(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("Part", parent);
    auto* volume = object->AddComponent<Cubrix::Volume>();
    // Size, frame and chunks are set up before the part component is added, so the part never
    // meets an unfinished volume. The single voxel is a placeholder that a snapshot's size later
    // replaces.
    volume->XSize = volume->YSize = volume->ZSize = 1;
    volume->VoxelSize = 1.0f;
    volume->AddFrame(0);
    volume->SetFrame(0);
    volume->CreateChunks();
    object->SetActive(false);
    auto* part = object->AddComponent<MechBodyPart>();
    object->SetActive(true);
    // Starts disabled, so a hitbox found enabled after a rebuild must have been switched on from
    // the snapshot.
    AddHitbox(part)->SetEnabled(false);
    return part;
  }

  CharacterModelRepairer* StartRepairer() {
    auto* repairer = robot->AddComponent<CharacterModelRepairer>();
    // Half a second outlasts the repairer's initial wait. On return the snapshots exist, and
    // damage done from here on counts as something to repair.
    stepSeconds(0.5);
    return repairer;
  }

  // Borrowed pointers into the scene built by SetUp. A test that destroys the robot must not use
  // them afterwards.
  engine::GameObject* robot = nullptr;
  RepairCounter* owner = nullptr;
  MechBodyPart* torso = nullptr;
  MechBodyPart* arm = nullptr;
};

TEST_F(CharacterModelRepairerTest, SnapshotCopiesThePartTreeAndItsSettings) {
  arm->CanBeDamagedByEnvironment = false;
  arm->IgnoreColorBurnForGlowingVoxels = true;
  Cubrix::Volume& volume = *arm->GetMyVolume();
  volume.Pivot = Vector3(0.5f, 0.0f, 0.25f);
  volume.CollisionMode = Cubrix::CollisionMode::MeshColliderConcave;
  volume.CollisionTrigger = true;
  // The frame offset and the volume pivot are stored apart, so both get values of their own here
  // and are checked one by one.
  FrameOf(arm).transform()->SetLocalPosition(Vector3(-0.5f, 0.0f, -0.25f));
  arm->transform()->SetLocalPosition(Vector3(1, 2, 3));
  AddHitbox(arm)->gameObject()->SetLayer(9);
  FrameOf(arm).SetVoxelAtArrayPosition(1, 0, 0, Voxel(VoxelState::Active, 7, Color32(1, 2, 3, 4)));

  // Taken from the torso, so the arm has to arrive as its child and not through a call of its own.
  const MechBodyPartSnapshot s = torso->TakeSnapshot();
  EXPECT_EQ(s.ID, torso->GetBodyPartID());
  // A root part has no parent ID at all, rather than an ID with an empty name.
  EXPECT_FALSE(s.ParentID.has_value());
  // No hitbox was ever given to the torso's volume, and the snapshot reports that as a disabled
  // one.
  EXPECT_FALSE(s.EnableHitbox);
  ASSERT_EQ(s.Children.size(), 1u);
  const MechBodyPartSnapshot& c = s.Children[0];
  EXPECT_EQ(c.ID, arm->GetBodyPartID());
  EXPECT_EQ(c.ParentID, torso->GetBodyPartID());
  // Index 0 on both sides, as SetUp joined the arm at the torso's first voxel. A rebuilt part
  // needs these lists to restore its joint.
  EXPECT_EQ(c.ConnectionPositionsInParent, std::vector<int>{0});
  EXPECT_EQ(c.ConnectionPositionsInChild, std::vector<int>{0});
  EXPECT_TRUE(c.CanBeDamaged);
  EXPECT_FALSE(c.CanBeDamagedByEnvironment);
  EXPECT_FALSE(c.DisableHammerPropagation);
  EXPECT_TRUE(c.IgnoreColorBurnForGlowingVoxels);
  EXPECT_EQ(c.XSize * c.YSize * c.ZSize, 8);
  EXPECT_EQ(c.Voxels, FrameOf(arm).Voxels);
  EXPECT_EQ(c.GetVoxelAtArrayPosition(1, 0, 0), Voxel(VoxelState::Active, 7, Color32(1, 2, 3, 4)));
  EXPECT_EQ(c.FrameLocalPosition, Vector3(-0.5f, 0.0f, -0.25f));
  EXPECT_EQ(c.VolumePivot, Vector3(0.5f, 0.0f, 0.25f));
  EXPECT_EQ(c.LocalPosition, Vector3(1, 2, 3));
  EXPECT_EQ(c.MeshColliderSetting, Cubrix::CollisionMode::MeshColliderConcave);
  EXPECT_TRUE(c.MeshColliderIsTrigger);
  EXPECT_EQ(c.VolumeMaterial, volume.Material);
  EXPECT_TRUE(c.EnableHitbox);
  EXPECT_EQ(c.HitboxLayer, 9);
}

// Both flags are needed. When either is off the recorded layer is 0, although the object itself
// still sits on layer 5.
TEST_F(CharacterModelRepairerTest, HitboxCountsOnlyWhenEnabledOnAnActiveObject) {
  struct Case {
    bool enabled;
    bool active;
    bool expected;
    int layer;
  };
  engine::BoxCollider* hitbox = AddHitbox(arm);
  hitbox->gameObject()->SetLayer(5);
  for (const Case c : {Case{true, true, true, 5}, Case{false, true, false, 0}, Case{true, false, false, 0}}) {
    // Both flags are written in each round, so a case does not inherit the state left by the one
    // before it.
    hitbox->SetEnabled(c.enabled);
    hitbox->gameObject()->SetActive(c.active);
    const MechBodyPartSnapshot s = arm->TakeSnapshot();
    EXPECT_EQ(s.EnableHitbox, c.expected) << c.enabled << c.active;
    EXPECT_EQ(s.HitboxLayer, c.layer) << c.enabled << c.active;
  }
}

TEST_F(CharacterModelRepairerTest, HoldsNoSnapshotUntilTheWaitIsOver) {
  auto* repairer = robot->AddComponent<CharacterModelRepairer>();
  step(10);
  EXPECT_EQ(repairer->GetSnapshot(torso->GetBodyPartID()), nullptr);
  // This loss falls inside the wait and so becomes part of the recorded state: 8 voxels less 1
  // gives the 7 expected below.
  Damage(arm, 0);
  // Without a tree the answer is null even though the arm is already damaged.
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(nullptr), nullptr);
  stepSeconds(0.3);
  const MechBodyPartSnapshot* armSnapshot = repairer->GetSnapshot(arm->GetBodyPartID());
  ASSERT_NE(armSnapshot, nullptr);
  // Taken after the damage above, and kept as it was from then on.
  EXPECT_EQ(armSnapshot->GetTotalActiveVoxels(), 7);
  Damage(arm, 1);
  step(30);
  EXPECT_EQ(repairer->GetSnapshot(arm->GetBodyPartID())->GetTotalActiveVoxels(), 7);
  EXPECT_EQ(repairer->GetSnapshot(torso->GetBodyPartID())->Children.size(), 1u);
}

TEST_F(CharacterModelRepairerTest, NextSnapshotPrefersTheStartingBranchThenTheWholeTree) {
  CharacterModelRepairer* repairer = StartRepairer();
  const MechBodyPartSnapshot* torsoSnapshot = repairer->GetSnapshot(torso->GetBodyPartID());
  const MechBodyPartSnapshot* armSnapshot = repairer->GetSnapshot(arm->GetBodyPartID());
  ASSERT_NE(torsoSnapshot, nullptr);
  ASSERT_NE(armSnapshot, nullptr);
  // Returned pointers are compared by identity in this test, so the repairer must hand out its
  // stored snapshots and not fresh copies.
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(nullptr), nullptr);  // nothing damaged
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(torsoSnapshot), nullptr);

  Damage(arm, 3);
  // A null start searches from the root, and the torso as start reaches the arm as its child. Both
  // lead to the arm while the torso is whole.
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(nullptr), armSnapshot);
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(torsoSnapshot), armSnapshot);
  Damage(torso, 5);
  // With both parts damaged the start decides: the arm is returned for the arm, and the torso
  // comes before its own child when the search starts there.
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(armSnapshot), armSnapshot);
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(torsoSnapshot), torsoSnapshot);
  EXPECT_EQ(repairer->FindDamagedSnapshotUnderHierarchy(nullptr), nullptr);
  EXPECT_EQ(repairer->GetSnapshot(MakeMechBodyPartID("Nobody", MechBodyPartType::Head)), nullptr);
}

TEST_F(CharacterModelRepairerTest, ACopiedModelIndexesItsOwnCopyOfTheTree) {
  CharacterModelRepairer* repairer = StartRepairer();
  // The copy can answer at once, with no second wait, because the recorded tree is copied along
  // with the component.
  engine::GameObject* copy = engine::Instantiate(*robot);
  auto* copied = copy->GetComponent<CharacterModelRepairer>();
  ASSERT_NE(copied, nullptr);
  const MechBodyPartSnapshot* original = repairer->GetSnapshot(arm->GetBodyPartID());
  const MechBodyPartSnapshot* own = copied->GetSnapshot(arm->GetBodyPartID());
  ASSERT_NE(own, nullptr);
  // Equal contents at another address: the copy's lookup must lead into its own tree, not back
  // into the first robot's.
  EXPECT_NE(own, original);
  EXPECT_EQ(own->Voxels, original->Voxels);
  // Copied by value, because the torso goes away together with the robot.
  const MechBodyPartID torsoID = torso->GetBodyPartID();
  engine::Destroy(robot);
  // The step lets the destruction take effect. Had the copy's lookup still pointed into the first
  // tree, the next line would read freed memory.
  step(1);
  EXPECT_EQ(copied->GetSnapshot(torsoID)->Children.size(), 1u);
}

// No voxel is damaged in this test; the absence of the arm alone makes its snapshot the next one.
TEST_F(CharacterModelRepairerTest, AMissingPartIsTheNextToRestore) {
  CharacterModelRepairer* repairer = StartRepairer();
  const MechBodyPartSnapshot* armSnapshot = repairer->GetSnapshot(arm->GetBodyPartID());
  LoseArm();
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(repairer->GetSnapshot(torso->GetBodyPartID())), armSnapshot);
}

TEST_F(CharacterModelRepairerTest, APartRebuiltUnderItsFormerParentReconnectsAndFillsBackIn) {
  arm->DisableHammerPropagation = true;
  arm->GetMyVolume()->Pivot = Vector3(1, 1, 1);
  arm->GetMyVolume()->CollisionMode = Cubrix::CollisionMode::MeshColliderConvex;
  arm->transform()->SetLocalPosition(Vector3(0, 4, 0));
  AddHitbox(arm)->gameObject()->SetLayer(11);
  FrameOf(arm).SetVoxelAtArrayPosition(1, 1, 1, Voxel(VoxelState::Active, 1, Color32(5, 5, 5, 255)));  // never live
  CharacterModelRepairer* repairer = StartRepairer();
  const MechBodyPartSnapshot* snapshot = repairer->GetSnapshot(arm->GetBodyPartID());
  ASSERT_NE(snapshot, nullptr);

  // Read before LoseArm, since afterwards the arm has no parent to ask.
  engine::Transform* formerParent = arm->transform()->parent();
  LoseArm();
  ASSERT_EQ(owner->GetBodyPart(snapshot->ID), nullptr);  // the owner's lists now lack the arm
  MechBodyPart* rebuilt = MakeEmptyPart(formerParent);
  rebuilt->SetEverythingButVoxelsFromSnapshot(*snapshot);

  EXPECT_EQ(rebuilt->GetBodyPartID(), snapshot->ID);
  EXPECT_TRUE(rebuilt->DisableHammerPropagation);
  EXPECT_EQ(rebuilt->ParentConnection->ParentBodyPart, torso);
  EXPECT_EQ(rebuilt->ParentConnection->ChildBodyPart, rebuilt);
  EXPECT_EQ(rebuilt->ParentConnection->PositionsInParent, snapshot->ConnectionPositionsInParent);
  EXPECT_TRUE(torso->HasConnectionToChildBodyPart(rebuilt));
  // The severed link must be gone from the torso's list. Adding the new joint beside a stale one
  // would give 2.
  EXPECT_EQ(torso->GetChildrenBodyPartConnections().size(), 1u);
  EXPECT_EQ(owner->GetBodyPart(snapshot->ID), rebuilt);
  EXPECT_EQ(rebuilt->GetRootParent(), torso);

  const Cubrix::Volume& volume = *rebuilt->GetMyVolume();
  // Grown from the one-voxel placeholder to the arm's 2 by 2 by 2.
  EXPECT_EQ(volume.XSize * volume.YSize * volume.ZSize, 8);
  EXPECT_EQ(volume.Pivot, Vector3(1, 1, 1));
  EXPECT_EQ(volume.CollisionMode, Cubrix::CollisionMode::MeshColliderConvex);
  EXPECT_EQ(volume.Material, snapshot->VolumeMaterial);
  EXPECT_TRUE(volume.Hitbox->enabled());
  EXPECT_EQ(volume.Hitbox->gameObject()->layer(), 11);
  EXPECT_EQ(rebuilt->transform()->localPosition(), Vector3(0, 4, 0));
  // The frame has its full 8 entries, but none is live. The destroyed count is 7, not 8, because
  // the voxel written at (1, 1, 1) does not count as live.
  ASSERT_EQ(FrameOf(rebuilt).Voxels.size(), 8u);
  EXPECT_EQ(LiveCount(rebuilt), 0);
  EXPECT_EQ(rebuilt->GetNumDestroyedVoxels(), 7);
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(nullptr), snapshot);

  rebuilt->RepairBodyPart(*snapshot, 3, Color(0, 0, 1, 1), 0.0f);
  // Four of seven are live, so the part is not complete and the robot must not announce a full
  // repair yet.
  EXPECT_EQ(LiveCount(rebuilt), 4);
  EXPECT_EQ(owner->repaired, 0);
  // Asking for far more than is left stops at the 7 recorded voxels. The destroyed count returns
  // to 0 and the event is raised once.
  rebuilt->RepairBodyPart(*snapshot, 100, Color(0, 0, 1, 1), 0.0f);
  EXPECT_EQ(LiveCount(rebuilt), 7);
  EXPECT_EQ(rebuilt->GetNumDestroyedVoxels(), 0);
  EXPECT_EQ(owner->repaired, 1);
  EXPECT_EQ(repairer->GetNextSnapshotToRestore(nullptr), nullptr);
}

TEST_F(CharacterModelRepairerTest, AParentTheOwnerNoLongerHasLeavesARoot) {
  // The snapshot is a plain value, so its parent ID can be changed without touching the arm.
  MechBodyPartSnapshot snapshot = arm->TakeSnapshot();
  snapshot.ParentID = MakeMechBodyPartID("Gone", MechBodyPartType::Torso);
  MechBodyPart* rebuilt = MakeEmptyPart(robot->transform());
  rebuilt->SetEverythingButVoxelsFromSnapshot(snapshot);
  // The connection object still exists; only its parent is null, and the part then counts as its
  // own root.
  EXPECT_EQ(rebuilt->ParentConnection->ParentBodyPart, nullptr);
  EXPECT_EQ(rebuilt->GetRootParent(), rebuilt);
  // The arm had no hitbox when its snapshot was taken, so the rebuilt part's hitbox stays off.
  EXPECT_FALSE(rebuilt->GetMyVolume()->Hitbox->enabled());
  EXPECT_EQ(torso->GetChildrenBodyPartConnections().size(), 1u);
}

}  // namespace
