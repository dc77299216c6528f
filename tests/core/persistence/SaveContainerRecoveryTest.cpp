// What the repository does with a damaged, unreadable or oversized save
// container, and with a save stopped at each of its steps.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/persistence/DataRepository.h"
#include "core/persistence/GameData.h"
#include "core/persistence/SaveContainerReader.h"
#include "core/persistence/SaveFiles.h"
#include "engine/LogCapture.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

class SaveContainerRecoveryTest : public PersistenceFixture {
 protected:
  void TearDown() override {
    SaveFiles::MaxContainerBytes = 64ull * 1024 * 1024;
    SaveFiles::SetFailurePoint(nullptr);
    PersistenceFixture::TearDown();
  }

  std::string SaveFile() const { return folder + "/saveVornak"; }

  // A container text with a story of `clones`, an endless record of 100 more and the
  // given extra members (raw JSON, after the maps).
  static std::string ContainerText(int clones, const std::string& storyClones = {}) {
    GameData story;
    story.NumClones = clones;
    SaveDataContainer container;
    container.SetGameData("StoryModeData", story);
    GameData endless;
    endless.NumClones = clones + 100;
    container.SetGameData("EndlessModeData", endless);
    container.SetHighScoreData("EndlessHighScores", {HighScoreData{}});
    container.SetSequencePlayCount({{"Intro", 2}});
    container.SetSettingsData(std::make_shared<SettingsData>());
    std::string text = JsonMapping::Serialize(container, JsonSettings::Untyped(true));
    if (!storyClones.empty()) {
      const std::string from = "\"NumClones\": " + std::to_string(clones);
      text.replace(text.find(from), from.size(), "\"NumClones\": " + storyClones);
    }
    return text;
  }

  // The container text with the story record replaced by `raw` JSON.
  static std::string WithStoryRecord(const std::string& text, const std::string& raw) {
    OrderedJson tree = JsonMapping::Parse(text);
    tree["GameDatas"]["StoryModeData"] = JsonMapping::Parse(raw);
    return tree.dump(2);
  }

  static int Clones(const DataRepository& repo, const char* key = "StoryModeData") {
    GameData data;
    return repo.saveDataContainer->TryGetGameData(key, data) ? data.NumClones : -1;
  }

  DataRepository* Restart(DataRepository* repo) {
    if (repo != nullptr) engine::DestroyImmediate(repo->gameObject());
    return MakeRepository(true);
  }

  std::vector<std::string> FilesMatching(const std::string& pattern) const {
    std::vector<std::string> names;
    for (const std::string& path : engine::Files::GetFiles(folder, pattern))
      names.push_back(std::filesystem::path(path).filename().string());
    return names;
  }
};

