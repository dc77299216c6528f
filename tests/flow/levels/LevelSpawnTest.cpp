// Spawning the current level from its resource or template, with the table's
// enemies at the level's spawn points, and tearing the level down again.
#include <gtest/gtest.h>

#include <string>

#include "core/PooledTemplate.h"
#include "engine/LogCapture.h"
#include "engine/core/Template.h"
#include "flow/SpawnPoint.h"
#include "flow/levels/LevelManager.h"
#include "robots/FirstPersonMover.h"
#include "tests/flow/FlowFixture.h"
#include "tests/robots/RobotNetwork.h"

namespace {

using flowtest::FlowFixture;

// A level template with three swordsman points and one bowman point.
const engine::Template kYard("TestYard", [](engine::GameObject& root, const engine::TemplateValues&) {
  const auto point = [&](EnemyType type, float x) {
    engine::GameObject* object = engine::GameObject::Create("SpawnPoint", root.transform());
    object->transform()->SetLocalPosition(engine::Vector3(x, 0.0f, 10.0f));
    object->AddComponent<SpawnPoint>()->EnemyType = type;
  };
  point(EnemyType::Swordsman1, -4.0f);
  point(EnemyType::Swordsman1, 0.0f);
  point(EnemyType::Swordsman1, 4.0f);
  point(EnemyType::Bowman1, 8.0f);
});

class LevelSpawnTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    if (engine::Template::Find("TestYard") == nullptr) engine::Template::Register(kYard);
    Table("EndlessLevels",
          "Missing-Bronze\tBronze\tNoSuchLevel\t\t\t\tLevelEditor\t\t\n"
          "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t1\t\tLevelEditor\t\t\n");
    Table("StoryLevels",
          "Yard\t\tTestYard\tHammer2\t5\tP3_ReachedAlphaCentauri\t\t\t\n"
          "\t\t\tCheerBot\t2\t\t\t\t\n");
    BuildScene();
    flow->SetCurrentGameMode(GameMode::Endless);
    ASSERT_TRUE(network.Start(engine));
  }
  void TearDown() override {
    network.Stop(engine);
    FlowFixture::TearDown();
  }
  robotstest::RobotNetwork network;
};

TEST_F(LevelSpawnTest, AMissingBuiltInLevelIsRuledOutAndTheNextOneSpawns) {
  engine::LogCapture log(true);
  data->SetCurrentLevelID("Missing-Bronze");
  levels->SpawnCurrentLevelNow();
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "Could not load level with path Data/LevelEditorLevels/NoSuchLevel"));
  EXPECT_FALSE(levels->IsSpawningCurrentLevel());
  EXPECT_TRUE(levels->LastSpawnSucceeded());
  EXPECT_TRUE(data->IsLevelExcluded("Missing-Bronze"));
  EXPECT_EQ(levels->GetLastSpawnedLevelID(), "Bridge-Bronze");
  EXPECT_EQ(data->GetCurrentLevelID(), "Bridge-Bronze");
  EXPECT_EQ(Heard(GlobalEvents::LevelSpawned), 1);  // before the call returned
  ASSERT_NE(levels->GetCurrentLevelTransform(), nullptr);
  EXPECT_EQ(levels->GetCurrentLevelTransform()->parent(), worldRoot->transform());

  // An override spawn has no next choice: it fails and keeps what is current.
  engine::Transform* root = levels->GetCurrentLevelTransform();
  levels->StartRoutine(levels->SpawnCurrentLevel(false, "Missing-Bronze", nullptr));
  EXPECT_FALSE(levels->LastSpawnSucceeded());
  EXPECT_FALSE(levels->IsSpawningCurrentLevel());
  EXPECT_EQ(levels->GetCurrentLevelTransform(), root);
  EXPECT_EQ(data->GetCurrentLevelID(), "Bridge-Bronze");
  EXPECT_EQ(Heard(GlobalEvents::LevelSpawned), 1);
}

TEST_F(LevelSpawnTest, TableEnemiesTakeTheirPointsThenTheBaseTypesAndEveryPointEndsInactive) {
  flow->SetCurrentGameMode(GameMode::Story);
  std::vector<MetagameProgress> triggers;
  events->AddEventListener<MetagameProgress>(
      GlobalEvents::LevelSpawnedWithProgressTrigger,
      GlobalEventManager::TypedCallback<MetagameProgress>::Bind(events, [&](MetagameProgress p) {
        triggers.push_back(p);
        heardEvents.emplace_back("LevelSpawnedWithProgressTrigger");
      }));
  data->SetCurrentLevelID("Yard");
  levels->SpawnCurrentLevelNow();
  ASSERT_TRUE(levels->LastSpawnSucceeded());
  // Five hammers asked, three swordsman points to fall back to; no cheer-bot points at all.
  EXPECT_EQ(tracker->GetEnemyCharacters().size(), 3u);
  for (const SpawnPoint* point : engine::FindObjectsOfType<SpawnPoint>(true))
    EXPECT_FALSE(point->gameObject()->activeSelf());
  EXPECT_EQ(HeardInOrder({"LevelSpawned", "LevelSpawnedWithProgressTrigger"}),
            (std::vector<std::string>{"LevelSpawned", "LevelSpawnedWithProgressTrigger"}));
  EXPECT_EQ(triggers, std::vector<MetagameProgress>{MetagameProgress::P3_ReachedAlphaCentauri});
}

TEST_F(LevelSpawnTest, CleanUpReturnsPooledObjectsKeepsTheStoryAllyAndDestroysTheRest) {
  data->SetCurrentLevelID("Bridge-Bronze");
  levels->SpawnCurrentLevelNow();
  engine::Transform* root = levels->GetCurrentLevelTransform();
  ASSERT_NE(root, nullptr);

  PooledTemplate pool;
  pool.Template = engine::Template("TestArrow", [](engine::GameObject&, const engine::TemplateValues&) {});
  pool.AddPoolReference = true;
  engine::Transform* arrow = pool.InstantiateNewObject();
  ASSERT_NE(arrow, nullptr);
  arrow->SetParent(worldRoot->transform(), true);

  auto* ally = engine::GameObject::Create("StoryAlly", worldRoot->transform())->AddComponent<FirstPersonMover>();
  ally->IsPlayerTeam = true;
  network.Attach(ally);
  PlayerAllyManager::Instance()->SetSecondHumanAndCreateNametag(ally);

  levels->CleanUpLevelThisFrame();
  step();
  EXPECT_EQ(Heard(GlobalEvents::LevelCleanupStarted), 1);
  EXPECT_FALSE(levels->HasAnyLevelLoaded());  // the destroyed root counts as absent
  ASSERT_TRUE(static_cast<bool>(engine::Ref<engine::Transform>(arrow)));
  EXPECT_FALSE(arrow->gameObject()->activeSelf());  // back in its pool
  ASSERT_TRUE(static_cast<bool>(engine::Ref<FirstPersonMover>(ally)));
  EXPECT_EQ(ally->transform()->parent(), nullptr);
  EXPECT_TRUE(ally->IsAlive());
}

}  // namespace
