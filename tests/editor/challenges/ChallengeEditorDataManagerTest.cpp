// The challenge editor's collection: versions and the beaten state, level
// renames, the stored forms in both modes, validation and export.

#include "editor/challenges/ChallengeEditorDataManager.h"

#include <gtest/gtest.h>

#include "core/persistence/records/ExportedChallengeData.h"
#include "core/persistence/records/ExportedChallengeLevel.h"
#include "engine/LogCapture.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "levels/data/LevelJsonText.h"
#include "tests/editor/challenges/ChallengesFixture.h"

namespace {

namespace fs = std::filesystem;
using Files = LevelEditorFilesManager;

// Adds only the clearing of the static playtest path, which the export test sets and which would
// otherwise protect a folder of this test in the next one. It runs before the base fixture is torn
// down.
class ChallengeEditorDataManagerTest : public ChallengesFixture {
 protected:
  void TearDown() override {
    WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath("", "");
    ChallengesFixture::TearDown();
  }
};

TEST_F(ChallengeEditorDataManagerTest, ALevelListedThriceBumpsOnceAndABeatenChallengeIsUnbeatenByIt) {
  // Level a stands at positions 0, 2 and 3. The bump is made per challenge and not per entry, so
  // the version goes to 1 and not to 3.
  const LevelEditorChallengeDataPtr thrice = Challenge({"a", "b", "a", "a"});
  const LevelEditorChallengeDataPtr other = Challenge({"b"});
  EXPECT_FALSE(thrice->IsBeaten());
  challenges->AddChallenge(thrice);
  challenges->AddChallenge(other);
  // The collection shares the object it was given, so marking it beaten after adding it is visible
  // to the manager, and the manager's changes are visible through this pointer.
  thrice->SetBeaten();
  other->SetBeaten();
  EXPECT_TRUE(challenges->DoAnyBeatenChallengesReference("a"));
  EXPECT_FALSE(challenges->DoAnyBeatenChallengesReference("A"));  // paths compare exactly
  challenges->BumpVersionInAllChallengesReferencing("a");
  EXPECT_EQ(thrice->SavedVersionNumber, 1);
  EXPECT_FALSE(thrice->IsBeaten());
  EXPECT_TRUE(other->IsBeaten());
  // The challenge still lists a, but it is no longer beaten, and the query counts only challenges
  // that are both.
  EXPECT_FALSE(challenges->DoAnyBeatenChallengesReference("a"));
  // Saved at once.
  const auto stored = ChallengeEditorDataManager::TryLoadChallengeEditorData();
  ASSERT_TRUE(stored && stored->Challenges.size() == 2);
  EXPECT_EQ(stored->Challenges[0]->SavedVersionNumber, 1);
}

TEST_F(ChallengeEditorDataManagerTest, ARenamedLevelIsRenamedEverywhereAndKeepsVersionsAndBeatenState) {
  const LevelEditorChallengeDataPtr first = Challenge({"x", "y", "x"});
  // The path x/z begins with x but is another level. A rename matches whole paths, so this entry
  // must stay. The second challenge is an adventure, which shows that both kinds are searched.
  const LevelEditorChallengeDataPtr second = Challenge({"x/z", "x"}, true);
  challenges->AddChallenge(first);
  challenges->AddChallenge(second);
  first->SetBeaten();
  challenges->RenameLevelInAllChallenges("x", "F/x2");
  const auto paths = [](const LevelEditorChallengeData& challenge) {
    std::vector<std::string> out;
    for (const LevelAndDifficulty& level : challenge.LevelsAndDifficulties) out.push_back(level.LevelPath);
    return out;
  };
  EXPECT_EQ(paths(*first), (std::vector<std::string>{"F/x2", "y", "F/x2"}));
  EXPECT_EQ(paths(*second), (std::vector<std::string>{"x/z", "F/x2"}));
  // A rename leaves what is played unchanged, so unlike a bump it costs neither the version nor
  // the beaten state.
  EXPECT_TRUE(first->IsBeaten());
  EXPECT_EQ(first->SavedVersionNumber, 0);
}

TEST_F(ChallengeEditorDataManagerTest, KindsLastEditedAndRemovalByIdentity) {
  const LevelEditorChallengeDataPtr arena = Challenge({});
  const LevelEditorChallengeDataPtr adventure = Challenge({}, true);
  // A full copy that shares even the unique id. Removing by id or by content could take the wrong
  // one of the two, so only the pointer tells them apart.
  const LevelEditorChallengeDataPtr twin = std::make_shared<LevelEditorChallengeData>(*arena);
  for (const auto& challenge : {arena, adventure, twin}) challenges->AddChallenge(challenge);
  // Comparing vectors of shared pointers compares addresses, so these checks are about the very
  // objects and their order of adding, not about equal content.
  EXPECT_EQ(challenges->GetArenaChallenges(), (std::vector<LevelEditorChallengeDataPtr>{arena, twin}));
  EXPECT_EQ(challenges->GetAdventuresChallenges(), (std::vector<LevelEditorChallengeDataPtr>{adventure}));
  // Before anything has been edited, the id is the empty GUID constant.
  EXPECT_EQ(challenges->GetLastEditedChallengeID(false), LevelEditorChallengeData::EmptyGuid);
  challenges->SetLastEditedChallenge(*adventure);
  EXPECT_TRUE(challenges->WasLastEditingAdventureLevels());
  EXPECT_EQ(challenges->GetLastEditedChallengeID(true), adventure->UniqueChallengeID);
  challenges->SetLastEditedChallenge(*arena);
  EXPECT_FALSE(challenges->WasLastEditingAdventureLevels());
  EXPECT_EQ(challenges->GetLastEditedChallengeID(false), arena->UniqueChallengeID);
  // The copy with the same content stays; the object removed is the one given.
  challenges->RemoveChallenge(twin);
  EXPECT_EQ(challenges->GetArenaChallenges(), (std::vector<LevelEditorChallengeDataPtr>{arena}));
  // Changes only the kind that was open last. The manager is then built again from storage, so the
  // flag survives only if this call saved it.
  challenges->SetLastEditedChallengeToAdventureType();
  MakeChallenges();  // the editor started again
  EXPECT_TRUE(challenges->WasLastEditingAdventureLevels());
  ASSERT_EQ(challenges->GetCurrent().Challenges.size(), 2u);
  // Loading creates new objects, so ids are compared here where pointers were compared above.
  EXPECT_EQ(challenges->GetCurrent().Challenges[0]->UniqueChallengeID, arena->UniqueChallengeID);
}

TEST_F(ChallengeEditorDataManagerTest, TheStoredFileKeepsTheFieldsInOrderAndAnOldFileMovesIntoItsFolder) {
  auto challenge = Challenge({"a"});
  challenge->LevelsAndDifficulties[0].DialogueTagOverride = "robots";
  // This is 2^64 - 1, the largest unsigned 64-bit value. Passing it through a signed integer or a
  // double on the way to the file or back would alter it.
  challenge->WorkshopUploadID = 18446744073709551615ull;
  challenges->AddChallenge(challenge);
  const std::string file = DataRepository::GetFullPath(ChallengeEditorDataManager::SaveName);
  // Parsed into a type that keeps the keys in file order, since the check below compares their
  // sequence and not just their presence.
  const OrderedJson json = OrderedJson::parse(engine::Files::ReadAllText(file));
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"$type", "LastEditedArenaChallenge", "LastEditedAdventureChallenge",
                                            "LastEditedAdventures", "Challenges"}));
  // Unreadable: an empty collection, and none from the fresh load.
  engine::Files::WriteAllText(file, "{ broken");
  // The backup goes too, so that no readable copy is left from which the collection could be
  // restored.
  engine::Files::Delete(file + ".bak");
  {
    engine::LogCapture log(true);
    MakeChallenges();
  }
  EXPECT_TRUE(challenges->GetCurrent().Challenges.empty());
  EXPECT_FALSE(ChallengeEditorDataManager::TryLoadChallengeEditorData().has_value());
  // An older installation's file directly under the data root moves into the folder.
  engine::Files::Delete(file);
  ChallengeEditorData old;
  old.Challenges.push_back(challenge);
  ASSERT_TRUE(repository->Save(old, ChallengeEditorDataManager::OldSaveName, false, false));
  MakeChallenges();
  ASSERT_EQ(challenges->GetCurrent().Challenges.size(), 1u);
  const LevelEditorChallengeData& read = *challenges->GetCurrent().Challenges[0];
  EXPECT_EQ(read.WorkshopUploadID, 18446744073709551615ull);
  EXPECT_EQ(read.LevelsAndDifficulties[0].DialogueTagOverride, "robots");
  EXPECT_TRUE(engine::Files::Exists(file));
  EXPECT_FALSE(engine::Files::Exists(DataRepository::GetFullPath(ChallengeEditorDataManager::OldSaveName)));
}

