/*
 * Renders the OpenAL mix into memory and measures its loudness, left-right balance and pitch.
 * Source() makes a looping tone player, the test starts it, and Render() alternates
 * AudioSystem::Update with the device's Render and returns the samples as a Mix. Tests that
 * measure several sounds destroy each player and render a little more before the next, so that one
 * sound does not leak into another's figures. Where no loopback device can be opened, the tests
 * are skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"

namespace engine {
namespace {

constexpr int kRate = 48000;

// With 440 Hz and 1 s the clip holds whole cycles, so its end joins its start without a click when
// looped.
std::shared_ptr<AudioClip> Sine(float hz, float seconds) {
  const int frames = static_cast<int>(seconds * kRate);
  auto clip = AudioClip::Create("sine", frames, 1, kRate);
  std::vector<float> samples(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    samples[static_cast<std::size_t>(i)] =
        0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
  }
  clip->SetData(samples, 0);
  return clip;
}

struct Mix {
  std::vector<float> left, right;
  // The root mean square gives a level that does not depend on the length measured. An empty
  // channel would divide by zero, so a render must last longer than the 50 ms that Render() drops.
  double Rms(const std::vector<float>& s) const {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * static_cast<double>(v);
    return std::sqrt(sum / static_cast<double>(s.size()));
  }
  double leftRms() const { return Rms(left); }
  double rightRms() const { return Rms(right); }
  // Counts sign changes in the left channel, two for each cycle of a tone. Zero counts as
  // positive, so a sample of exactly 0 does not add a crossing of its own.
  int ZeroCrossings() const {
    int n = 0;
    for (std::size_t i = 1; i < left.size(); ++i) n += (left[i - 1] < 0) != (left[i] < 0) ? 1 : 0;
    return n;
  }
};

class LoopbackMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto device = OpenAlDevice::OpenLoopback(kRate, error);
    // Skipping in SetUp also keeps the test body from running, so the tests can use the device and
    // the system without checking them.
    if (!device) GTEST_SKIP() << error;
    // The system takes ownership on the next line, so this plain pointer is valid only as long as
    // _audio lives.
    _device = device.get();
    _audio = std::make_unique<AudioSystem>(std::move(device));
  }

  // A blend of 1 places the sound in space; 0 plays it flat, whatever its position.
  AudioSystem::PlayerId Source(const Vector3& position, float blend = 1.0f) {
    const auto id = _audio->CreatePlayer();
    AudioPlayerSettings& s = *_audio->settings(id);
    s.clip = _tone;
    s.loop = true;
    s.spatialBlend = blend;
    s.position = position;
    return id;
  }

  // Renders seconds of sound in 10 ms blocks, keeping what follows the first
  // 50 ms (gain changes settle there).
  Mix Render(double seconds) {
    Mix mix;
    constexpr int kBlock = kRate / 100;
    std::vector<float> block(2 * kBlock);
    const int blocks = static_cast<int>(seconds * 100);
    for (int b = 0; b < blocks; ++b) {
      // Settings reach the device in Update, so it comes before the block is rendered. Its 0.01 s
      // matches the 480 frames that follow, keeping the system's clock and the sound together.
      _audio->Update(0.01);
      _device->Render(block.data(), kBlock);
      if (b < 5) continue;
      for (int i = 0; i < kBlock; ++i) {
        mix.left.push_back(block[static_cast<std::size_t>(2 * i)]);
        mix.right.push_back(block[static_cast<std::size_t>(2 * i + 1)]);
      }
    }
    return mix;
  }

  std::shared_ptr<AudioClip> _tone = Sine(440.0f, 1.0f);
  OpenAlDevice* _device = nullptr;
  std::unique_ptr<AudioSystem> _audio;
};

TEST_F(LoopbackMixTest, PositionedSoundPansToItsSide) {
  struct Case {
    const char* name;
    Vector3 position;
    Quaternion listener;
    bool louderRight;
  };
  const Case cases[] = {
      {"right of the listener", {5, 0, 0}, Quaternion::identity(), true},
      {"left of the listener", {-5, 0, 0}, Quaternion::identity(), false},
      {"right, listener turned round", {5, 0, 0}, Quaternion::Euler(0, 180, 0), false},
      {"ahead, listener turned right", {0, 0, 5}, Quaternion::Euler(0, 90, 0), false},
  };
  for (const Case& c : cases) {
    // The listener stays at the origin and only turns. Turned 90 degrees to the right it faces +x,
    // so a sound at +z is on its left.
    _audio->SetListener(Vector3(), c.listener);
    const auto id = Source(c.position);
    _audio->Play(id);
    const Mix mix = Render(0.3);
    const double louder = c.louderRight ? mix.rightRms() : mix.leftRms();
    const double quieter = c.louderRight ? mix.leftRms() : mix.rightRms();
    EXPECT_GT(louder, 2.0 * quieter) << c.name << ": " << mix.leftRms() << " / " << mix.rightRms();
    _audio->DestroyPlayer(id);
    // Lets the destroyed sound die away before the next case; the result is not used.
    Render(0.1);
  }
}

TEST_F(LoopbackMixTest, FartherSoundsAreQuieter) {
  // The sound is straight ahead, so both channels are alike and the left one is enough to compare
  // levels.
  const auto measure = [&](float distance, AudioRolloffMode mode) {
    const auto id = Source({0, 0, distance});
    _audio->settings(id)->rolloffMode = mode;
    _audio->settings(id)->maxDistance = 20;
    _audio->Play(id);
    const double rms = Render(0.3).leftRms();
    _audio->DestroyPlayer(id);
    Render(0.1);
    return rms;
  };
  const double near = measure(2, AudioRolloffMode::Logarithmic);
  // Gains are 1/2 at distance 2 and 1/8 at distance 8, which makes the first four times as loud.
  const double far = measure(8, AudioRolloffMode::Logarithmic);
  EXPECT_NEAR(near / far, 4.0, 0.2) << "inverse distance from the minimum distance";
  const double linearNear = measure(1, AudioRolloffMode::Linear);
  // Halfway between the minimum of 1 and the maximum of 20: 1 - 9.5 / 19 = 0.5.
  const double linearHalf = measure(10.5f, AudioRolloffMode::Linear);
  EXPECT_NEAR(linearHalf / linearNear, 0.5, 0.03);
  EXPECT_LT(measure(25, AudioRolloffMode::Linear), 1e-4) << "silent past the maximum distance";

  // A plain stereo sound ignores distance and sits in the middle.
  const auto flat = Source({50, 0, 0}, 0.0f);
  _audio->Play(flat);
  const Mix mix = Render(0.3);
  EXPECT_NEAR(mix.leftRms() / mix.rightRms(), 1.0, 0.01);
  // A sound at its minimum distance plays at full gain, so it is as loud as the flat one.
  EXPECT_NEAR(mix.leftRms(), linearNear, linearNear * 0.05);
}

TEST_F(LoopbackMixTest, PitchTwoDoublesTheFrequency) {
  const auto count = [&](float pitch) {
    const auto id = Source({0, 0, 1}, 0.0f);
    _audio->settings(id)->pitch = pitch;
    _audio->Play(id);
    // Of the 0.55 s, the first 0.05 are dropped. The remaining 0.5 s hold 220 cycles at normal
    // pitch, and each crosses zero twice.
    const int crossings = Render(0.55).ZeroCrossings();
    _audio->DestroyPlayer(id);
    Render(0.1);
    return crossings;
  };
  const int normal = count(1.0f);
  const int doubled = count(2.0f);
  EXPECT_NEAR(normal, 440, 6);  // 0.5 s of a 440 Hz tone crosses zero 440 times
  EXPECT_NEAR(static_cast<double>(doubled) / normal, 2.0, 0.03);
}

TEST_F(LoopbackMixTest, ApproachingSoundsRiseInPitchByTheirDopplerLevel) {
  const auto count = [&](float dopplerLevel) {
    const auto id = Source({0, 0, 40});
    _audio->settings(id)->dopplerLevel = dopplerLevel;
    _audio->settings(id)->minDistance = 100;  // keep the level steady
    _audio->settings(id)->maxDistance = 200;
    _audio->Play(id);
    Mix mix;
    std::vector<float> block(2 * (kRate / 100));
    // The sound moves from 40 to 10.5 units ahead, so it approaches all the time and does not pass
    // the listener. Only its position is set; the speed has to follow from how that changes
    // between updates.
    for (int b = 0; b < 60; ++b) {
      _audio->settings(id)->position = {0, 0, 40.0f - 0.5f * static_cast<float>(b)};  // 50 units a second
      _audio->Update(0.01);
      _device->Render(block.data(), kRate / 100);
      // Skips the first 100 ms, leaving 0.5 s to count.
      if (b < 10) continue;
      for (std::size_t i = 0; i < block.size(); i += 2) mix.left.push_back(block[i]);
    }
    _audio->DestroyPlayer(id);
    Render(0.1);
    return mix.ZeroCrossings();
  };
  // This sound moves just like the other one, but a Doppler level of 0 leaves its pitch alone,
  // which makes it the baseline.
  const int still = count(0.0f);
  const int approaching = count(1.0f);
  // A sound coming at 50 units a second (speed of sound 343) sounds 343 / 293 higher.
  EXPECT_NEAR(static_cast<double>(approaching) / still, 343.0 / 293.0, 0.03);
}

TEST_F(LoopbackMixTest, GroupAndMasterVolumesScaleTheMix) {
  auto mixer = AudioMixer::Create("Main");
  auto sfx = mixer->AddGroup("SFX");
  mixer->ExposeVolume("SFXVolume", sfx);
  const auto id = Source({0, 0, 1}, 0.0f);
  _audio->Play(id);
  // The level before any volume is changed; the later ones are measured against it.
  const double full = Render(0.2).leftRms();
  // The sound is already playing, so this and the changes below must take effect on a running
  // voice.
  _audio->settings(id)->outputAudioMixerGroup = sfx;
  mixer->SetFloat("SFXVolume", -6.0206f);
  EXPECT_NEAR(Render(0.2).leftRms() / full, 0.5, 0.02);
  // Master volume multiplies with the group's: 0.5 * 0.5 = 0.25.
  _audio->SetMasterVolume(0.5f);
  EXPECT_NEAR(Render(0.2).leftRms() / full, 0.25, 0.02);
  _audio->settings(id)->mute = true;
  EXPECT_LT(Render(0.2).leftRms(), 1e-5);
}

TEST_F(LoopbackMixTest, AClipThatEndsStopsItsSource) {
  const auto id = Source({0, 0, 1}, 0.0f);
  _audio->settings(id)->loop = false;
  _audio->settings(id)->clip = Sine(440.0f, 0.1f);
  _audio->Play(id);
  // Six blocks put the position near 0.06 s, inside the 0.1 s clip. Ten more take it past the end,
  // after which the voice must be free without a call to Stop.
  Render(0.06);
  EXPECT_TRUE(_audio->isPlaying(id));
  EXPECT_GT(_audio->time(id), 0.03f);
  Render(0.1);
  EXPECT_FALSE(_audio->isPlaying(id));
  EXPECT_EQ(_audio->voicesInUse(), 0);
}

}  // namespace
}  // namespace engine
