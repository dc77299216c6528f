// The level data manager: opening, creating and saving levels in files and
// in the level container, backups, change detection, moves and the editor's
// settings record.

#include "levels/data/LevelEditorDataManager.h"

#include <gtest/gtest.h>

#include "core/persistence/DataRepository.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/levels/TestLevelObjects.h"

namespace {

// Adds to the level fixture a record of the editor events raised, in order, and ways to make a
// data manager with its repository. Tests clear the record before the step whose events they
// count.
class LevelEditorDataManagerTest : public LevelsFixture {
 protected:
  // The base set-up comes first because it creates the event manager, placement manager and level
  // root used below.
  void SetUp() override {
    LevelsFixture::SetUp();
    leveltests::RegisterTestTemplates();
    // Replaces the Adventure mode chosen by the base set-up.
    SetMode(GameMode::LevelEditor);
    placement->SetLevelRoot(levelRoot);
    for (const char* name : {"LevelEditorFileSaved", "LevelEditorFileTreeChanged", "LevelEditorFileOpened",
                             "HideArenaToggleChanged", "LevelEditorFileChanged"}) {
      // Each listener captures its own string copy of the name, so one callback body can record
      // any of the events.
      const std::string key = name;
      events->AddEventListener(name, GlobalEventManager::Callback([this, key] { heard.push_back(key); }));
    }
  }
  // The repository is made and initialized before the manager. A second call in one test points
  // the repository field at the newer one and leaves the earlier objects in the scene.
  LevelEditorDataManager* MakeManager(bool containerMode = false) {
    repository = MakeRepository(containerMode);
    auto* manager = engine::GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
    manager->Initialize();
    return manager;
  }
  // The mode is forced before the repository exists. It is a static setting that outlasts this
  // object, and the base TearDown resets it.
  DataRepository* MakeRepository(bool containerMode) {
    DataRepository::ForceContainerMode(containerMode);
    auto* made = engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
    made->Initialize();
    return made;
  }
  static std::string LevelFile(const std::string& path) { return LevelEditorFilesManager::FullPathForLevel(path); }
  int Heard(const std::string& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }

