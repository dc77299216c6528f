// The level-file tree: names, path forms, the path rule, renames, moves,
// copies and deletes on disk and in the level container.

#include "editor/files/LevelEditorFilesManager.h"

#include <gtest/gtest.h>

#include "tests/editor/files/FilesFixture.h"

namespace {

namespace fs = std::filesystem;
using Files = LevelEditorFilesManager;

// Runs on plain files, as the base SetUp starts without the container. The tests act through the
// manager and then check three things apart: the disk, the entry object passed in, and the number
// of tree events.
class LevelEditorFilesManagerTest : public FilesFixture {};

TEST_F(LevelEditorFilesManagerTest, NewNamesSkipLevelsOnlyAndFoldersSkipBoth) {
  EXPECT_TRUE(Tree().empty());
  EXPECT_EQ(Files::GetUnusedNewFilename(), "MyLevel");
  EXPECT_EQ(Files::GetUnusedNewFolderName(), "MyFolder");
  // The two levels use up "MyLevel" and "MyLevel_2". The folder "MyLevel_3" does not block a level
  // of that name, but the level "MyFolder" does block a folder, which therefore becomes
  // "MyFolder_2".
  Level("MyLevel");
  Level("MyLevel_2");
  Folder("MyLevel_3");
  Level("MyFolder");
  EXPECT_EQ(Files::GetUnusedNewFilename(), "MyLevel_3");
  EXPECT_EQ(Files::GetUnusedNewFolderName(), "MyFolder_2");
  files->CreateNewFolder();
  EXPECT_EQ(treeChanges, 1);
  EXPECT_EQ(Tree(), (std::vector<std::string>{"MyFolder", "MyFolder_2/", "MyLevel", "MyLevel_2", "MyLevel_3/"}));
}

TEST_F(LevelEditorFilesManagerTest, PathFormsAndWholePartContainment) {
  // The depth is one more than the number of slashes, so the empty path has the depth 1 like any
  // top entry.
  EXPECT_EQ(Files::GetPathDepth(""), 1);
  EXPECT_EQ(Files::GetPathDepth("a"), 1);
  EXPECT_EQ(Files::GetPathDepth("a/b"), 2);
  EXPECT_TRUE(Files::IsParentOf("A", "A/x"));
  EXPECT_TRUE(Files::IsParentOf("A", "A/B/x"));
  // A plain prefix test would take "A" for a parent of "AB/x"; the comparison has to end at a
  // slash.
  EXPECT_FALSE(Files::IsParentOf("A", "AB/x"));
  EXPECT_FALSE(Files::IsParentOf("A", "A"));
  EXPECT_TRUE(Files::IsParentOf("", "A"));
  const std::string root = Files::FullPathForLevel("", false);
  // The root already ends in a slash, so the empty path must not add another.
  EXPECT_EQ(Files::FullPathFor("", true), root);
  EXPECT_EQ(Files::FullPathFor("a/b", true), root + "a/b/");
  EXPECT_EQ(Files::FullPathFor("a/b", false), root + "a/b.json");
  EXPECT_EQ(Files::FullPathToPathUnderLevelsFolderForFile(root + "a/b.json"), "a/b");
  EXPECT_EQ(Files::FullPathToPathUnderLevelsFolder(root + "a/"), "a/");
  EXPECT_EQ(Files::GetFileOrDirName(root + "a/b/"), "b/");
  EXPECT_EQ(Files::GetFileOrDirName(root + "a/b.json"), "b.json");
}

TEST_F(LevelEditorFilesManagerTest, ThePathRuleRefusesNamesThatLeaveTheFolderOrNoFileMayCarry) {
  // The rule is the same on all platforms, so names that Windows cannot hold, such as "x:y" or
  // "a.", are refused elsewhere too. Empty parts, as in "a//b" or "a/", are refused like "..".
  const struct {
    const char* path;
    bool valid;
  } cases[] = {
      {"a", true},       {"My Level 2", true},
      {"a/b", true},     {"", false},
      {".", false},      {"..", false},
      {"a/../b", false}, {"a//b", false},
      {"/a", false},     {"a/", false},
      {"a\\b", false},   {"x:y", false},
      {" ", false},      {"a.", false},
      {"a ", false},     {"a*", false},
      {"a?b", false},    {"a<b>", false},
      {"a|b", false},    {"\"a\"", false},
      {"a\tb", false},   {"../../saveVornak", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Files::IsValidPathUnderLevelsFolder(c.path), c.valid) << c.path;
  // The second argument admits the empty path, which stands for the top of the tree.
  EXPECT_TRUE(Files::IsValidPathUnderLevelsFolder("", true));
}

TEST_F(LevelEditorFilesManagerTest, RefusedNamesAndLinksOutOfTheTreeTouchNothingOutside) {
  Level("X");
  const std::string outside = folder + "/outside";
  fs::create_directories(outside);
  engine::Files::WriteAllText(outside + "/keep.json", "{}");
  engine::Files::WriteAllText(folder + "/data/saveVornak.json", "save");
  // One link is a folder and one a level file, since listing, reading and deleting meet them in
  // different ways.
  fs::create_directory_symlink(outside, Files::FullPathForLevel("Link", false));
  fs::create_symlink(outside + "/keep.json", File("LinkedLevel"));

  // Listing follows no link.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"X"}));
  // After a refusal the entry must keep its old path as well, or it would point at a file that
  // does not exist.
  for (const char* name : {".", "..", "a/b", "a\\b", "x:y", " ", "../../saveVornak"}) {
    LevelFileEntry entry("X", false);
    files->RenameFile(entry, name);
    EXPECT_EQ(entry.PathUnderLevelsFolder, "X") << name;
    EXPECT_TRUE(engine::Files::Exists(File("X"))) << name;
  }
  // Nothing moves into the link, nor is read or written through it.
  files->MoveIntoDirectory({EntryOf("X", false)}, LevelFileEntry("Link", true));
  EXPECT_TRUE(engine::Files::Exists(File("X")));
  EXPECT_FALSE(Exists(outside + "/X.json"));
  // The first path passes through a linked folder and the second is itself a link; both must fail
  // to resolve.
  EXPECT_FALSE(Files::TryGetLevelFilePath("Link/keep"));
  EXPECT_FALSE(Files::TryGetLevelFilePath("LinkedLevel"));
  EXPECT_FALSE(levelData->SaveLevelData("Link/new", LevelEditorLevelData()));
  EXPECT_FALSE(Exists(outside + "/new.json"));
  // Deleting outside the tree, or the tree itself, is refused before anything goes.
  EXPECT_THROW(files->DeleteAll({EntryOf("../outside", true)}), std::invalid_argument);
  // The empty path is the levels folder itself, so deleting it would take all the levels along.
  EXPECT_THROW(files->DeleteAll({EntryOf("", true)}), std::invalid_argument);
  EXPECT_THROW(files->DeleteAll({EntryOf("../saveVornak", false)}), std::invalid_argument);
  // Deleting the links removes the links, never what they point at.
  files->DeleteAll({EntryOf("Link", true), EntryOf("LinkedLevel", false)});
  // Exists does not follow links, so these two lines speak of the links, while the checks below
  // speak of the targets.
  EXPECT_FALSE(Exists(Files::FullPathForLevel("Link", false)));
  EXPECT_FALSE(Exists(File("LinkedLevel")));
  EXPECT_TRUE(engine::Files::Exists(outside + "/keep.json"));
  EXPECT_TRUE(engine::Files::Exists(folder + "/data/saveVornak.json"));
  EXPECT_TRUE(engine::Files::Exists(File("X")));
}

TEST_F(LevelEditorFilesManagerTest, ALevelsBackupTravelsWithItAndGoesWithIt) {
  Level("X");
  Level("X", "second save");  // leaves the first text in "X.json.bak"
  // Without a backup at this point, the later checks that it moved and went would pass for
  // nothing.
  ASSERT_TRUE(engine::Files::Exists(File("X") + ".bak"));
  LevelFileEntry entry("X", false);
  files->RenameFile(entry, "Y");
  EXPECT_EQ(entry.PathUnderLevelsFolder, "Y");
  EXPECT_FALSE(Exists(File("X")));
  EXPECT_FALSE(Exists(File("X") + ".bak"));
  EXPECT_TRUE(engine::Files::Exists(File("Y") + ".bak"));
  // Shows that the newer text is still the level and was not swapped with the backup.
  EXPECT_EQ(IdOf("Y"), "second save");

  files->DeleteAll({EntryOf("Y", false)});
  // The count is one for the rename and the delete together: RenameFile raises no event of its
  // own, while DeleteAll raises one.
  EXPECT_EQ(treeChanges, 1);
  EXPECT_FALSE(Exists(File("Y")));
  EXPECT_FALSE(Exists(File("Y") + ".bak"));
  // With the backup gone too, nothing is left from which the level could come back.
  EXPECT_THROW(levelData->LoadLevelData("Y"), LevelNotFoundError);
  // Deleting what is gone changes nothing and says nothing.
  files->DeleteAll({EntryOf("Y", false), EntryOf("Gone", true)});
  EXPECT_EQ(treeChanges, 1);
}

TEST_F(LevelEditorFilesManagerTest, RenamingOntoAnExistingNameDoesNothing) {
  Level("A/X", "x");
  Level("A/Y", "y");
  LevelFileEntry entry("A/X", false);
  // The new name is a bare name within the same folder, so "Y" means "A/Y", which is taken.
  files->RenameFile(entry, "Y");
  EXPECT_EQ(entry.PathUnderLevelsFolder, "A/X");
  EXPECT_EQ(IdOf("A/X"), "x");
  EXPECT_EQ(IdOf("A/Y"), "y");
  Folder("B");
  LevelFileEntry a("A", true);
  files->RenameFolder(a, "B");
  EXPECT_EQ(a.PathUnderLevelsFolder, "A");
  // Refused renames are silent, for the level as for the folder.
  EXPECT_EQ(treeChanges, 0);
}

TEST_F(LevelEditorFilesManagerTest, RenamingTheOpenLevelsFolderKeepsItOpenFromItsNewPlace) {
  Level("A/open", "open");
  // Makes "A/open" the edited level. Renaming a folder above it must change the stored path too,
  // or the next save would go to the old place.
  levelData->LoadOrCreateAndLoadLevel("A/open");
  LevelFileEntry entry("A", true);
  files->RenameFolder(entry, "Renamed");
  EXPECT_EQ(entry.PathUnderLevelsFolder, "Renamed");
  EXPECT_EQ(treeChanges, 1);
  EXPECT_EQ(levelData->GetCurrentlyEditedLevelPath(), "Renamed/open");
  EXPECT_EQ(Tree(), (std::vector<std::string>{"Renamed/", "Renamed/open"}));
}

TEST_F(LevelEditorFilesManagerTest, MovesKeepEveryLevelAndNumberWhatWouldClash) {
  // The ids tell the levels apart after the moves, when paths alone no longer show which level is
  // which.
  Level("A/x", "a-x");
  Level("AB/y", "ab-y");
  Level("x", "top-x");
  Folder("Target/A");
  // A folder into a folder whose name it begins, and a level beside it.
  files->MoveIntoDirectory({EntryOf("A", true), EntryOf("x", false)}, LevelFileEntry("AB", true));
  // Two entries moved in one call raise one event.
  EXPECT_EQ(treeChanges, 1);
  EXPECT_EQ(IdOf("AB/A/x"), "a-x");
  EXPECT_EQ(IdOf("AB/x"), "top-x");
  // Into itself, below itself or where it already lies: nothing.
  files->MoveIntoDirectory({EntryOf("AB", true)}, LevelFileEntry("AB/A", true));
  files->MoveIntoDirectory({EntryOf("AB", true)}, LevelFileEntry("AB", true));
  files->MoveIntoDirectory({EntryOf("AB/x", false)}, LevelFileEntry("AB", true));
  // The three calls above moved nothing, so the count has not changed.
  EXPECT_EQ(treeChanges, 1);
  // Onto a folder of the same name: numbered beside it; a level onto a taken name too.
  Level("Target/x", "target-x");
  files->MoveIntoDirectory({EntryOf("AB/A", true), EntryOf("AB/x", false)}, LevelFileEntry("Target", true));
  // "Target/A" was there already, so the second folder comes in as "A_2" with its level inside;
  // the two are not merged.
  EXPECT_EQ(IdOf("Target/A_2/x"), "a-x");
  EXPECT_EQ(IdOf("Target/x_2"), "top-x");
  // To the top of the tree, keeping its name.
  files->MoveIntoDirectory({EntryOf("Target/x_2", false)}, LevelFileEntry("", true));
  // "x" is free at the top by now, but a move does not take the number off again.
  EXPECT_EQ(IdOf("x_2"), "top-x");
  EXPECT_EQ(Tree(), (std::vector<std::string>{"AB/", "AB/y", "Target/", "Target/A/", "Target/A_2/", "Target/A_2/x",
                                              "Target/x", "x_2"}));
}

TEST_F(LevelEditorFilesManagerTest, CopiesGetIdentitiesOfTheirOwnAndNumberedNames) {
  // The workshop ids are not zero, so that the copies can be seen to lose them.
  Level("F/a", "a", 77);
  Level("F/a", "a", 77);  // "F/a.json.bak"
  Level("F/G/b", "b", 78);
  Level("X", "x", 79);
  files->DuplicateAll({EntryOf("F", true), EntryOf("X", false)});
  EXPECT_EQ(treeChanges, 0);  // the caller announces it
  // A copy of "X_2" becomes "X_3" and not "X_2_2": the number at the end is counted up.
  files->DuplicateAll({EntryOf("X_2", false)});
  EXPECT_EQ(Tree(), (std::vector<std::string>{"F/", "F/G/", "F/G/b", "F/a", "F_2/", "F_2/G/", "F_2/G/b", "F_2/a", "X",
                                              "X_2", "X_3"}));
  for (const char* copy : {"F_2/a", "F_2/G/b", "X_2", "X_3"}) {
    const LevelEditorLevelData level = levelData->LoadLevelData(copy);
    // A copy that kept the id would pass for the original's upload.
    EXPECT_EQ(level.WorkshopUploadID, 0u) << copy;
    // The originals' ids are one character long, so this length proves that a new id was made.
    EXPECT_EQ(level.GeneratedUniqueID->size(), 36u) << copy;
  }
  EXPECT_NE(IdOf("X_2"), IdOf("X_3"));
  EXPECT_EQ(IdOf("F/a"), "a");
  EXPECT_EQ(levelData->LoadLevelData("F/G/b").WorkshopUploadID, 78u);
  // A missing source throws here, unlike in DeleteAll, which passes over what is gone.
  EXPECT_THROW(files->DuplicateAll({EntryOf("Missing", true)}), std::runtime_error);
}

// Repeats the main operations with levels held as container entries instead of files.
class ContainerFilesTest : public FilesFixture {
 protected:
  void SetUp() override { Start(true); }
  // The container is keyed by the save path, not by the path under the levels folder, so the path
  // has to be converted before the lookup.
  bool Stored(const std::string& path) const {
    return repository->levelDataContainer->GetLevelEditorLevelDatas().count(Files::SavePathForLevel(path)) != 0;
  }
};

TEST_F(ContainerFilesTest, TheTreeIsTheContainersKeysAndEveryChangeActsOnThem) {
  // Stored reads through this pointer, so the test must stop here if it is null.
  ASSERT_TRUE(repository->levelDataContainer);
  Level("A/B/x", "x");
  Level("y", "y");
  Folder("Empty");
  // "A/" and "A/B/" come from the key of the level below them, "Empty/" from the folder on disk;
  // the tree joins both sources.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"A/", "A/B/", "A/B/x", "Empty/", "y"}));
  EXPECT_TRUE(Files::LevelFileExists("A/B/x"));
  EXPECT_FALSE(engine::Files::Exists(File("A/B/x")));

  LevelFileEntry y("y", false);
  files->RenameFile(y, "z");
  EXPECT_TRUE(Stored("z"));
  EXPECT_FALSE(Stored("y"));
  LevelFileEntry a("A", true);
  files->RenameFolder(a, "C");
  EXPECT_EQ(IdOf("C/B/x"), "x");
  files->MoveIntoDirectory({EntryOf("z", false)}, LevelFileEntry("Empty", true));
  EXPECT_EQ(IdOf("Empty/z"), "y");
  files->DuplicateAll({EntryOf("C", true)});
  EXPECT_TRUE(Stored("C_2/B/x"));
  EXPECT_NE(IdOf("C_2/B/x"), "x");
  files->DeleteAll({EntryOf("C", true), EntryOf("Empty/z", false)});
  // "Empty/" outlives its last level because it is a real folder, while "C/" goes together with
  // its levels.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"C_2/", "C_2/B/", "C_2/B/x", "Empty/"}));
}

}  // namespace
