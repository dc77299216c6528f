/*
 * Turns tab-separated sheets into named speech sequences and checks how the speech manager picks,
 * plays, queues and stops them. The sheet tests call the reader directly on text, while most
 * others fill the fixture's manager through AddSheet and Clip first. The sequencer tests then
 * start a sequence, move time on with stepSeconds and compare the events returned by Take. Take
 * also empties the record, so each expectation covers just what was dispatched since the one
 * before, and a Take whose result is dropped clears the way for the next check.
 */
#include "story/speech/SpeechAudioManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/Time.h"
#include "tests/story/speech/SpeechFixture.h"

namespace {

using Events = std::vector<std::string>;
using Sheet = std::map<std::string, SpeechSequence, std::less<>>;

// Reads the sheets in order into one map and stops at the first sheet the reader gives up on,
// returning what was collected until then.
Sheet Read(const std::vector<std::string>& sheets) {
  Sheet sequences;
  // Lives outside the loop so that a nameless row at the top of a sheet can still continue the
  // last sequence of the sheet before. A std::map leaves its elements in place when others are
  // inserted, so the pointer stays valid.
  SpeechSequence* current = nullptr;
  SpeechSequence discarded;
  for (const std::string& text : sheets)
    if (!SpeechAudioManager::ReadSpreadsheet(text, "sheet", sequences, current, discarded)) break;
  return sequences;
}

// Two sheets read in order: short rows are skipped, a name with no speaker
// opens an empty sequence, a nameless row continues the sequence of the sheet
// before, the first of two equal names wins, an unknown speaker skips its row.
TEST(SpeechSheetsTest, RowsBecomeSequencesAcrossSheets) {
  engine::LogCapture log(true);
  const Sheet sequences = Read({
      "Intro\tCommentatron\tHello.\t1.5\n"
      "\tAnalysisBot\tHi.\r\n"  // three cells: skipped
      "  \n"
      "Outro\t\t\t\n"
      "Last\tCommentatron\tOne.\tx\n",
      "\tAnalysisBot\tTwo.\t0.25\textra cell\n"
      "Intro\tCommentatron\tAgain.\t0\n"
      "Odd\tcommentatron\tlower case.\t0\n"
      "\tHelpVoice\t  Kept.  \t0\n",
  });
  // Intro, Outro, Last and Odd; the repeated Intro adds no fifth entry.
  ASSERT_EQ(sequences.size(), 4u);
  const SpeechSequence& intro = sequences.at("Intro");
  ASSERT_EQ(intro.Sentences.size(), 1u) << "the second Intro is dropped";
  EXPECT_EQ(intro.Sentences[0].SpeechText, "Hello.");
  EXPECT_FLOAT_EQ(intro.Sentences[0].DelayBeforeNext, 1.5f);
  EXPECT_TRUE(sequences.at("Outro").Sentences.empty());
  const SpeechSequence& last = sequences.at("Last");
  // The second sentence comes from the nameless first row of the second sheet, whose fifth cell is
  // ignored.
  ASSERT_EQ(last.Sentences.size(), 2u);
  EXPECT_FLOAT_EQ(last.Sentences[0].DelayBeforeNext, 0.0f) << "a pause that is no number";
  EXPECT_EQ(last.Sentences[1].SpeakerName, SpeakerNames::AnalysisBot);
  EXPECT_FLOAT_EQ(last.Sentences[1].DelayBeforeNext, 0.25f);
  // The row that names Odd is skipped for its speaker, yet the sequence has been opened by then,
  // so the nameless row below joins it, with its text trimmed.
  ASSERT_EQ(sequences.at("Odd").Sentences.size(), 1u);
  EXPECT_EQ(sequences.at("Odd").Sentences[0].SpeechText, "Kept.");
  EXPECT_TRUE(log.Contains("unknown speaker \"commentatron\""));
}

TEST(SpeechSheetsTest, ASentenceBeforeAnyNameStopsTheReading) {
  engine::LogCapture log(true);
  // The nameless first row has no sequence to join. Reading ends there, so the valid row after it
  // is lost too, and the warning ends with the sheet's name.
  const Sheet sequences = Read({"\tCommentatron\tWho?\t0\nLater\tCommentatron\tNever read.\t0\n"});
  EXPECT_TRUE(sequences.empty());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "currentSequence is null! sheet"));
}

