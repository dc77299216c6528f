#include "core/persistence/DataRepository.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "core/persistence/GameData.h"
#include "core/persistence/MobileSaveController.h"
#include "core/persistence/SaveFiles.h"
#include "engine/LogCapture.h"
#include "engine/core/Time.h"
#include "platform/MobileServicesManager.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

struct Counter {
  int Value = 0;
};

}  // namespace

VORNAK_JSON_RECORD(Counter, Value)

namespace {

class DataRepositoryFileTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    repo = MakeRepository(false);
  }
  void TearDown() override {
    SaveFiles::SetFailurePoint(nullptr);
    SaveFiles::MaxContainerBytes = 64ull * 1024 * 1024;
    PersistenceFixture::TearDown();
  }
  DataRepository* repo = nullptr;
};

TEST_F(DataRepositoryFileTest, FileModeIsReadyAtOnceAndRootIsTheMobileFolder) {
  EXPECT_TRUE(repo->IsInitialized);
  EXPECT_EQ(DataRepository::GetRootDataPath(), folder + "/mobile");
  EXPECT_EQ(DataRepository::GetFullPath("StoryModeData"), folder + "/mobile/StoryModeData.json");
  EXPECT_EQ(DataRepository::GetFullPath("Level.json"), folder + "/mobile/Level.json");
  EXPECT_EQ(DataRepository::GetFullPath("LevelEditorData/LevelEditorData"),
            folder + "/mobile/LevelEditorData/LevelEditorData.json");
}

TEST_F(DataRepositoryFileTest, SavingAgainKeepsTheOldTextAsBackup) {
  ASSERT_TRUE(repo->Save(Counter{1}, "Counter"));
  EXPECT_FALSE(engine::Files::Exists(PathOf("Counter") + ".bak"));
  ASSERT_TRUE(repo->Save(Counter{2}, "Counter"));
  EXPECT_NE(Read(PathOf("Counter") + ".bak").find("\"Value\":1"), std::string::npos);
  EXPECT_NE(Read(PathOf("Counter")).find("\"Value\":2"), std::string::npos);

  ASSERT_TRUE(repo->Save(Counter{3}, "NoBackup"));
  ASSERT_TRUE(repo->Save(Counter{4}, "NoBackup", false, false));
  EXPECT_FALSE(engine::Files::Exists(PathOf("NoBackup") + ".bak"));

  Counter back;
  EXPECT_TRUE(repo->TryLoad("Counter", back));
  EXPECT_EQ(back.Value, 2);
}

// Every kind of unreadable file falls back to a good backup, reports the
// failure and lists nothing.
TEST_F(DataRepositoryFileTest, UnreadableFilesFallBackToTheBackup) {
  for (const char* fixture :
       {"truncated.json", "empty.json", "wrong_type.json", "newer_version.json", "not_text.json"}) {
    SCOPED_TRACE(fixture);
    Write(PathOf("Counter") + ".bak", R"({"$type":"Counter, Vornak","Value":7})");
    Write(PathOf("Counter"), Fixture(fixture));
    engine::LogCapture log(true);
    Counter back;
    EXPECT_TRUE(repo->TryLoad("Counter", back));
    EXPECT_EQ(back.Value, 7);
    EXPECT_TRUE(repo->GetLoadedDataCorruptWithNoRecovery().empty());
    EXPECT_GT(log.entries().size(), 0u);
  }
}

// Recovering from the backup puts the good text back first, so the save
// after it keeps the good text as the backup, not the torn file.
TEST_F(DataRepositoryFileTest, TheBackupSurvivesARecoveryAndTheSaveAfterIt) {
  ASSERT_TRUE(repo->Save(Counter{1}, "Counter"));
  ASSERT_TRUE(repo->Save(Counter{2}, "Counter"));
  const std::string torn = Fixture("truncated.json");
  Write(PathOf("Counter"), torn);
  engine::LogCapture log(true);
  Counter back;
  ASSERT_TRUE(repo->TryLoad("Counter", back));
  EXPECT_EQ(back.Value, 1);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"Counter\""));  // the failure names the key
  ASSERT_TRUE(repo->Save(Counter{3}, "Counter"));
  EXPECT_NE(Read(PathOf("Counter") + ".bak").find("\"Value\":1"), std::string::npos);

  Write(PathOf("Counter"), torn);
  ASSERT_TRUE(repo->TryLoad("Counter", back));
  EXPECT_EQ(back.Value, 1);
  EXPECT_TRUE(repo->GetLoadedDataCorruptWithNoRecovery().empty());
}

