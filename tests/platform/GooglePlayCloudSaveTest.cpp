/*
 * Checks that a save container turned into the cloud's binary stream comes back unchanged, that
 * the written bytes stay the same over time, and that damaged or foreign bytes are refused. The
 * usual path is container, payload, bytes, payload, container, and many checks encode a second
 * time and compare whole byte vectors. Valid input comes from a filled container, invalid input
 * from changed copies of its bytes or from records written by hand. A recorded file ties the codec
 * to slots that were written earlier. The JSON converters are applied before anything is decoded.
 */
#include "platform/GooglePlayCloudSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/persistence/JsonCustomSettings.h"
#include "platform/BinaryObjectStream.h"

namespace {

SaveDataContainer filledContainer() {
  SaveDataContainer container;
  GameData story;
  story.NumClones = 7;
  container.SetGameData("StoryModeData", story);
  HighScoreData score;
  score.LevelReached = 42;
  // The second, default entry shows that the list keeps its length and order, not just its first
  // score.
  container.SetHighScoreData("EndlessHighScores", {score, HighScoreData{}});
  container.SetChallengeData({{"SwordsOnly", ChallengeData{"SwordsOnly", true}}});
  auto settings = std::make_shared<SettingsData>();
  settings->TouchControlsLayout = std::make_shared<TouchControlsLayoutData>();
  settings->TouchControlsLayout->Version = 2;
  // Both numbers are exact in binary, so no rounding can hide or cause a difference after the
  // trip.
  settings->TouchControlsLayout->JumpButtonAnchoredPos = engine::Vector2(-120.5f, 64.25f);
  container.SetSettingsData(settings);
  GameplayAchievementsData achievements;
  achievements.ProgressDictionary = {{"swordsman100", 12}, {"pacifist", 1}};
  achievements.NewAchievements = {"pacifist"};
  container.SetGameplayAchievementsData(achievements);
  container.SetSequencePlayCount({{"Intro", 3}});
  return container;
}

std::vector<std::uint8_t> encode(const SaveDataContainer& container) {
  const GooglePlayCloudSave payload(container);
  // The payload's address is never null, the case for which the codec answers with nothing, so the
  // result is dereferenced directly.
  return *GooglePlayCloudSave::ToByteArray(&payload);
}

// A stream's bytes, written by hand.
struct Bytes {
  std::vector<std::uint8_t> out;
  // Keeps the low eight bits and returns the object, so that records can be written as a chain.
  Bytes& byte(int value) {
    out.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  // Copies the four bytes in the machine's own order, so the result is a valid stream only on a
  // little-endian machine.
  Bytes& int32(std::int32_t value) {
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), raw, raw + 4);
    return *this;
  }
  // The length goes into a single byte. The stream's prefix carries seven bits per byte, so this
  // holds for texts shorter than 128 bytes.
  Bytes& text(const std::string& value) {
    byte(static_cast<int>(value.size()));
    out.insert(out.end(), value.begin(), value.end());
    return *this;
  }
  // One type byte and four 32-bit numbers, 17 bytes in all; the next record therefore begins at
  // index 17.
  Bytes& header() { return byte(0).int32(1).int32(-1).int32(1).int32(0); }
  // Gives the library the id 2, which the class record written below refers to.
  Bytes& library() { return byte(12).int32(2).text(BinaryObjectStream::LibraryName); }
};

TEST(GooglePlayCloudSaveTest, ATripKeepsTheEightMembersAndTheTouchLayoutInsideTheSettings) {
  RuntimeJsonSettings::ApplyCustomConverters();
  const std::vector<std::uint8_t> bytes = encode(filledContainer());
  const std::optional<GooglePlayCloudSave> back = GooglePlayCloudSave::FromByteArray(&bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->GamesData.at("StoryModeData").NumClones, 7);
  ASSERT_EQ(back->HighScoresData.at("EndlessHighScores").size(), 2u);
  EXPECT_EQ(back->HighScoresData.at("EndlessHighScores")[0].LevelReached, 42);
  EXPECT_TRUE(back->ChallengesData.at("SwordsOnly").HasBeatenChallenge);
  ASSERT_NE(back->SettingsData, nullptr);
  ASSERT_NE(back->SettingsData->TouchControlsLayout, nullptr);
  EXPECT_FLOAT_EQ(back->SettingsData->TouchControlsLayout->JumpButtonAnchoredPos.x, -120.5f);
  EXPECT_FLOAT_EQ(back->SettingsData->TouchControlsLayout->JumpButtonAnchoredPos.y, 64.25f);
  EXPECT_EQ(back->GameplayAchievementsData.ProgressDictionary.at("swordsman100"), 12);
  EXPECT_EQ(back->GameplayAchievementsData.NewAchievements, std::vector<std::string>{"pacifist"});
  EXPECT_EQ(back->TouchControlsLayoutData, nullptr) << "the ninth member is always written empty";

  const std::shared_ptr<SaveDataContainer> restored = back->CreateSaveDataContainer();
  EXPECT_TRUE(restored->GetSequencePlayCount().empty()) << "members outside the payload start fresh";
  // Comparing the whole stream also covers members that have no check of their own above.
  EXPECT_EQ(encode(*restored), bytes) << "the same payload writes the same bytes";
}

