/*
 * Start builds the whole setup in a fixed order: paths, event bus, repository, level data, then
 * the file tree, so that each part finds what it reads already there. Tests put levels and folders
 * in place with the small helpers, act through the files manager, and compare the sorted tree, the
 * ids and the event count. The paths and the container mode are process-wide, so TearDown puts
 * them back for the next test.
 */
#pragma once
// A fresh engine with the level editor's data: a temporary data root, the
// event bus, the data repository (files or the level container), the level
// data manager and the level-file tree. Levels are written with their own
// generated id so that copies can be told apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "levels/data/LevelEditorDataManager.h"

class FilesFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override { Start(false); }

  // Fixtures that want the container override SetUp and call this with true. A failed ASSERT
  // returns from here early, and GoogleTest then skips the test body.
  void Start(bool containerMode) {
    RuntimeJsonSettings::ApplyCustomConverters();
    // mkdtemp replaces the six X characters in place, so the text must be a writable buffer;
    // afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // The paths must be set before the repository is initialized, or it would work on another data
    // root.
    engine::Paths::SetPersistentDataPath(folder + "/data");
    engine::Paths::SetTemporaryCachePath(folder + "/cache");
    std::filesystem::create_directories(folder + "/cache");
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    events->AddEventListener(GlobalEvents::LevelEditorFileTreeChanged,
                             GlobalEventManager::Callback([this] { ++treeChanges; }));
    // The mode is a static setting and has to be chosen before the repository starts.
    DataRepository::ForceContainerMode(containerMode);
    repository = engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
    repository->Initialize();
    levelData = engine::GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
    levelData->Initialize();
    files = engine::GameObject::Create("Files")->AddComponent<LevelEditorFilesManager>();
  }

  void TearDown() override {
    // The engine goes first, while the paths still lead into the temporary folder; the folder
    // itself is removed last.
    EngineFixture::TearDown();
    DataRepository::ForceContainerMode(std::nullopt);
    engine::Paths::SetPersistentDataPath("");
    engine::Paths::SetTemporaryCachePath("");
    std::filesystem::remove_all(folder);
  }

  // A level at the path whose generated id is the given text.
  void Level(const std::string& path, const std::string& id = "", std::uint64_t workshopId = 0) {
    LevelEditorLevelData level;
    // Without an id the path supplies one: "A/x" gets "id-A/x", so levels at different paths
    // differ.
    level.GeneratedUniqueID = id.empty() ? "id-" + path : id;
    level.WorkshopUploadID = workshopId;
    levelData->SaveLevelData(path, level);
  }
  void Folder(const std::string& path) {
    // Missing parents are created too. The folder is made on disk even in container mode.
    std::filesystem::create_directories(LevelEditorFilesManager::FullPathForLevel(path, false));
  }
  // A missing level throws LevelNotFoundError here; the empty text means a level without an id.
  std::string IdOf(const std::string& path) { return levelData->LoadLevelData(path).GeneratedUniqueID.value_or(""); }
  static std::string File(const std::string& path) { return LevelEditorFilesManager::FullPathForLevel(path, true); }
  // symlink_status looks at the link itself, so a link counts as existing even when its target is
  // gone. The error code keeps a failed lookup from throwing.
  static bool Exists(const std::string& full) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(full, error));
  }

  // The tree as sorted "path" (levels) and "path/" (folders) texts.
  static std::vector<std::string> Tree() {
    std::vector<std::string> out;
    for (const LevelFileEntryPtr& entry : LevelEditorFilesManager::GetLevelFilesAndFolders(true))
      out.push_back(entry->PathUnderLevelsFolder + (entry->IsFolder ? "/" : ""));
    // The order is by bytes, capitals before small letters: "F/G/b" comes before "F/a". Expected
    // lists must be written that way.
    std::sort(out.begin(), out.end());
    return out;
  }
  // Nothing is looked up, so tests can also name entries that do not exist.
  static LevelFileEntryPtr EntryOf(const std::string& path, bool isFolder) {
    return std::make_shared<LevelFileEntry>(path, isFolder);
  }

  std::string folder;
  GlobalEventManager* events = nullptr;
  DataRepository* repository = nullptr;
  LevelEditorDataManager* levelData = nullptr;
  LevelEditorFilesManager* files = nullptr;
  int treeChanges = 0;
};