// A batch of record writes that ends (as by a kill) right after its first
// record was renamed into place: every record reads back, old or new.
TEST_F(DataRepositoryFileTest, ASaveStoppedAfterTheFirstRecordLeavesEveryRecordOldOrNew) {
  const char* keys[] = {"A", "B", "C"};
  for (const char* key : keys) ASSERT_TRUE(repo->Save(Counter{1}, key));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SaveFiles::SetFailurePoint([](SaveFiles::Step step) {
      if (step == SaveFiles::Step::AfterRename) ::_exit(0);
    });
    {
      const DataRepository::SaveBatch batch(repo);
      for (const char* key : keys) repo->Save(Counter{2}, key);
    }  // the records are put in place as the batch ends
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const int expected[] = {2, 1, 1};
  for (int i = 0; i < 3; ++i) {
    Counter back;
    ASSERT_TRUE(repo->TryLoad(keys[i], back)) << keys[i];
    EXPECT_EQ(back.Value, expected[i]) << keys[i];
  }
  EXPECT_TRUE(repo->GetLoadedDataCorruptWithNoRecovery().empty());
}

// Within a batch a record's file is put in place when the batch ends; a
// load meanwhile sees the saved text, and a record whose file could not be
// put in place is named by the batch's end (it keeps its old text).
TEST_F(DataRepositoryFileTest, ABatchPutsItsRecordsInPlaceAtItsEndAndNamesThoseItCouldNot) {
  for (const char* key : {"A", "B"}) ASSERT_TRUE(repo->Save(Counter{1}, key));
  {
    DataRepository::SaveBatch batch(repo);
    ASSERT_TRUE(repo->Save(Counter{2}, "A"));
    EXPECT_NE(Read(PathOf("A")).find("\"Value\":1"), std::string::npos) << "not in place before the end";
    Counter back;
    ASSERT_TRUE(repo->TryLoad("A", back));
    EXPECT_EQ(back.Value, 2);
    ASSERT_TRUE(repo->Save(Counter{3}, "A"));
    ASSERT_TRUE(repo->Save(Counter{3}, "B"));
    EXPECT_TRUE(batch.Finish().empty());
  }
  for (const char* key : {"A", "B"}) {
    Counter back;
    ASSERT_TRUE(repo->TryLoad(key, back));
    EXPECT_EQ(back.Value, 3) << key;
  }
  EXPECT_NE(Read(PathOf("A") + ".bak").find("\"Value\":2"), std::string::npos);

  SaveFiles::SetFailurePoint([](SaveFiles::Step step) {
    if (step == SaveFiles::Step::BeforeRename) throw std::runtime_error("the disk is gone");
  });
  engine::LogCapture log(true);
  DataRepository::SaveBatch batch(repo);
  ASSERT_TRUE(repo->Save(Counter{4}, "B"));
  EXPECT_EQ(batch.Finish(), std::vector<std::string>{"B"});
  SaveFiles::SetFailurePoint(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "\"B\""));
  Counter back;
  ASSERT_TRUE(repo->TryLoad("B", back));
  EXPECT_EQ(back.Value, 3);
}

TEST_F(DataRepositoryFileTest, RefusedDocumentsNameTheFileAndThePosition) {
  const std::string documents[] = {R"({"$type":"Counter, Vornak","Value":NaN})", R"({"$type":"Counter, Vo)",
                                   std::string(300, '[') + std::string(300, ']')};
  for (const std::string& text : documents) {
    SCOPED_TRACE(text.substr(0, 30));
    Write(PathOf("Counter"), text);
    engine::LogCapture log(true);
    Counter back;
    EXPECT_FALSE(repo->TryLoad("Counter", back));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, PathOf("Counter")));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "line 1, column"));
  }
}

TEST_F(DataRepositoryFileTest, MissingAndNullFilesAreNotListed) {
  Counter back{5};
  EXPECT_FALSE(repo->TryLoad("Missing", back));
  EXPECT_EQ(back.Value, 0);

  Write(PathOf("Counter"), Fixture("null.json"));
  Write(PathOf("Counter") + ".bak", R"({"$type":"Counter, Vornak","Value":7})");
  EXPECT_FALSE(repo->TryLoad("Counter", back));
  EXPECT_EQ(back.Value, 0);  // the backup is not tried
  EXPECT_TRUE(repo->GetLoadedDataCorruptWithNoRecovery().empty());
}

