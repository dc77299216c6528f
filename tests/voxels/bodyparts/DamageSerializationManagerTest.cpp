/*
 * Tests which damage to a robot is recorded, how long the records last and how they are put back
 * on the player's robot. Records are kept per robot and part ID, and asking for one that was never
 * written gives an empty record instead of null. Whether a robot is recorded depends on the
 * managers present in the scene, so the tests create, switch and remove these around the same
 * calls. The last test goes the other way: it starts from saved records and checks the parts after
 * ApplyDamageTo.
 */
#include <gtest/gtest.h>

#include "voxels/bodyparts/DamageSourceType.h"

#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeStation.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/JsonMapping.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/ChallengeManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/flow/progression/ChallengeRows.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "tests/voxels/bodyparts/JoinParts.h"
#include "voxels/bodyparts/DamageSerializationManager.h"

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;

namespace {

class DamageSerializationManagerTest : public BodyPartFixture {
 protected:
  void SetUp() override {
    BodyPartFixture::SetUp();
    manager = engine::GameObject::Create("Damage")->AddComponent<DamageSerializationManager>();
  }
  // Plays a challenge whose killer takes over the player's mind.
  void EnableTransferToKiller() {
    // Creates a ChallengeManager of its own, so a test that already has one removes it before
    // calling this.
    auto* challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
    challenges->SetCurrentChallenge(challengetest::Row("Possession", [](ChallengeDefinition& c) {
      c.GameplayModifiers = {GameplayModifierType::TransferConsciousnessToKiller};
    }));
  }
  DamageSerializationManager* manager = nullptr;
};

TEST_F(DamageSerializationManagerTest, NewLevelForgetsOtherRobotsDamageUntilTheManagerIsGone) {
  auto* events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  // The manager from SetUp was created before there was any event manager. This one comes after
  // it, and the step lets it start before events are dispatched.
  manager = engine::GameObject::Create("Damage2")->AddComponent<DamageSerializationManager>();
  step();
  EnableTransferToKiller();
  auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<Character>();
  const MechBodyPartID arm = MakeMechBodyPartID("Arm", MechBodyPartType::LeftArm);
  manager->AddDamagePointToPlayerData(enemy, arm, {1, 1, 1});
  events->Dispatch(GlobalEvents::PlayerDied);
  // The player's death must not clear the records; only the next level does.
  EXPECT_EQ(manager->GetDamageDataFor(enemy, arm)->HiddenVoxels.size(), 1u);
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_TRUE(manager->GetDamageDataFor(enemy, arm)->HiddenVoxels.empty());

  manager->AddDamagePointToPlayerData(enemy, arm, {1, 1, 1});
  // Destroyed at once and not at the end of a frame, so the dispatch below runs with this manager
  // already gone.
  engine::DestroyImmediate(manager->gameObject());
  events->Dispatch(GlobalEvents::LevelSpawned);  // no listener left behind
}

TEST_F(DamageSerializationManagerTest, SavedRecordKeepsItsKeyOrder) {
  // The values go in by position: severed first, then damaged. Swapping the two flags in the
  // struct would silently swap their meaning here.
  MechBodyPartDamage record{MakeMechBodyPartID("Head", MechBodyPartType::Head), true, false, {CubrixPoint(1, 2, 3)}};
  // The part type is written as a number, 6 for Head, so the enum values are part of the saved
  // format as much as the key order is.
  EXPECT_EQ(JsonMapping::Serialize(record, JsonSettings{}),
            R"({"BodyPartID":{"Name":"Head","Type":6},"IsSevered":true,"IsDamaged":false,)"
            R"("HiddenVoxels":[{"X":1,"Y":2,"Z":3}]})");
}

TEST_F(DamageSerializationManagerTest, OtherRobotsAreRecordedOnlyWithConsciousnessTransfer) {
  auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<Character>();
  const MechBodyPartID arm = MakeMechBodyPartID("Arm", MechBodyPartType::LeftArm);
  manager->AddDamagePointToPlayerData(enemy, arm, {1, 1, 1});
  // With no challenge at all the call is ignored, and the lookup still returns a record that can
  // be dereferenced.
  EXPECT_EQ(manager->GetDamageDataFor(enemy, arm)->HiddenVoxels.size(), 0u);
  // A current challenge without the modifier records nothing either.
  auto* challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
  challenges->SetCurrentChallenge(challengetest::Row("Plain"));
  manager->AddDamagePointToPlayerData(enemy, arm, {1, 1, 1});
  EXPECT_EQ(manager->GetDamageDataFor(enemy, arm)->HiddenVoxels.size(), 0u);
  // Removed first, so that the manager made by EnableTransferToKiller is the only one in the
  // scene.
  engine::DestroyImmediate(challenges->gameObject());

  EnableTransferToKiller();
  manager->AddDamagePointToPlayerData(enemy, arm, {1, 1, 1});
  manager->AddDamagePointToPlayerData(enemy, arm, {1, 1, 1});  // duplicates are kept
  // The ID is built afresh to show that records are matched by value and not by object.
  manager->AddPartDetachment(enemy, MakeMechBodyPartID("Arm", MechBodyPartType::LeftArm));
  const MechBodyPartDamage* record = manager->GetDamageDataFor(enemy, arm);
  EXPECT_EQ(record->HiddenVoxels.size(), 2u);
  EXPECT_TRUE(record->IsSevered);  // same name and type: one shared record

  enemy->Kill(nullptr, DamageSourceType::None, -1);
  // The robot is dead by now, so this call must leave the record alone. IsDamaged was false before
  // and stays so.
  manager->AddPartDamaged(enemy, arm);
  EXPECT_FALSE(manager->GetDamageDataFor(enemy, arm)->IsDamaged);
  manager->ClearEnemyDamageData(enemy);
  EXPECT_TRUE(manager->GetDamageDataFor(enemy, arm)->HiddenVoxels.empty());
}

// A story level can ask for the transfer by its tag; the tag counts only in story mode.
TEST_F(DamageSerializationManagerTest, AStoryLevelTaggedForTransferRecordsOtherRobots) {
  auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<Character>();
  const MechBodyPartID arm = MakeMechBodyPartID("Arm", MechBodyPartType::LeftArm);
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  LevelDescription level;
  level.LevelID = "Possessed";
  // The transfer tag comes second, so a check that looked only at the first tag would miss it.
  level.LevelTags = {LevelTags::ShowBigArenaTVOnStart, LevelTags::TransferConsciousnessToKiller};
  levels->SetLastSpawnedLevel(level);

  const struct {
    GameMode mode;
    std::size_t recorded;
  } cases[] = {{GameMode::Endless, 0u}, {GameMode::Story, 1u}};
  for (const auto& c : cases) {
    // Clears what an earlier round may have recorded, so each count stands for one mode alone.
    manager->ClearEnemyDamageData(enemy);
    flow->SetCurrentGameMode(c.mode);
    manager->AddDamagePointToPlayerData(enemy, arm, {1, 1, 1});
    EXPECT_EQ(manager->GetDamageDataFor(enemy, arm)->HiddenVoxels.size(), c.recorded) << static_cast<int>(c.mode);
  }
}

TEST_F(DamageSerializationManagerTest, HiddenVoxelsOfARobotWithTransferAreRecordedByTheQueue) {
  EnableTransferToKiller();
  MechBodyPart* part = MakePart(3, 3, 3, "Arm", MechBodyPartType::LeftArm);
  auto* owner = part->transform()->parent()->gameObject()->AddComponent<Character>();
  // The test depends on this: for the main player the part would report the hidden voxel itself.
  ASSERT_FALSE(owner->IsMainPlayer());
  // Hiding takes effect in the frame at once, while the record stays empty even though the
  // transfer is enabled for this robot.
  part->HideVoxelAndSaveHidden(FrameOf(part), {1, 1, 1}, owner);
  // Only the main player's voxels are reported by the part itself.
  EXPECT_TRUE(manager->GetDamageDataFor(owner, part->GetBodyPartID())->HiddenVoxels.empty());
  EXPECT_EQ(FrameOf(part).GetVoxelAtArrayPosition(1, 1, 1)->State, Cubrix::VoxelState::Hidden);
}

}  // namespace