  std::vector<std::string> heard;
  DataRepository* repository = nullptr;
};

// The data folder is new for each test, so there is no last level to return to and the default
// path is opened.
TEST_F(LevelEditorDataManagerTest, TheFirstStartOpensTheDefaultLevelAsNewAndWritesItOnePhysicsStepLater) {
  LevelEditorDataManager* manager = MakeManager();
  manager->LoadLastLevelOrCreateDefault();
  const std::string path = LevelEditorFilesManager::DefaultLevelBasePath;
  EXPECT_EQ(manager->GetCurrentlyEditedLevelPath(), path);
  // Opening alone leaves the disk untouched; the file appears only once the engine has stepped.
  EXPECT_FALSE(engine::Files::Exists(LevelFile(path)));
  step(2);
  ASSERT_TRUE(engine::Files::Exists(LevelFile(path)));
  EXPECT_EQ(Heard("LevelEditorFileTreeChanged"), 1);
  EXPECT_EQ(Heard("LevelEditorFileSaved"), 1);
  const LevelEditorLevelData saved = manager->LoadLevelData(path);
  ASSERT_TRUE(saved.DifficultyConfigurations);
  ASSERT_EQ(saved.DifficultyConfigurations->size(), 1u);
  EXPECT_EQ(saved.DifficultyConfigurations->at(0).DifficultyTier, DifficultyTier::Bronze);
  ASSERT_TRUE(saved.GeneratedUniqueID);
  // 36 characters is the length of a UUID in text form: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(saved.GeneratedUniqueID->size(), 36u);
  ASSERT_NE(saved.RootLevelObject, nullptr);
  EXPECT_EQ(saved.RootLevelObject->Name, "LevelRoot");
  EXPECT_TRUE(saved.RootLevelObject->Children.empty());
}

TEST_F(LevelEditorDataManagerTest, AnUnchangedSecondSaveWritesNothingYetStillReportsTheSave) {
  LevelEditorDataManager* manager = MakeManager();
  manager->LoadOrCreateAndLoadLevel("Mine");
  Place("Tests/Lamp")->ForceNewUniqueIndex();
  manager->SaveLevel();
  const std::string first = engine::Files::ReadAllText(LevelFile("Mine"));
  // The first save had no earlier file to keep, so there is no backup yet.
  EXPECT_FALSE(engine::Files::Exists(LevelFile("Mine") + ".bak"));
  heard.clear();
  manager->SaveLevel();
  EXPECT_FALSE(engine::Files::Exists(LevelFile("Mine") + ".bak")) << "no write, no backup";
  EXPECT_EQ(Heard("LevelEditorFileSaved"), 1);
  // The file already existed, so the set of levels is the same as before the save.
  EXPECT_EQ(Heard("LevelEditorFileTreeChanged"), 0);

  // The same content in another key order and spacing counts as unchanged.
  std::string reordered = first;
  // The search needs the title to be null and followed by a comma, as it is for a level that was
  // never given one. Without a match, find returns npos and erase throws.
  const std::string title = "\"Title\":null,";
  reordered.erase(reordered.find(title), title.size());
  // Position 1 is just after the opening brace, so the text stays valid JSON with the title as its
  // first key.
  reordered.insert(1, " " + title + "\n");
  engine::Files::WriteAllText(LevelFile("Mine"), reordered);
  EXPECT_FALSE(manager->CheckHasChangedFromFile());

  // An edit writes, and the previous text becomes the backup byte for byte.
  events->Dispatch("LevelEditorFileChanged");
  manager->SaveLevel();
  // Comparing with the reordered text, not the first one, shows that the backup holds the file's
  // own bytes and not a fresh serialization.
  EXPECT_EQ(engine::Files::ReadAllText(LevelFile("Mine") + ".bak"), reordered);
  EXPECT_FALSE(manager->CurrentLevelNeedsSaving());
}

TEST_F(LevelEditorDataManagerTest, AMissingMainFileIsReadFromItsBackupAndBothUnreadableGiveANewLevelSavedOverThem) {
  LevelEditorDataManager* manager = MakeManager();
  manager->LoadOrCreateAndLoadLevel("Kept");
  LevelEditorLevelData* current = manager->GetCurrentLevelData();
  ASSERT_NE(current, nullptr);
  // The pointer leads to the manager's live data, so this edit is what the next save writes.
  current->Title = "good";
  manager->SaveCurrentLevelWithoutBumpingVersion();
  const std::string good = engine::Files::ReadAllText(LevelFile("Kept"));

  // Only the backup left (an interrupted save): it is read.
  engine::Files::WriteAllText(LevelFile("Kept") + ".bak", good);
  engine::Files::Delete(LevelFile("Kept"));
  manager->LoadOrCreateAndLoadLevel("Kept");
  // The pointer is fetched again after each load, since one taken earlier belongs to the data of
  // the previous load.
  ASSERT_NE(current = manager->GetCurrentLevelData(), nullptr);
  EXPECT_EQ(current->Title, "good");

  // A broken main file falls back to the backup.
  engine::Files::WriteAllText(LevelFile("Kept"), "{broken");
  manager->LoadOrCreateAndLoadLevel("Kept");
  ASSERT_NE(current = manager->GetCurrentLevelData(), nullptr);
  EXPECT_EQ(current->Title, "good");

  // Both broken: a new level, listed as unrecoverable, saved over the file a
  // physics step later so the unreadable text becomes the backup.
  engine::Files::WriteAllText(LevelFile("Kept") + ".bak", "{also broken");
  manager->LoadOrCreateAndLoadLevel("Kept");
  ASSERT_NE(current = manager->GetCurrentLevelData(), nullptr);
  // An empty title tells a new level from a recovered one, which would still be called "good".
  EXPECT_FALSE(current->Title);
  const auto& corrupt = repository->GetLoadedDataCorruptWithNoRecovery();
  // The repository lists the level under its folder name and without a file extension.
  EXPECT_NE(std::find(corrupt.begin(), corrupt.end(), "LevelEditorLevels/Kept"), corrupt.end());
  step(2);
  // The main file's text has replaced "{also broken", the older backup.
  EXPECT_EQ(engine::Files::ReadAllText(LevelFile("Kept") + ".bak"), "{broken");
  EXPECT_NO_THROW(manager->LoadLevelData("Kept"));
}

TEST_F(LevelEditorDataManagerTest, LoadingAMissingLevelByPathFails) {
  LevelEditorDataManager* manager = MakeManager();
  try {
    // A try block is used instead of EXPECT_THROW so that the message can be checked too; the
    // failure line is reached only when nothing is thrown.
    manager->LoadLevelData("Nowhere");
    ADD_FAILURE();
  } catch (const LevelNotFoundError& e) {
    EXPECT_STREQ(e.what(), "Level in challenge not found!");
  }
}

TEST_F(LevelEditorDataManagerTest, LevelTypesOtherThanArenaHideTheArena) {
  LevelEditorDataManager* manager = MakeManager();
  manager->LoadOrCreateAndLoadLevel("Typed");
  // Drops the events raised by opening the level, so the counts below belong to a single type
  // change.
  heard.clear();
  manager->SetLevelType(LevelType::LastBotStanding);
  EXPECT_TRUE(manager->IsCurrentLevelHidingTheArena());
  EXPECT_TRUE(manager->IsCurrentLevelLastBotStanding());
  EXPECT_EQ(Heard("LevelEditorFileChanged"), 1);
  EXPECT_EQ(Heard("HideArenaToggleChanged"), 1);
  manager->SetLevelType(LevelType::ArenaLevel);
  EXPECT_FALSE(manager->IsCurrentLevelHidingTheArena());
}

TEST_F(LevelEditorDataManagerTest, MovingAFolderReopensTheLevelAtItsNewPath) {
  struct Case {
    const char* current;
    const char* oldFolder;
    const char* newFolder;
    const char* reopened;
  };
  // Only whole leading folders are replaced. In "Ab/Ab" just the first part moves, giving
  // "C/Ab/Ab". "Lev" is merely the start of the name "Levels", so that path stays and does not
  // become "Xels/A". Folders given with a closing slash, as in "A/" to "C/A/", give "C/A/Level"
  // without a doubled slash.
  for (const Case c : {Case{"A/B/Level", "A", "C/A", "C/A/B/Level"}, Case{"Ab/Ab", "Ab", "C/Ab", "C/Ab/Ab"},
                       Case{"Levels/A", "Lev", "X", "Levels/A"}, Case{"A/Level", "A/", "C/A/", "C/A/Level"}}) {
    LevelEditorDataManager* manager = MakeManager();
    manager->LoadOrCreateAndLoadLevel(c.current);
    manager->OnFolderMoved(c.oldFolder, c.newFolder);
    EXPECT_EQ(manager->GetCurrentlyEditedLevelPath(), c.reopened) << c.current << " moving " << c.oldFolder;
    // The manager is destroyed and the engine stepped before the next case makes its own, so that
    // two managers do not react to the same case.
    engine::Destroy(manager->gameObject());
    step();
  }
}

TEST_F(LevelEditorDataManagerTest, InContainerModeASavedLevelStaysOpenAndIsFoundAgain) {
  LevelEditorDataManager* manager = MakeManager(true);
  manager->LoadLastLevelOrCreateDefault();
  step(2);  // the new level's first save
  const std::string path = manager->GetCurrentlyEditedLevelPath();
  manager->CreateAndLoadNewLevel();
  step(2);
  const std::string created = manager->GetCurrentlyEditedLevelPath();
  EXPECT_NE(created, path);
  Place("Tests/Crate")->ForceNewUniqueIndex();
  // Reports the edit to the manager, which treats the level as changed on this event.
  events->Dispatch("LevelEditorFileChanged");
  manager->SaveLevel();
  LevelEditorLevelData* current = manager->GetCurrentLevelData();
  ASSERT_NE(current, nullptr);
  // A plain assignment raises no event, so the change has to be announced by the dispatch that
  // follows.
  current->Title = "edited";
  events->Dispatch("LevelEditorFileChanged");
  manager->SaveLevel();
  EXPECT_EQ(manager->GetCurrentlyEditedLevelPath(), created) << "the tree check found the level in the container";
  EXPECT_EQ(manager->LoadLevelData(created).Title, "edited");
  // The crate came with the earlier save; finding it next to the new title shows that the second
  // save kept the placed objects.
  EXPECT_EQ(manager->LoadLevelData(created).RootLevelObject->Children.size(), 1u);
  EXPECT_FALSE(engine::Files::Exists(LevelFile(created))) << "nothing on disk in container mode";
}

TEST_F(LevelEditorDataManagerTest, AnOldSettingsFileIsMovedIntoItsFolderUnlessTheNewOneExists) {
  // The paths come from static calls, so the old file can be put in place before any repository or
  // manager exists. It has to be there first, because the move happens while MakeManager runs.
  const std::string old = DataRepository::GetFullPath("LevelEditorData");
  const std::string moved = DataRepository::GetFullPath("LevelEditorData/LevelEditorData");
  DataRepository::EnsureDirectoryForFileCreated(old);
  engine::Files::WriteAllText(
      old, "{\"$type\":\"LevelEditorConfigData, Vornak\",\"LastEditedLevelPathUnderLevelsFolder\":\"Old\"}");
  LevelEditorDataManager* manager = MakeManager();
  // No level was opened here; the path comes from the settings file alone.
  EXPECT_EQ(manager->GetCurrentlyEditedLevelPath(), "Old");
  EXPECT_FALSE(engine::Files::Exists(old));
  EXPECT_TRUE(engine::Files::Exists(moved));

  engine::Files::WriteAllText(
      old, "{\"$type\":\"LevelEditorConfigData, Vornak\",\"LastEditedLevelPathUnderLevelsFolder\":\"Older\"}");
  LevelEditorDataManager* again = MakeManager();
  // "Old" comes from the file already in the folder and "Older" from the one just written, so the
  // result shows which of the two was read.
  EXPECT_EQ(again->GetCurrentlyEditedLevelPath(), "Old");
  EXPECT_TRUE(engine::Files::Exists(old)) << "both exist: the old file stays";
  again->StoreFolderState("Folder", true);
  EXPECT_TRUE(again->IsFolderPathToggledOpen("Folder"));
}

TEST_F(LevelEditorDataManagerTest, AnExportIsOneLevelFileInANewFolderOfTheCache) {
  LevelEditorDataManager* manager = MakeManager();
  LevelEditorLevelData level;
  level.Title = "export";
  const std::string exported = manager->CreateExportedLevelFolder(level);
  EXPECT_TRUE(exported.starts_with(engine::Paths::temporaryCachePath() + "/ExportedLevel-")) << exported;
  // The closing slash lets callers append a file name directly, as the next check does.
  EXPECT_TRUE(exported.ends_with("/"));
  EXPECT_EQ(LevelEditorDataManager::ParseLevelText(engine::Files::ReadAllText(exported + "LevelData.json")).Title,
            "export");
  // Exporting the same level twice gives two folders, so an earlier export is not overwritten.
  EXPECT_NE(manager->CreateExportedLevelFolder(level), exported);
}

TEST_F(LevelEditorDataManagerTest, ASaveWritesTheLiveValuesOfThePlacedObjects) {
  LevelEditorDataManager* manager = MakeManager();
  manager->LoadOrCreateAndLoadLevel("Values");
  ObjectPlacedInLevel* lamp = Place("Tests/Lamp");
  lamp->ForceNewUniqueIndex();
  lamp->transform()->SetPosition(engine::Vector3{4, 0, 2});
  // The value is set by component and field name, the way an inspector edit names it, and not on
  // the component directly.
  lamp->SetCustomInspectorStringValue("Mixed", "Label", std::string("saved"));
  manager->SaveLevel();
  const LevelEditorLevelData saved = manager->LoadLevelData("Values");
  // Stops the test here if the object is missing, since the next line indexes the list.
  ASSERT_EQ(saved.RootLevelObject->Children.size(), 1u);
  const LevelEditorLevelObject& object = *saved.RootLevelObject->Children[0];
  // The lamp is the first object numbered in a new level, so its index is 1.
  EXPECT_EQ(object.UniqueIndex, 1);
  EXPECT_EQ(object.LevelObjectEntry->PathUnderResources, "Tests/Lamp");
  EXPECT_EQ(object.Transform.Position, (std::vector<float>{4, 0, 2}));
  EXPECT_EQ(object.CustomInspectorStringValues->size(), 3u) << "the label, the section list and the move group";
  EXPECT_EQ(object.CustomInspectorStringValues->at(0)->Value, "saved");
  // Mixed declares three integer fields: Style, Mood and MinusBound.
  EXPECT_EQ(object.CustomInspectorIntValues->size(), 3u);
}

}  // namespace
