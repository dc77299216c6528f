// The level record's text: what a new level writes, round trips of every
// value kind and of the modding metadata, the tags a reader takes, and the
// migration of catalogue paths as entries are read.

#include <gtest/gtest.h>

#include "core/persistence/records/LevelEditorConfigData.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelJsonText.h"
#include "tests/levels/LevelsFixture.h"

namespace {

// Level records are written with LevelText, read with ParseLevelText and mostly written again, so
// that equal text shows nothing was lost on the way. LevelWithEveryKind supplies the common
// sample, and the tests for damaged input edit its text instead of spelling out a whole level.
// Smaller records such as catalogue entries and editor settings go through LevelJsonText directly.
// Reading is lenient about key case, unknown keys and missing keys, but a wrong type tag or
// transform length raises JsonReadError.
class LevelTextTest : public LevelsFixture {
 protected:
  // A level with one placed object holding one value of every kind.
  static LevelEditorLevelData LevelWithEveryKind() {
    LevelEditorLevelData level;
    level.RootLevelObject = std::make_shared<LevelEditorLevelObject>();
    level.RootLevelObject->Name = "LevelRoot";
    auto object = std::make_shared<LevelEditorLevelObject>();
    object->Name = "Lamp(Clone)";
    object->UniqueIndex = 3;
    object->LevelObjectEntry = Entry("Tests/Lamp");
    object->Transform.Position = {1.5f, 0.0f, -2.0f};
    object->Transform.Rotation = {0.0f, 0.0f, 0.0f, 1.0f};
    object->Transform.Scale = {1.0f, 0.25f, 3.0f};
    // A generic lambda, because the five value types are separate classes that share these field
    // names. The holder is a shared pointer, so setting the names through the copy changes the
    // same object that is returned.
    const auto named = [](auto holder, const char* field) {
      holder->ClassName = "Mixed";
      holder->FieldName = field;
      return holder;
    };
    auto f = named(std::make_shared<CustomInspectorFloatValue>(), "Height");
    f->Value = 2.5f;
    auto i = named(std::make_shared<CustomInspectorIntValue>(), "Style");
    i->Value = -4;
    auto s = named(std::make_shared<CustomInspectorStringValue>(), "Label");
    // The quotes make the writer escape the string and the reader undo it.
    s->Value = "a \"quoted\" label";
    s->IsHiddenFromNonEngineEditor = true;
    auto b = named(std::make_shared<CustomInspectorBoolValue>(), "Visible");
    b->Value = true;
    b->ChangesFieldVisibility = true;
    auto c = named(std::make_shared<CustomInspectorColorValue>(), "Tint");
    c->Value = engine::Color(1.0f, 0.5f, 0.25f, 1.0f);
    object->CustomInspectorFloatValues.emplace({f});
    object->CustomInspectorIntValues.emplace({i});
    object->CustomInspectorStringValues.emplace({s});
    object->CustomInspectorBoolValues.emplace({b});
    object->CustomInspectorColorValues.emplace({c});
    level.RootLevelObject->Children.push_back(object);
    level.DifficultyConfigurations.emplace();
    level.DifficultyConfigurations->emplace_back(DifficultyTier::Silver);
    level.DifficultyConfigurations->back().AddEnemyToCount(EnemyType::Spear1, true);
    // The largest unsigned 64-bit number, which would not survive a detour through a signed
    // integer or a double.
    level.WorkshopUploadID = 18446744073709551615ull;
    level.Title = "Trial";
    level.LevelType = LevelType::Adventure;
    level.ModdedMetadata.emplace();
    // z goes in before a, so a container that sorted its keys would change the text and be
    // noticed.
    level.ModdedMetadata->insert_or_assign("z", "1");
    level.ModdedMetadata->insert_or_assign("a", "2");
    return level;
  }
};

TEST_F(LevelTextTest, ANewRecordWritesEveryFieldWithNullsAndTagsFirst) {
  LevelEditorLevelData level;
  // Without this the optional list would be written as null, and the defaults of a new
  // configuration would not appear in the text.
  level.DifficultyConfigurations.emplace();
  level.DifficultyConfigurations->emplace_back(DifficultyTier::Bronze);
  level.RootLevelObject = std::make_shared<LevelEditorLevelObject>();
  level.RootLevelObject->Name = "LevelRoot";
  const std::string text = LevelEditorDataManager::LevelText(level);
  // Comparing the beginning as one string fixes the order of the keys as well as their values.
  EXPECT_TRUE(
      text.starts_with("{\"$type\":\"LevelEditorLevelData, Vornak\",\"RootLevelObject\":{\"$type\":"
                       "\"LevelEditorLevelObject, Vornak\",\"Name\":\"LevelRoot\",\"UniqueIndex\":0,"
                       "\"LevelObjectEntry\":null,\"Transform\":{\"$type\":\"LevelEditorTransform, Vornak\","))
      << text;
  // An optional list that was never set is written as null, whereas Children, which is not
  // optional, is written as a tagged list with no values.
  EXPECT_NE(text.find("\"CustomInspectorFloatValues\":null"), std::string::npos);
  EXPECT_NE(text.find("\"Children\":{\"$type\":\"List<LevelEditorLevelObject, Vornak>, Vornak\",\"$values\":[]}"),
            std::string::npos);
  // A new configuration has been saved at version 0 and beaten at -1, so it does not count as
  // beaten.
  EXPECT_NE(text.find("\"DifficultyTier\":1,\"EnemiesInLevel\":{\"$type\":\"List<EnemyCount, Vornak>, Vornak\","
                      "\"$values\":[]},\"SavedVersionNumber\":0,\"BeatenVersionNumber\":-1"),
            std::string::npos);
  EXPECT_TRUE(
      text.ends_with("\"WorkshopUploadID\":0,\"Title\":null,\"Description\":null,\"AuthorName\":null,"
                     "\"DialogueTag\":null,\"ExportedByVersion\":null,\"GeneratedUniqueID\":null,"
                     "\"ArenaIsHidden\":false,\"LevelType\":0,\"ModdedMetadata\":null}"))
      << text;
  // Only the colon is checked, because the type tags themselves contain a comma followed by a
  // space.
  EXPECT_EQ(text.find(": "), std::string::npos) << "no spaces between tokens";
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(LevelTextTest, EveryValueKindAndTheMetadataRoundTripByteForByte) {
  const std::string first = LevelEditorDataManager::LevelText(LevelWithEveryKind());
  const LevelEditorLevelData read = LevelEditorDataManager::ParseLevelText(first);
  // Comparing text with text covers every written field at once, including any added later; the
  // checks below look at single values a reader might get wrong in the same way both times.
  EXPECT_EQ(LevelEditorDataManager::LevelText(read), first);
  ASSERT_TRUE(read.ModdedMetadata);
  EXPECT_EQ(read.ModdedMetadata->begin()->first, "z") << "insertion order kept";
  EXPECT_NE(first.find("\"ModdedMetadata\":{\"$type\":\"Dictionary<String,String>, Vornak\",\"z\":\"1\",\"a\":\"2\"}"),
            std::string::npos);
  EXPECT_NE(first.find("{\"$type\":\"CustomInspectorColorValue, Vornak\",\"Value\":{\"r\":1.0"), std::string::npos)
      << "a colour has no tag";
  const auto& object = *read.RootLevelObject->Children.at(0);
  EXPECT_EQ(object.CustomInspectorStringValues->at(0)->Value, "a \"quoted\" label");
  EXPECT_EQ(read.WorkshopUploadID, 18446744073709551615ull);
  // The sample added one Spear1 with the armour flag set, so the count for armour is 1 after
  // reading.
  EXPECT_EQ(read.DifficultyConfigurations->at(0).EnemiesInLevel.at(0).CountWithArmor, 1);
}

TEST_F(LevelTextTest, FloatsAreWrittenInTheirShortestSinglePrecisionForm) {
  LevelEditorLevelData level = LevelWithEveryKind();
  auto& object = *level.RootLevelObject->Children[0];
  // Three cases of number form: 0.1 has no exact binary value and would show extra digits if
  // widened to double, 3.0 must keep its decimal part, and 1e-7 is written with a two-digit
  // exponent.
  object.Transform.Position = {0.1f, 3.0f, 1e-7f};
  object.CustomInspectorFloatValues->at(0)->Value = 0.1f;
  const std::string text = LevelEditorDataManager::LevelText(level);
  EXPECT_NE(text.find("\"$values\":[0.1,3.0,1e-07]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Value\":0.1,"), std::string::npos);
  // The short form has to read back to the same float, otherwise the second writing would differ.
  EXPECT_EQ(LevelEditorDataManager::LevelText(LevelEditorDataManager::ParseLevelText(text)), text);
}

TEST_F(LevelTextTest, KeysMatchExactlyThenIgnoringCaseAndATagIsATagOnlyAsTheFirstKey) {
  // The list element has no leading tag, so its type comes from the field. Its $type key comes
  // after name and gives a record that would fail the read if it were taken as a tag.
  const std::string text =
      "{\"$type\":\"LevelEditorLevelData, Vornak\",\"rootlevelobject\":{\"$type\":\"LevelEditorLevelObject, Vornak\","
      "\"Children\":{\"$type\":\"List<LevelEditorLevelObject, Vornak>, Vornak\",\"$values\":[{\"name\":\"Moved\","
      "\"$type\":\"HighScoreData, Vornak\",\"transform\":{\"position\":[1.0,2.0,3.0],\"Rotation\":[0.0,0.0,0.0,1.0],"
      "\"Scale\":[1.0,1.0,1.0]}}]}},\"TITLE\":\"shouted\",\"Title\":\"exact\"}";
  const LevelEditorLevelData level = LevelEditorDataManager::ParseLevelText(text);
  // TITLE stands earlier in the text, so taking the first key that matches without regard to case
  // would give the wrong title.
  EXPECT_EQ(level.Title, "exact") << "an exact key wins over one of another case";
  ASSERT_NE(level.RootLevelObject, nullptr);
  const LevelEditorLevelObject& object = *level.RootLevelObject->Children.at(0);
  EXPECT_EQ(object.Name, "Moved") << "a tag after other keys is an ordinary key";
  EXPECT_EQ(object.Transform.Position, (std::vector<float>{1, 2, 3})) << "a lower-case position is taken";
}

TEST_F(LevelTextTest, TagsThatDoNotFitTheFieldAndTransformsOfOtherLengthsFailTheWholeRead) {
  const std::string good = LevelEditorDataManager::LevelText(LevelWithEveryKind());
  // Works on a copy of the good text and changes only the first occurrence, so each case contains
  // a single error. If the searched piece were absent, replace would throw std::out_of_range after
  // the failed expectation.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    // A piece the error text must contain: the offending tag, or the name of the object whose
    // transform is wrong.
    std::string message;
  };
  // The first case uses a tag that is valid elsewhere in a level but does not fit an int list, the
  // second a tag a level does not know at all. The third drops one zero from the lamp's rotation,
  // leaving three numbers instead of four.
  const std::vector<Case> cases = {
      // A colour value's tag on an element of the int list.
      {replaced("{\"$type\":\"CustomInspectorIntValue, Vornak\"", "{\"$type\":\"CustomInspectorColorValue, Vornak\""),
       "CustomInspectorColorValue"},
      // A tag naming a record that is not in the level's table.
      {replaced("\"$type\":\"LevelEditorTransform, Vornak\"", "\"$type\":\"HighScoreData, Vornak\""), "HighScoreData"},
      // A three-number rotation.
      {replaced("0.0,0.0,0.0,1.0]", "0.0,0.0,1.0]"), "Lamp(Clone)"},
  };
  for (const Case& c : cases) {
    try {
      LevelEditorDataManager::ParseLevelText(c.text);
      // Reached only if the damaged text was accepted, since a correct read leaves through the
      // exception.
      ADD_FAILURE() << "read " << c.message;
    } catch (const JsonReadError& e) {
      // Only JsonReadError is caught; an exception of another type escapes the loop and fails the
      // test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST_F(LevelTextTest, UnknownKeysAreIgnoredAndMissingOnesKeepANewRecordsValues) {
  // Extra holds an array, so the reader has to skip a whole nested value, not just a single token,
  // before it goes on with the next key.
  const LevelEditorLevelData level = LevelEditorDataManager::ParseLevelText(
      "{\"$type\":\"LevelEditorLevelData, Vornak\",\"Extra\":[1,2],\"DifficultyConfigurations\":{\"$type\":"
      "\"List<LevelEditorDifficultyData, Vornak>, Vornak\",\"$values\":[{\"$type\":\"LevelEditorDifficultyData, "
      "Vornak\"}]}}");
  // A level text without a root is not an error; the pointer stays null and users of the record
  // must check it.
  EXPECT_EQ(level.RootLevelObject, nullptr);
  ASSERT_TRUE(level.DifficultyConfigurations);
  const LevelEditorDifficultyData& configuration = level.DifficultyConfigurations->at(0);
  // The element has only its tag, so it keeps the values of a default record: no tier, saved
  // version 0 and beaten version -1.
  EXPECT_EQ(configuration.DifficultyTier, DifficultyTier::None);
  EXPECT_EQ(configuration.SavedVersionNumber, 0);
  EXPECT_EQ(configuration.BeatenVersionNumber, -1);
  EXPECT_FALSE(level.GeneratedUniqueID);
}

TEST_F(LevelTextTest, EntriesAreMigratedAsTheyAreReadFirstChangingPairOnly) {
  // The preview path is built from the same path, so the tests can see that both fields are
  // migrated alike.
  const auto entryText = [](const std::string& path) {
    return "{\"$type\":\"LevelObjectEntry, Vornak\",\"DisplayName\":\"x\",\"PathUnderResources\":\"" + path +
           "\",\"PreviewPathUnderResources\":\"" + path + ".png\"}";
  };
  const auto read = [&entryText](const std::string& path) {
    return LevelJsonText::Deserialize<LevelObjectEntry>(entryText(path));
  };
  EXPECT_EQ(read("Prefabs/StoryMode/UpgradeStation").PathUnderResources, "Prefabs/Adventures/UpgradeBot");
  EXPECT_EQ(read("Prefabs/StoryMode/UpgradeStation").PreviewPathUnderResources, "Prefabs/Adventures/UpgradeBot.png");
  // Only the EnemySpawns part is rewritten. The StoryMode/LevelLoader part stays because reading
  // stops at the first pair that changes the path.
  EXPECT_EQ(read("A/EnemySpawns/TwitchSpawnArea/StoryMode/LevelLoader").PathUnderResources,
            "A/Twitch/TwitchSpawnArea/StoryMode/LevelLoader");
  // A path that no pair matches is returned unchanged.
  EXPECT_EQ(read("Prefabs/Tiles/Floor").PathUnderResources, "Prefabs/Tiles/Floor");
}

TEST_F(LevelTextTest, SpawnersSavedUnderTheirRobotsNamesAreReadUnderTheirWeapons) {
  struct Case {
    const char* path;
    const char* name;
    const char* readPath;
    const char* readName;
  };
  // The number and a suffix such as _Stationary survive the renaming: Bowman4_Stationary becomes
  // Bow4_Stationary. The last row already has the new name and must stay, so a migrated entry can
  // be read again without changing.
  const Case cases[] = {
      {"Prefabs/LevelObjects/EnemySpawns/Swordsman3", "Swordsman3", "Prefabs/LevelObjects/EnemySpawns/Sword3",
       "Sword3"},
      {"Prefabs/LevelObjects/EnemySpawns/Bowman4_Stationary", "Bowman4_Stationary",
       "Prefabs/LevelObjects/EnemySpawns/Bow4_Stationary", "Bow4_Stationary"},
      // A name of the level maker's own stays.
      {"Prefabs/LevelObjects/EnemySpawns/Bowman1", "Guard", "Prefabs/LevelObjects/EnemySpawns/Bow1", "Guard"},
      // Not one of the renamed spawners.
      {"Prefabs/LevelObjects/EnemySpawns/SprinterBowman", "SprinterBowman",
       "Prefabs/LevelObjects/EnemySpawns/SprinterBowman", "SprinterBowman"},
      {"Tests/EnemySpawns/Swordsman", "Swordsman", "Tests/EnemySpawns/Swordsman", "Swordsman"},
      {"Prefabs/LevelObjects/EnemySpawns/Sword5", "Sword5", "Prefabs/LevelObjects/EnemySpawns/Sword5", "Sword5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const LevelObjectEntry entry = LevelJsonText::Deserialize<LevelObjectEntry>(
        std::string("{\"$type\":\"LevelObjectEntry, Vornak\",\"DisplayName\":\"") + c.name +
        "\",\"PathUnderResources\":\"" + c.path + "\",\"PreviewPathUnderResources\":\"" + c.path + ".png\"}");
    EXPECT_EQ(entry.PathUnderResources, c.readPath);
    EXPECT_EQ(entry.PreviewPathUnderResources, std::string(c.readPath) + ".png");
    // The display name follows only while it still equals the old spawner name; Guard is kept
    // although its path changes from Bowman1 to Bow1.
    EXPECT_EQ(entry.DisplayName, c.readName);
  }
}

TEST_F(LevelTextTest, DifficultyConfigurationsAreBeatenUntilTheirContentGrows) {
  LevelEditorDifficultyData configuration(DifficultyTier::Gold);
  EXPECT_FALSE(configuration.IsBeaten());
  configuration.SetBeaten();
  EXPECT_TRUE(configuration.IsBeaten());
  // A saved change to the content raises the version past the one that was beaten, so 0 against 0
  // becomes 1 against 0 and the configuration has to be beaten again.
  ++configuration.SavedVersionNumber;
  EXPECT_FALSE(configuration.IsBeaten());
  configuration.AddEnemyToCount(EnemyType::Swordsman1, false);
  configuration.AddEnemyToCount(EnemyType::Swordsman1, true);
  configuration.AddEnemyToCount(EnemyType::Bowman1, false);
  // The total includes robots with and without armour: two Swordsman1 and one Bowman1. Both
  // Swordsman1 share the first entry, where only the second call adds to the armour count.
  EXPECT_EQ(configuration.GetTotalCount(), 3);
  EXPECT_EQ(configuration.EnemiesInLevel.at(0).CountWithArmor, 1);
}

TEST_F(LevelTextTest, TheEditorSettingsRoundTripWithTheirCameraAndOpenFolders) {
  LevelEditorConfigData settings;
  settings.LastEditedLevelPathUnderLevelsFolder = "Folder/Level";
  settings.SetFolderToggledOpen("Folder", true);
  // Opening an open folder again must not add a second path; the size check below expects one.
  settings.SetFolderToggledOpen("Folder", true);
  settings.LastCameraPosition = engine::Vector3{1, 2, 3};
  settings.LastCameraOrtographicSize = 12.0f;
  const std::string text = LevelJsonText::Serialize(settings);
  const auto read = LevelJsonText::Deserialize<LevelEditorConfigData>(text);
  EXPECT_EQ(LevelJsonText::Serialize(read), text);
  EXPECT_EQ(read.ToggledOpenFolderPaths->size(), 1u);
  // A camera position is written as an object with named axes, unlike the positions of placed
  // objects, which are plain arrays.
  EXPECT_NE(text.find("\"LastCameraPosition\":{\"x\":1.0,\"y\":2.0,\"z\":3.0}"), std::string::npos) << text;
}

}  // namespace
