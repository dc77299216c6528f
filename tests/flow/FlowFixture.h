#pragma once
// A small gameplay scene for the game flow's tests: our shipped content with
// level tables the test writes, saved data in a temporary folder, the event
// bus with a record of the events heard, the robot registry and enemy
// factory, the level manager under a level world root, the arena lift with
// its start-room and upgrade-room spawn points, the clone area and the game
// flow. The local server starts when a game starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ai/controllers/AIManager.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "arena/CloneArea.h"
#include "arena/GarbageManager.h"
#include "core/CacheManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "flow/CloneManager.h"
#include "flow/GameFlowManager.h"
#include "flow/SpawnPoint.h"
#include "flow/levels/LevelManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/CharacterTracker.h"
#include "robots/RobotTemplates.h"
#include "tests/core/persistence/PersistenceFixture.h"
#include "tests/robots/RobotNetwork.h"

namespace flowtest {

constexpr const char* kTableHeader =
    "LevelID\tDifficultyTier\tTemplateName\tEnemyType\tEnemyCount\tProgressTrigger\tTags\t"
    "FirstLevelIfProgressReached\tLevelEditorDifficultyIndex\n";

class FlowFixture : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    // A level's objects are placed within a per-frame time budget; a clock
    // that stands still places them in as many frames however loaded the
    // machine is.
    LevelEditorDataManager::PlacingClock = [] { return 0.0; };
    // Our content, with a levels folder of the test's own.
    content = folder + "/content";
    std::filesystem::create_directories(content + "/levels");
    // Data/LevelEditorLevels is a folder of the test's own too, holding our
    // levels and those a test writes.
    linkChildren(VORNAK_CONTENT_DIR_DEFAULT, content, {"levels", "Data"});
    const std::string shipped = std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/Data";
    linkChildren(shipped, content + "/Data", {"LevelEditorLevels"});
    linkChildren(shipped + "/LevelEditorLevels", content + "/Data/LevelEditorLevels", {});
    engine::Paths::SetContentPath(content);
    // The built-in level texts are read on the main thread, so a spawn takes
    // the same frames on every run too.
    LevelManager::ReadsResourcesOnWorker = false;
    MakeRepository(false);
    RobotTemplates::Register();
    EnemyTemplates::Register();
    SpawnPoint::RegisterTemplates();
    for (const char* name : kEvents) events->AddEventListener(name, Recorder(name));
  }

  void TearDown() override {
    LevelEditorDataManager::PlacingClock = nullptr;
    SingleplayerServerStarter::ShutDown();
    PersistenceFixture::TearDown();
    LevelManager::ReadsResourcesOnWorker = true;
    engine::Paths::SetContentPath("");
  }

  // A level file of the test's own, read as a built-in level.
  void Level(const std::string& name, const LevelEditorLevelData& level) {
    std::ofstream(content + "/Data/LevelEditorLevels/" + name + ".json") << LevelEditorDataManager::LevelText(level);
  }

  void Table(const std::string& name, const std::string& rows) {
    std::ofstream(content + "/levels/" + name + ".tsv") << kTableHeader << rows;
  }

  // Builds the scene's managers; the tables must be written first.
  void BuildScene() {
    engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
    engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    engine::Instantiate(EnemyFactory::MakeTemplate());
    engine::Instantiate(AIManager::MakeTemplate());
    engine::GameObject::Create("Allies")->AddComponent<PlayerAllyManager>();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
    engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>();
    tiers->TierDescriptions = {{DifficultyTier::Bronze, "Bronze", {}, 1, ""},
                               {DifficultyTier::Silver, "Silver", {}, -1, ""}};
    worldRoot = engine::GameObject::Create("LevelSpecificWorldRoot")->AddComponent<LevelSpecificWorldRoot>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    levels->Initialize();
    engine::GameObject::Create("LevelEditorData")->AddComponent<LevelEditorDataManager>();
    engine::GameObject::Create("Placement")->AddComponent<LevelEditorObjectPlacementManager>();
    engine::GameObject::Create("Garbage")->AddComponent<GarbageManager>();

    engine::GameObject* liftObject = engine::GameObject::Create("ArenaLift");
    liftObject->SetActive(false);
    liftObject->transform()->SetPosition(engine::Vector3(0.0f, -20.0f, 0.0f));
    lift = liftObject->AddComponent<ArenaLift>();
    lift->UpPosition = Marker("Up", nullptr, engine::Vector3(0.0f, 0.0f, 0.0f));
    lift->UpgradeRoomPosition = Marker("UpgradeRoom", nullptr, engine::Vector3(0.0f, -20.0f, 0.0f));
    lift->StartPosition = Marker("StartArea", nullptr, engine::Vector3(0.0f, -40.0f, 0.0f));
    lift->PlayerSpawnPoint = Marker("LiftSpawn", liftObject->transform(), engine::Vector3(0.0f, 0.5f, 0.0f));
    liftObject->SetActive(true);
    lifts = engine::GameObject::Create("Lifts")->AddComponent<ArenaLiftManager>();
    lifts->Lift = lift;

    clones = engine::GameObject::Create("Clones")->AddComponent<CloneManager>();
    engine::Transform* area = Marker("CloneArea", nullptr, engine::Vector3(-8.0f, -19.5f, 4.0f));
    auto* cloneArea = area->gameObject()->AddComponent<CloneArea>();
    cloneArea->PlayerSpawnPoint = Marker("CloneSpawn", area, engine::Vector3(0.0f, 0.0f, 2.0f));
    cloneArea->PlayerEndPoint = Marker("CloneEnd", area, engine::Vector3(0.0f, 0.0f, 0.0f));
    clones->CloneArea = cloneArea;

    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->StartRoomSpawnPoint = lift->PlayerSpawnPoint;
    flow->UpgradeRoomSpawnPoint = Marker("UpgradeRoomSpawn", nullptr, engine::Vector3(6.0f, -19.5f, 0.0f));
    step();
  }

  // Links each entry of a folder into another, but the ones left out.
  static void linkChildren(const std::string& from, const std::string& to, const std::vector<std::string>& leftOut) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
      const std::string name = entry.path().filename().string();
      if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
        std::filesystem::create_symlink(entry.path(), to + "/" + name);
    }
  }

  static engine::Transform* Marker(const char* name, engine::Transform* parent, const engine::Vector3& at) {
    engine::GameObject* marker = engine::GameObject::Create(name, parent);
    marker->transform()->SetLocalPosition(at);
    return marker->transform();
  }

  int Heard(const std::string& name) const {
    int count = 0;
    for (const std::string& heard : heardEvents) count += heard == name ? 1 : 0;
    return count;
  }
  // The order of the first hearing of each name.
  std::vector<std::string> HeardInOrder(const std::vector<std::string>& names) const {
    std::vector<std::string> order;
    for (const std::string& heard : heardEvents)
      for (const std::string& name : names)
        if (heard == name) order.push_back(heard);
    return order;
  }

  void KillAllEnemies() {
    for (Character* enemy : tracker->GetEnemyCharacters()) enemy->Kill(nullptr, DamageSourceType::None, -1);
  }

  std::string content;
  std::vector<std::string> heardEvents;
  CharacterTracker* tracker = nullptr;
  GameDataManager* data = nullptr;
  EndlessModeManager* tiers = nullptr;
  LevelSpecificWorldRoot* worldRoot = nullptr;
  LevelManager* levels = nullptr;
  ArenaLift* lift = nullptr;
  ArenaLiftManager* lifts = nullptr;
  CloneManager* clones = nullptr;
  GameFlowManager* flow = nullptr;

 private:
  static constexpr const char* kEvents[] = {GlobalEvents::LevelCleanupStarted,
                                            GlobalEvents::LevelSpawned,
                                            GlobalEvents::GameRestarted,
                                            GlobalEvents::PlayerKilled,
                                            GlobalEvents::PlayerKilledWithNoClones,
                                            GlobalEvents::CloneAboutToBeActivated,
                                            GlobalEvents::CloneActivated,
                                            GlobalEvents::LevelDefeated,
                                            GlobalEvents::LevelUnloaded};
  GlobalEventManager::Callback Recorder(const char* name) {
    const std::string heard = name;
    return GlobalEventManager::Callback::Bind(events, [this, heard] { heardEvents.push_back(heard); });
  }
};

// The scene in endless mode on the local server, started once the test's
// tables and levels are written.
class EndlessOnServerFixture : public FlowFixture {
 protected:
  void StartScene() {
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

}  // namespace flowtest