TEST(GooglePlayCloudSaveTest, TheStreamIsTheBinaryObjectFormatWithTheGamesLibrary) {
  const std::vector<std::uint8_t> bytes = encode(SaveDataContainer{});
  ASSERT_GT(bytes.size(), 20u);
  EXPECT_EQ(bytes[0], 0) << "a serialisation header";
  EXPECT_EQ(bytes[17], 12) << "then the library record";
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find(BinaryObjectStream::LibraryName), std::string::npos);
  EXPECT_NE(text.find("GooglePlayCloudSave"), std::string::npos);
  EXPECT_NE(text.find("System.Collections.Generic.Dictionary`2"), std::string::npos);
  EXPECT_EQ(bytes.back(), 11) << "a message end";
}

TEST(GooglePlayCloudSaveTest, BytesThatAreNoPayloadAreRefused) {
  RuntimeJsonSettings::ApplyCustomConverters();
  const std::vector<std::uint8_t> good = encode(filledContainer());
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)});
  // A complete payload with a single zero behind its end mark: decoding must account for the last
  // byte too, not stop at the end mark.
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  cases.push_back({"bytes after the end", trailing});
  // The record itself is well formed, with no members and the right library, so only the name can
  // be the ground for refusing it.
  cases.push_back({"an unknown class",
                   Bytes{}.header().library().byte(5).int32(1).text("Exploit.Payload").int32(0).int32(2).byte(11).out});
  // A text that claims 2 GB: its 7-bit length prefix is 0x80 0x80 0x80 0x80 0x08.
  cases.push_back(
      {"a 2 GB string",
       Bytes{}.header().library().byte(6).int32(1).byte(0x80).byte(0x80).byte(0x80).byte(0x80).byte(0x08).out});
  Bytes deep;
  deep.header().library();
  // Each array has one element, the next array, and the innermost holds a null record before the
  // end mark. Apart from its depth the stream is complete.
  for (int i = 0; i < 40; ++i) deep.byte(16).int32(i + 1).int32(1);  // arrays inside arrays
  deep.byte(10).byte(11);
  cases.push_back({"depth 40", deep.out});
  // Claims 1,073,741,824 elements with no byte behind the count. The count has to be compared with
  // what is left before space is reserved for it.
  cases.push_back({"a count larger than the bytes", Bytes{}.header().library().byte(16).int32(1).int32(1 << 30).out});
  // Uses the same id 2 as the accepted library, so the name is what makes the difference.
  cases.push_back({"another library", Bytes{}.header().byte(12).int32(2).text("mscorlib, Version=4.0.0.0").out});
  cases.push_back({"a reference record", Bytes{}.header().library().byte(9).int32(5).byte(11).out});
  // The settings' mouse sensitivity (0.4, in the stream at a double's width)
  // as a number that is not finite: it has no text, so it would be written as
  // null and never read back.
  for (const double notFinite : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    // A fresh copy for each value. The eight bytes are replaced in place, so lengths and all other
    // records stay as in the good stream and the number alone is wrong.
    std::vector<std::uint8_t> bytes = good;
    const double sensitivity = static_cast<double>(SettingsData{}.MouseSensitivity);
    const auto* from = reinterpret_cast<const std::uint8_t*>(&sensitivity);
    const auto at = std::search(bytes.begin(), bytes.end(), from, from + sizeof sensitivity);
    // Stops the test if the pattern is not in the stream, as the copy below would otherwise write
    // past the end.
    ASSERT_NE(at, bytes.end());
    std::memcpy(&*at, &notFinite, sizeof notFinite);
    cases.push_back({"a number that is not finite", bytes});
  }
  // One byte over the limit, the smallest size that must be refused.
  std::vector<std::uint8_t> huge(BinaryObjectStream::MaxBytes + 1, 0);
  cases.push_back({"more than 8 MB", huge});
  for (const Case& c : cases) {
    // Either error counts as a refusal, since bad input can fail in the record layer or later when
    // the JSON is read. An exception of another type is not caught here and fails the test.
    bool refused = false;
    try {
      (void)GooglePlayCloudSave::FromByteArray(&c.bytes);
    } catch (const BinaryObjectStreamError&) {
      refused = true;
    } catch (const JsonReadError&) {
      refused = true;
    }
    EXPECT_TRUE(refused) << c.what;
  }
  // A null pointer is no error in either direction: the answer is an empty optional and nothing is
  // thrown.
  EXPECT_FALSE(GooglePlayCloudSave::FromByteArray(nullptr).has_value());
  EXPECT_FALSE(GooglePlayCloudSave::ToByteArray(nullptr).has_value());
}