// Each damaged container: what loads, what is listed and kept, what the log names.
TEST_F(SaveContainerRecoveryTest, DamagedContainersLoadWhatTheyCanAndKeepTheRest) {
  struct Case {
    const char* name;
    std::string text;  // the main file ("" with folder: a folder in its place)
    bool withBackup;   // a good backup (7 clones) beside it
    int storyLoaded;   // -1: a fresh container
    std::vector<std::string> listed;
    const char* logged;  // a text of the warning
    bool heldWhole;      // no write until the reset offer is answered
  };
  const std::string big(4096, ' ');
  const std::vector<Case> cases = {
      {"truncated", ContainerText(3).substr(0, 120), true, 7, {}, "loaded its backup", false},
      {"truncated, no backup", ContainerText(3).substr(0, 120), false, -1, {"saveVornak"}, "reset offer", true},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\x01", 11), true, 7, {}, "loaded its backup", false},
      {"empty", "", true, 7, {}, "holds no save", false},
      {"empty, no backup", "", false, -1, {}, "", false},
      {"not an object", "[1, 2]", false, -1, {"saveVornak"}, "not a container", true},
      // A mistyped field costs only itself: the record loads with that field at its default.
      {"mistyped game data field", ContainerText(3, "\"three\""), false, 0, {}, "NumClones", false},
      {"game data not a record",
       WithStoryRecord(ContainerText(3), "\"three\""),
       false,
       -1,
       {"StoryModeData"},
       "StoryModeData",
       false},
      {"above the cap", ContainerText(3) + big, true, 7, {}, "above the limit", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The cap lets the backup through and not the main file.
    SaveFiles::MaxContainerBytes =
        std::string(c.name) == "above the cap" ? ContainerText(7).size() + 100 : 64ull * 1024 * 1024;
    Write(SaveFile(), c.text);
    if (c.withBackup) Write(SaveFile() + ".bak", ContainerText(7));
    engine::LogCapture log(true);
    DataRepository* repo = MakeRepository(true);
    ASSERT_TRUE(repo->IsInitialized);
    EXPECT_EQ(Clones(*repo), c.storyLoaded);
    EXPECT_EQ(repo->GetLoadedDataCorruptWithNoRecovery(), c.listed);
    if (*c.logged != '\0') EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.logged));
    if (!c.listed.empty() || c.withBackup) EXPECT_TRUE(log.Contains(engine::LogType::Warning, SaveFile()));
    if (std::string(c.name).find("game data") != std::string::npos) {
      EXPECT_EQ(Clones(*repo, "EndlessModeData"), 103);  // the other records keep loading
      EXPECT_EQ(repo->saveDataContainer->GetSequencePlayCount().at("Intro"), 2);
      // The player is told which saved value starts from its default.
      const bool mistyped = c.listed.empty();
      EXPECT_EQ(repo->GetDefaultedFields(),
                mistyped ? std::vector<std::string>{"StoryModeData: NumClones"} : std::vector<std::string>{});
    }
    // A damaged (or oversized) main file is kept once beside it.
    const bool damaged = !c.text.empty();
    EXPECT_EQ(FilesMatching("saveVornak.damaged-*").size(), damaged ? 1u : 0u);

    step(2);
    repo->saveDataContainer->SetGameData("TwitchModeData", GameData{});
    const std::string before = Read(SaveFile());
    EXPECT_EQ(repo->SaveDataContainer(), !c.heldWhole);
    if (c.heldWhole) EXPECT_EQ(Read(SaveFile()), before);
    if (c.withBackup && !c.heldWhole) {
      // The backup written by this save is the good text, not the damaged one.
      EXPECT_NE(Read(SaveFile() + ".bak").find("\"NumClones\": 7"), std::string::npos);
    }
    engine::DestroyImmediate(repo->gameObject());
  }
}

TEST_F(SaveContainerRecoveryTest, ADamagedRecordIsWrittenBackAsItStoodUntilTheOfferIsAnswered) {
  Write(SaveFile(), WithStoryRecord(ContainerText(3), "\"three\""));
  DataRepository* repo = MakeRepository(true);
  ASSERT_EQ(repo->GetLoadedDataCorruptWithNoRecovery(), std::vector<std::string>{"StoryModeData"});
  EXPECT_TRUE(repo->IsAwaitingResetAnswer("StoryModeData"));
  GameData story;
  story.NumClones = 1;
  EXPECT_FALSE(repo->StoreRecord(story, "StoryModeData"));  // held
  step(2);
  GameData endless;
  endless.NumClones = 12;
  ASSERT_TRUE(repo->StoreRecord(endless, "EndlessModeData"));
  ASSERT_TRUE(repo->SaveDataContainer());
  const std::string written = Read(SaveFile());
  EXPECT_NE(written.find("\"StoryModeData\": \"three\""), std::string::npos);
  EXPECT_NE(written.find("\"NumClones\": 12"), std::string::npos);

  // Still damaged on the next start, still listed.
  repo = Restart(repo);
  EXPECT_EQ(repo->GetLoadedDataCorruptWithNoRecovery(), std::vector<std::string>{"StoryModeData"});
  EXPECT_EQ(Clones(*repo, "EndlessModeData"), 12);

  repo->OnSaveDataResetAnswered(false);
  ASSERT_TRUE(repo->StoreRecord(story, "StoryModeData"));
  step();
  ASSERT_TRUE(repo->SaveDataContainer());
  repo = Restart(repo);
  EXPECT_TRUE(repo->GetLoadedDataCorruptWithNoRecovery().empty());
  EXPECT_EQ(Clones(*repo), 1);
  EXPECT_EQ(FilesMatching("saveVornak.damaged-*").size(), 1u);  // kept once, not per start
}