class SpeechVariantsTest : public SpeechFixture {};

TEST_F(SpeechVariantsTest, VariantsAreFoundUpToIndexElevenAndTheLeastPlayedWins) {
  // A variant's key is the name, a dash and a plain number. Among the Y rows only 0, 5 and 11
  // qualify; the others are near misses: padded, lettered, deeper, spaced, of another name or too
  // high.
  speech->AddSheet(
      "X\tCommentatron\tPlain.\t0\nX-0\tCommentatron\tZero.\t0\n"
      "Y-0\tCommentatron\t0\t0\nY-5\tCommentatron\t5\t0\nY-11\tCommentatron\t11\t0\nY-13\tCommentatron\t13\t0\n"
      "Y-07\tCommentatron\tpadded\t0\nY-3a\tCommentatron\tlettered\t0\nY-0-1\tCommentatron\tdeeper\t0\n"
      "Y 2\tCommentatron\tspaced\t0\nYY-1\tCommentatron\tother name\t0\nY-100\tCommentatron\tpast 99\t0\n"
      "Z-0\tCommentatron\t0\t0\nZ-1\tCommentatron\t1\t0\nZ-2\tCommentatron\t2\t0\n",
      "variants");
  EXPECT_EQ(speech->GetSequence("X")->SequenceName, "X") << "the exact name first";
  std::set<std::string> found;
  // The three variants are tied at zero plays, so any of them may come. With an even draw, the
  // chance that 60 tries miss a given one is (2/3)^60, about 3 in 100 billion. Looking a sequence
  // up does not count as playing it.
  for (int i = 0; i < 60; ++i) found.insert(speech->GetSequence("Y")->SequenceName);
  EXPECT_EQ(found, (std::set<std::string>{"Y-0", "Y-5", "Y-11"}))
      << "gaps passed over, 13 beyond the search, and no key that only starts like a variant";

  // Leaves Z-0 with two plays and Z-1 and Z-2 with one each, so the choice is between the last
  // two. One more play of Z-1 then leaves Z-2 alone at the lowest count.
  for (int i = 0; i < 2; ++i) speech->PlaySequenceFromAnimation("Z-0", 0, true);
  speech->PlaySequenceFromAnimation("Z-1", 0, true);
  speech->PlaySequenceFromAnimation("Z-2", 0, true);
  found.clear();
  for (int i = 0; i < 60; ++i) found.insert(speech->GetSequence("Z")->SequenceName);
  EXPECT_EQ(found, (std::set<std::string>{"Z-1", "Z-2"}));
  speech->PlaySequenceFromAnimation("Z-1", 0, true);
  EXPECT_EQ(speech->GetSequence("Z")->SequenceName, "Z-2");
  // The counts are now 2, 2 and 1. The lowest is above zero, so no Z variant is unheard, while Y
  // was looked up many times but not played.
  EXPECT_EQ(speech->GetMinListenCountOfSequence("Z"), 1);
  EXPECT_FALSE(speech->HasUnheardSpeechWithNameVariant("Z"));
  EXPECT_TRUE(speech->HasUnheardSpeechWithNameVariant("Y"));

  EXPECT_EQ(speech->GetSequence("Nobody"), nullptr);
  // An unknown name also gives 0, so this number alone does not tell a missing sequence from an
  // unheard one.
  EXPECT_EQ(speech->GetMinListenCountOfSequence("Nobody"), 0);
  // Only the trailing number is cut off; a dash inside the name stays.
  EXPECT_EQ(SpeechAudioManager::GetSpeechKey("A-B-2"), "A-B");
  EXPECT_EQ(SpeechAudioManager::GetSpeechKey("Plain"), "Plain");
}