namespace {

// Nothing is recorded in multiplayer, after a lost round or while the upgrade
// station repairs the robot.
TEST_F(DamageSerializationManagerTest, NoRecordsInMultiplayerAfterALostRoundOrDuringARepair) {
  // Recording is allowed to begin with, as the first check confirms. Each condition is then
  // switched on alone and undone, so every refusal has one cause.
  EnableTransferToKiller();
  auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<Character>();
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  auto* upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
  auto* station = engine::GameObject::Create("Station")->AddComponent<UpgradeStation>();
  // The station is reached through the upgrade manager, so it must be assigned there; creating it
  // is not enough.
  upgrades->UpgradeStation = station;
  EXPECT_TRUE(manager->DamageToCharacterShouldBeSerialized(enemy));
  flow->SetCurrentGameMode(GameMode::BattleRoyale);
  EXPECT_FALSE(manager->DamageToCharacterShouldBeSerialized(enemy));
  flow->SetCurrentGameMode(GameMode::Endless);
  flow->SetHasLostRound(true);
  EXPECT_FALSE(manager->DamageToCharacterShouldBeSerialized(enemy));
  flow->SetHasLostRound(false);
  station->SetRepairInProgress(true);
  EXPECT_FALSE(manager->DamageToCharacterShouldBeSerialized(enemy));
  station->SetRepairInProgress(false);
  // Back to true once everything is undone, so none of the refusals sticks.
  EXPECT_TRUE(manager->DamageToCharacterShouldBeSerialized(enemy));
}

// Saved damage comes back on the player's robot: a severed part inactive and
// cut off whatever voxels it lists, hidden voxels hidden, damaged part kinds
// marked on the humanoid robot; a record naming no part is ignored. The
// damaged kinds go to the robot whose parts were restored, not to the caller.
TEST_F(DamageSerializationManagerTest, SavedDamageIsReappliedToThePlayersRobot) {
  auto* data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  engine::GameObject* robotObject = engine::GameObject::Create("Robot");
  auto* robot = robotObject->AddComponent<FirstPersonMover>();
  // The tracker decides which robot counts as the player, and that is the robot the saved damage
  // goes to.
  tracker->SetPlayer(robot);
  MechBodyPart* torso = MakePart(3, 3, 3, "Torso", MechBodyPartType::Torso);
  MechBodyPart* arm = MakePart(3, 3, 3, "Arm", MechBodyPartType::LeftArm);
  MechBodyPart* head = MakePart(3, 3, 3, "Head", MechBodyPartType::Head);
  // The holders move, not the parts themselves, so each part keeps its own named holder under the
  // robot.
  for (MechBodyPart* part : {torso, arm, head}) part->transform()->parent()->SetParent(robotObject->transform(), false);
  // Only the arm has a joint that can be severed; the head has none and takes plain voxel damage.
  bodypartstest::JoinParts(torso, arm, 0);

  // Three kinds of record: a severed arm that also lists a voxel, a damaged head with two hidden
  // voxels, and a part that the robot does not have.
  data->SetPlayerBodyPartDamages({
      MechBodyPartDamage{arm->GetBodyPartID(), true, false, {CubrixPoint(0, 0, 0)}},
      MechBodyPartDamage{head->GetBodyPartID(), false, true, {CubrixPoint(1, 1, 1), CubrixPoint(2, 1, 1)}},
      MechBodyPartDamage{MakeMechBodyPartID("Ghost", MechBodyPartType::Torso), true, true, {CubrixPoint(0, 0, 0)}},
  });
  auto* caller = engine::GameObject::Create("Caller")->AddComponent<FirstPersonMover>();
  // Called with a robot that is not the tracked player, to show that the argument does not choose
  // the target.
  manager->ApplyDamageTo(caller);

  EXPECT_FALSE(arm->gameObject()->activeSelf());
  EXPECT_TRUE(arm->HasParentConnectionBeenSevered());
  EXPECT_FALSE(torso->HasConnectionToChildBodyPart(arm));
  // The arm's record lists this voxel, yet it stays active: a severed part is switched off whole
  // and its voxel list is not applied.
  EXPECT_EQ(FrameOf(arm).GetVoxelAtArrayPosition(0, 0, 0)->State, Cubrix::VoxelState::Active);
  EXPECT_EQ(FrameOf(head).GetVoxelAtArrayPosition(1, 1, 1)->State, Cubrix::VoxelState::Hidden);
  EXPECT_EQ(FrameOf(head).GetVoxelAtArrayPosition(2, 1, 1)->State, Cubrix::VoxelState::Hidden);
  EXPECT_EQ(LiveCount(head), 27 - 2);
  EXPECT_TRUE(robot->IsDamaged(MechBodyPartType::Head));
  // The unmatched record is also of type Torso and marked damaged. A match by type alone would
  // wrongly mark, sever or hide parts of this torso.
  EXPECT_FALSE(robot->IsDamaged(MechBodyPartType::Torso));
  EXPECT_FALSE(caller->IsDamaged(MechBodyPartType::Head));
  EXPECT_TRUE(torso->gameObject()->activeSelf());
  EXPECT_EQ(LiveCount(torso), 27);
}

}  // namespace