TEST_F(SaveContainerRecoveryTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  for (const char* kind : {"folder", "link loop"}) {
    SCOPED_TRACE(kind);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (std::string(kind) == "folder") {
      std::filesystem::create_directory(SaveFile());
    } else {
      std::filesystem::create_symlink(SaveFile(), SaveFile());
    }
    Write(SaveFile() + ".bak", ContainerText(7));
    engine::LogCapture log(true);
    DataRepository* repo = MakeRepository(true);
    ASSERT_TRUE(repo->IsInitialized);
    EXPECT_EQ(Clones(*repo), 7);  // the player plays on from the backup
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Progress cannot be saved"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, SaveFile()));
    EXPECT_EQ(repo->GetUnsavableFiles(), std::vector<std::string>{SaveFile()});  // told to the player
    step(2);
    repo->saveDataContainer->SetGameData("StoryModeData", GameData{});
    EXPECT_FALSE(repo->SaveDataContainer());
    EXPECT_FALSE(repo->SaveDataContainer());
    EXPECT_EQ(Read(SaveFile() + ".bak").find("\"NumClones\": 0"), std::string::npos);

    // Readable again: the next save goes ahead.
    std::filesystem::remove(SaveFile());
    step();
    repo->saveDataContainer->SetGameData("StoryModeData", GameData{});
    EXPECT_TRUE(repo->SaveDataContainer());
    EXPECT_TRUE(engine::Files::Exists(SaveFile()));
    engine::DestroyImmediate(repo->gameObject());
  }
}