TEST_F(DataRepositoryFileTest, UnrecoverableRecordIsListedAndKeptUntilTheResetOfferIsAnswered) {
  const std::string broken = Fixture("truncated.json");
  Write(PathOf("Counter"), broken);
  Write(PathOf("Counter") + ".bak", broken);
  Write(PathOf("Alone"), broken);  // no backup at all
  engine::LogCapture log(true);
  Counter back;
  EXPECT_FALSE(repo->TryLoad("Counter", back));
  EXPECT_FALSE(repo->TryLoad("Alone", back));
  EXPECT_EQ(repo->GetLoadedDataCorruptWithNoRecovery(), (std::vector<std::string>{"Counter", "Alone"}));

  EXPECT_FALSE(repo->Save(Counter{1}, "Counter"));
  EXPECT_EQ(Read(PathOf("Counter")), broken);
  EXPECT_EQ(Read(PathOf("Counter") + ".bak"), broken);

  // Declined: the next write goes ahead but leaves the old backup for recovery.
  repo->OnSaveDataResetAnswered(false);
  EXPECT_TRUE(repo->Save(Counter{1}, "Counter"));
  EXPECT_EQ(Read(PathOf("Counter") + ".bak"), broken);
  EXPECT_TRUE(repo->TryLoad("Counter", back));
  EXPECT_EQ(back.Value, 1);
}

// A damaged record is copied once beside its file before anything writes
// over it; a record above the size limit is damaged too, never read whole.
TEST_F(DataRepositoryFileTest, ADamagedRecordIsKeptBesideItsFileWithinTheSizeLimit) {
  struct Case {
    const char* name;
    std::string text;
    bool goodBackup;
  };
  const std::string good = R"({"$type":"Counter, Vornak","Value":7})";
  const std::vector<Case> cases = {
      {"torn, no backup", Fixture("truncated.json"), false},
      {"torn, good backup", Fixture("truncated.json"), true},
      {"above the limit", R"({"$type":"Counter, Vornak","Value":1})" + std::string(8192, ' '), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    repo->OnSaveDataResetAnswered(true);
    std::filesystem::remove_all(folder);
    SaveFiles::MaxContainerBytes = 4096;
    Write(PathOf("Counter"), c.text);
    if (c.goodBackup) Write(PathOf("Counter") + ".bak", good);
    engine::LogCapture log(true);
    Counter back;
    EXPECT_EQ(repo->TryLoad("Counter", back), c.goodBackup);
    EXPECT_EQ(back.Value, c.goodBackup ? 7 : 0);
    EXPECT_TRUE(repo->TryLoad("Counter", back) == c.goodBackup);  // a second load keeps no second copy
    const std::vector<std::string> copies = engine::Files::GetFiles(
        std::filesystem::path(PathOf("Counter")).parent_path().string(), "Counter.json.damaged-*");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Read(copies[0]), c.text.substr(0, 4096));
    if (!c.goodBackup) EXPECT_TRUE(log.Contains(engine::LogType::Warning, copies[0]));

    // After the reset offer, saves write over the file and its backup; the
    // copy stays.
    repo->OnSaveDataResetAnswered(true);
    ASSERT_TRUE(repo->Save(Counter{2}, "Counter"));
    ASSERT_TRUE(repo->Save(Counter{3}, "Counter"));
    EXPECT_EQ(Read(copies[0]), c.text.substr(0, 4096));
  }
}

