/*
 * Follows where the repository loads progress from and saves it to as the sign-in state changes:
 * the local file or the cloud slot. The fake service holds back its sign-in answer and its cloud
 * read until a test calls Answer or FinishRead, so the states in between can be examined. Local
 * and cloud stories carry different clone counts, and the count that StoryClones reports tells
 * which source was loaded.
 */
#include "core/persistence/MobileSaveController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/persistence/DataRepository.h"
#include "core/persistence/GameData.h"
#include "engine/LogCapture.h"
#include "platform/MobileServicesManager.h"
#include "tests/core/persistence/FakeMobileServices.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

class MobileSignInTest : public PersistenceFixture {
 protected:
  std::string SaveFile() const { return folder + "/saveVornak"; }
  std::string LevelFile() const { return folder + "/levelData"; }

  // The splash scene's order: the service first, then the repository.
  DataRepository* StartSplash() {
    // With this component in the scene the repository waits for a sign-in answer. Tests that call
    // MakeRepository directly leave it out and find the repository initialised at once.
    engine::GameObject::Create("MobileServicesManager")->AddComponent<MobileServicesManager>();
    return MakeRepository(true);
  }

  // Has to run before the repository is created where its data is meant to be found by the first
  // load.
  void WriteLocalSave(int numClones) {
    GameData story;
    story.NumClones = numClones;
    SaveDataContainer local;
    local.SetGameData("StoryModeData", story);
    Write(SaveFile(), JsonMapping::Serialize(local, JsonSettings::Untyped(true)));
  }

  // Gives -1 when the container has no story record; the tests store only positive counts, so the
  // two can't be confused.
  static int StoryClones(const DataRepository& repo) {
    GameData story;
    return repo.saveDataContainer->TryGetGameData("StoryModeData", story) ? story.NumClones : -1;
  }
};

TEST_F(MobileSignInTest, OfflineServiceAnswersTheSignInAndTheRepositoryLoadsLocalData) {
  const InstalledMobileServices service(nullptr);
  WriteLocalSave(4);
  DataRepository* repo = StartSplash();
  EXPECT_FALSE(repo->IsInitialized);  // waiting for the answer of the first attempt
  // One step is enough for the offline answer to arrive and the local load to finish.
  step();
  ASSERT_TRUE(repo->IsInitialized);
  EXPECT_EQ(StoryClones(*repo), 4);
  EXPECT_NE(repo->levelDataContainer, nullptr);
}

TEST_F(MobileSignInTest, SignedInLoadWaitsForTheCloudReadAndSavesGoToTheSlot) {
  auto fake = std::make_shared<FakeMobileServices>();
  const InstalledMobileServices service(fake);
  WriteLocalSave(4);
  GameData cloudStory;
  cloudStory.NumClones = 9;
  SaveDataContainer cloud;
  cloud.SetGameData("StoryModeData", cloudStory);
  fake->saving.slot = GooglePlayCloudSave(cloud);

  DataRepository* repo = StartSplash();
  // The attempt starts with this step, not when the components are created; the fake then leaves
  // it unanswered.
  step();
  EXPECT_EQ(fake->signInAttempts, 1);
  EXPECT_FALSE(repo->IsInitialized);
  // Code 0 reports success; the failed attempt in a later test answers with 1.
  fake->Answer(0);
  EXPECT_FALSE(repo->IsInitialized);  // signed in: the cloud read is under way
  ASSERT_TRUE(fake->saving.readPending);
  fake->saving.FinishRead();
  ASSERT_TRUE(repo->IsInitialized);
  EXPECT_EQ(StoryClones(*repo), 9);  // the cloud's progress, not the local file's
  ASSERT_NE(repo->levelDataContainer, nullptr);

  step(2);
  GameData story;
  story.NumClones = 11;
  repo->saveDataContainer->SetGameData("StoryModeData", story);
  repo->levelDataContainer->SetLevelEditorLevelData("Levels/Mine", LevelEditorLevelData{});
  // Taken right before the saves, so the comparison below would show any write to the local file
  // that they cause.
  const std::string localBefore = Read(SaveFile());
  ASSERT_TRUE(repo->SaveDataContainer());
  ASSERT_TRUE(repo->SaveLevelData());
  EXPECT_EQ(fake->saving.saves, 1);
  EXPECT_EQ(fake->saving.lastSlotName, "vornak_save");
  EXPECT_EQ(fake->saving.slot->GamesData.at("StoryModeData").NumClones, 11);
  EXPECT_EQ(Read(SaveFile()), localBefore);  // the local file is not the save while signed in
  EXPECT_NE(Read(LevelFile()).find("Levels/Mine"), std::string::npos);  // levels stay local
}

