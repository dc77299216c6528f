// Story checkpoints and the mind-transfer receiver: a checkpoint is taken
// when it is enabled in chapter 4 while the player lives, a respawn there
// restores the robot type it stored (or the default) and the transfers left,
// and the transfer into the nearest enemy waits, then skips a robot that died.
#include <gtest/gtest.h>

#include "ai/enemies/PlayerAllyManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "levels/triggers/Checkpoints.h"
#include "levels/triggers/GameplayReceivers.h"
#include "levels/triggers/SectionMember.h"
#include "tests/levels/LevelRobotsFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// These tests drive story checkpoints and the mind-transfer receiver through their public calls
// and read the outcome back from the shared managers. SetUp puts the game in story mode at chapter
// 4, the one state in which a checkpoint is expected to store anything, so a test for a refusal
// changes a single condition away from it. Stored types and transfer counts are read from the game
// data, the controlled robot from the fixture's tracker, and the second human from the ally
// manager. Robots must exist and be stepped before a checkpoint or transfer acts on them.
class StoryCheckpointTest : public LevelRobotsFixture {
 protected:
  void SetUp() override {
    LevelRobotsFixture::SetUp();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    allies = engine::GameObject::Create("Allies")->AddComponent<PlayerAllyManager>();
    flow->SetCurrentGameMode(GameMode::Story);
    progress->SetProgress(MetagameProgress::P7_CompletedTowerAssault);  // chapter 4
  }
  // A story checkpoint, inactive until the test enables it (as a shown section does).
  StoryCheckpoint* Checkpoint(const std::string& name, bool active = false) {
    engine::GameObject* object = engine::GameObject::Create("Checkpoint " + name);
    // Switched off before the component is added, so that enabling, which is what takes a
    // checkpoint, cannot happen until the name is set.
    object->SetActive(false);
    auto* checkpoint = object->AddComponent<StoryCheckpoint>();
    checkpoint->DisplayName = name;
    // With active true the checkpoint is enabled here, knowing only its name. A test whose other
    // fields matter at that moment must pass false and enable it itself.
    object->SetActive(active);
    return checkpoint;
  }

  // Borrowed pointers: the components belong to the game objects made in SetUp.
  GameFlowManager* flow = nullptr;
  GameDataManager* data = nullptr;
  MetagameProgressManager* progress = nullptr;
  PlayerAllyManager* allies = nullptr;
};

TEST_F(StoryCheckpointTest, ACheckpointIsTakenWhenEnabledInChapterFourWhileThePlayerLives) {
  Robot(Vector3{0, 0, 0});
  data->SetEnemyTypeOfTransferTarget(EnemyType::Hammer2);
  step();
  StoryCheckpoint* b = Checkpoint("B");
  b->gameObject()->SetActive(true);
  // The second argument is the fallback for a name with nothing stored, so None in the checks
  // below means that no checkpoint was taken.
  EXPECT_EQ(data->GetStoryCheckpointEnemyType("B", EnemyType::None), EnemyType::Hammer2);

  // An ally checkpoint, another chapter or a dead player take nothing.
  data->SetEnemyTypeOfTransferTarget(EnemyType::Bowman1);
  StoryCheckpoint* ally = Checkpoint("C");
  // Must be set before the object is enabled, since the decision to store falls at that moment.
  ally->SpawnStoryAlly = true;
  ally->gameObject()->SetActive(true);
  EXPECT_EQ(data->GetStoryCheckpointEnemyType("C", EnemyType::None), EnemyType::None);
  progress->SetProgress(MetagameProgress::P10_ConqueredBattlecruiser);
  Checkpoint("D", true);
  EXPECT_EQ(data->GetStoryCheckpointEnemyType("D", EnemyType::None), EnemyType::None);
  // Back to chapter 4, so that only the player's death can explain why E stores nothing.
  progress->SetProgress(MetagameProgress::P7_CompletedTowerAssault);
  tracker->GetPlayer()->Kill(nullptr, DamageSourceType::ScriptedKill, -1);
  step();
  Checkpoint("E", true);
  EXPECT_EQ(data->GetStoryCheckpointEnemyType("E", EnemyType::None), EnemyType::None);
}

