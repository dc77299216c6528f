/*
 * Lets enemy speakers talk, on their own after an idle wait or on request through PlaySpeech, and
 * checks that they take turns. A shared count in the speech manager goes up when a line starts and
 * comes down when it ends, and the speakers consult that shared state before an idle line. Lines
 * come from a small sheet with clips of known length, so each test can step to just before or
 * after a moment of interest.
 */
#include "core/audio/EnemySpeaker.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "core/audio/EnemySpeechManager.h"
#include "story/speech/SpeechAudioManager.h"

namespace {

class EnemySpeakerTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    speeches = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
    speeches->AddSheet("Idle\tGarbageRobot\tHm.\t0\nGarbageRobotDamage\tGarbageRobot\tOuch!\t0\n", "enemy lines");
    // Clips are stored under the line's name with an index. Their lengths, 2 s for the idle line
    // and 1 s for the damage line, are what the step times in the tests are built on.
    speeches->LoadedClips["Audio/Idle0"] = Tone(2.0f, "idle-line").Clip;
    speeches->LoadedClips["Audio/GarbageRobotDamage0"] = Tone(1.0f, "ouch").Clip;
    enemies = engine::GameObject::Create("Enemies")->AddComponent<EnemySpeechManager>();
  }
  // Equal minimum and maximum waits make the idle time exact instead of random. The values are set
  // before the first step, ahead of any waiting.
  EnemySpeaker* Speaker(float minWait, float maxWait) {
    auto* object = engine::GameObject::Create("Enemy");
    object->AddComponent<Character>();
    auto* speaker = object->AddComponent<EnemySpeaker>();
    speaker->IdleSpeechName = "Idle";
    speaker->WaitBetweenIdleSpeak = MinMaxRange{minWait, maxWait};
    return speaker;
  }
  SpeechAudioManager* speeches = nullptr;
  EnemySpeechManager* enemies = nullptr;
};

// The first speaker starts at about 1.0 s and talks until about 3.0 s, so the second one's turn at
// 1.5 s falls inside that line.
TEST_F(EnemySpeakerTest, SpeakersWaitForEachOther) {
  EnemySpeaker* first = Speaker(1.0f, 1.0f);
  EnemySpeaker* second = Speaker(1.5f, 1.5f);
  stepSeconds(1.1);
  EXPECT_TRUE(first->IsSpeaking());
  EXPECT_EQ(enemies->_speakerCount, 1);
  stepSeconds(0.5);
  EXPECT_FALSE(second->IsSpeaking()) << "skips its line while the first speaks";
  stepSeconds(1.6);
  EXPECT_FALSE(first->IsSpeaking());
  // At 3.2 s the second speaker may or may not have begun a line of its own, so only the agreement
  // between count and speaker is checked.
  EXPECT_EQ(enemies->_speakerCount, second->IsSpeaking() ? 1 : 0);
}

// The requested line is over after about 1 s, so at 3 s nobody is speaking. The impatient speaker
// is still held back, because fewer than 5 s have passed since that line.
TEST_F(EnemySpeakerTest, MinimumTimeSinceAnyEnemySpokeHoldsEvenWithoutWaiting) {
  EnemySpeaker* talker = Speaker(100.0f, 100.0f);
  EnemySpeaker* impatient = Speaker(3.0f, 3.0f);
  impatient->WaitForOtherSpeakersToFinish = false;
  impatient->MinTimeSinceLastGlobalSpeech = 5.0f;
  step();
  talker->PlaySpeech("GarbageRobotDamage");
  ASSERT_TRUE(talker->IsSpeaking());
  stepSeconds(3.1);
  EXPECT_FALSE(impatient->IsSpeaking());
}

TEST_F(EnemySpeakerTest, RequestedLinesAndRefusedOnes) {
  EnemySpeaker* speaker = Speaker(100.0f, 100.0f);
  step();
  const Character* robot = speaker->GetComponent<Character>();
  ASSERT_NE(robot, nullptr);
  speaker->PlaySpeech("GarbageRobotDamage");
  ASSERT_TRUE(speaker->IsSpeaking());
  EXPECT_TRUE(robot != nullptr && robot->IsSpeaking()) << "the robot is marked as speaking";
  speaker->PlaySpeech("Idle");  // ignored while speaking
  // A refused request must not raise the count, or it would never return to zero.
  EXPECT_EQ(enemies->_speakerCount, 1);
  stepSeconds(1.2);
  EXPECT_FALSE(speaker->IsSpeaking());
  EXPECT_FALSE(robot != nullptr && robot->IsSpeaking());
  EXPECT_EQ(enemies->_speakerCount, 0);

  speaker->PlaySpeech("NoSuchLine");
  EXPECT_FALSE(speaker->IsSpeaking()) << "a line that never starts leaves the speaker idle";
  EXPECT_EQ(enemies->_speakerCount, 0);
}

TEST_F(EnemySpeakerTest, CountDropsWhenTheSpeakingRobotIsDestroyed) {
  EnemySpeaker* speaker = Speaker(100.0f, 100.0f);
  step();
  speaker->PlaySpeech("GarbageRobotDamage");
  ASSERT_EQ(enemies->_speakerCount, 1);
  engine::DestroyImmediate(speaker->gameObject());
  // Steps past the line's normal end at 1 s, so a second decrement, taking the count to -1, would
  // show up as well.
  stepSeconds(1.2);
  EXPECT_EQ(enemies->_speakerCount, 0);
}

}  // namespace