// Sets up sequences with one-second clips, so that the expected times can be worked out from clip
// lengths, pauses and start delays.
class SpeechSequencerTest : public SpeechFixture {
 protected:
  void SetUp() override {
    SpeechFixture::SetUp();
    // The last sentence of "Three" carries a pause of 5 s, long enough that waiting for it would
    // show up in the timing checks.
    speech->AddSheet(
        "Three\tCommentatron\tOne.\t0.5\n\tAnalysisBot\tTwo.\t0.5\n\tCommentatron\tThree.\t5\n"
        "Other\tAnalysisBot\tOther.\t0\n"
        "Queued\tHelpVoice\tQueued.\t0\n"
        "Empty\t\t\t\n",
        "sequencer");
    // A clip is found by the sequence's name followed by the sentence's index, counted from 0.
    Clip("Three0", 1.0f);
    Clip("Three1", 1.0f);
    Clip("Three2", 1.0f);
    Clip("Other0", 1.0f);
    Clip("Queued0", 1.0f);
    // The sender's name appears in the start event; a start without a sender is recorded as
    // "none".
    sender = engine::GameObject::Create("Sender");
  }
  engine::GameObject* sender = nullptr;
};

// Events of a three-sentence sequence; the sentence being started is the
// current one while its event runs, the next one afterwards; the last
// sentence's pause is never waited.
TEST_F(SpeechSequencerTest, AThreeSentenceSequencePlaysInOrder) {
  speech->PlaySequence("Three", false, 1.0f, sender);
  // The cancel event comes first on each fresh start, even though nothing was playing.
  EXPECT_EQ(Take(), (Events{"SpeechSentenceCancelled", "SequenceStarted:Sender"}));
  EXPECT_TRUE(SpeechAudioManager::IsAnyoneSpeaking()) << "also during the start delay";
  // AnalysisBot has only the second sentence, yet counts as speaking before the first has begun.
  // For the same reason it has nobody else to wait for, whereas HelpVoice, which has no line here,
  // does.
  EXPECT_TRUE(speech->IsSpeaking(SpeakerNames::AnalysisBot));
  EXPECT_FALSE(speech->IsAnyoneElseSpeaking(SpeakerNames::AnalysisBot));
  EXPECT_TRUE(speech->IsAnyoneElseSpeaking(SpeakerNames::HelpVoice));
  stepSeconds(0.9);
  EXPECT_TRUE(Take().empty());
  stepSeconds(0.2);
  EXPECT_EQ(Take(), Events{"SentenceStarted:One."});
  EXPECT_EQ(speech->GetCurrentSentence()->SpeechText, "Two.");
  stepSeconds(1.0 + 0.4);  // the clip, then most of the pause
  EXPECT_TRUE(Take().empty());
  stepSeconds(0.2);
  EXPECT_EQ(Take(), Events{"SentenceStarted:Two."});
  stepSeconds(1.6);
  EXPECT_EQ(Take(), (Events{"SentenceStarted:Three.", "LastSpeechSentenceInSequenceStarted"}));
  EXPECT_EQ(speech->GetCurrentSentence(), nullptr);
  // The clip lasts 1 s. Waiting for the last sentence's 5 s pause would push the finish far beyond
  // this step.
  stepSeconds(1.2);
  EXPECT_EQ(Take(), Events{"SpeechSequenceFinished"}) << "no wait after the last clip";
  EXPECT_FALSE(SpeechAudioManager::IsAnyoneSpeaking());
  EXPECT_EQ(speech->GetPlayCount("Three"), 1);
}

TEST_F(SpeechSequencerTest, PausesCountInGameTime) {
  // At half speed the 0.5 s pause takes 1 s of real time while the clip still takes 1 s. The
  // second sentence is therefore due about 2 s in, not after 1.5 s.
  engine::Time::SetTimeScale(0.5f);
  speech->PlaySequence("Three", false, 0.0f, nullptr);
  stepSeconds(0.1);
  Take();
  stepSeconds(1.0 + 0.9);  // the clip in real time, then 0.9 s of a 1 s real pause
  EXPECT_TRUE(Take().empty());
  stepSeconds(0.3);
  EXPECT_EQ(Take(), Events{"SentenceStarted:Two."});
  // The scale is global and has to go back to 1. The checks above are EXPECTs, which do not leave
  // the test when they fail, so this line is still reached.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(SpeechSequencerTest, IgnoringPausesRunsTheSentencesBackToBack) {
  speech->SetIgnoreSpeechPauses(true);
  speech->PlaySequence("Three", false, 0.0f, nullptr);
  stepSeconds(0.1);
  Take();
  // Just over the length of the clip. With its 0.5 s pause the second sentence would not come
  // before 1.5 s.
  stepSeconds(1.1);
  EXPECT_EQ(Take(), Events{"SentenceStarted:Two."});
}