// A record with fields that cannot be read keeps the others; those take their
// defaults, are named for the player, and the text is kept beside the file.
TEST_F(DataRepositoryFileTest, FieldsThatCannotBeReadTakeTheirDefaultsAndTheRestIsKept) {
  struct Case {
    const char* name;
    std::string text;
    bool read;
    std::vector<std::string> defaulted;
  };
  const std::vector<Case> cases = {
      {"a mistyped field",
       R"({"$type":"GameData, Vornak","NumClones":5,"NumLevelsWon":"7"})",
       true,
       {"StoryModeData: NumLevelsWon"}},
      {"two",
       R"({"$type":"GameData, Vornak","NumClones":5,"NumLevelsWon":[],"NumTwitchClones":{}})",
       true,
       {"StoryModeData: NumTwitchClones", "StoryModeData: NumLevelsWon"}},
      {"a wrong type tag", R"({"$type":"Counter, Vornak","NumClones":5})", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::DestroyImmediate(repo->gameObject());
    std::filesystem::remove_all(folder);
    repo = MakeRepository(false);
    Write(PathOf("StoryModeData"), c.text);
    GameData story;
    EXPECT_EQ(repo->TryLoad("StoryModeData", story), c.read);
    EXPECT_EQ(story.NumClones, c.read ? 5 : 0);
    EXPECT_EQ(story.NumLevelsWon, 0);
    EXPECT_EQ(repo->GetDefaultedFields(), c.defaulted);
    EXPECT_EQ(repo->GetLoadedDataCorruptWithNoRecovery().empty(), c.read);
    const std::string root = std::filesystem::path(PathOf("StoryModeData")).parent_path().string();
    EXPECT_EQ(engine::Files::GetFiles(root, "StoryModeData.json.damaged-*").size(), 1u);
    if (c.read) {
      // The next save writes the whole record, the readable fields as they were.
      ASSERT_TRUE(repo->Save(story, "StoryModeData"));
      GameData back;
      ASSERT_TRUE(repo->TryLoad("StoryModeData", back));
      EXPECT_EQ(back.NumClones, 5);
    }
  }
}

// A record file that cannot be read (no permission) is never written over:
// the game plays from the backup, the file is named for the player, and the
// backup stays as it is.
TEST_F(DataRepositoryFileTest, ARecordFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string good = R"({"$type":"Counter, Vornak","Value":7})";
  const std::string mine = R"({"$type":"Counter, Vornak","Value":8})";
  Write(PathOf("Counter"), mine);
  Write(PathOf("Counter") + ".bak", good);
  ASSERT_EQ(::chmod(PathOf("Counter").c_str(), 0), 0);
  const std::string root = std::filesystem::path(PathOf("Counter")).parent_path().string();
  ASSERT_EQ(::chmod(root.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    Counter back;
    if (!repo->TryLoad("Counter", back) || back.Value != 7) ::_exit(4);
    if (repo->GetUnsavableFiles() != std::vector<std::string>{PathOf("Counter")}) ::_exit(5);
    if (repo->Save(Counter{9}, "Counter")) ::_exit(6);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ASSERT_EQ(::chmod(PathOf("Counter").c_str(), 0644), 0);
  EXPECT_EQ(Read(PathOf("Counter")), mine);
  EXPECT_EQ(Read(PathOf("Counter") + ".bak"), good);
}

TEST_F(DataRepositoryFileTest, KeysThatAreNotPlainNamesAreRefused) {
  struct Case {
    const char* key;
    bool valid;
  };
  const Case cases[] = {{"StoryModeData", true},
                        {"ChallengeDataabc-1_2.x", true},
                        {"LevelEditorData/Levels", true},
                        {"", false},
                        {"../escape", false},
                        {"a/../b", false},
                        {"/absolute", false},
                        {"trailing/", false},
                        {"back\\slash", false},
                        {"..", false},
                        {"sp ace", false},
                        {"a//b", false}};
  engine::LogCapture log(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(DataRepository::IsValidRecordKey(c.key), c.valid);
    EXPECT_EQ(repo->Save(Counter{1}, c.key), c.valid);
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/escape.json"));
  EXPECT_THROW(DataRepository::GetFullPath("../escape"), InvalidRecordKeyError);
  EXPECT_FALSE(DataRepository::IsPlainName("LevelEditorData/Levels"));
}

TEST_F(DataRepositoryFileTest, ResetDeletesRootRecordsAndBackupsOnly) {
  ASSERT_TRUE(repo->Save(Counter{1}, "Counter"));
  ASSERT_TRUE(repo->Save(Counter{2}, "Counter"));
  ASSERT_TRUE(repo->Save(Counter{3}, "LevelEditorData/LevelEditorData"));
  engine::Preferences::SetInt("QualityLevel", 3);
  repo->ResetAllSaveData();
  EXPECT_FALSE(engine::Files::Exists(PathOf("Counter")));
  EXPECT_FALSE(engine::Files::Exists(PathOf("Counter") + ".bak"));
  EXPECT_TRUE(engine::Files::Exists(PathOf("LevelEditorData/LevelEditorData")));
  EXPECT_FALSE(engine::Preferences::HasKey("QualityLevel"));
}

TEST_F(DataRepositoryFileTest, LevelTextIsWrittenUnchangedInFileMode) {
  repo->AddLevelEditorLevelDataJsonString("{\"Title\":\"x\"}", "LevelEditorLevels/Mine");
  EXPECT_EQ(Read(PathOf("LevelEditorLevels/Mine")), "{\"Title\":\"x\"}");
}

// The mobile games service is present (not its no-op form) while this lives.
struct MobileServiceInUse {
  MobileServiceInUse() { MobileServicesManager::ForceNullImplementation = false; }
  ~MobileServiceInUse() { MobileServicesManager::ForceNullImplementation = true; }
};

class DataRepositoryContainerTest : public PersistenceFixture {
 protected:
  std::string SaveFile() const { return folder + "/saveVornak"; }
  std::string LevelFile() const { return folder + "/levelData"; }
};

TEST_F(DataRepositoryContainerTest, LoadsBothContainersFromLocalFilesAndWritesOnlyChanges) {
  DataRepository* repo = MakeRepository(true);
  ASSERT_TRUE(repo->IsInitialized);
  ASSERT_NE(repo->saveDataContainer, nullptr);
  ASSERT_NE(repo->levelDataContainer, nullptr);
  repo->Initialize();

  events->Dispatch(GlobalEvents::PlayerKilled);
  EXPECT_FALSE(engine::Files::Exists(SaveFile()));  // nothing changed since start-up

  step(2);
  GameData story;
  story.NumClones = 3;
  repo->saveDataContainer->SetGameData("StoryModeData", story);
  events->Dispatch(GlobalEvents::LevelDefeated);
  ASSERT_TRUE(engine::Files::Exists(SaveFile()));
  EXPECT_NE(Read(SaveFile()).find("\"NumClones\": 3"), std::string::npos);
  EXPECT_FALSE(engine::Files::Exists(LevelFile()));

  // A change stamped at the same game time as the last write waits for a later one.
  repo->saveDataContainer->SetGameData("EndlessModeData", story);
  repo->SaveDataContainer();
  EXPECT_EQ(Read(SaveFile()).find("EndlessModeData"), std::string::npos);
  step();
  repo->saveDataContainer->SetMetaGameData({});
  events->Dispatch(GlobalEvents::ExitingToMainMenu);
  EXPECT_NE(Read(SaveFile()).find("EndlessModeData"), std::string::npos);
}

TEST_F(DataRepositoryContainerTest, WritingTheLevelContainerDoesNotMarkTheSaveContainerSaved) {
  DataRepository* repo = MakeRepository(true);
  step(2);
  repo->saveDataContainer->SetGameData("StoryModeData", GameData{});
  repo->levelDataContainer->SetLevelEditorLevelData("Levels/One", LevelEditorLevelData{});
  repo->SaveLevelData();
  EXPECT_TRUE(engine::Files::Exists(LevelFile()));
  repo->SaveDataContainer();
  EXPECT_TRUE(engine::Files::Exists(SaveFile()));
}

TEST_F(DataRepositoryContainerTest, ContainersReadBackAndCorruptTextGivesAFreshContainer) {
  {
    DataRepository* repo = MakeRepository(true);
    step(2);
    GameData story;
    story.CurentLevelID = "Arena3";
    repo->saveDataContainer->SetGameData("StoryModeData", story);
    LevelEditorLevelData level;
    level.Title = "Mine";
    repo->AddLevelEditorLevelDataJsonString(JsonMapping::Serialize(level, DataRepository::GetSettings()),
                                            "Levels/Mine");
    repo->SaveDataContainer();
    repo->SaveLevelData();
    engine::DestroyImmediate(repo->gameObject());
  }
  {
    DataRepository* repo = MakeRepository(true);
    GameData story;
    ASSERT_TRUE(repo->saveDataContainer->TryGetGameData("StoryModeData", story));
    EXPECT_EQ(story.CurentLevelID, "Arena3");
    LevelEditorLevelData level;
    ASSERT_TRUE(repo->levelDataContainer->TryGetLevelEditorLevelData("Levels/Mine", level));
    EXPECT_EQ(level.Title, "Mine");
    engine::DestroyImmediate(repo->gameObject());
  }
  const std::string broken = Fixture("truncated.json");
  Write(SaveFile(), broken);
  engine::LogCapture log(true);
  DataRepository* repo = MakeRepository(true);
  EXPECT_TRUE(repo->IsInitialized);
  EXPECT_TRUE(repo->saveDataContainer->GetGameDatas().empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, " === null saveDataContainer"));
  EXPECT_EQ(Read(SaveFile()), broken);  // kept until the next write replaces it
}

TEST_F(DataRepositoryContainerTest, DuplicateRepositoryRemovesItself) {
  DataRepository* first = MakeRepository(true);
  engine::LogCapture log(true);
  DataRepository* second = MakeRepository(true);
  (void)second;
  EXPECT_EQ(DataRepository::Instance(), first);
  EXPECT_TRUE(first->IsInitialized);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Duplicate DataRepository Component detected on Scene"));
}

TEST_F(DataRepositoryContainerTest, FailedWriteIsNotCountedAsSaved) {
  DataRepository* repo = MakeRepository(true);
  step(2);
  repo->saveDataContainer->SetGameData("StoryModeData", GameData{});
  std::filesystem::create_directory(SaveFile());  // a folder where the file belongs
  engine::LogCapture log(true);
  repo->SaveDataContainer();
  EXPECT_EQ(repo->CurrentSaveController()->LastSaveTime(""), 0.0f);
  std::filesystem::remove(SaveFile());
  repo->SaveDataContainer();
  EXPECT_TRUE(engine::Files::Exists(SaveFile()));
}

TEST_F(DataRepositoryContainerTest, WaitsForTheSignInAndAFailedSignInLoadsLocalData) {
  const MobileServiceInUse service;
  GameData story;
  story.NumClones = 6;
  SaveDataContainer local;
  local.SetGameData("StoryModeData", story);
  Write(SaveFile(), JsonMapping::Serialize(local, JsonSettings::Untyped(true)));

  engine::LogCapture log(true);
  DataRepository* repo = MakeRepository(true);
  EXPECT_FALSE(repo->IsInitialized);
  repo->MobileServicesManager_OnSignInStatusChanged(DataRepository::SignInSuccess);
  EXPECT_FALSE(repo->IsInitialized);  // the cloud read is under way
  repo->MobileServicesManager_OnSignInStatusChanged(16);
  ASSERT_TRUE(repo->IsInitialized);
  GameData loaded;
  ASSERT_TRUE(repo->saveDataContainer->TryGetGameData("StoryModeData", loaded));
  EXPECT_EQ(loaded.NumClones, 6);

  // The local save is live now: a cloud load ending later does not undo it.
  auto cloud = std::make_shared<SaveDataContainer>();
  repo->MobileServicesManager_OnLoadingCloudSaveEnded(true, cloud);
  EXPECT_NE(repo->saveDataContainer, cloud);
  EXPECT_TRUE(log.Contains("A cloud save loaded after start-up was set aside"));
}

TEST_F(DataRepositoryContainerTest, CloudLoadEndingFirstStillLeavesBothContainers) {
  const MobileServiceInUse service;
  engine::LogCapture log(true);
  DataRepository* repo = MakeRepository(true);
  repo->MobileServicesManager_OnLoadingCloudSaveEnded(false, nullptr);
  EXPECT_TRUE(repo->IsInitialized);
  EXPECT_NE(repo->saveDataContainer, nullptr);
  EXPECT_NE(repo->levelDataContainer, nullptr);
}

TEST_F(DataRepositoryContainerTest, ResetStartsAFreshSaveContainerAndKeepsTheLevels) {
  DataRepository* repo = MakeRepository(true);
  step(2);
  repo->saveDataContainer->SetGameData("StoryModeData", GameData{});
  repo->levelDataContainer->SetLevelEditorLevelData("Levels/Mine", LevelEditorLevelData{});
  repo->SaveDataContainer();
  repo->SaveLevelData();
  repo->ResetAllSaveData();
  EXPECT_TRUE(repo->saveDataContainer->GetGameDatas().empty());
  EXPECT_EQ(Read(SaveFile()).find("StoryModeData"), std::string::npos);
  EXPECT_NE(Read(LevelFile()).find("Levels/Mine"), std::string::npos);
}

}  // namespace
