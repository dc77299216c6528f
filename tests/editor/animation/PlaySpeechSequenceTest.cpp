// Recorded speech on the timeline: a whole sequence laid out as one keyframe
// per sentence, spaced as its clips and pauses run, and a sentence keyframe
// played back: which sentence starts, and whether the sequence ends with it.

#include "editor/animation/PlaySpeechSequence.h"

#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/editor/animation/AnimationFixture.h"

namespace {

class PlaySpeechSequenceTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
    SpeakerDefinition voice;
    voice.SpeakerName = SpeakerNames::Commentatron;
    voice.AudioSource = engine::GameObject::Create("Voice", speech->transform())->AddComponent<engine::AudioSource>();
    speech->SpeakerDefinitions.push_back(voice);
    // Three sentences: clips of 2 s and 3 s (the last has none), pauses of 0.5 s and 1 s after them.
    speech->AddSheet(
        "Tour\tCommentatron\tWelcome.\t0.5\n"
        "\tCommentatron\tThe arena.\t1\n"
        "\tCommentatron\tGoodbye.\t0\n"
        "Other\tCommentatron\tElsewhere.\t0\n",
        "test");
    Clip("Tour0", 2.0f);
    Clip("Tour1", 3.0f);
    Clip("Tour2", 1.0f);
    Clip("Other0", 1.0f);
    talker = NewProp({0, 0, 0});
    sequence = talker->gameObject()->AddComponent<PlaySpeechSequence>();
    animation = NewAnimation();
    step(1);
    manager->SamplesPerSecond = 20;
    manager->SelectAnimation(animation);
  }
  void Clip(const std::string& name, float seconds) {
    const int rate = 1000;
    auto clip = engine::AudioClip::Create(name, static_cast<int>(seconds * rate), 1, rate);
    clip->SetData(std::vector<float>(static_cast<std::size_t>(clip->samples()), 0.25f), 0);
    speech->LoadedClips["Audio/" + name] = clip;
  }

  SpeechAudioManager* speech = nullptr;
  ObjectPlacedInLevel* talker = nullptr;
  PlaySpeechSequence* sequence = nullptr;
  LevelEditorAnimation* animation = nullptr;
};

TEST_F(PlaySpeechSequenceTest, ASequenceLandsAsOneKeyframePerSentenceSpacedAsItsSpeechRuns) {
  manager->SetCurrentFrameForSelectedAnimation(100);
  sequence->AddSequence("Tour");
  const AnimatedPropertyTrack* track = animation->GetTrackForObject(talker, AnimatedPropertyType::PlaySpeechSentence);
  ASSERT_NE(track, nullptr);
  std::vector<std::pair<int, std::string>> keys;
  for (const auto& keyframe : track->Keyframes)
    if (const auto* text = dynamic_cast<const AnimatedStringKeyframe*>(keyframe.get()))
      keys.emplace_back(text->Frame, text->Value.value_or(""));
  // 2 s + 0.5 s after the first, then 3 s + 1 s more.
  EXPECT_EQ(keys, (std::vector<std::pair<int, std::string>>{{100, "Tour|0"}, {150, "Tour|1"}, {230, "Tour|2"}}));

  sequence->AddSequence("Nothing");
  EXPECT_EQ(track->Keyframes.size(), 3u) << "an unknown sequence adds nothing";
}

TEST_F(PlaySpeechSequenceTest, ASentenceKeyframeStartsItsSentenceAndEndsTheSequenceUnlessTheNextKeyGoesOn) {
  struct Case {
    const char* value;
    const char* next;    // the next keyframe on the track, or none
    const char* starts;  // the sentence that starts, or none
    bool endsAfter;
  };
  const Case cases[] = {
      {"Tour|1", "Tour|2", "The arena.", false}, {"Tour|2", nullptr, "Goodbye.", true},
      {"Tour|0", "Other|0", "Welcome.", true},   {"Tour|0", "", "Welcome.", true},
      {"Tour", nullptr, nullptr, false},         {"Tour|1|2", nullptr, nullptr, false},
      {"Tour|one", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " then " << (c.next ? c.next : "none"));
    speech->StopCurrentSequence();
    engine::LogCapture log(true);
    const std::string next = c.next != nullptr ? c.next : "";
    sequence->PlaySentenceFromKeyframeData(c.value, c.next != nullptr ? &next : nullptr);
    const SpeechSentence* sentence = speech->GetCurrentSentence();
    if (c.starts == nullptr) {
      EXPECT_EQ(speech->GetCurrentSequence(), nullptr);
      continue;
    }
    ASSERT_NE(sentence, nullptr);
    EXPECT_EQ(sentence->SpeechText, c.starts);
    stepSeconds(3.5);
    EXPECT_EQ(speech->GetCurrentSequence() == nullptr, c.endsAfter);
  }
}

}  // namespace