// Without queueing a start cuts the current sequence off; with it the name
// waits for the finish and starts its first sentence after the queue's wait.
TEST_F(SpeechSequencerTest, StartsCutOffOrQueue) {
  speech->PlaySequence("Three", false, 0.0f, nullptr);
  stepSeconds(0.1);
  speech->PlaySequence("Other", false, 0.0f, nullptr);
  Events cut = Take();
  // Only the last two events matter here; before them the record still holds the start of "Three"
  // and its first sentence.
  EXPECT_EQ(Events(cut.end() - 2, cut.end()), (Events{"SpeechSentenceCancelled", "SequenceStarted:none"}));
  speech->PlaySequence("Queued", true, 0.0f, sender);
  EXPECT_EQ(speech->GetQueuedSequenceNames(), Events{"Queued"});
  // Enough for the one-second clip of "Other" to end. The finish starts the queued name in the
  // same stretch, and the sender passed when it was queued does not reach the event.
  stepSeconds(1.2);
  EXPECT_EQ(Take(), (Events{"SentenceStarted:Other.", "LastSpeechSentenceInSequenceStarted", "SpeechSequenceFinished",
                            "SpeechSentenceCancelled", "SequenceStarted:none"}))
      << "queued starts have no sender";
  EXPECT_TRUE(speech->GetQueuedSequenceNames().empty());
  // Silent for 0.3 s more, speaking within the next 0.3 s: the queue's own wait ends in between,
  // although the name was queued with a delay of 0.
  stepSeconds(0.3);
  EXPECT_TRUE(Take().empty());
  stepSeconds(0.3);
  EXPECT_EQ(Take(), (Events{"SentenceStarted:Queued.", "LastSpeechSentenceInSequenceStarted"}));
}

TEST_F(SpeechSequencerTest, NamesQueuedBeforeAStopWaitForAnotherFinish) {
  speech->PlaySequence("Three", false, 0.0f, nullptr);
  speech->PlaySequence("Queued", true, 0.0f, nullptr);
  // A stop sends the cancel event but no finish, and only a finish moves the queue on. The queued
  // name stays where it is until "Other" has run to its end.
  speech->StopCurrentSequence();
  stepSeconds(2.0);
  EXPECT_EQ(speech->GetPlayCount("Queued"), 0);
  speech->PlaySequence("Other", false, 0.0f, nullptr);
  stepSeconds(2.0);
  EXPECT_EQ(speech->GetPlayCount("Queued"), 1);
}

TEST_F(SpeechSequencerTest, StopsUnknownNamesAndEmptySequences) {
  engine::LogCapture log(true);
  speech->StopCurrentSequence();
  EXPECT_EQ(Take(), Events{"SpeechSentenceCancelled"}) << "also when nothing plays";
  // An unknown name still cuts off whatever plays before the lookup fails, so the cancel event
  // comes without a start event.
  speech->PlaySequence("Nope", false, 0.0f, nullptr);
  EXPECT_EQ(Take(), Events{"SpeechSentenceCancelled"});
  EXPECT_TRUE(log.Contains("Unknown sequence: Nope"));
  EXPECT_FALSE(SpeechAudioManager::IsAnyoneSpeaking());
  // With no sentences the sequence starts and finishes within one frame and sends no sentence
  // events.
  speech->PlaySequence("Empty", false, 0.0f, nullptr);
  step();
  EXPECT_EQ(Take(), (Events{"SpeechSentenceCancelled", "SequenceStarted:none", "SpeechSequenceFinished"}));
}

// A sentence whose speaker has no definition is skipped with a warning; the
// sentences around it play.
TEST_F(SpeechSequencerTest, ASentenceWithoutItsSpeakerIsSkipped) {
  // Removes by position, so it depends on the order in which the fixture lists its speakers; the
  // warning checked below confirms which one went.
  speech->SpeakerDefinitions.erase(speech->SpeakerDefinitions.begin() + 1);  // AnalysisBot
  engine::LogCapture log(true);
  speech->PlaySequence("Three", false, 0.0f, nullptr);
  // Covers the longest possible run: three clips of 1 s and two pauses of 0.5 s make 4 s.
  stepSeconds(4.5);
  // The start event of "Two." is still sent, because the speaker is looked up only after the
  // sentence has been announced.
  EXPECT_EQ(Take(),
            (Events{"SpeechSentenceCancelled", "SequenceStarted:none", "SentenceStarted:One.", "SentenceStarted:Two.",
                    "SentenceStarted:Three.", "LastSpeechSentenceInSequenceStarted", "SpeechSequenceFinished"}));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
  EXPECT_TRUE(log.Contains("No voice defined for: AnalysisBot"));
  EXPECT_FALSE(speech->IsLoadingClip());
}