// Checks run in a fixed order and the first failure is reported: title, description, number of
// levels, then for the levels existence, loading, difficulty index and enemies. Most rows break
// one rule while satisfying those before it.
TEST_F(ChallengeEditorDataManagerTest, ValidationNamesTheFirstFault) {
  EnemyLevel("two", {1, 2});
  EnemyLevel("empty", {0});
  EnemyLevel("hidden", {0, 0}, true);
  // This file exists but does not parse, which separates the loading error from the one for a
  // missing file.
  engine::Files::WriteAllText(File("broken"), "{ not a level");
  const std::string root = Files::FullPathForLevel("", false);
  // One index is applied to every level in a row. For level two, with configurations 0 and 1, both
  // 5 and -1 must be refused, so the range is checked at either end. The last row passes because
  // the third argument of EnemyLevel lets hidden satisfy the enemy rule despite its counts of
  // zero.
  const struct {
    const char* title;
    const char* description;
    std::vector<std::string> levels;
    int index;
    std::string error;
  } cases[] = {
      {"", "d", {"two"}, 0, "Your challenge needs a title!"},
      {"t", "", {"two"}, 0, "Your challenge needs a description!"},
      {"t", "d", {}, 0, "Your challenge needs at least one level!"},
      {"t", "d", {"two", "gone"}, 0, "Level " + root + "gone.json does not exist."},
      {"t", "d", {"../../saveVornak"}, 0, "Level " + root + "../../saveVornak.json does not exist."},
      {"t", "d", {"broken"}, 0, "Level " + root + "broken.jsoncould not be loaded."},
      {"t", "d", {"two"}, 5, "Level is missing difficulty index 2"},
      {"t", "d", {"two"}, -1, "Level is missing difficulty index 2"},
      {"t", "d", {"empty"}, 0, "Every selected level and difficulty must have at least one enemy in it."},
      {"t", "d", {"hidden", "two"}, 1, "<none>"},
  };
  engine::LogCapture log(true);
  for (const auto& c : cases) {
    LevelEditorChallengeData challenge;
    challenge.Title = c.title;
    challenge.Description = c.description;
    for (const std::string& level : c.levels) {
      challenge.LevelsAndDifficulties.emplace_back(level);
      challenge.LevelsAndDifficulties.back().DifficultyIndex = c.index;
    }
    EXPECT_EQ(Error(challenge), c.error) << c.title << c.description << c.index;
  }
  EXPECT_FALSE(Exists(folder + "/saveVornak.json"));
}

