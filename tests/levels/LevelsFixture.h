#pragma once
// A fresh engine for level tests: the persistent data and temporary cache
// folders in a new temporary folder, the content folder pointed at the test
// content (its own object catalogue), the event bus and the game-flow
// manager in the scene, a single-player session (so zones fire as on the
// local server), and helpers to place catalogue objects under a level root.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "net/schema/NetworkInternal_User.h"
#include "tests/TestPaths.h"

class LevelsFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    RuntimeJsonSettings::ApplyCustomConverters();
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-levels-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Paths::SetPersistentDataPath(folder + "/data");
    engine::Paths::SetTemporaryCachePath(folder + "/cache");
    engine::Paths::SetContentPath(std::string(VORNAK_TEST_DATA_DIR) + "/content");
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    flow = engine::GameObject::Create("GameFlow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Adventure);
    placement = engine::GameObject::Create("LevelEditorObjectPlacementManager")
                    ->AddComponent<LevelEditorObjectPlacementManager>();
    levelRoot = engine::GameObject::Create("LevelRoot")->transform();
  }

  void TearDown() override {
    if (session) {
      session->Shutdown();
      engine::net::NetSession::SetActive(nullptr);
      engine::net::NetSession::SetEnvironmentSetup({});
    }
    EngineFixture::TearDown();
    DataRepository::ForceContainerMode(std::nullopt);
    engine::Paths::SetPersistentDataPath("");
    engine::Paths::SetTemporaryCachePath("");
    engine::Paths::SetContentPath("");
    std::filesystem::remove_all(folder);
  }

  // A single-player session: this peer is the (local) server.
  void StartSinglePlayer() {
    NetworkInternal_User::Install();
    session = std::make_unique<engine::net::NetSession>();
    ASSERT_TRUE(session->StartSinglePlayer());
    engine::net::NetSession::SetActive(session.get());
  }

  void SetMode(GameMode mode) { flow->SetCurrentGameMode(mode); }

  // An entry for a catalogue path.
  static std::shared_ptr<LevelObjectEntry> Entry(const std::string& path) {
    auto entry = std::make_shared<LevelObjectEntry>();
    entry->PathUnderResources = path;
    entry->DisplayName = path.substr(path.find_last_of('/') + 1);
    entry->PreviewPathUnderResources = path + ".png";
    return entry;
  }
  // Places the template of that path under the level root.
  ObjectPlacedInLevel* Place(const std::string& path) {
    return placement->PlaceObjectInLevelRoot(Entry(path), levelRoot);
  }

  std::string folder;
  GlobalEventManager* events = nullptr;
  GameFlowManager* flow = nullptr;
  LevelEditorObjectPlacementManager* placement = nullptr;
  engine::Transform* levelRoot = nullptr;
  std::unique_ptr<engine::net::NetSession> session;
};
