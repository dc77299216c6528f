// Spawning the current level from its resource or template, with the table's
// enemies at the level's spawn points, and tearing the level down again.
#include <gtest/gtest.h>

#include <string>

#include <chrono>
#include <filesystem>

#include "ai/controllers/AIPathfindingLink.h"
#include "ai/enemies/AILevelObjectTemplates.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "core/PooledTemplate.h"
#include "core/persistence/records/ExportedChallengeData.h"
#include "core/persistence/records/ExportedChallengeLevel.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "flow/SpawnPoint.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "levels/data/LevelJsonText.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/FirstPersonMover.h"
#include "tests/flow/FlowFixture.h"
#include "tests/robots/RobotNetwork.h"

namespace {

using flowtest::EndlessOnServerFixture;
using flowtest::FlowFixture;

// A level template with three swordsman points and one bowman point.
const engine::Template kYard("TestYard", [](engine::GameObject& root, const engine::TemplateValues&) {
  // Hangs one spawn point of the given type under the level root, 10 units ahead, so the points
  // differ in type and x alone.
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

// Works with two tables: an endless one whose first row names a level that does not exist, and a
// story one whose level comes from a registered template. SetUp calls FlowFixture's version by
// name, so both tables are written before StartScene runs.
class LevelSpawnTest : public EndlessOnServerFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // The template registry can still hold TestYard from an earlier test in the same process, so
    // it is registered just once.
    if (engine::Template::Find("TestYard") == nullptr) engine::Template::Register(kYard);
    // Fields are separated by tabs: id, tier, level, enemy type, count, progress trigger, then
    // LevelEditor for a level read from a resource. The row that fails comes first, so
    // Bridge-Bronze is the one left to fall back on.
    Table("EndlessLevels",
          "Missing-Bronze\tBronze\tNoSuchLevel\t\t\t\tLevelEditor\t\t\n"
          "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t1\t\tLevelEditor\t\t\n");
    // The second row has an empty id and continues Yard, adding two cheer bots to its five
    // hammers. The LevelEditor field is empty here, and TestYard is found as a template.
    Table("StoryLevels",
          "Yard\t\tTestYard\tHammer2\t5\tP3_ReachedAlphaCentauri\t\t\t\n"
          "\t\t\tCheerBot\t2\t\t\t\t\n");
    StartScene();
  }
};

// The failed choice has to be excluded before another is made, or the same level could be picked
// again.
TEST_F(LevelSpawnTest, AMissingBuiltInLevelIsRuledOutAndTheNextOneSpawns) {
  engine::LogCapture log(true);
  data->SetCurrentLevelID("Missing-Bronze");
  // No step follows before the checks, so the failure, the new choice and the second build must
  // all finish inside this call.
  levels->SpawnCurrentLevelNow();
  EXPECT_TRUE(
      log.Contains(engine::LogType::Error, "Could not load level with path Data/LevelEditorLevels/NoSuchLevel"));
  EXPECT_FALSE(levels->IsSpawningCurrentLevel());
  // The result describes the whole spawn: it is true although the first level tried could not be
  // loaded.
  EXPECT_TRUE(levels->LastSpawnSucceeded());
  EXPECT_TRUE(data->IsLevelExcluded("Missing-Bronze"));
  EXPECT_EQ(levels->GetLastSpawnedLevelID(), "Bridge-Bronze");
  EXPECT_EQ(data->GetCurrentLevelID(), "Bridge-Bronze");
  EXPECT_EQ(Heard(GlobalEvents::LevelSpawned), 1);  // before the call returned
  ASSERT_NE(levels->GetCurrentLevelTransform(), nullptr);
  EXPECT_EQ(levels->GetCurrentLevelTransform()->parent(), worldRoot->transform());

  // An override spawn has no next choice: it fails and keeps what is current.
  engine::Transform* root = levels->GetCurrentLevelTransform();
  // The id in the second argument takes the place of the current one. The checks come straight
  // after, so the routine must reach its failure before it first waits for a frame.
  levels->StartRoutine(levels->SpawnCurrentLevel(false, "Missing-Bronze", nullptr));
  EXPECT_FALSE(levels->LastSpawnSucceeded());
  EXPECT_FALSE(levels->IsSpawningCurrentLevel());
  EXPECT_EQ(levels->GetCurrentLevelTransform(), root);
  EXPECT_EQ(data->GetCurrentLevelID(), "Bridge-Bronze");
  // Still the one event from the first spawn: a failed override announces nothing.
  EXPECT_EQ(Heard(GlobalEvents::LevelSpawned), 1);
}

TEST_F(LevelSpawnTest, TheCurrentLevelsPreviewIsTheThumbnailNamedAfterItsTemplate) {
  EXPECT_EQ(levels->GetPreviewSpriteForCurrentLevel(), nullptr) << "no current level";
  data->SetCurrentLevelID("Bridge-Bronze");
  const std::shared_ptr<engine::Sprite> preview = levels->GetPreviewSpriteForCurrentLevel();
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->texture(), nullptr);
  // The size shows that a real picture was loaded, not merely that a sprite object exists.
  EXPECT_EQ(preview->texture()->width(), 256);
  EXPECT_EQ(preview->texture()->height(), 144);
  // Yard stands in the story table, so the mode has to change before the id is set and looked up.
  flow->SetCurrentGameMode(GameMode::Story);
  data->SetCurrentLevelID("Yard");  // a level template of its own, with no picture
  EXPECT_EQ(levels->GetPreviewSpriteForCurrentLevel(), nullptr);
}

