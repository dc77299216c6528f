#pragma once
// The level-file fixture with the challenge editor's collection: levels with
// difficulty configurations and enemies, and challenges that play them.

#include <memory>
#include <string>
#include <vector>

#include "editor/challenges/ChallengeEditorDataManager.h"
#include "tests/editor/files/FilesFixture.h"

class ChallengesFixture : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    MakeChallenges();
  }
  void MakeChallenges() {
    challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeEditorDataManager>();
    challenges->Initialize();
  }

  // A level with one configuration per entry of enemiesPerConfiguration
  // (that many sword robots in it).
  void EnemyLevel(const std::string& path, const std::vector<int>& enemiesPerConfiguration, bool arenaHidden = false,
                  const std::string& tag = "") {
    LevelEditorLevelData level;
    level.GeneratedUniqueID = "id-" + path;
    level.ArenaIsHidden = arenaHidden;
    if (!tag.empty()) level.DialogueTag = tag;
    level.DifficultyConfigurations.emplace();
    for (const int enemies : enemiesPerConfiguration) {
      LevelEditorDifficultyData configuration(DifficultyTier::Bronze);
      for (int i = 0; i < enemies; ++i) configuration.AddEnemyToCount(EnemyType::Swordsman1, false);
      level.DifficultyConfigurations->push_back(configuration);
    }
    levelData->SaveLevelData(path, level);
  }

  // A titled, described challenge of the levels (difficulty 0 each).
  static LevelEditorChallengeDataPtr Challenge(const std::vector<std::string>& levels, bool isAdventure = false) {
    auto challenge = std::make_shared<LevelEditorChallengeData>();
    challenge->UniqueChallengeID = "guid-" + std::to_string(++_made);
    challenge->Title = "Gauntlet";
    challenge->Description = "All of them";
    challenge->IsAdventure = isAdventure;
    for (const std::string& level : levels) challenge->LevelsAndDifficulties.emplace_back(level);
    return challenge;
  }

  static std::string Error(const LevelEditorChallengeData& challenge) {
    return ChallengeEditorDataManager::CheckChallengeForError(challenge).value_or("<none>");
  }

  // The exported folders of the temporary cache, by name.
  std::vector<std::string> ExportFolders() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/cache"))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  ChallengeEditorDataManager* challenges = nullptr;

 private:
  static inline int _made = 0;
};