TEST_F(ChallengeEditorDataManagerTest, ExportWritesEveryLevelAndAnOverrideOnlyIntoTheExport) {
  EnemyLevel("a", {1}, false, "ownTag");
  EnemyLevel("F/b", {1, 3});
  EnemyLevel("c", {2});
  auto challenge = Challenge({"a", "F/b", "c"});
  // Only the entry carries this tag, while the level file keeps ownTag. The two must differ for
  // the checks below to tell the exported copy from the source.
  challenge->LevelsAndDifficulties[0].DialogueTagOverride = "robots";
  challenge->LevelsAndDifficulties[1].DifficultyIndex = 1;
  challenge->NumMindTransfers = 5;
  challenge->GameplayModifiers = std::vector<GameplayModifierType>{GameplayModifierType::EnemiesHaveArmor};
  const std::string exported = ChallengeEditorDataManager::CreateExportedChallengeFolder(*challenge);
  EXPECT_TRUE(exported.starts_with(folder + "/cache/ExportedChallenge-"));
  EXPECT_TRUE(exported.ends_with("/"));
  const auto data = JsonMapping::Deserialize<ExportedChallengeData>(
      engine::Files::ReadAllText(exported + "/ExportedChallengeData.json"), JsonSettings::Typed());
  EXPECT_EQ(data.Title, "Gauntlet");
  EXPECT_EQ(data.NumLevels, 3);
  // Ids are listed in the order of play. The fixture derives each one from the path, as in id-F/b.
  EXPECT_EQ(data.UniqueLevelIDs, (std::vector<std::string>{"id-a", "id-F/b", "id-c"}));
  EXPECT_EQ(data.NumMindTransfers, 5);
  EXPECT_EQ(data.GameplayModifiers, challenge->GameplayModifiers);
  // Reads an exported level by its position in the challenge, because the file names carry the
  // index and not the level's own name.
  const auto level = [&](int i) {
    return LevelJsonText::Deserialize<ExportedChallengeLevel>(
        engine::Files::ReadAllText(exported + "/level" + std::to_string(i) + ".json"));
  };
  EXPECT_EQ(level(0).LevelData->DialogueTag, "robots");
  // Loads the source level after the export, which shows that the override was applied to the copy
  // alone.
  EXPECT_EQ(levelData->LoadLevelData("a").DialogueTag, "ownTag");
  EXPECT_EQ(level(1).DifficultyIndex, 1);
  EXPECT_EQ(level(2).LevelData->GeneratedUniqueID, "id-c");
  EXPECT_FALSE(engine::Files::Exists(exported + "/level3.json"));
  // The challenge mode reads the folder as written.
  const auto levels = WorkshopChallengeManager::BuildChallengeLevels(data, exported, "X");
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[1]->GeneratedUniqueID, "id-F/b");
}