// Seven enemies are asked for, five hammers and two cheer bots, and three appear. The four without
// a place are dropped and the spawn still counts as a success. The bowman point takes none of them
// but is switched off like the rest.
TEST_F(LevelSpawnTest, TableEnemiesTakeTheirPointsThenTheBaseTypesAndEveryPointEndsInactive) {
  flow->SetCurrentGameMode(GameMode::Story);
  std::vector<MetagameProgress> triggers;
  // The listener keeps the event's value and also adds its name to heardEvents, so that
  // HeardInOrder can place it against LevelSpawned.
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
  // The loop checks nothing if the search returns no points, so it relies on the true argument to
  // include inactive objects.
  for (const SpawnPoint* point : engine::FindObjectsOfType<SpawnPoint>(true))
    EXPECT_FALSE(point->gameObject()->activeSelf());
  EXPECT_EQ(HeardInOrder({"LevelSpawned", "LevelSpawnedWithProgressTrigger"}),
            (std::vector<std::string>{"LevelSpawned", "LevelSpawnedWithProgressTrigger"}));
  // Comparing the whole vector proves two things: the value is the one in the table's sixth field,
  // and it was sent once, not once per table row or enemy.
  EXPECT_EQ(triggers, std::vector<MetagameProgress>{MetagameProgress::P3_ReachedAlphaCentauri});
}

// Three kinds of object hang under the level world root when the clean-up starts, the level root,
// a pooled arrow and the story ally, and each must end differently.
TEST_F(LevelSpawnTest, CleanUpReturnsPooledObjectsKeepsTheStoryAllyAndDestroysTheRest) {
  data->SetCurrentLevelID("Bridge-Bronze");
  levels->SpawnCurrentLevelNow();
  engine::Transform* root = levels->GetCurrentLevelTransform();
  ASSERT_NE(root, nullptr);

  PooledTemplate pool;
  pool.Template = engine::Template("TestArrow", [](engine::GameObject&, const engine::TemplateValues&) {});
  // Set before the first object is made, so the arrow is created with its link back to the pool.
  pool.AddPoolReference = true;
  engine::Transform* arrow = pool.InstantiateNewObject();
  ASSERT_NE(arrow, nullptr);
  // Under the world root the arrow is in reach of the clean-up. Left outside, its survival would
  // prove nothing.
  arrow->SetParent(worldRoot->transform(), true);

  auto* ally = engine::GameObject::Create("StoryAlly", worldRoot->transform())->AddComponent<FirstPersonMover>();
  ally->IsPlayerTeam = true;
  network.Attach(ally);
  // This registration is what marks the robot as the story ally; being on the player's team is a
  // separate flag.
  PlayerAllyManager::Instance()->SetSecondHumanAndCreateNametag(ally);

  levels->CleanUpLevelThisFrame();
  // Destruction takes effect with the frame, so the checks on what is gone wait for one step.
  step();
  EXPECT_EQ(Heard(GlobalEvents::LevelCleanupStarted), 1);
  EXPECT_FALSE(levels->HasAnyLevelLoaded());  // the destroyed root counts as absent
  // The assertion ends the test if the arrow was destroyed, before the next line follows the raw
  // pointer.
  ASSERT_TRUE(static_cast<bool>(engine::Ref<engine::Transform>(arrow)));
  EXPECT_FALSE(arrow->gameObject()->activeSelf());  // back in its pool
  ASSERT_TRUE(static_cast<bool>(engine::Ref<FirstPersonMover>(ally)));
  // The ally is taken out from under the world root, so it does not go down with the level's
  // objects.
  EXPECT_EQ(ally->transform()->parent(), nullptr);
  EXPECT_TRUE(ally->IsAlive());
}

