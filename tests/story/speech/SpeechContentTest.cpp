// Our shipped speech: every language has every sheet, every sequence the game
// plays by name or by pattern is in each, every speaker of the sheets has a
// voice, and the emote lines have their clips.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "story/speech/SpeakerTable.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/TestPaths.h"

namespace {

// Runs the real speech manager over the shipped content directory, which the fixture sets before
// each test and clears afterwards. The helpers build the list of expected sequence names, partly
// from fixed names and partly from the level tables, so a new level is checked as soon as its row
// exists. The first test compares that list with the sheets of each language and checks the
// sheets' speakers against the configured voices. The other two ask the manager for play times, or
// look files up by name, to prove that clips exist.
const char* const kLanguages[] = {"en", "de", "fr", "it", "es-ES", "pt-BR", "ru", "ja", "ko", "zh-CN", "zh-TW"};

// Takes the first tab-separated cell of each row in the five level tables. Rows with an empty
// first cell are skipped, and an ID that stands in two tables is returned twice, which only
// repeats a check.
std::vector<std::string> levelIDs() {
  std::vector<std::string> ids;
  for (const char* table : {"levels/StoryLevels", "levels/EndlessLevels", "levels/ChallengeLevels", "levels/DuelLevels",
                            "levels/BattleRoyaleLevels"}) {
    const std::string text = engine::Resources::LoadText(table);
    // For a text without a line break, find gives npos and adding 1 wraps to 0. An empty text
    // therefore starts at 0, which is not below its size, and the loop is skipped.
    std::size_t start = text.find('\n') + 1;  // past the header
    while (start < text.size()) {
      const std::size_t end = text.find('\n', start);
      // On a last row without a line break, end is npos and the length is huge; substr cuts it at
      // the end of the text, so that row is still read.
      const std::string line = text.substr(start, end - start);
      const std::string id = line.substr(0, line.find('\t'));
      if (!id.empty()) ids.push_back(id);
      // Leaving here matters: npos + 1 would wrap to 0 and the loop would start over at the
      // header, without end.
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return ids;
}

std::vector<std::string> namesTheGamePlays() {
  std::vector<std::string> names = {"FirstEndlessLevelIntro",
                                    "LevelVictory-Story20",
                                    "EndlessVictory",
                                    "ChallengeVictory",
                                    "AnnounceVictory",
                                    "AnnounceDefeat",
                                    "GenericDefeat",
                                    "EndlessDefeat",
                                    "DefeatStoryChapter3",
                                    "DefeatStoryChapter4",
                                    "PlayerCreatedClone",
                                    "PlayerKilledClone",
                                    "AdventureClonesNotCreated",
                                    "AnnounceCloneCreated",
                                    "AnnounceCloneActivated",
                                    "AnnounceAccessDenied",
                                    "HelpReturnToElevator",
                                    "ReturnToElevator",
                                    "UpgradeBotSelectedUpgrade",
                                    "Coop_WelcomeFirstPlayer",
                                    "Coop_StartMatch",
                                    "VolumeRobotHello",
                                    "GarbageRobotCollect",
                                    "GarbageRobotDamage",
                                    "SpidertronIsImmuneToSawblades",
                                    "Chapter5_LaserDisabled"};
  // A row whose ID is X asks for "LevelIntro-X".
  for (const std::string& id : levelIDs()) names.push_back("LevelIntro-" + id);
  for (const char* tier : {"Bronze", "Silver", "Gold", "Diamond", "Titanium", "Uranium", "Insanium"})
    names.push_back(std::string("Difficulty") + tier);
  for (int i = 1; i <= 5; ++i) names.push_back("BR_Countdown" + std::to_string(i));
  // This list has "None" as well, which the difficulty names above lack, and gives a victory and a
  // defeat for each of its eight tiers, 16 names in all.
  for (const char* tier : {"None", "Bronze", "Silver", "Gold", "Diamond", "Titanium", "Uranium", "Insanium"}) {
    names.push_back(std::string("EndlessVictory") + tier);
    names.push_back(std::string("EndlessDefeat") + tier);
  }
  for (const char* challenge :
       {"AgainstTheClock", "ClimbToGold", "ClimbToGoldCoop", "Gauntlet", "GauntletCoop", "SwordsOnly"})
    names.push_back(std::string("ChallengeVictory") + challenge);
  names.push_back("GenericVictory");
  // Three voices times nine emotes make 27 names, from "PlayerEmote_Voice1_Wave" to
  // "PlayerEmote_Voice3_Sit".
  for (int voice = 1; voice <= 3; ++voice)
    for (const char* emote : {"Wave", "Cheer", "Salute", "Point", "Shrug", "Bowing", "Dance", "Taunt", "Sit"})
      names.push_back("PlayerEmote_Voice" + std::to_string(voice) + "_" + emote);
  return names;
}

class SpeechContentTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override { engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT); }
  void TearDown() override {
    // The base tears down first, while the content path still holds; the path is static state, so
    // it is cleared for the tests that follow.
    EngineFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
};

TEST_F(SpeechContentTest, EveryLanguageHasEverySequenceAndEverySpeakerAVoice) {
  // Starts before the manager exists, so that messages from configuring the speakers and from
  // reading the sheets are counted at the end.
  engine::LogCapture log(true);
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeakerTable::Configure(*speech);
  std::set<SpeakerNames> voiced;
  for (const SpeakerDefinition& definition : speech->SpeakerDefinitions) {
    voiced.insert(definition.SpeakerName);
    EXPECT_NE(definition.AudioSource.get(), nullptr);
  }
  const std::vector<std::string> names = namesTheGamePlays();
  for (const char* language : kLanguages) {
    const auto sequences = speech->ReadSpreadsheetsFromDisk(language);
    for (const std::string& name : names) {
      // A name counts as present under its plain form or with the suffix "-0": "GenericDefeat" is
      // satisfied by "GenericDefeat-0" too. Later numbers are not looked for.
      const bool found = sequences.count(name) != 0 || sequences.count(name + "-0") != 0;
      EXPECT_TRUE(found) << name << " in " << language;
    }
    // Goes the other way, from the sheets to the voices, and so covers sequences that the name
    // list doesn't mention.
    for (const auto& [name, sequence] : sequences)
      for (const SpeechSentence& sentence : sequence.Sentences)
        EXPECT_TRUE(voiced.count(sentence.SpeakerName)) << SpeakerNameText(sentence.SpeakerName) << " in " << name;
  }
  // A sheet that yields every name but logs a warning or an error on the way still fails.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0u);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
}

TEST_F(SpeechContentTest, EmoteLinesHaveTheirClips) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeakerTable::Configure(*speech);
  speech->RefreshCommentDictionaryToMatchCurrentLanguage();
  // Voices and emotes repeat the lists in namesTheGamePlays; an emote added in one place must be
  // added in the other, or its clip goes unchecked.
  for (int voice = 1; voice <= 3; ++voice)
    for (const char* emote : {"Wave", "Cheer", "Salute", "Point", "Shrug", "Bowing", "Dance", "Taunt", "Sit"}) {
      const std::string name = "PlayerEmote_Voice" + std::to_string(voice) + "_" + emote;
      EXPECT_GT(speech->GetPlayTimeOfSentence(name, 0), 0.0f) << name;
    }
}

// The rendered clips: every English sentence, and every name of the humans' table.
TEST_F(SpeechContentTest, EverySentenceAndNameHasItsClip) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeakerTable::Configure(*speech);
  // The index i is the sentence's place in its sequence, so a sequence of three sentences asks for
  // 0, 1 and 2.
  for (const auto& [name, sequence] : speech->ReadSpreadsheetsFromDisk("en"))
    for (int i = 0; i < static_cast<int>(sequence.Sentences.size()); ++i)
      EXPECT_GT(speech->GetPlayTimeOfSentence(name, i), 0.0f) << name << " " << i;
  const std::string names = engine::Resources::LoadText("humans/HumanNames");
  // The same walk over the rows as in levelIDs, with the header skipped and a last row without a
  // line break still read.
  std::size_t start = names.find('\n') + 1;
  while (start < names.size()) {
    const std::size_t end = names.find('\n', start);
    std::string line = names.substr(start, end - start);
    // Looks at the first three cells at most. A row "A, empty, B" checks A, passes over the gap
    // and checks B.
    for (int cell = 0; cell < 3; ++cell) {
      const std::size_t tab = line.find('\t');
      const std::string first = line.substr(0, tab);
      if (!first.empty())
        EXPECT_TRUE(engine::Resources::Exists(std::string("speech/Audio/") + SpeechAudioManager::NAME_PREFIX + first))
            << first;
      // The last cell has no tab after it. Going on would cut at npos + 1, which is 0, and check
      // the same cell again.
      if (tab == std::string::npos) break;
      line = line.substr(tab + 1);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace
