/*
 * Points the engine's global path, preferences and container mode at a throwaway setup for each
 * test and puts them back afterwards. Derived tests prepare files with Write and then call
 * MakeRepository, which starts a repository on them.
 */
#pragma once
// A fresh engine with the persistent data folder in a new temporary folder,
// the event bus in the scene and the repository's mode chosen per test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/JsonCustomSettings.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "tests/TestPaths.h"

class PersistenceFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    RuntimeJsonSettings::ApplyCustomConverters();
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-persistence-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so afterwards pattern holds the real
    // path. A failure leaves SetUp with folder still empty.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Paths::SetPersistentDataPath(folder);
    // Reloaded only after the path has changed, so that the new folder is already in force.
    engine::Preferences::Reload();
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  }

  void TearDown() override {
    // The engine goes first, while the folder and the forced mode its objects worked with still
    // exist.
    EngineFixture::TearDown();
    // The mode is static and would otherwise carry over into the next test.
    DataRepository::ForceContainerMode(std::nullopt);
    engine::Paths::SetPersistentDataPath("");
    engine::Preferences::Reload();
    std::filesystem::remove_all(folder);
  }

  DataRepository* MakeRepository(bool containerMode) {
    // Set before the component is added, so the mode is already in place when the repository
    // starts.
    DataRepository::ForceContainerMode(containerMode);
    return engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
  }

  // The data root's file of a key.
  std::string PathOf(const std::string& key) const { return DataRepository::GetFullPath(key); }
  void Write(const std::string& path, const std::string& text) const {
    DataRepository::EnsureDirectoryForFileCreated(path);
    engine::Files::WriteAllText(path, text);
  }
  std::string Read(const std::string& path) const { return engine::Files::ReadAllText(path); }
  static std::string Fixture(const std::string& name) {
    return engine::Files::ReadAllText(std::string(VORNAK_TEST_DATA_DIR) + "/fixtures/" + name);
  }

  std::string folder;
  GlobalEventManager* events = nullptr;
};
