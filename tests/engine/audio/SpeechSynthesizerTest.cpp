// The synthesised voice: one short line comes out as sound, the settings map
// to the synthesiser's pitch, speed and variants, a repeated line comes from
// the cache, and a spoken line plays on the object's source until it ends.
#include "engine/audio/SpeechSynthesizer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

using engine::SpeechSynthesizer;

// Puts a synthesiser next to an AudioSource on one object, with a null audio module registered
// first, so the lines are played without a real sound device.
class SpeechSynthesizerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    _module = engine::AudioModule::CreateNull();
    engine.RegisterModule(*_module);
    engine::GameObject* robot = engine::GameObject::Create("Robot");
    robot->AddComponent<engine::AudioSource>();
    voice = robot->AddComponent<SpeechSynthesizer>();
  }
  void TearDown() override {
    // The base teardown runs while the module is still registered; the module itself is freed
    // later, with the fixture object.
    EngineFixture::TearDown();
    engine.UnregisterModule(*_module);
  }
  std::unique_ptr<engine::AudioModule> _module;
  // Borrowed from the robot object; the fixture does not delete it.
  SpeechSynthesizer* voice = nullptr;
};

TEST_F(SpeechSynthesizerTest, ASpokenLinePlaysUntilItEnds) {
  ASSERT_GT(SpeechSynthesizer::SampleRate(), 0) << "espeak-ng and its data are installed by scripts/setup";
  voice->Initialize(10, 10, 1.0f);
  const auto clip = voice->Pregenerate(220, SpeechSynthesizer::VoicingSource::Natural, "Hello there.", false);
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(clip->length(), 0.3f);
  EXPECT_LT(clip->length(), 3.0f);
  // Compares the clips themselves, not their samples: a second synthesis would give a different
  // clip and fail here.
  EXPECT_EQ(voice->Pregenerate(220, SpeechSynthesizer::VoicingSource::Natural, "Hello there.", false), clip)
      << "the same line and settings come from the cache";
  voice->Speak(220, SpeechSynthesizer::VoicingSource::Natural, "Hello there.", false);
  step();
  EXPECT_TRUE(voice->IsTalking());
  // The extra 0.1 s carries the clock past the clip's end.
  stepSeconds(static_cast<double>(clip->length()) + 0.1);
  EXPECT_FALSE(voice->IsTalking());
  EXPECT_EQ(SpeechSynthesizer::Synthesize("", SpeechSynthesizer::Voice{}), nullptr) << "nothing to say";
}

TEST_F(SpeechSynthesizerTest, SettingsMapToTheVoice) {
  struct Case {
    int msPerFrame, flutter, frequency;
    SpeechSynthesizer::VoicingSource voicing;
    const char* name;
    int wordsPerMinute, pitch;
  };
  using V = SpeechSynthesizer::VoicingSource;
  // Speed goes inversely with the frame length: 10 ms gives 175 words per minute, 5 ms gives 350,
  // and 20 ms gives 87.5, expected as 88. Pitch moves 1 for every 4 of frequency around 220: 300
  // gives 50 + 80/4 = 70, 140 gives 30.
  for (const Case c :
       {Case{10, 10, 220, V::Natural, "en+m3", 175, 50}, Case{20, 0, 300, V::Natural, "en+m1", 88, 70},
        Case{5, 30, 140, V::Natural, "en+croak", 350, 30}, Case{10, 10, 220, V::Whisper, "en+whisper", 175, 50}}) {
    voice->Initialize(c.msPerFrame, c.flutter, 1.0f);
    const SpeechSynthesizer::Voice settings = voice->VoiceFor(c.frequency, c.voicing);
    // Flutter picks the variant for a natural voice, but Whisper wins over it: the last case has
    // the same flutter of 10 as the first.
    EXPECT_EQ(settings.name, c.name) << c.msPerFrame << "/" << c.flutter;
    EXPECT_EQ(settings.wordsPerMinute, c.wordsPerMinute);
    EXPECT_EQ(settings.pitch, c.pitch);
  }
}

}  // namespace