TEST_F(MobileSignInTest, AlreadySignedInTakesTheServicesContainerAtOnce) {
  auto fake = std::make_shared<FakeMobileServices>();
  fake->signedIn = true;
  const InstalledMobileServices service(fake);
  WriteLocalSave(4);
  // Capturing starts before the repository exists, because the load message is logged while it is
  // being created.
  engine::LogCapture log(true);
  DataRepository* repo = MakeRepository(true);
  ASSERT_TRUE(repo->IsInitialized);
  EXPECT_TRUE(log.Contains("SaveData loaded through MobileServices"));
  EXPECT_EQ(StoryClones(*repo), -1);  // no read has completed: a fresh container
  // The repository counts as initialised although its read is still pending. The local file holds
  // 4 clones, so the -1 above also shows that it was not used as a stopgap.
  EXPECT_EQ(fake->saving.readsStarted, 1);

  GameData cloudStory;
  cloudStory.NumClones = 2;
  SaveDataContainer cloud;
  cloud.SetGameData("StoryModeData", cloudStory);
  // The slot is filled after the read began; the fake delivers what the slot holds when FinishRead
  // is called.
  fake->saving.slot = GooglePlayCloudSave(cloud);
  fake->saving.FinishRead();
  EXPECT_EQ(StoryClones(*repo), 2);
}

TEST_F(MobileSignInTest, TheCloudSlotKeepsOnlyItsEightMembers) {
  auto fake = std::make_shared<FakeMobileServices>();
  fake->signedIn = true;
  const InstalledMobileServices service(fake);
  DataRepository* repo = MakeRepository(true);
  step(2);
  repo->saveDataContainer->SetSequencePlayCount({{"Intro", 3}});
  repo->saveDataContainer->SetGameData("EndlessModeData", GameData{});
  repo->saveDataContainer->SetSettingsData(std::make_shared<SettingsData>());
  ASSERT_TRUE(repo->SaveDataContainer());
  // Completes the read begun at start-up, which now returns what the save just put into the slot.
  // The play counts were set before that save and come back empty, so they were lost on the way
  // through the slot, while the game data and settings survived.
  fake->saving.FinishRead();
  EXPECT_TRUE(repo->saveDataContainer->GetSequencePlayCount().empty());
  EXPECT_EQ(repo->saveDataContainer->GetGameDatas().count("EndlessModeData"), 1u);
  EXPECT_NE(repo->saveDataContainer->GetSettingsData(), nullptr);
}

TEST_F(MobileSignInTest, ALaterFailedSignInReloadsLocalDataAndSavesGoThereAgain) {
  auto fake = std::make_shared<FakeMobileServices>();
  const InstalledMobileServices service(fake);
  WriteLocalSave(5);
  DataRepository* repo = StartSplash();
  step();
  fake->Answer(0);
  fake->saving.FinishRead();
  ASSERT_TRUE(repo->IsInitialized);
  // The local file has 5 clones, yet a successful sign-in with an empty slot doesn't fall back to
  // it.
  EXPECT_EQ(StoryClones(*repo), -1);  // the cloud slot was empty

  fake->Answer(1);  // a manual attempt that failed
  EXPECT_EQ(StoryClones(*repo), 5);
  step(2);
  GameData story;
  story.NumClones = 8;
  repo->saveDataContainer->SetGameData("StoryModeData", story);
  ASSERT_TRUE(repo->SaveDataContainer());
  // The space after the colon matches the indented layout of the saved file; compact text would
  // not contain this string.
  EXPECT_NE(Read(SaveFile()).find("\"NumClones\": 8"), std::string::npos);
  EXPECT_EQ(fake->saving.saves, 0);
}

TEST_F(MobileSignInTest, ResetWhileSignedInEmptiesTheSlotAndLeavesTheLocalFile) {
  auto fake = std::make_shared<FakeMobileServices>();
  fake->signedIn = true;
  const InstalledMobileServices service(fake);
  WriteLocalSave(5);
  const std::string local = Read(SaveFile());
  DataRepository* repo = MakeRepository(true);
  step(2);
  repo->saveDataContainer->SetGameData("StoryModeData", GameData{});
  // Fills the slot first, as the check after the reset would otherwise hold without anything
  // having been removed.
  ASSERT_TRUE(repo->SaveDataContainer());
  ASSERT_TRUE(fake->saving.slot.has_value());
  repo->ResetAllSaveData();
  EXPECT_FALSE(fake->saving.slot.has_value());
  EXPECT_TRUE(repo->saveDataContainer->GetGameDatas().empty());
  // Local progress outlives the reset because the slot, not the file, is the save while signed in.
  EXPECT_EQ(Read(SaveFile()), local);
}

// Installs no fake and creates no service component, so there is no answer to wait for: the local
// save is loaded before any step is taken.
TEST_F(MobileSignInTest, ServiceForcedOfflineNeverWaits) {
  WriteLocalSave(3);
  DataRepository* repo = MakeRepository(true);
  ASSERT_TRUE(repo->IsInitialized);
  EXPECT_EQ(StoryClones(*repo), 3);
}

}  // namespace