TEST_F(ChallengeEditorDataManagerTest, AFailedExportLeavesNoFolderAndANewOneClearsOlderButThePendingOne) {
  EnemyLevel("a", {1});
  const std::string pending = ChallengeEditorDataManager::CreateExportedChallengeFolder(*Challenge({"a"}));
  // The folder must be registered before the next export, because each export clears earlier ones
  // and spares only the pending path.
  WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath(pending, "guid");
  const std::string older = ChallengeEditorDataManager::CreateExportedChallengeFolder(*Challenge({"a"}));
  EXPECT_TRUE(Exists(pending + "level0.json"));
  // These two test what the cleanup matches. The first has the right prefix but no GUID after it,
  // the second has another prefix, so both must remain.
  fs::create_directories(folder + "/cache/ExportedChallenge-mine");  // not an export's name
  fs::create_directories(folder + "/cache/ExportedLevel-0");
  fs::create_directories(folder + "/outside");
  // The link bears a name that looks like a real export, so the cleanup picks it. It must delete
  // the link itself and not follow it into the folder outside the cache.
  fs::create_directory_symlink(folder + "/outside",
                               folder + "/cache/ExportedChallenge-aaaaaaaa-aaaa-4aaa-aaaa-aaaaaaaaaaaa");
  // A level gone before the export: the level data's error, and no folder.
  try {
    // The missing level comes second, so the failure arises after a valid one. Anything begun for
    // the export must be gone afterwards.
    ChallengeEditorDataManager::CreateExportedChallengeFolder(*Challenge({"a", "gone"}));
    ADD_FAILURE() << "the export of a missing level succeeded";
  } catch (const LevelNotFoundError& e) {
    EXPECT_STREQ(e.what(), "Level in challenge not found!");
  }
  // The path ends with a slash, so its own filename would be empty. Taking parent_path first drops
  // the slash and leaves the folder's name.
  const std::string pendingName = fs::path(pending).parent_path().filename().string();
  std::vector<std::string> kept{"ExportedChallenge-mine", pendingName, "ExportedLevel-0"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(ExportFolders(), kept);
  // The older export is gone although the one that followed it failed, so a failed export does not
  // bring back or keep earlier folders.
  EXPECT_FALSE(Exists(older));
  EXPECT_TRUE(Exists(folder + "/outside"));  // the link went, not what it pointed at
  const std::string fresh = ChallengeEditorDataManager::CreateExportedChallengeFolder(*Challenge({"a"}));
  EXPECT_TRUE(Exists(fresh + "level0.json"));
  EXPECT_TRUE(Exists(pending + "level0.json"));
}

// Runs the same collection on container storage: SetUp calls Start(true) itself in place of the
// base SetUp, then creates the manager on top of it. The order matters because the manager loads
// its collection when it is made.
class ChallengeEditorContainerTest : public ChallengesFixture {
 protected:
  void SetUp() override {
    Start(true);
    MakeChallenges();
  }
};

TEST_F(ChallengeEditorContainerTest, TheContainerKeepsTheCollectionAndExportReadsItsLevels) {
  EnemyLevel("F/a", {1});
  const auto challenge = Challenge({"F/a"});
  challenges->AddChallenge(challenge);
  // The collection can be read back while no loose file exists at its usual path, so it must have
  // gone into the container.
  EXPECT_FALSE(engine::Files::Exists(DataRepository::GetFullPath(ChallengeEditorDataManager::SaveName)));
  const auto stored = ChallengeEditorDataManager::TryLoadChallengeEditorData();
  ASSERT_TRUE(stored && stored->Challenges.size() == 1);
  EXPECT_EQ(stored->Challenges[0]->UniqueChallengeID, challenge->UniqueChallengeID);
  EXPECT_EQ(Error(*challenge), "<none>");
  const std::string exported = ChallengeEditorDataManager::CreateExportedChallengeFolder(*challenge);
  EXPECT_TRUE(engine::Files::Exists(exported + "level0.json"));
  // The entry is appended after a successful validation and export, so the new error can come only
  // from this level, which the container does not hold.
  challenge->LevelsAndDifficulties.emplace_back("F/gone");
  EXPECT_EQ(Error(*challenge), "Level " + Files::FullPathForLevel("F/gone") + " does not exist.");
}

}  // namespace