// A challenge exported by the challenge editor: its levels are read from its
// folder and built at the difficulty it chose for each.
class ExportedChallengeSpawnTest : public FlowFixture {
 protected:
  // Writes just the challenge's data file. NumLevels is 2, so a test must put level0.json and
  // level1.json in the folder before it starts the challenge.
  void SetUp() override {
    FlowFixture::SetUp();
    BuildScene();
    workshop = engine::GameObject::Create("ChallengeWorkshop")->AddComponent<WorkshopChallengeManager>();
    exported = folder + "/ExportedChallenge";
    std::filesystem::create_directories(exported);
    ExportedChallengeData challenge;
    challenge.NumLevels = 2;
    engine::Files::WriteAllText(exported + "/" + WorkshopChallengeManager::ExportedDataFileName,
                                JsonMapping::Serialize(challenge, JsonSettings::Typed()));
  }
  // Level i of the export: one of our built-in levels at that difficulty index.
  void ExportLevel(int index, const char* builtIn, int difficultyIndex) {
    // Parses the built-in level's text and wraps it with the difficulty index, as an export would
    // hold it. The name must belong to an existing level resource, because the loaded text is
    // dereferenced at once.
    ExportedChallengeLevel level;
    level.LevelData = std::make_shared<LevelEditorLevelData>(LevelEditorDataManager::ParseLevelText(
        *engine::Resources::TryLoadText(std::string("Data/LevelEditorLevels/") + builtIn)));
    level.DifficultyIndex = difficultyIndex;
    engine::Files::WriteAllText(exported + "/level" + std::to_string(index) + ".json", LevelJsonText::Serialize(level));
  }
  // A fatal assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop the test as well.
  void StartAndWaitForTheLevel() {
    ASSERT_TRUE(workshop->StartExportedChallenge(exported, "Mine", true));
    // The level may take a varying number of frames to arrive, so the loop is bounded by 30
    // seconds of real time instead of a frame count.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Heard(GlobalEvents::GameRestarted) < 1 && std::chrono::steady_clock::now() < deadline) step();
    // Zero here means the wait ran out; two would mean the game restarted more than once.
    ASSERT_EQ(Heard(GlobalEvents::GameRestarted), 1);
  }
  WorkshopChallengeManager* workshop = nullptr;
  std::string exported;
};

// The id is put together from the challenge name and the level's number: "Mine" and 0 give
// workshop-Mine-level0. The two files carry different indices, 1 and 0, so reading the wrong one
// would show.
TEST_F(ExportedChallengeSpawnTest, ItsFirstLevelIsBuiltFromItsFolderAtTheExportedDifficulty) {
  ExportLevel(0, "Courtyard", 1);
  ExportLevel(1, "Pillars", 0);
  ASSERT_NO_FATAL_FAILURE(StartAndWaitForTheLevel());
  EXPECT_EQ(levels->GetLastSpawnedLevelID(), "workshop-Mine-level0");
  EXPECT_EQ(levels->GetCurrentWorkshopLevelDifficultyIndex(), 1);
  ASSERT_NE(levels->GetCurrentLevelTransform(), nullptr);
  EXPECT_GT(levels->GetCurrentLevelTransform()->childCount(), 0);
  EXPECT_NE(tracker->GetPlayer(), nullptr);
}

TEST_F(ExportedChallengeSpawnTest, ALevelFileThatDoesNotReadGivesWayToTheNextLevel) {
  engine::LogCapture log(true);
  // The file exists but is not valid JSON, so the failure comes from reading its content and not
  // from finding it.
  engine::Files::WriteAllText(exported + "/level0.json", "{ not a level");
  ExportLevel(1, "Pillars", 0);
  ASSERT_NO_FATAL_FAILURE(StartAndWaitForTheLevel());
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "the challenge level workshop-Mine-level0 cannot be read"));
  EXPECT_EQ(levels->GetLastSpawnedLevelID(), "workshop-Mine-level1");
  EXPECT_FALSE(levels->IsSpawningCurrentLevel());
}

