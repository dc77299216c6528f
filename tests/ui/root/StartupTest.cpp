// The gameplay scene's start-up as the game runs it: the interface is built
// and initialised before the settings, the title screen is opened, and a
// settings record that cannot be read is named to the player before anything
// is written over it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/StartupScenes.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/JsonCustomSettings.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/testing/EngineFixture.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/MessageMenu.h"
#include "ui/root/SaveDataResetDialog.h"
#include "ui/settings/SettingsManager.h"
#include "ui/title/TitleScreenUI.h"

namespace {

class StartupTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    RuntimeJsonSettings::ApplyCustomConverters();
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-ui-startup-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Paths::SetPersistentDataPath(folder);
    DataRepository::ForceContainerMode(true);
    StartupScenes::Register();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    DataRepository::ForceContainerMode(std::nullopt);
    engine::Paths::SetPersistentDataPath("");
    std::filesystem::remove_all(folder);
  }
  void ExpectToldInTheMessageDialog(const std::string& title, const std::string& named) {
    engine::SceneManager::LoadScene(StartupScenes::GameplaySceneName);
    step(3);
    GameUIRoot* root = GameUIRoot::Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->MessageMenu->gameObject()->activeSelf());
    EXPECT_EQ(root->MessageMenu->_title->text(), title);
    EXPECT_NE(root->MessageMenu->_description->text().find(named), std::string::npos)
        << root->MessageMenu->_description->text();
  }
  std::string folder;
};

TEST_F(StartupTest, AnUnreadableSettingsRecordIsNamedAndSavedOnceTheNoticeCloses) {
  const std::string damaged = R"({"SettingsData":"loud","MetaGameData":{}})";
  engine::Files::WriteAllText(folder + "/saveVornak", damaged);
  engine::LogCapture log(true);
  engine::SceneManager::LoadScene(StartupScenes::GameplaySceneName);
  step(3);
  GameUIRoot* root = GameUIRoot::Instance();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->SaveDataResetDialog->gameObject()->activeSelf());
  EXPECT_NE(root->SaveDataResetDialog->SaveFileLabel->text().find("SettingsData"), std::string::npos);
  EXPECT_TRUE(root->TitleScreenUI->gameObject()->activeSelf());
  DataRepository* repo = DataRepository::Instance();
  ASSERT_NE(repo, nullptr);
  EXPECT_EQ(repo->saveDataContainer->GetSettingsData(), nullptr) << "nothing written over it yet";

  root->SaveDataResetDialog->OnCloseButtonClicked();
  step(2);
  ASSERT_NE(repo->saveDataContainer->GetSettingsData(), nullptr);
  EXPECT_EQ(repo->saveDataContainer->GetSettingsData()->HasMigratedUpTo, SettingsManager::MaxMigratedUpTo);
}

// A save file that cannot be read, and a record with one field that cannot,
// are told in the message dialog, naming the file and the field.
TEST_F(StartupTest, AnUnreadableSaveFileIsToldInTheMessageDialog) {
  std::filesystem::create_directory(folder + "/saveVornak");  // a folder where the file belongs
  ExpectToldInTheMessageDialog("Progress cannot be saved", folder + "/saveVornak");
}

TEST_F(StartupTest, AFieldThatCannotBeReadIsToldInTheMessageDialog) {
  DataRepository::ForceContainerMode(false);
  const std::string file = DataRepository::GetFullPath("StoryModeData");
  DataRepository::EnsureDirectoryForFileCreated(file);
  engine::Files::WriteAllText(file, R"({"$type":"GameData, Vornak","NumClones":5,"NumLevelsWon":"7"})");
  ExpectToldInTheMessageDialog("Some saved values could not be read", "StoryModeData: NumLevelsWon");
}

// In the save container too, a mistyped field costs only itself.
TEST_F(StartupTest, AFieldOfTheSaveContainerThatCannotBeReadIsToldInTheMessageDialog) {
  engine::Files::WriteAllText(
      folder + "/saveVornak",
      R"({"GameDatas":{"StoryModeData":{"NumClones":5,"NumLevelsWon":"7"}},"MetaGameData":{}})");
  ExpectToldInTheMessageDialog("Some saved values could not be read", "StoryModeData: NumLevelsWon");
  GameData story;
  ASSERT_TRUE(DataRepository::Instance()->saveDataContainer->TryGetGameData("StoryModeData", story));
  EXPECT_EQ(story.NumClones, 5);
  EXPECT_EQ(story.NumLevelsWon, 0);
}

}  // namespace
