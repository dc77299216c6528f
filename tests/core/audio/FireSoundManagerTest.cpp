/*
 * Drives the fire sounds through requests for idle flames and through repeated calls that keep
 * lava bubbling, and judges them by the pooled sounds that result. Flames are limited by a minimum
 * gap between starts and by a maximum number, with the oldest faded out to make room. The manager
 * keeps hold of pooled sounds that may end and be reused, so it must recognise the ones that are
 * no longer its own. The limits are set on the component within each test.
 */
#include "core/audio/FireSoundManager.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "core/audio/AudioLibrary.h"

namespace {

class FireSoundManagerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // The fire manager takes its clips from the library, which is therefore created first; the
    // step lets the new components start before a test uses them.
    engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    fire = engine::GameObject::Create("Fire")->AddComponent<FireSoundManager>();
    part = engine::GameObject::Create("BurningPart")->transform();
    step();
  }
  FireSoundManager* fire = nullptr;
  engine::Transform* part = nullptr;
};

// Requests come at about 1.0, 1.2 and 1.6 s. The second is too early for the 0.5 s gap; the third
// is 0.6 s after the last flame that started, so a refused request does not restart the wait.
TEST_F(FireSoundManagerTest, FlameStartsAreSpacedOnThePhysicsClock) {
  fire->MinSecondsBetweenIdleFlameStarts = 0.5f;
  fire->MaxIdleFlames = 10;
  stepSeconds(1.0);
  EXPECT_NE(fire->RequestStartIdleFlame(part), nullptr);
  stepSeconds(0.2);
  EXPECT_EQ(fire->RequestStartIdleFlame(part), nullptr);
  stepSeconds(0.4);
  WorldAudioSource* third = fire->RequestStartIdleFlame(part);
  ASSERT_NE(third, nullptr);
  EXPECT_GE(SourceOf(third).pitch(), 0.9f);
  EXPECT_LE(SourceOf(third).pitch(), 1.1f);
  EXPECT_LE(SourceOf(third).time(), 1.0f);
  EXPECT_EQ(SourceOf(third).maxDistance(), 250.0f) << "half the usual reach";
}

TEST_F(FireSoundManagerTest, OldestFlameFadesToMakeRoom) {
  fire->MinSecondsBetweenIdleFlameStarts = 0.0f;
  fire->MaxIdleFlames = 3;
  std::vector<WorldAudioSource*> flames;
  for (int i = 0; i < 4; ++i) {
    // This call does not apply the maximum, which is how four flames can exist under a limit of
    // three.
    flames.push_back(fire->StartOneMoreIdleFlame(part));
    ASSERT_NE(flames.back(), nullptr);
  }
  ASSERT_EQ(fire->GetNumIdleFlames(), 4);
  stepSeconds(0.1);
  ASSERT_NE(fire->RequestStartIdleFlame(part), nullptr);
  EXPECT_TRUE(flames[0]->IsFadingOut());
  EXPECT_FALSE(flames[1]->IsFadingOut());
  // One flame begins to fade and one starts, so the number stays at four: a fading flame is no
  // longer counted, though it is heard until the fade ends.
  EXPECT_EQ(fire->GetNumIdleFlames(), 4);
  stepSeconds(0.2);
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 4) << "the oldest has faded out";
}

TEST_F(FireSoundManagerTest, AnEndedFlameIsNeverTouchedAgain) {
  fire->MinSecondsBetweenIdleFlameStarts = 0.0f;
  // With a limit of zero, a flame still on the list would be faded at once, so a stale entry could
  // not go unnoticed.
  fire->MaxIdleFlames = 0;
  WorldAudioSource* flame = fire->StartOneMoreIdleFlame(part);
  ASSERT_NE(flame, nullptr);
  flame->StopPlaying();
  // The pool hands the same object to another sound.
  WorldAudioSource* other = manager->PlayClipAtPosition(Tone(5.0f), {});
  // The test only means something if the pool really reused the object, so that is asserted first.
  ASSERT_EQ(other, flame);
  fire->EnsureRoomForOneMoreFlame();
  EXPECT_FALSE(other->IsFadingOut());
  EXPECT_EQ(fire->GetNumIdleFlames(), 0);
}

TEST_F(FireSoundManagerTest, LavaBubblesComeInGroupsOfTwoToFour) {
  fire->MinBubblesInGroup = 2;
  // The upper bound is exclusive: 2 and 5 give groups of two, three or four.
  fire->MaxBubblesInGroup = 5;
  fire->MinSecondsBetweenLavaBubbles = 0.05f;
  fire->MinSecondsBetweenLavaBubbleGroups = 0.3f;
  stepSeconds(1.0);
  std::vector<float> bubbles;
  for (int frame = 0; frame < 6000; ++frame) {
    // Counting just before and after the call, with no step between, keeps a bubble that ends from
    // hiding one that starts.
    const int before = manager->GetNumSoundsPlaying();
    fire->KeepBubbling({0, 0, 0});
    if (manager->GetNumSoundsPlaying() > before) bubbles.push_back(engine::Time::fixedTime());
    step();
  }
  // Within a group bubbles follow each other closely; a group ends with a
  // pause longer than the group gap.
  std::vector<int> groups{1};
  // Splits the start times into groups. Times of 1.0, 1.06 and 1.5 have gaps of 0.06 and 0.44,
  // which makes a group of two followed by a new group of one.
  for (std::size_t i = 1; i < bubbles.size(); ++i) {
    const float gap = bubbles[i] - bubbles[i - 1];
    if (gap > 0.3f) {
      groups.push_back(1);
    } else {
      EXPECT_LT(gap, 0.2f);
      ++groups.back();
    }
  }
  groups.pop_back();  // the run may end inside a group
  ASSERT_GT(groups.size(), 50u);
  // Indexed by group size, so the two assertions in the loop also keep the index inside the array.
  int counts[5] = {};
  for (int size : groups) {
    ASSERT_GE(size, 2);
    ASSERT_LE(size, 4);
    ++counts[size];
  }
  // Two thirds of groups go on past two bubbles, a third of those past three.
  const double total = static_cast<double>(groups.size());
  // One third of groups stop at two. Four needs both continuations, 2/3 times 1/3, or 2/9; the
  // remaining 4/9 are threes. The wide tolerance allows for a sample that may be little more than
  // 50 groups.
  EXPECT_NEAR(counts[2] / total, 1.0 / 3.0, 0.12);
  EXPECT_NEAR(counts[4] / total, 2.0 / 9.0, 0.12);
}

}  // namespace