// A damaged save beside a good backup the game may not read (its
// permissions): after the reset offer the new save is written, and the
// backup is still the player's good save.
TEST_F(SaveContainerRecoveryTest, ABackupThatCannotBeReadIsNeverThrownAway) {
  Write(SaveFile(), ContainerText(3).substr(0, 120));
  Write(SaveFile() + ".bak", ContainerText(7));
  ASSERT_EQ(::chmod((SaveFile() + ".bak").c_str(), 0), 0);
  ASSERT_EQ(::chmod(SaveFile().c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    DataRepository* repo = MakeRepository(true);
    if (repo->GetLoadedDataCorruptWithNoRecovery() != std::vector<std::string>{"saveVornak"}) ::_exit(4);
    repo->OnSaveDataResetAnswered(true);
    step(2);
    repo->saveDataContainer->SetGameData("StoryModeData", GameData{});
    ::_exit(repo->SaveDataContainer() ? 0 : 5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_EQ(::chmod((SaveFile() + ".bak").c_str(), 0644), 0);
  EXPECT_EQ(Read(SaveFile() + ".bak"), ContainerText(7));
  EXPECT_NE(Read(SaveFile()).find("StoryModeData"), std::string::npos);
}

TEST_F(SaveContainerRecoveryTest, TheLevelContainerKeepsABackupToo) {
  DataRepository* repo = MakeRepository(true);
  LevelEditorLevelData level;
  level.Title = "First";
  step(2);
  repo->levelDataContainer->SetLevelEditorLevelData("Levels/A", level);
  ASSERT_TRUE(repo->SaveLevelData());
  step();
  level.Title = "Second";
  repo->levelDataContainer->SetLevelEditorLevelData("Levels/A", level);
  ASSERT_TRUE(repo->SaveLevelData());
  const std::string file = folder + "/levelData";
  EXPECT_NE(Read(file + ".bak").find("First"), std::string::npos);
  Write(file, Read(file).substr(0, 40));
  repo = Restart(repo);
  LevelEditorLevelData back;
  ASSERT_TRUE(repo->levelDataContainer->TryGetLevelEditorLevelData("Levels/A", back));
  EXPECT_EQ(back.Title, "First");
}

// A save ended (as by a kill) at each of its steps leaves a save that loads,
// old or new, and no temporary file after the next start.
TEST_F(SaveContainerRecoveryTest, ASaveKilledAtAnyStepLeavesALoadableSave) {
  for (const SaveFiles::Step step : {SaveFiles::Step::BeforeBackupLink, SaveFiles::Step::AfterBackupLink,
                                     SaveFiles::Step::BeforeRename, SaveFiles::Step::AfterRename}) {
    SCOPED_TRACE(static_cast<int>(step));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Write(SaveFile(), ContainerText(3));
    Write(SaveFile() + ".bak", ContainerText(2));
    DataRepository* repo = MakeRepository(true);
    this->step(2);
    GameData story;
    story.NumClones = 4;
    repo->saveDataContainer->SetGameData("StoryModeData", story);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveFiles::SetFailurePoint([step](SaveFiles::Step reached) {
        if (reached == step) ::_exit(0);
      });
      repo->SaveDataContainer();
      ::_exit(1);  // the step was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    if (step == SaveFiles::Step::BeforeRename) EXPECT_EQ(FilesMatching("saveVornak.tmp-*").size(), 1u);

    engine::LogCapture log(true);
    repo = Restart(repo);
    const int clones = Clones(*repo);
    EXPECT_TRUE(clones == 3 || clones == 4) << clones;
    EXPECT_EQ(clones, step == SaveFiles::Step::AfterRename ? 4 : 3);
    EXPECT_TRUE(repo->GetLoadedDataCorruptWithNoRecovery().empty());
    EXPECT_TRUE(FilesMatching("*.tmp-*").empty());
    engine::DestroyImmediate(repo->gameObject());
  }
}

TEST_F(SaveContainerRecoveryTest, StaleTemporaryFilesGoAtStartUpWhenTheirProcessIsGoneAndByAReset) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string own = std::to_string(::getpid());
  Write(SaveFile() + ".tmp-" + std::to_string(gone) + "-0", "half");
  Write(folder + "/mobile/StoryModeData.json.tmp-" + std::to_string(gone) + "-7", "half");
  Write(SaveFile() + ".tmp-" + own + "-3", "in flight");
  Write(folder + "/notes.tmp-abc-1", "not ours");
  DataRepository* repo = MakeRepository(true);
  EXPECT_EQ(FilesMatching("*.tmp-*"), (std::vector<std::string>{"notes.tmp-abc-1", "saveVornak.tmp-" + own + "-3"}));
  EXPECT_FALSE(engine::Files::Exists(folder + "/mobile/StoryModeData.json.tmp-" + std::to_string(gone) + "-7"));
  repo->ResetAllSaveData();
  EXPECT_EQ(FilesMatching("*.tmp-*"), std::vector<std::string>{"notes.tmp-abc-1"});
}

TEST_F(SaveContainerRecoveryTest, TheReaderNeverThrowsAndNamesWhatFailed) {
  const std::string texts[] = {"",
                               "{",
                               "nul",
                               "\"text\"",
                               "{\"GameDatas\": 5}",
                               "{\"GameDatas\": {\"A\": 1}}",
                               std::string("{\"SettingsData\": {\"HasMigratedFrom05\": 3}}"),
                               std::string(300, '[') + std::string(300, ']')};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_NO_THROW(
        SaveContainerReader::ReadForFuzzing(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // A mistyped field costs only itself; a record that is no record at all is damaged whole.
  const ContainerReadResult<SaveDataContainer> mistyped =
      SaveContainerReader::ReadSaveDataContainer("{\"SettingsData\": {\"HasMigratedFrom05\": 3}}");
  ASSERT_TRUE(mistyped.parsed);
  EXPECT_TRUE(mistyped.damaged.empty());
  ASSERT_EQ(mistyped.defaulted.size(), 1u);
  EXPECT_EQ(mistyped.defaulted[0].first, "SettingsData");
  EXPECT_EQ(mistyped.defaulted[0].second.field, "HasMigratedFrom05");
  const ContainerReadResult<SaveDataContainer> notARecord =
      SaveContainerReader::ReadSaveDataContainer("{\"GameDatas\": {\"StoryModeData\": 1}}");
  ASSERT_TRUE(notARecord.parsed);
  ASSERT_EQ(notARecord.damaged.size(), 1u);
  EXPECT_EQ(notARecord.damaged[0].key, "StoryModeData");
  EXPECT_TRUE(notARecord.defaulted.empty());
}

}  // namespace
