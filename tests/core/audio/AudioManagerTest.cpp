/*
 * Plays generated tones through the audio manager and checks when it refuses a sound, whom it
 * tells about one, and how it follows volume and voice settings. A refusal shows as a null result
 * and depends on the number of sounds already playing and, for positioned sounds, on the distance
 * to the listener. Most tests first bring that number to a chosen level with Fill. They do not
 * step the engine between filling and checking, so no sound ends in the meantime and the count
 * stays exact.
 */
#include "core/audio/AudioManager.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"

using engine::Vector3;

namespace {

class AudioManagerTest : public AudioFixture {};

// The allowed distance shrinks as more sounds play: with 12 playing, 150 is accepted and 161
// refused; with 16, 80 is accepted and 81 refused. A loop is still accepted from 1000 away with 20
// playing, but at 26 even a loop at the listener's own position is refused.
TEST_F(AudioManagerTest, BudgetRefusesDistantSoundsEarlierThanNearOnes) {
  struct Case {
    int playing;
    float distance;
    bool loop;
    bool accepted;
  } const cases[] = {
      {0, 5000, false, true},  {9, 1000, false, true}, {10, 160, false, true}, {12, 150, false, true},
      {12, 161, false, false}, {15, 160, false, true}, {16, 80, false, true},  {16, 81, false, false},
      {20, 1000, true, true},  {25, 10, false, true},  {26, 0, false, false},  {26, 0, true, false},
  };
  // Sounds are only ever added, so the cases must stay sorted by their playing count.
  int playing = 0;
  for (const Case& c : cases) {
    if (c.playing > playing) {
      Fill(c.playing - playing);
      playing = c.playing;
    }
    // A failed assertion inside Fill returns from Fill alone, so the count is asserted again here
    // before it is relied on.
    ASSERT_EQ(manager->GetNumSoundsPlaying(), c.playing);
    EXPECT_EQ(manager->ShouldPlaySound({c.distance, 0, 0}, c.loop), c.accepted)
        << c.playing << " playing, " << c.distance << " away, loop " << c.loop;
  }
}

// With 25 playing one more global sound fits, and it brings the count to 26. From then on each way
// of playing is refused, even at zero distance.
TEST_F(AudioManagerTest, GlobalAndArraySoundsObeyOnlyTheCount) {
  Fill(25);
  const AudioClipDefinition blip = Tone(0.5f);
  EXPECT_EQ(manager->ShouldPlayLowPrioritySound(), false);
  EXPECT_NE(manager->PlayClipGlobal(blip), nullptr) << "a global sound ignores distance";
  const AudioManager::Clips clips{blip};
  EXPECT_EQ(manager->PlayClipGlobal(blip), nullptr) << "26 playing";
  EXPECT_EQ(manager->PlayClipGlobal(&clips), nullptr);
  EXPECT_EQ(manager->PlayClipAtPosition(&clips, Vector3::zero()), nullptr);
  EXPECT_EQ(manager->PlayClipAtPosition(blip, Vector3::zero(), 0, true), nullptr);
}

TEST_F(AudioManagerTest, LowPrioritySoundsStopAtFifteen) {
  Fill(14);
  EXPECT_TRUE(manager->ShouldPlayLowPrioritySound());
  Fill(1);
  EXPECT_FALSE(manager->ShouldPlayLowPrioritySound());
}

// With 12 sounds playing the distance limit is in force. The first position is 100 from the moved
// listener and passes; the world origin is 1000 away and does not.
TEST_F(AudioManagerTest, DistanceIsMeasuredFromTheListener) {
  listener->transform()->SetPosition({1000, 0, 0});
  Fill(12);
  EXPECT_TRUE(manager->ShouldPlaySound({1100, 0, 0}, false));
  EXPECT_FALSE(manager->ShouldPlaySound({0, 0, 0}, false)) << "the world origin is far from these ears";
}

TEST_F(AudioManagerTest, EmptyOrMissingArraysPlayNothing) {
  const AudioManager::Clips none;
  auto* target = engine::GameObject::Create("Target")->transform();
  EXPECT_EQ(manager->PlayClipAtPosition(&none, Vector3::zero()), nullptr);
  EXPECT_EQ(manager->PlayClipAtTransform(&none, target), nullptr);
  // The cast gives the null the array type, so the overload for arrays is the one called.
  EXPECT_EQ(manager->PlayClipAtTransform(static_cast<const AudioManager::Clips*>(nullptr), target), nullptr);
  EXPECT_EQ(manager->PlayClipGlobal(&none), nullptr);
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 0);
}

