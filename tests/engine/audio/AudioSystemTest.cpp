/*
 * Tests playback, voice sharing and distance curves of AudioSystem on a null device, with time fed
 * in by hand. Source() makes a player and fills its settings, Play starts it, and Run() calls
 * Update in small steps before the test reads position, playing state and voices in use. The
 * fixture allows 4 real voices and 8 silent ones, the numbers on which the priority tests are
 * built.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/NullAudioDevice.h"

namespace engine {
namespace {

// No samples are written, as these tests use only the length. The low rate keeps clips small: 10 s
// are 10000 frames.
std::shared_ptr<AudioClip> Silence(float seconds, int rate = 1000) {
  return AudioClip::Create("clip", static_cast<int>(seconds * static_cast<float>(rate)), 1, rate);
}

class AudioSystemTest : public ::testing::Test {
 protected:
  explicit AudioSystemTest(int voices = 4) : _audio(std::make_unique<NullAudioDevice>(voices), voices, 8) {}

  // Only sets the player up; the caller still has to start it. A larger priority number means less
  // important.
  AudioSystem::PlayerId Source(std::shared_ptr<AudioClip> clip, int priority = 128) {
    const AudioSystem::PlayerId id = _audio.CreatePlayer();
    _audio.settings(id)->clip = std::move(clip);
    _audio.settings(id)->priority = priority;
    return id;
  }
  // Advances in whole steps, so 0.12 s would run as 0.15. The small margin stops rounding in the
  // sum from adding one step too many.
  void Run(double seconds, double step = 0.05) {
    for (double t = 0; t < seconds - 1e-9; t += step) _audio.Update(step);
  }

  AudioSystem _audio;
};

TEST_F(AudioSystemTest, PlaysToTheEndOrLoops) {
  const auto once = Source(Silence(1.0f));
  const auto looped = Source(Silence(1.0f));
  _audio.settings(looped)->loop = true;
  _audio.Play(once);
  _audio.Play(looped);
  EXPECT_TRUE(_audio.isPlaying(once));
  Run(0.5);
  EXPECT_NEAR(_audio.time(once), 0.5f, 1e-4f);
  // Both have now had 1.1 s of a 1 s clip. The first has ended and its position is back at 0,
  // while the looped one wrapped round to 0.1.
  Run(0.6);
  EXPECT_FALSE(_audio.isPlaying(once));
  EXPECT_FLOAT_EQ(_audio.time(once), 0.0f);
  EXPECT_TRUE(_audio.isPlaying(looped));
  EXPECT_NEAR(_audio.time(looped), 0.1f, 1e-4f);
  EXPECT_EQ(_audio.voicesInUse(), 1);
}

TEST_F(AudioSystemTest, PitchChangesHowFastTimePasses) {
  const auto fast = Source(Silence(1.0f));
  _audio.settings(fast)->pitch = 2;
  _audio.Play(fast);
  // At pitch 2, 0.25 s moves the position by 0.5 s. After 0.55 s in all it would be at 1.1, past
  // the end.
  Run(0.25);
  EXPECT_NEAR(_audio.time(fast), 0.5f, 1e-4f);
  Run(0.3);
  EXPECT_FALSE(_audio.isPlaying(fast));
}

TEST_F(AudioSystemTest, DelayedPlayCountsAsPlayingFromScheduling) {
  const auto id = Source(Silence(1.0f));
  _audio.PlayDelayed(id, 0.5f);
  EXPECT_TRUE(_audio.isPlaying(id));
  // A scheduled sound takes no voice until its delay is over, though it already counts as playing.
  EXPECT_EQ(_audio.voicesInUse(), 0);
  Run(0.4);
  EXPECT_TRUE(_audio.isPlaying(id));
  EXPECT_FLOAT_EQ(_audio.time(id), 0.0f);
  Run(0.2);
  EXPECT_EQ(_audio.voicesInUse(), 1);
  Run(0.5);
  EXPECT_NEAR(_audio.time(id), 0.5f, 0.051f);
  _audio.Stop(id);
  EXPECT_FALSE(_audio.isPlaying(id));
}

TEST_F(AudioSystemTest, PauseHoldsThePosition) {
  const auto id = Source(Silence(2.0f));
  _audio.Play(id);
  Run(0.5);
  // A paused player does not count as playing but, unlike one that has ended, keeps its position
  // for UnPause.
  _audio.Pause(id);
  EXPECT_FALSE(_audio.isPlaying(id));
  Run(1.0);
  EXPECT_NEAR(_audio.time(id), 0.5f, 1e-4f);
  _audio.UnPause(id);
  Run(0.5);
  EXPECT_NEAR(_audio.time(id), 1.0f, 1e-4f);

  _audio.SetPaused(true);  // the listener's pause holds every sound
  Run(0.5);
  EXPECT_NEAR(_audio.time(id), 1.0f, 1e-4f);
  _audio.SetPaused(false);
  // From 1.9, another 0.2 s runs past the end of the 2 s clip, which also shows that playback
  // resumed.
  _audio.SetTime(id, 1.9f);
  Run(0.2);
  EXPECT_FALSE(_audio.isPlaying(id));
}

TEST_F(AudioSystemTest, ImportantSoundsStealVoicesAndSilentOnesKeepTime) {
  // Four voices, eight silent slots.
  std::vector<AudioSystem::PlayerId> low;
  // Priorities 200 to 203 fill all four voices, so the last sound is the first to give way.
  for (int i = 0; i < 4; ++i) {
    low.push_back(Source(Silence(10.0f), 200 + i));
    _audio.Play(low.back());
  }
  EXPECT_EQ(_audio.voicesInUse(), 4);
  const auto equal = Source(Silence(10.0f), 203);
  _audio.Play(equal);
  EXPECT_TRUE(_audio.isVirtual(equal)) << "an equal priority does not steal";

  const auto important = Source(Silence(10.0f), 0);
  _audio.Play(important);
  EXPECT_FALSE(_audio.isVirtual(important));
  EXPECT_TRUE(_audio.isVirtual(low[3])) << "the least important lost its voice";
  EXPECT_TRUE(_audio.isPlaying(low[3]));

  Run(1.0);
  EXPECT_NEAR(_audio.time(low[3]), 1.0f, 1e-3f) << "a silent sound moves on";
  _audio.Stop(important);
  // A freed voice is handed on during an update. Two silent sounds tie at 203 and either may get
  // it, so the check asks only that one of them did.
  Run(0.05);
  // The freed voice goes to the most important silent sound.
  EXPECT_FALSE(_audio.isVirtual(low[3]) && _audio.isVirtual(equal));
  EXPECT_EQ(_audio.voicesInUse(), 4);
  EXPECT_NEAR(_audio.time(low[3]), 1.05f, 1e-3f);
}

TEST_F(AudioSystemTest, PastTheTotalCapTheLeastImportantStop) {
  std::vector<AudioSystem::PlayerId> ids;
  // The thirteenth sound has the highest number and is over the cap, so it is the one to stop.
  for (int i = 0; i < 13; ++i) {  // 4 voices + 8 silent = 12
    ids.push_back(Source(Silence(10.0f), i));
    _audio.Play(ids.back());
  }
  Run(0.05);
  EXPECT_FALSE(_audio.isPlaying(ids.back()));
  EXPECT_TRUE(_audio.isPlaying(ids[11]));

  // Lowering the limits silences, then stops, the extra sounds.
  _audio.SetVoiceLimits(2, 2);
  Run(0.05);
  int playing = 0;
  for (auto id : ids) playing += _audio.isPlaying(id) ? 1 : 0;
  // Two real and two silent voices leave 4 of the 12 sounds.
  EXPECT_EQ(playing, 4);
  EXPECT_EQ(_audio.voicesInUse(), 2);
  EXPECT_TRUE(_audio.isPlaying(ids[0]));
  EXPECT_FALSE(_audio.isVirtual(ids[0]));
}

TEST_F(AudioSystemTest, OneShotsPlayAlongAndStopWithTheirSource) {
  const auto id = Source(Silence(5.0f));
  _audio.settings(id)->loop = true;
  _audio.Play(id);
  // A one-shot takes a voice of its own beside the source's main clip, hence two in use.
  EXPECT_TRUE(_audio.PlayOneShot(id, Silence(0.2f), 0.5f));
  EXPECT_EQ(_audio.voicesInUse(), 2);
  Run(0.3);
  EXPECT_EQ(_audio.voicesInUse(), 1) << "the one-shot ended and freed its voice";
  EXPECT_TRUE(_audio.isPlaying(id));

  EXPECT_TRUE(_audio.PlayOneShot(id, Silence(1.0f)));
  _audio.Stop(id);
  EXPECT_EQ(_audio.voicesInUse(), 0);
  EXPECT_FALSE(_audio.PlayOneShot(id, nullptr));

  // The source itself is stopped here, so the one-shot holds the only voice, and destroying the
  // player must free it.
  EXPECT_TRUE(_audio.PlayOneShot(id, Silence(1.0f)));
  _audio.DestroyPlayer(id);
  EXPECT_EQ(_audio.voicesInUse(), 0);
  EXPECT_FALSE(_audio.isPlaying(id));
  EXPECT_EQ(_audio.settings(id), nullptr) << "a destroyed player's id names nothing";
}

// With a minimum of 1 and a maximum of 10, the logarithmic curve is minimum / distance, so 2 gives
// 0.5, and it stays at 1 / 10 beyond the maximum. The linear one falls evenly to 0: at 5.5 it is 1
// - 4.5 / 9 = 0.5.
TEST(AudioAttenuationTest, RolloffCurves) {
  struct Case {
    AudioRolloffMode mode;
    float distance, expected;
  };
  const Case cases[] = {
      {AudioRolloffMode::Logarithmic, 0.5f, 1.0f},   {AudioRolloffMode::Logarithmic, 2.0f, 0.5f},
      {AudioRolloffMode::Logarithmic, 8.0f, 0.125f}, {AudioRolloffMode::Logarithmic, 100.0f, 0.1f},
      {AudioRolloffMode::Linear, 1.0f, 1.0f},        {AudioRolloffMode::Linear, 5.5f, 0.5f},
      {AudioRolloffMode::Linear, 10.0f, 0.0f},       {AudioRolloffMode::Linear, 50.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AudioSystem::Attenuation(c.mode, c.distance, 1.0f, 10.0f), c.expected, 1e-5f)
        << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

}  // namespace
}  // namespace engine
