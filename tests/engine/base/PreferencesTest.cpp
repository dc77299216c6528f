/*
 * Checks that preferences survive a trip through their JSON file and that a damaged file or a
 * failed save does not stop the game. Preferences are static: setters change the values in memory,
 * Save writes them, and Reload replaces them with what the file holds. The tests therefore reload
 * to see what was really stored, and the fixture points the path at its own folder before each
 * test.
 */
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "tests/engine/base/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetPersistentDataPath(_data / "profile");  // not created yet: Save makes it
    // The path alone does not change values already in memory; this drops what an earlier test
    // left.
    Preferences::Reload();
  }
  void TearDown() override {
    // The path goes back first, so that the reload no longer reads this test's file.
    Paths::SetPersistentDataPath("");
    Preferences::Reload();
  }
  std::string file() const { return _data / "profile/preferences.json"; }

  // Deleted with the fixture object, after TearDown has moved the path away from it.
  TempFolder _data;
};

TEST_F(PreferencesTest, RoundTripThroughTheFile) {
  EXPECT_EQ(Preferences::filePath(), file());
  EXPECT_EQ(Preferences::GetInt("QualityLevel", 2), 2);
  // Asking with a default returns the default without storing it.
  EXPECT_FALSE(Preferences::HasKey("QualityLevel"));
  Preferences::SetInt("QualityLevel", -5);
  Preferences::SetFloat("MusicVolume", 0.1f);
  Preferences::SetString("PlayerName", "Zoë \"the\" bot");
  Preferences::SetString("Empty", "");
  EXPECT_TRUE(Preferences::Save());
  EXPECT_TRUE(Files::Exists(file()));
  EXPECT_NE(Files::ReadAllText(file()).find("0.1"), std::string::npos);

  Preferences::SetInt("QualityLevel", 99);  // unsaved, dropped by the reload
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("QualityLevel"), -5);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("MusicVolume"), 0.1f);
  EXPECT_EQ(Preferences::GetString("PlayerName"), "Zoë \"the\" bot");
  EXPECT_TRUE(Preferences::HasKey("Empty"));
  // An empty text is a stored value, so the fallback is not used.
  EXPECT_EQ(Preferences::GetString("Empty", "fallback"), "");
}

TEST_F(PreferencesTest, TypesDoNotMix) {
  Preferences::SetInt("Count", 3);
  Preferences::SetFloat("Ratio", 2.5f);
  Preferences::SetString("Name", "x");
  EXPECT_FLOAT_EQ(Preferences::GetFloat("Count"), 3.0f);  // ints widen to floats
  // A float is not cut down to 2: reading it as an int counts as no value and gives the default.
  EXPECT_EQ(Preferences::GetInt("Ratio", -1), -1);
  EXPECT_EQ(Preferences::GetInt("Name", -1), -1);
  EXPECT_EQ(Preferences::GetString("Count", "d"), "d");
  // A key holds one value of one type, so the text replaces the int 3.
  Preferences::SetString("Count", "now text");
  EXPECT_EQ(Preferences::GetInt("Count", -1), -1);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllPersist) {
  Preferences::SetInt("A", 1);
  Preferences::SetInt("B", 2);
  ASSERT_TRUE(Preferences::Save());
  Preferences::DeleteKey("A");
  // Without this save the reload would bring "A" back from the file.
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("A"));
  EXPECT_EQ(Preferences::GetInt("B"), 2);
  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("B"));
}

TEST_F(PreferencesTest, CorruptFileIsSetAsideAndPreferencesStartEmpty) {
  // An object cut short, valid JSON that is not an object, and bytes that are no JSON.
  const char* corrupt[] = {"{\"QualityLevel\": 3,", "[1, 2, 3]", "\x01\x02garbage"};
  for (const char* text : corrupt) {
    Files::CreateDirectory(_data / "profile");
    Files::WriteAllText(file(), text);
    // Made before the reload so that it receives the warning.
    LogCapture capture(/*quiet=*/true);
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("QualityLevel")) << text;
    EXPECT_TRUE(capture.Contains(LogType::Warning, "preferences.json")) << text;
    // The damaged text is kept word for word. From the second round on, the new copy has to
    // replace the .bak of the round before.
    EXPECT_EQ(Files::ReadAllText(file() + ".bak"), text);
    EXPECT_FALSE(Files::Exists(file()));
    // The game goes on and can save fresh preferences.
    Preferences::SetInt("QualityLevel", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("QualityLevel"), 1);
    Files::Delete(file());
  }
}

TEST_F(PreferencesTest, UnreadableValuesAreSkippedNotFatal) {
  Files::CreateDirectory(_data / "profile");
  Files::WriteAllText(file(), R"({"Keep": 4, "Flag": true, "List": [1], "Big": 99999999999, "Half": 0.5})");
  LogCapture capture(/*quiet=*/true);
  Preferences::Reload();
  // One unusable entry does not cost the others: the readable keys of the same file are still
  // loaded.
  EXPECT_EQ(Preferences::GetInt("Keep"), 4);
  EXPECT_FALSE(Preferences::HasKey("Flag"));
  EXPECT_FALSE(Preferences::HasKey("List"));
  EXPECT_FLOAT_EQ(Preferences::GetFloat("Half"), 0.5f);
  EXPECT_EQ(Preferences::GetInt("Big", -1), -1);  // out of int range: read as a float
  EXPECT_TRUE(capture.Contains(LogType::Warning, "Flag"));
}

TEST_F(PreferencesTest, SaveFailureIsReported) {
  // "blocker" becomes a plain file, so the folder "sub" cannot be made below it and the save must
  // fail.
  Paths::SetPersistentDataPath(_data / "blocker/sub");
  Files::WriteAllText(_data / "blocker", "a file where the folder should be");
  Preferences::Reload();
  Preferences::SetInt("A", 1);
  LogCapture capture(/*quiet=*/true);
  // A failed save returns false and logs an error; it does not throw into the game.
  EXPECT_FALSE(Preferences::Save());
  EXPECT_TRUE(capture.Contains(LogType::Error, "[Preferences]"));
}

}  // namespace
}  // namespace engine