// A level made in the editor holds its enemies as placed spawners: built in
// play from the level file, the spawner of the configuration the tier picks
// brings the robot of its kind on the local server, the other configuration's
// stays empty, and a path-finding link's end stands where its values put it.
class PlacedEnemySpawnTest : public EndlessOnServerFixture {
 protected:
  // The catalogue must be registered before WriteYard places objects from it, and the level file
  // must be written before the scene starts. The table row names no enemies, so a robot in this
  // level can come only from a placed spawner.
  void SetUp() override {
    FlowFixture::SetUp();
    LevelObjectTemplates::RegisterAll();
    Table("EndlessLevels", "Yard-Bronze\tBronze\tSpawnerYard\t\t\t\tLevelEditor\t\t\n");
    WriteYard();
    StartScene();
  }
  // Places catalogue objects under a root as the editor does and saves them;
  // nothing is woken, so no spawner runs while the file is made.
  void WriteYard() {
    engine::Transform* root = engine::GameObject::Create("EditedLevel")->transform();
    auto* placement = engine::GameObject::Create("EditorPlacement")->AddComponent<LevelEditorObjectPlacementManager>();
    const auto place = [&](const std::string& path, const engine::Vector3& at) {
      auto entry = std::make_shared<LevelObjectEntry>();
      entry->PathUnderResources = path;
      ObjectPlacedInLevel* placed = placement->PlaceObjectInLevelRoot(entry, root);
      EXPECT_NE(placed, nullptr) << path;
      // Gives every placed object an index of its own before the level is saved.
      placed->ForceNewUniqueIndex();
      placed->transform()->SetPosition(at);
      return placed;
    };
    place(LevelObjectTemplates::TileFull, engine::Vector3(-6.4f, 0.0f, 0.0f))
        ->transform()
        ->SetLocalScale(engine::Vector3(2.0f, 1.0f, 3.0f));
    // The group index points into DifficultyConfigurations below, where Silver is entry 0 and
    // Bronze is entry 1.
    ObjectPlacedInLevel* bronze = place(AILevelObjectTemplates::SpawnerPath("Swordsman2"), {0.0f, 0.64f, 10.0f});
    bronze->GetComponent<LevelEnemySpawner>()->DifficultyGroupIndex = 1;
    ObjectPlacedInLevel* silver = place(AILevelObjectTemplates::SpawnerPath("Bowman1"), {3.0f, 0.64f, 10.0f});
    silver->GetComponent<LevelEnemySpawner>()->DifficultyGroupIndex = 0;
    ObjectPlacedInLevel* link = place(AILevelObjectTemplates::PathfindingLink, {-3.0f, 0.64f, 4.0f});
    link->GetComponent<AIPathfindingLink>()->EndZ = 7.0f;
    // The indices and EndZ were set straight on the components. The placed objects take them up as
    // tunable values here, which must happen before SerializeFrom reads the tree.
    for (engine::Transform* child : root->children())
      child->GetComponent<ObjectPlacedInLevel>()->SetTunableValuesToObjectsCurrentState();
    LevelEditorLevelData level;
    level.RootLevelObject = std::make_shared<LevelEditorLevelObject>();
    level.RootLevelObject->SerializeFrom(*root->gameObject());
    // The order decides the outcome: the row's tier, Bronze, is found at index 1, which selects
    // the Swordsman2 spawner. Swapping the entries would bring the bowman.
    level.DifficultyConfigurations = std::vector<LevelEditorDifficultyData>{
        LevelEditorDifficultyData(DifficultyTier::Silver), LevelEditorDifficultyData(DifficultyTier::Bronze)};
    level.ArenaIsHidden = false;
    // The edited originals must be gone before play, or the searches in the test would find them
    // beside the objects built from the file.
    engine::DestroyImmediate(root->gameObject());
    engine::DestroyImmediate(placement->gameObject());
    Level("SpawnerYard", level);
  }
};

TEST_F(PlacedEnemySpawnTest, TheTiersConfigurationBringsItsRobotAndTheLinkReachesItsEnd) {
  engine::LogCapture log;
  data->SetCurrentLevelID("Yard-Bronze");
  levels->SpawnCurrentLevelNow();
  ASSERT_TRUE(levels->LastSpawnSucceeded());
  EXPECT_EQ(levels->GetCurrentWorkshopLevelDifficultyIndex(), 1);
  // The robot is brought after the level is built, so the spawners get two frames before the
  // enemies are counted.
  step();
  step();
  const std::vector<Character*> enemies = tracker->GetEnemyCharacters();
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]->CharacterType, EnemyType::Swordsman2);
  EXPECT_NEAR(enemies[0]->transform()->position().x, 0.0f, 0.01f);
  EXPECT_NEAR(enemies[0]->transform()->position().z, 10.0f, 0.01f);
  // Checks both directions at once: the spawner of group 1 must have a character and the spawner
  // of group 0 must have none.
  for (LevelEnemySpawner* spawner : engine::FindObjectsOfType<LevelEnemySpawner>())
    EXPECT_EQ(spawner->GetCharacter() != nullptr, spawner->DifficultyGroupIndex == 1);

  const std::vector<AIPathfindingLink*> links = engine::FindObjectsOfType<AIPathfindingLink>();
  ASSERT_EQ(links.size(), 1u);
  // EndZ counts from the link itself: placed at z 4 with EndZ 7, it ends at 4 + 7 = 11, while x
  // stays at -3.
  const engine::Vector3 end = links[0]->GetEndPosition();
  EXPECT_NEAR(end.x, -3.0f, 0.01f);
  EXPECT_NEAR(end.z, 11.0f, 0.01f);
  EXPECT_FALSE(log.Contains("no robot template"));
}

}  // namespace