// The payload of a container with texts that need escapes, negative and
// extreme numbers, floats in the touch layout, nested lists and maps, as an
// earlier build of the codec wrote it (CloudPayload.bin): the codec must keep
// writing and reading exactly these bytes, or saved slots change meaning.
SaveDataContainer recordedContainer() {
  // Builds on the filled container, so a change to that function also changes the bytes compared
  // with the recorded file.
  SaveDataContainer container = filledContainer();
  for (int i = 0; i < 6; ++i) {
    GameData data;
    data.NumClones = -i * 1000;
    // The letter c is written as \x63 because it is itself a hex digit and would otherwise be read
    // as part of the escape before it.
    data.LevelIDsBeatenThisPlaythrough = {"Level" + std::to_string(i), "\xC3\x9Cn\xC3\xAF\x63ode \"quoted\"\n"};
    container.SetGameData("GameData" + std::to_string(i), data);
  }
  // The largest 32-bit integer, set through the shared settings object, so the container sees the
  // change without being given the settings again.
  container.GetSettingsData()->TouchControlsLayout->Version = 2147483647;
  container.SetMetaGameData(MetagameData{});
  return container;
}

TEST(GooglePlayCloudSaveTest, TheBytesAreThoseOfTheRecordedPayloadBothWays) {
  RuntimeJsonSettings::ApplyCustomConverters();
  // Opened in binary mode, so no line-end translation can alter the bytes.
  std::ifstream in(std::string(VORNAK_TEST_DATA_DIR) + "/CloudPayload.bin", std::ios::binary);
  ASSERT_TRUE(in.good());
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(encode(recordedContainer()), recorded) << "written";
  const std::optional<GooglePlayCloudSave> back = GooglePlayCloudSave::FromByteArray(&recorded);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->GamesData.at("GameData5").NumClones, -5000);
  EXPECT_EQ(back->GamesData.at("GameData1").LevelIDsBeatenThisPlaythrough.at(1),
            "\xC3\x9Cn\xC3\xAF\x63ode \"quoted\"\n");
  EXPECT_EQ(back->SettingsData->TouchControlsLayout->Version, 2147483647);
  EXPECT_EQ(*GooglePlayCloudSave::ToByteArray(&*back), recorded) << "read and written again";
}

// A new device reads its cloud slot before the game has written anything:
// every class of the payload, down to the records inside the records, is
// known from the start (in a fresh process, so no earlier test taught them).
TEST(GooglePlayCloudSaveDeathTest, ASlotReadBeforeAnythingWasWrittenIsRead) {
  // This style runs the test program again for the child, where the fast style would fork with
  // everything the earlier tests had already registered.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        RuntimeJsonSettings::ApplyCustomConverters();
        std::ifstream in(std::string(VORNAK_TEST_DATA_DIR) + "/CloudPayload.bin", std::ios::binary);
        const std::vector<std::uint8_t> recorded((std::istreambuf_iterator<char>(in)),
                                                 std::istreambuf_iterator<char>());
        bool read = false;
        try {
          read = GooglePlayCloudSave::FromByteArray(&recorded).has_value();
        } catch (const std::exception& e) {
          // The child can report to the parent by its exit code alone, so the reason for a refusal
          // goes to the error stream.
          std::fprintf(stderr, "refused: %s\n", e.what());
        }
        std::exit(read ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A text that is not UTF-8 (a level id from an old or foreign save) is
// written byte for byte, as JSON text could not carry it, and read back.
TEST(GooglePlayCloudSaveTest, ATextThatIsNotUtf8IsWrittenByteForByte) {
  RuntimeJsonSettings::ApplyCustomConverters();
  SaveDataContainer container;
  GameData data;
  data.LevelIDsBeatenThisPlaythrough = {"Arena\xFF\xFE"};
  container.SetGameData("StoryModeData", data);
  const std::vector<std::uint8_t> bytes = encode(container);
  // The bytes 0xFF and 0xFE occur in no valid UTF-8 text. Finding them next to the plain letters
  // shows that they were neither escaped nor replaced.
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("Arena\xFF\xFE"), std::string::npos);
  const std::optional<GooglePlayCloudSave> back = GooglePlayCloudSave::FromByteArray(&bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->GamesData.at("StoryModeData").LevelIDsBeatenThisPlaythrough.at(0), "Arena\xFF\xFE");
  EXPECT_EQ(*GooglePlayCloudSave::ToByteArray(&*back), bytes);
}

}  // namespace
