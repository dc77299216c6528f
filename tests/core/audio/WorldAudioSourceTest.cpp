#include "core/audio/WorldAudioSource.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"

using engine::Vector3;

namespace {

class WorldAudioSourceTest : public AudioFixture {
 protected:
  struct Counter : engine::Behaviour {
    int calls = 0;
    void Done() { ++calls; }
  };
  Counter* counter = nullptr;
  void SetUp() override {
    AudioFixture::SetUp();
    counter = engine::GameObject::Create("Counter")->AddComponent<Counter>();
  }
  WorldAudioSource::DoneCallback Done() { return WorldAudioSource::DoneCallback::Bind(counter, &Counter::Done); }
};

TEST_F(WorldAudioSourceTest, EndedSoundCallsBackOnceAndIsReused) {
  WorldAudioSource* sound = manager->PlayClipAtPosition(Tone(0.25f), {1, 0, 0});
  ASSERT_NE(sound, nullptr);
  sound->SetDoneCallback(Done());
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 1);
  stepSeconds(0.2);
  EXPECT_EQ(counter->calls, 0);
  stepSeconds(0.2);
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 0);
  step(5);
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(manager->PlayClipAtPosition(Tone(0.25f), {2, 0, 0}), sound) << "the free object serves the next sound";
  EXPECT_EQ(sound->transform()->position(), Vector3(2, 0, 0));
}

TEST_F(WorldAudioSourceTest, StoppingTwiceReturnsTheSoundOnce) {
  WorldAudioSource* first = manager->PlayClipGlobal(Tone(5.0f));
  ASSERT_NE(first, nullptr);
  first->SetDoneCallback(Done());
  first->StopPlaying();
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 0);
  WorldAudioSource* second = manager->PlayClipGlobal(Tone(5.0f));
  ASSERT_EQ(second, first);
  first->StopPlaying();  // a stale handle of the caller stops the new sound, as the pool shares objects
  EXPECT_EQ(counter->calls, 1);
  second->StopPlaying();
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 0);
}

TEST_F(WorldAudioSourceTest, FadeOutFallsLinearlyThenReturnsTheSound) {
  WorldAudioSource* sound = manager->PlayClipAtPosition(Tone(10.0f), Vector3::zero());
  ASSERT_NE(sound, nullptr);
  sound->SetDoneCallback(Done());
  sound->FadeOut(0.5f);
  EXPECT_TRUE(sound->IsFadingOut());
  stepSeconds(0.25);
  EXPECT_NEAR(SourceOf(sound).volume(), 0.5f, 0.05f);
  EXPECT_EQ(counter->calls, 0);
  stepSeconds(0.3);
  EXPECT_EQ(counter->calls, 1);
  EXPECT_FALSE(sound->IsFadingOut());
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 0);
  step(5);
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(WorldAudioSourceTest, FollowsItsTargetAndStaysWhereADestroyedTargetWas) {
  auto* robot = engine::GameObject::Create("Robot");
  robot->transform()->SetPosition({3, 0, 0});
  WorldAudioSource* sound = manager->PlayClipAtTransform(Tone(5.0f), robot->transform());
  ASSERT_NE(sound, nullptr);
  robot->transform()->SetPosition({6, 1, 0});
  step();
  EXPECT_EQ(sound->transform()->position(), Vector3(6, 1, 0));
  engine::DestroyImmediate(robot);
  step(3);
  EXPECT_EQ(sound->transform()->position(), Vector3(6, 1, 0));
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 1) << "keeps playing";
}

TEST_F(WorldAudioSourceTest, StartSettingsPitchAndDistance) {
  struct Case {
    float startTime;
    float expectedTime;
  } const times[] = {{3.0f, 0.99f}, {-1.0f, 0.0f}, {0.5f, 0.5f}};
  for (const Case& c : times) {
    WorldAudioSource* sound = manager->PlayClipGlobal(Tone(5.0f), 0, false, 1, c.startTime);
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(SourceOf(sound).time(), c.expectedTime, 1e-3f) << c.startTime;
    sound->StopPlaying();
  }
  for (int i = 0; i < 20; ++i) {
    WorldAudioSource* varied = manager->PlayClipAtPosition(Tone(1.0f, "tone", 0.2f), {}, 0, false, 2.0f, 1.5f);
    ASSERT_NE(varied, nullptr);
    EXPECT_GE(SourceOf(varied).pitch(), 1.2f);
    EXPECT_LE(SourceOf(varied).pitch(), 1.8f);
    EXPECT_EQ(SourceOf(varied).maxDistance(), 1000.0f);
    varied->StopPlaying();
  }
  WorldAudioSource* exact = manager->PlayClipAtPosition(Tone(1.0f, "tone", 0.0001f), {}, 0, false, 1.0f, 1.5f);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(SourceOf(exact).pitch(), 1.5f);
  exact->SetPitchOffset(-0.25f);
  EXPECT_EQ(SourceOf(exact).pitch(), 0.75f);
  exact->VaryPitch(0.1f);
  EXPECT_GE(SourceOf(exact).pitch(), 0.9f);
  EXPECT_LE(SourceOf(exact).pitch(), 1.1f);
  exact->SetVolume(0.3f);
  EXPECT_EQ(SourceOf(exact).volume(), 0.3f);
}

TEST_F(WorldAudioSourceTest, DelayedSoundCountsFromWhenItIsScheduled) {
  WorldAudioSource* sound = manager->PlayClipAtPosition(Tone(0.1f), {}, 0.5f);
  ASSERT_NE(sound, nullptr);
  sound->SetDoneCallback(Done());
  step(3);
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 1);
  stepSeconds(0.7);
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 0);
}

}  // namespace