TEST_F(SpeechSequencerTest, AnimationPlaysOneSentenceAtATime) {
  // Starts at the given index, here the second sentence. With false as the last argument the
  // sequence stays open after its sentence; the later call with true lets it finish.
  speech->PlaySequenceFromAnimation("Three", 1, false);
  stepSeconds(0.1);
  EXPECT_EQ(Take(), (Events{"SpeechSentenceCancelled", "SequenceStarted:none", "SentenceStarted:Two."}));
  // In ordinary play this time would cover the clip, the pause and the start of the third
  // sentence.
  stepSeconds(3.0);
  EXPECT_TRUE(Take().empty()) << "holds after its sentence";
  EXPECT_TRUE(SpeechAudioManager::IsAnyoneSpeaking());
  speech->PlaySequenceFromAnimation("Three", 2, true);
  stepSeconds(0.1);
  EXPECT_EQ(Take(),
            (Events{"SpeechSentenceCancelled", "SentenceStarted:Three.", "LastSpeechSentenceInSequenceStarted"}))
      << "no second start of the same sequence";
  stepSeconds(1.0);
  EXPECT_EQ(Take(), Events{"SpeechSequenceFinished"});
  EXPECT_EQ(speech->GetPlayCount("Three"), 2) << "every call counts";
}

TEST_F(SpeechSequencerTest, AStopAbandonsAClipStillLoading) {
  speech->PlaySequence("Three", false, 0.0f, nullptr);
  // The start event and the loading of the clip lie one frame apart, which opens a gap in which a
  // stop must also drop the pending load.
  step();  // the sentence started, its clip loads on the next frame
  ASSERT_TRUE(speech->IsLoadingClip());
  speech->StopCurrentSequence();
  EXPECT_FALSE(speech->IsLoadingClip());
  // Several frames, so that a clip arriving late would have had time to start playing.
  step(3);
  EXPECT_FALSE(speech->GetSpeakerDefinition(SpeakerNames::Commentatron)->AudioSource->isPlaying());
}

// The loudness curve: one mean absolute value per tenth of a second.
TEST(SpeechLoudnessTest, OneValuePerTenthOfASecond) {
  struct Case {
    float seconds;
    std::size_t values;
  };
  // Only full tenths count: 0.05 s holds none and gives an empty curve, and 0.35 s gives three
  // values with the last half tenth dropped.
  for (const Case c : {Case{0.05f, 0u}, Case{1.0f, 10u}, Case{0.35f, 3u}}) {
    auto clip = engine::AudioClip::Create("c", static_cast<int>(c.seconds * 1000), 1, 1000);
    // The samples are all negative, so a plain mean would give -0.5; the expected 0.5 shows that
    // absolute values are averaged.
    std::vector<float> samples(static_cast<std::size_t>(clip->samples()), -0.5f);
    clip->SetData(samples, 0);
    const std::vector<float> curve = SpeechAudioManager::getAudioSampleDataAverages(*clip, 0.1f);
    ASSERT_EQ(curve.size(), c.values) << c.seconds;
    for (const float value : curve) EXPECT_FLOAT_EQ(value, 0.5f);
  }
}

