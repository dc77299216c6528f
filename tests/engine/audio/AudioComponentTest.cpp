/*
 * Tests the audio components inside a running engine, from game object to audio module. A test
 * passes a module to Use(), steps frames so that the components and the audio system advance, and
 * then reads the state of the sources. The null module keeps time without sound; the loopback one
 * renders into a buffer, so that the listener's effect can be measured. Listener volume, pause and
 * audio settings are static, so TearDown puts them back for the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine {
namespace {

// Makes a square wave that flips every 50 samples, which is 480 Hz at the default rate. It is
// mono, so it can be placed in space.
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 48000) {
  const int frames = static_cast<int>(seconds * static_cast<float>(rate));
  auto clip = AudioClip::Create("tone", frames, 1, rate);
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = (i / 50) % 2 ? 0.5f : -0.5f;
  clip->SetData(samples, 0);
  return clip;
}

class AudioComponentTest : public testing::EngineFixture {
 protected:
  // The engine is given a reference only, so the fixture keeps the module alive until it is
  // unregistered.
  void Use(std::unique_ptr<AudioModule> module) {
    _module = std::move(module);
    engine.RegisterModule(*_module);
  }
  void TearDown() override {
    // The base fixture is torn down while the module is still registered and alive; only then is
    // it unregistered and destroyed. The pointer is null when a test was skipped before calling
    // Use().
    EngineFixture::TearDown();
    if (_module) engine.UnregisterModule(*_module);
    _module.reset();
    AudioListener::SetVolume(1);
    AudioListener::SetPause(false);
    AudioSettings::Reset(AudioConfiguration{});
  }

  std::unique_ptr<AudioModule> _module;
};

TEST_F(AudioComponentTest, EnabledSourcesPlayOnAwakeAndStopWhenDisabled) {
  Use(AudioModule::CreateNull());
  GameObject* object = GameObject::Create("Speaker");
  // Kept inactive until the clip is set, because play on awake happens at activation and needs a
  // clip by then.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->SetClip(Tone(1.0f));
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "plays on awake";
  // Thirty steps bring the sound to about half a second, so a step is 1/60 s.
  step(30);
  EXPECT_NEAR(source->time(), 0.5f, 0.02f);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(AudioSource::registered().empty());

  source->SetPlayOnAwake(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
  source->PlayDelayed(0.25f);
  EXPECT_TRUE(source->isPlaying()) << "a delayed source counts as playing at once";
  // Ten steps are about 0.17 s, still inside the 0.25 s delay. After 20 more the sound has run for
  // about 0.25 s, and 60 more take it past its 1 s length.
  step(10);
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  step(20);
  EXPECT_GT(source->time(), 0.1f);
  step(60);
  EXPECT_FALSE(source->isPlaying()) << "the clip played out";
}

TEST_F(AudioComponentTest, SourcesMadeBeforeAudioStartsJoinIt) {
  GameObject* object = GameObject::Create("Early");
  auto* source = object->AddComponent<AudioSource>();
  source->SetClip(Tone(1.0f));
  source->SetLoop(true);
  // Out-of-range values are clamped, not refused: 999 becomes 256 and a volume of -1 becomes 0.
  source->SetPriority(999);
  EXPECT_EQ(source->priority(), 256);
  source->SetVolume(-1);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  EXPECT_FALSE(source->isPlaying());
  // There is no module yet, so the source itself must remember the position and pass it on when it
  // plays.
  source->SetTime(0.5f);
  Use(AudioModule::CreateNull());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.5f) << "the position set before audio started";
  DestroyImmediate(object);
  EXPECT_EQ(_module->system().voicesInUse(), 0);
}

TEST_F(AudioComponentTest, SettingsResetChangesTheVoiceLimits) {
  Use(AudioModule::CreateNull());
  std::vector<AudioSource*> sources;
  // Lower numbers matter more. With 2 real and 3 virtual voices, sources 0 and 1 are heard, 2 to 4
  // run silently and 5 is stopped.
  for (int i = 0; i < 6; ++i) {
    auto* s = GameObject::Create("S")->AddComponent<AudioSource>();
    s->SetClip(Tone(2.0f));
    s->SetPriority(i);
    s->Play();
    sources.push_back(s);
  }
  AudioConfiguration config = AudioSettings::GetConfiguration();
  EXPECT_EQ(config.numRealVoices, 32);
  config.numRealVoices = 2;
  config.numVirtualVoices = 3;
  EXPECT_TRUE(AudioSettings::Reset(config));
  step(1);
  EXPECT_EQ(_module->system().voicesInUse(), 2);
  EXPECT_FALSE(sources[0]->isVirtual());
  EXPECT_TRUE(sources[2]->isVirtual());
  EXPECT_FALSE(sources[5]->isPlaying()) << "past real + virtual voices";
  // A refused configuration leaves the one in use untouched, which the next read of the settings
  // confirms.
  config.numRealVoices = 0;
  EXPECT_FALSE(AudioSettings::Reset(config));
  EXPECT_EQ(AudioSettings::GetConfiguration().numRealVoices, 2);
}

TEST_F(AudioComponentTest, TheListenerFollowsItsTransform) {
  std::string error;
  auto module = AudioModule::CreateLoopback(48000, error);
  if (!module) GTEST_SKIP() << error;
  Use(std::move(module));
  OpenAlDevice& device = *_module->loopback();

  GameObject* ears = GameObject::Create("Camera");
  ears->AddComponent<AudioListener>();
  GameObject* speaker = GameObject::Create("Speaker");
  speaker->transform()->SetPosition({4, 0, 0});
  auto* source = speaker->AddComponent<AudioSource>();
  source->SetSpatialBlend(1);
  source->SetLoop(true);
  source->SetClip(Tone(1.0f));
  source->Play();

  // Renders 10 ms a frame and returns the left/right energy ratio.
  const auto leftOverRight = [&] {
    // One block is 480 stereo frames, 10 ms at 48000 Hz, with left and right samples alternating.
    std::vector<float> block(2 * 480);
    double left = 0, right = 0;
    for (int f = 0; f < 20; ++f) {
      stepFrame(0.01);
      device.Render(block.data(), 480);
      // The first five blocks are rendered but not counted, so that the gains can settle after the
      // listener has moved.
      if (f < 5) continue;
      for (std::size_t i = 0; i < block.size(); i += 2) {
        left += static_cast<double>(block[i] * block[i]);
        right += static_cast<double>(block[i + 1] * block[i + 1]);
      }
    }
    return left / right;
  };
  // The ratio compares energy, so 0.25 stands for half the amplitude.
  EXPECT_LT(leftOverRight(), 0.25) << "to the right";
  ears->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
  EXPECT_GT(leftOverRight(), 4.0) << "turned round: now to the left";
  // The speaker at x = 4 is now on the -x side of the listener, which is the right-hand side after
  // the half turn.
  ears->transform()->SetPosition({8, 0, 0});
  EXPECT_LT(leftOverRight(), 0.25) << "walked past it while turned round";

  AudioListener::SetVolume(0);
  std::vector<float> block(2 * 480);
  // The first block may still hold the fade to silence. The second overwrites it, and only that
  // one is measured.
  stepFrame(0.05);
  device.Render(block.data(), 480);
  stepFrame(0.01);
  device.Render(block.data(), 480);
  float peak = 0;
  for (float v : block) peak = std::max(peak, std::abs(v));
  EXPECT_LT(peak, 1e-4f) << "the listener's volume is the master volume";
}

}  // namespace
}  // namespace engine