TEST_F(StoryCheckpointTest, ARespawnRestoresTheStoredTypeOnlyAtTheCheckpointThatStoredIt) {
  Robot(Vector3{0, 0, 0});
  data->SetEnemyTypeOfTransferTarget(EnemyType::Hammer2);
  step();
  Checkpoint("B", true);
  struct Case {
    const char* name;
    bool first;
    EnemyType type;
  };
  // Only B was stored above, with Hammer2. A has no stored type, so it falls back to Spear1, or to
  // Swordsman1 when it is the first checkpoint.
  for (const Case& c : {Case{"B", false, EnemyType::Hammer2}, Case{"A", false, EnemyType::Spear1},
                        Case{"A", true, EnemyType::Swordsman1}}) {
    // A new object each time, so B is matched by name and not by instance. It stays inactive
    // because enabling A would store a type under its name and spoil the default cases.
    StoryCheckpoint* checkpoint = Checkpoint(c.name);
    checkpoint->IsFirstCheckpoint = c.first;
    // Bowman1 is none of the three expected types, so a respawn that left the type alone would
    // fail every case.
    data->SetEnemyTypeOfTransferTarget(EnemyType::Bowman1);
    data->SetNumConsciousnessTransfersLeft(0);
    checkpoint->OnPlayerAboutToSpawn();
    EXPECT_EQ(data->GetTransferredToEnemyType(), c.type) << c.name << (c.first ? " (first)" : "");
    EXPECT_EQ(data->GetNumConsciousnessTransfersLeft(), progress->StartTransfersInChapter4);
  }

  // Preserving keeps both, or restores the snapshot when asked.
  StoryCheckpoint* keep = Checkpoint("K");
  keep->PreserveEnemyTypeAndTransferCount = true;
  data->SetEnemyTypeOfTransferTarget(EnemyType::Spear1);
  // The snapshot holds Spear1 while the current type moves on to Bowman1. The first respawn must
  // therefore give Bowman1, and the second, with the restore flag set, Spear1.
  data->SaveMindTransferTypeSnapshot();
  data->SetEnemyTypeOfTransferTarget(EnemyType::Bowman1);
  data->SetNumConsciousnessTransfersLeft(1);
  keep->OnPlayerAboutToSpawn();
  EXPECT_EQ(data->GetTransferredToEnemyType(), EnemyType::Bowman1);
  EXPECT_EQ(data->GetNumConsciousnessTransfersLeft(), 1);
  keep->RestoreTransferTypeFromSnapshot = true;
  keep->OnPlayerAboutToSpawn();
  EXPECT_EQ(data->GetTransferredToEnemyType(), EnemyType::Spear1);
}

TEST_F(StoryCheckpointTest, TheTransferWaitsHalfASecondAndSkipsAnEnemyThatDiedMeanwhile) {
  FirstPersonMover* nearest = Robot(Vector3{1, 0, 0}, false, false);
  FirstPersonMover* further = Robot(Vector3{5, 0, 0}, false, false);
  step();
  StoryCheckpoint* checkpoint = Checkpoint("M", true);
  checkpoint->DontSpawnPlayer = true;
  checkpoint->MindTransferToNearestEnemy = true;
  // This only starts the wait; the transfer itself happens during the later steps.
  checkpoint->TriggerMindTransferToNearestEnemy();
  stepSeconds(0.3);
  EXPECT_EQ(tracker->GetPlayer(), nullptr);
  // Killed 0.3 s into the wait. The next 0.4 s bring the total to 0.7 s, past the half second, so
  // the target must be one still alive when the wait ends.
  nearest->Kill(nullptr, DamageSourceType::ScriptedKill, -1);
  stepSeconds(0.4);
  EXPECT_EQ(tracker->GetPlayer(), further);
  EXPECT_TRUE(further->IsPlayerTeam);

  // Nobody left to take the mind: the routine ends without a player.
  tracker->SetPlayer(nullptr);
  further->Kill(nullptr, DamageSourceType::ScriptedKill, -1);
  checkpoint->TriggerMindTransferToNearestEnemy();
  stepSeconds(1.0);
  EXPECT_EQ(tracker->GetPlayer(), nullptr);
}

TEST_F(StoryCheckpointTest, TheTransferReceiverDoesNothingWhereTheModeHasNoTransfers) {
  FirstPersonMover* player = Robot(Vector3{0, 0, 0});
  FirstPersonMover* enemy = Robot(Vector3{2, 0, 0}, false, false);
  step();
  auto* receiver = engine::GameObject::Create("Transfer")->AddComponent<MindTransferIntoClosestCharacter>();
  receiver->IsForStoryModeAlly = true;
  flow->SetCurrentGameMode(GameMode::Endless);
  // The checks follow without a step, because this receiver acts within the call, unlike the
  // checkpoint's delayed transfer.
  receiver->StartMindTransfer();
  EXPECT_FALSE(enemy->IsPlayerTeam);
  EXPECT_FALSE(allies->IsSecondHumanAlive());

  // In the story the ally's mind enters the nearest enemy, once.
  flow->SetCurrentGameMode(GameMode::Story);
  receiver->StartMindTransfer();
  EXPECT_TRUE(enemy->IsPlayerTeam);
  EXPECT_TRUE(allies->IsSecondHumanAlive());
  EXPECT_TRUE(PlayerAllyManager::IsStoryModeAlly(enemy));
  // The ally's mind goes to the second human's robot, so the first player keeps his own.
  EXPECT_EQ(tracker->GetPlayer(), player);
}

TEST_F(StoryCheckpointTest, TheSecondHumansNewRobotLeavesItsLevelAndItsSections) {
  engine::GameObject* levelRoot = engine::GameObject::Create("LevelRoot");
  FirstPersonMover* robot = Robot(Vector3{3, 0, 0}, false, false);
  // Gives the robot a parent to lose; its world position is kept, so x stays 3 here and must still
  // be 3 after the transfer detaches it.
  robot->transform()->SetParent(levelRoot->transform(), true);
  robot->gameObject()->AddComponent<SectionMember>()->SetSectionIDs("0f6a1c52-4d7e-4b8a-9a31-5c2d7e1b9a01");
  step();

  robot->MindTransferSecondHumanIntoCharacter();
  EXPECT_TRUE(robot->IsPlayerTeam);
  EXPECT_EQ(robot->transform()->parent(), nullptr);
  EXPECT_NEAR(robot->transform()->position().x, 3.0f, 1e-4f);
  // The section list is cleared but the component stays on the robot.
  EXPECT_EQ(robot->GetComponent<SectionMember>()->Sections, "");
  EXPECT_TRUE(allies->IsSecondHumanAlive());
}

}  // namespace