TEST_F(SpeechSequencerTest, OneOffClipsByNameStayInTheClipFolder) {
  engine::LogCapture log(true);
  Clip("Name_Ada", 1.2f);
  int called = 0;
  // The clip starts after 1.0 s and lasts 1.2 s, and the callback is moved 0.3 s ahead of its end:
  // 1.0 + 1.2 - 0.3 = 1.9 s. The checks at 1.8 and 2.0 s lie on either side of it.
  speech->PlayOneOffAudioClip("Name_Ada", SpeakerNames::NameAnnouncer, 1.0f,
                              SpeechAudioManager::FinishedCallback::Bind(speech, [&called] { ++called; }), -0.3f);
  speech->PlayOneOffAudioClip("../x", SpeakerNames::NameAnnouncer, 0.0f, SpeechAudioManager::FinishedCallback(), 0);
  EXPECT_TRUE(log.Contains("Speech clip name refused: ../x"));
  // A length of -1 means no clip: the answer for a refused name as well as for an index past the
  // last sentence.
  EXPECT_FLOAT_EQ(speech->GetPlayTimeOfSentence("../x", 0), -1.0f);
  EXPECT_FLOAT_EQ(speech->GetPlayTimeOfSentence("Three", 0), 1.0f);
  EXPECT_FLOAT_EQ(speech->GetPlayTimeOfSentence("Three", 7), -1.0f);
  stepSeconds(1.8);
  EXPECT_EQ(called, 0);
  stepSeconds(0.2);
  EXPECT_EQ(called, 1) << "0.3 s before the clip's end";
  EXPECT_TRUE(Take().empty()) << "a one-off dispatches nothing";
}

// A language with its own recordings plays its clip; one it lacks falls back
// to the English clip through the speaker's "en" group.
TEST_F(SpeechSequencerTest, ALanguagesOwnClipsFallBackToEnglish) {
  SpokenLanguageOverrideDefinition german;
  german.LanguageCode = "de";
  speech->SpokenLanguageOverrides.push_back(german);
  // Twice as long as the English clip, so the length alone tells which recording was returned.
  Clip("de/Three0", 2.0f);
  // Starts as true, so the first lookup has to clear the flag itself for the check below to hold.
  bool english = true;
  EXPECT_FLOAT_EQ(speech->GetAudioClip("Three", 0, "de", &english)->length(), 2.0f);
  EXPECT_FALSE(english);
  EXPECT_FLOAT_EQ(speech->GetAudioClip("Three", 1, "de", &english)->length(), 1.0f);
  EXPECT_TRUE(english);
  EXPECT_FLOAT_EQ(speech->GetAudioClip("Three", 0, "fr", &english)->length(), 1.0f) << "no recordings of its own";
  EXPECT_TRUE(speech->HasSpokenLanguageOverride("de"));
  // Language codes are compared with their letter case.
  EXPECT_FALSE(speech->HasSpokenLanguageOverride("DE"));
}

TEST_F(SpeechSequencerTest, VoiceOverridesAndSpokenWords) {
  SpokenLanguageOverrideDefinition german;
  german.LanguageCode = "de";
  // The entry for None serves any speaker with the voice "en+m3", and the Emperor's entry is tied
  // to the speaker. A request by the Emperor with that voice fits both, and his own wins although
  // it is listed second.
  german.VoiceOverrides = {VoiceOverride{SpeakerNames::None, "en+m3", "de+m3", 1.2f},
                           VoiceOverride{SpeakerNames::Emperor, "", "de+m7", 0.8f}};
  german.WordSubstitutions = {WordSubstitution{"Robot", "Roboter"}};
  speech->SpokenLanguageOverrides = {german};
  speech->SpokenWordSubstitutions = {WordSubstitution{"Roboter", "Robo-ter"}, WordSubstitution{"GG", "good game"}};
  EXPECT_EQ(speech->GetVoiceOverride("en+m3", SpeakerNames::Commentatron, "de"), "de+m3");
  EXPECT_EQ(speech->GetVoiceOverride("en+m3", SpeakerNames::Emperor, "de"), "de+m7") << "the speaker first";
  EXPECT_EQ(speech->GetVoiceOverride("en+m3", SpeakerNames::Commentatron, "fr"), "en+m3");
  // No entry fits this voice and speaker, so the rate stays at the neutral 1.
  EXPECT_FLOAT_EQ(speech->GetRateMultiplier("en+f1", SpeakerNames::Commentatron, "de"), 1.0f);
  // The language's list is applied before the common one: "Robot" becomes "Roboter" and then
  // "Robo-ter". The other way round it would end at "Roboter".
  EXPECT_EQ(speech->ReplaceSpokenWords("Robot GG Robot", "de"), "Robo-ter good game Robo-ter");
  // Without a list for the language only the common one applies, and its "Roboter" does not match
  // the shorter "Robot".
  EXPECT_EQ(speech->ReplaceSpokenWords("Robot GG", "fr"), "Robot good game");
}

}  // namespace