TEST_F(AudioManagerTest, AudibleSoundsAreReportedToTheStealthListeners) {
  std::vector<Vector3> heard;
  // The vector belongs to the test and is reached through a pointer, which has to be set before
  // the first sound is reported.
  struct Ear : engine::Behaviour {
    std::vector<Vector3>* heard = nullptr;
    void Hear(Vector3 position) { heard->push_back(position); }
  };
  auto* ear = engine::GameObject::Create("Ear")->AddComponent<Ear>();
  ear->heard = &heard;
  bus->AddEventListener<Vector3>(GlobalEvents::SoundPlayedAtPosition,
                                 GlobalEventManager::TypedCallback<Vector3>::Bind(ear, &Ear::Hear));
  auto* robot = engine::GameObject::Create("Robot")->transform();
  robot->SetPosition({4, 0, 0});

  EXPECT_NE(manager->PlayClipAtPosition(Tone(0.5f, "sword-clash"), {1, 2, 3}), nullptr);
  EXPECT_NE(manager->PlayClipAtTransform(Tone(0.5f, "robot-foot-step-2"), robot), nullptr);
  EXPECT_NE(manager->PlayClipAtTransform(Tone(0.5f, "door"), robot), nullptr);
  EXPECT_NE(manager->PlayClipGlobal(Tone(0.5f, "menu")), nullptr);
  // Four sounds play but two are reported: the footstep is held back by its clip name and the menu
  // sound has no position to report.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], Vector3(1, 2, 3));
  EXPECT_EQ(heard[1], Vector3(4, 0, 0));

  // Four sounds are playing, so 22 more reach the limit of 26. They are global and therefore add
  // nothing to the heard positions.
  Fill(26 - manager->GetNumSoundsPlaying());
  EXPECT_EQ(manager->PlayClipAtPosition(Tone(0.5f, "refused"), {0, 0, 0}), nullptr);
  EXPECT_EQ(heard.size(), 2u) << "a refused sound is not heard";

  for (const char* quiet : {"jump-up", "classic-alert", "throwing-metal-3", "metal-hit", "fires-flame-thrower"}) {
    const AudioClipDefinition definition = Tone(0.1f, quiet);
    EXPECT_FALSE(manager->ShouldDispatchEventForPlayingClip(&definition)) << quiet;
  }
  const AudioClipDefinition empty;
  // A definition without a clip has no name to judge by; it and a null definition both answer
  // false.
  EXPECT_FALSE(manager->ShouldDispatchEventForPlayingClip(&empty));
  EXPECT_FALSE(manager->ShouldDispatchEventForPlayingClip(nullptr));
}

TEST_F(AudioManagerTest, VolumesFollowTheSettingsAndTheirEvents) {
  settings->SetSoundVolume(0.5f);  // the setter dispatches its event
  EXPECT_EQ(engine::AudioListener::volume(), 0.5f);
  settings->SetMusicVolume(0.25f);
  EXPECT_EQ(manager->MusicAudioSource->volume(), 0.25f);
  // Destroying the manager must also take it off the event bus, or the next volume event would
  // call into a destroyed object. The listener volume is static, so it can still be read
  // afterwards.
  engine::DestroyImmediate(manager->gameObject());
  settings->SetSoundVolume(0.75f);  // the destroyed manager no longer listens
  EXPECT_EQ(engine::AudioListener::volume(), 0.5f);
}

TEST_F(AudioManagerTest, VoiceSettingsAreResetOnceToTheGamesLimits) {
  // Applied after the fixture has initialized the manager, so the voice counts differ from the
  // game's limits when the reset is called by hand.
  engine::AudioSettings::Reset({48000, 1024, 32, 512});
  engine::LogCapture capture(true);
  manager->ResetSettingsForRealAndVirtualVoices();
  EXPECT_TRUE(
      capture.Contains(engine::LogType::Log, "ResetSettingsForRealAndVirtualVoices changing from 32, 512 to 16, 32"));
  EXPECT_TRUE(capture.Contains(engine::LogType::Log, "ResetSettingsForRealAndVirtualVoices done!"));
  EXPECT_EQ(engine::AudioSettings::GetConfiguration().numRealVoices, 16);
  EXPECT_EQ(engine::AudioSettings::GetConfiguration().numVirtualVoices, 32);
  // The counts now match the limits, so a second call must leave the device alone.
  manager->ResetSettingsForRealAndVirtualVoices();
  EXPECT_TRUE(capture.Contains(engine::LogType::Log, "ResetSettingsForRealAndVirtualVoices no change required!"));
}

}  // namespace
