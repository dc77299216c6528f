// Child parts that come off with a detached part: where they go, what they
// become (solid colliders, the parent's cut count, armour shattered, saved as
// detached for the player) and the order in which they are reported.
#include <vector>

#include "core/AdaptivePerformanceManager.h"
#include "core/persistence/GameDataManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "tests/voxels/bodyparts/ArmorFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/DamageSerializationManager.h"
#include "voxels/bodyparts/SeveredBodyPart.h"

namespace {

using bodypartstest::ArmorFixture;
using bodypartstest::ArmourTestRobot;
using bodypartstest::JoinParts;

// A robot whose torso T holds an arm tree:
//   T -> A;  A -> {B, C};  B -> {D, E};  C -> {F};  D -> {H};  E -> {G}.
// Every volume starts as a hit trigger.
class IslandMoveTest : public ArmorFixture {
 protected:
  void SetUp() override {
    ArmorFixture::SetUp();
    level = engine::GameObject::Create("Level")->AddComponent<LevelSpecificWorldRoot>();
    robot = MakeRobot();
    T = Under("Torso", 3, MechBodyPartType::Torso);
    A = Under("UpperArm", 3, MechBodyPartType::LeftArm);
    B = Under("LowerArm", 3, MechBodyPartType::RightArm);
    C = Under("ShoulderPad", 2, MechBodyPartType::ShoulderPadL);
    D = Under("Hand", 2, MechBodyPartType::Weapon);
    E = Under("Shield", 2, MechBodyPartType::Shield);
    F = Under("Spike", 1, MechBodyPartType::Tail);
    H = Under("Finger", 1, MechBodyPartType::ClawL_L);
    G = Under("Boss", 1, MechBodyPartType::ClawL_M);
    JoinParts(T, A, 0);
    JoinParts(A, B, 1);
    JoinParts(A, C, 2);
    JoinParts(B, D, 1);
    JoinParts(B, E, 2);
    JoinParts(C, F, 1);
    JoinParts(D, H, 1);
    JoinParts(E, G, 1);
    T->SetNumTimesCut(3);
  }
  void TearDown() override {
    AdaptivePerformanceManager::AllowGarbage = true;
    ArmorFixture::TearDown();
  }
  MechBodyPart* Under(const char* name, int length, MechBodyPartType type) {
    MechBodyPart* part = MakePart(length, 1, 1, name, type);
    part->transform()->parent()->SetParent(robot->transform(), false);
    part->GetMyVolume()->CollisionTrigger = true;
    return part;
  }
  // Destroys T's joint voxel toward A: A leaves with everything joined below it.
  std::vector<BaseBodyPart*> CutTheShoulder() {
    FrameOf(T).SetVoxelStateAtArrayPosition(0, 0, 0, Cubrix::VoxelState::Hidden);
    std::vector<BodyPartVoxelGroup> groups(1);
    groups[0].Positions = {{1, 0, 0}, {2, 0, 0}};
    return T->DisconnectSegmentsAfterCut(groups, 5, {1, 0, 0}, false, nullptr, DamageSourceType::Sword);
  }
  static bool Moved(MechBodyPart* part, const engine::Transform* holder) {
    const Cubrix::Volume* volume = part->GetMyVolume();
    return part->transform()->parent() == holder && !volume->CollisionTrigger &&
           volume->CollisionMode == Cubrix::CollisionMode::MeshColliderConvex && part->GetNumTimesCut() == 3;
  }

  LevelSpecificWorldRoot* level = nullptr;
  ArmourTestRobot* robot = nullptr;
  MechBodyPart *T = nullptr, *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr, *E = nullptr, *F = nullptr,
               *G = nullptr, *H = nullptr;
};

TEST_F(IslandMoveTest, WholeSubtreeMovesAsSolidPiecesReportedChildrenBeforeTheirDescendants) {
  E->gameObject()->SetActive(false);  // an inactive part stays behind with its children

  const std::vector<BaseBodyPart*> off = CutTheShoulder();

  // Each part's children, then what moved below them; the detached part last.
  EXPECT_EQ(off, (std::vector<BaseBodyPart*>{B, C, D, E, H, F, A}));
  const engine::Transform* holder = A->transform()->parent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name(), "SeveredBodyPartChildConnections");
  EXPECT_EQ(holder->parent(), level->transform());  // goes away with the level
  EXPECT_EQ(holder->gameObject()->GetComponent<SeveredBodyPart>()->RootBodyPart.get(), A);
  for (MechBodyPart* part : {A, B, C, D, F, H}) EXPECT_TRUE(Moved(part, holder)) << part->GetBodyPartID().Name;
  for (MechBodyPart* part : {E, G}) {
    EXPECT_NE(part->transform()->parent(), holder) << part->GetBodyPartID().Name;
    EXPECT_TRUE(part->GetMyVolume()->CollisionTrigger) << part->GetBodyPartID().Name;
  }
  EXPECT_TRUE(A->HasParentConnectionBeenSevered());
}

TEST_F(IslandMoveTest, EveryMovedDescendantIsSavedDetachedAndLosesItsArmourSilently) {
  engine::GameObject::Create("Data")->AddComponent<GameDataManager>();
  auto* damage = engine::GameObject::Create("Damage")->AddComponent<DamageSerializationManager>();
  tracker->SetPlayer(robot);
  Wear(D, robot, MechBodyPartType::Weapon);
  G->gameObject()->SetActive(false);

  CutTheShoulder();

  for (MechBodyPart* part : {A, B, C, D, E, F, H})
    EXPECT_TRUE(damage->GetDamageDataFor(robot, part->GetBodyPartID())->IsSevered) << part->GetBodyPartID().Name;
  EXPECT_FALSE(damage->GetDamageDataFor(robot, G->GetBodyPartID())->IsSevered);
  EXPECT_FALSE(damage->GetDamageDataFor(robot, T->GetBodyPartID())->IsSevered);

  EXPECT_FALSE(D->IsProtectedByArmor());
  EXPECT_EQ(Effects<bodypartstest::ArmourBreakEffect>().size(), 1u);
  EXPECT_EQ(SoundsPlaying(), 0);
  EXPECT_EQ(robot->shatterReactions, 1);
  EXPECT_EQ(robot->lastShatterDirection, engine::Vector3::zero());
}

TEST_F(IslandMoveTest, WithoutGarbageTheSubtreeIsHiddenUnderTheLevelRoot) {
  AdaptivePerformanceManager::AllowGarbage = false;

  const std::vector<BaseBodyPart*> off = CutTheShoulder();

  EXPECT_EQ(off, (std::vector<BaseBodyPart*>{B, C, D, E, H, G, F, A}));
  for (MechBodyPart* part : {A, B, C, D, E, F, G, H}) {
    const char* name = part->GetBodyPartID().Name.c_str();
    EXPECT_FALSE(part->gameObject()->activeSelf()) << name;
    EXPECT_EQ(part->transform()->parent(), level->transform()) << name;
    EXPECT_TRUE(part->HasParentConnectionBeenSevered()) << name;
  }
  EXPECT_TRUE(engine::FindObjectsOfType<SeveredBodyPart>().empty());
}

}  // namespace
