// Robots speak typed sentences through a growing pool of voices, each with a
// floating subtitle; the commentator remarks on a saw blade that cannot cut.
#include "story/speech/DynamicCommentaryManager.h"
#include "story/speech/RealtimeSpeechManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "robots/Character.h"
#include "tests/story/speech/SpeechFixture.h"
#include "ui/widgets/FollowWorldPosition.h"

namespace {

// Spaces and letter case survive and only the marks go, so a sheet row meant for a typed sentence
// must be named with the prefix and the bare words.
TEST(RealtimeSentenceKeyTest, PunctuationIsStripped) {
  EXPECT_EQ(RealtimeSpeechController::GetSentenceKey("Hello, world!"), "Realtime_Hello world");
  EXPECT_EQ(RealtimeSpeechController::GetSentenceKey("Wait, what?! No."), "Realtime_Wait what No");
}

// Adds the realtime manager to the speech fixture. All sentences use the same default voice
// settings, so their lengths differ by text alone.
class RealtimeSpeechTest : public SpeechFixture {
 protected:
  void SetUp() override {
    SpeechFixture::SetUp();
    realtime = engine::GameObject::Create("Realtime")->AddComponent<RealtimeSpeechManager>();
  }
  // A bare Character without a name-tag anchor, which is why its label follows the robot's own
  // transform.
  Character* Robot(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<Character>(); }
  RealtimeSpeechManager* realtime = nullptr;
  RealtimeVoiceSettings voice;
};

TEST_F(RealtimeSpeechTest, EachTalkingRobotHasItsOwnVoiceAndAFreedVoiceIsReused) {
  Character* robots[3] = {Robot("A"), Robot("B"), Robot("C")};
  // One short and two long sentences: the first voice must fall free while the other two are still
  // in use.
  realtime->PlayRealtimeSentenceAtTransform("Hi.", robots[0], voice);
  realtime->PlayRealtimeSentenceAtTransform("A much longer sentence than the first one.", robots[1], voice);
  realtime->PlayRealtimeSentenceAtTransform("Another rather long sentence for the third.", robots[2], voice);
  ASSERT_EQ(realtime->GetInstantiatedControllers().size(), 3u);
  for (Character* robot : robots) EXPECT_TRUE(robot->IsSpeaking());
  EXPECT_EQ(realtime->GetShownLabels().size(), 3u);
  const auto* follow = realtime->GetShownLabels().front()->GetComponent<FollowWorldTransform>();
  EXPECT_EQ(follow->TargetTransform(), robots[0]->transform()) << "over the robot without a name-tag anchor";

  // The measured length tells how long to step, and measuring must not add a fourth voice, as the
  // pool's size is checked again right after.
  const float hi = realtime->GetRealtimeSpeechLength("Hi.", voice);
  ASSERT_GT(hi, 0.0f);
  EXPECT_EQ(realtime->GetInstantiatedControllers().size(), 3u) << "the measuring voice stays out of the pool";
  // The extra 0.2 s leaves room for the end of the sentence to be noticed and for the label to be
  // given back.
  stepSeconds(static_cast<double>(hi) + 0.2);
  EXPECT_FALSE(robots[0]->IsSpeaking());
  EXPECT_TRUE(robots[1]->IsSpeaking());
  EXPECT_EQ(realtime->GetShownLabels().size(), 2u) << "the label went back to its pool";
  // Two voices are still busy, so a pool that did not reuse the first robot's voice would grow to
  // four here.
  realtime->PlayRealtimeSentenceAtTransform("Again.", Robot("D"), voice);
  EXPECT_EQ(realtime->GetInstantiatedControllers().size(), 3u) << "the free voice speaks";
}

TEST_F(RealtimeSpeechTest, ASentenceInTheSheetsShowsItsTranslationAndARobotGoneStillFreesTheVoice) {
  // The row's name is exactly the key that GetSentenceKey makes of "Hello, world!"; that match is
  // how the typed sentence finds its translated subtitle.
  speech->AddSheet("Realtime_Hello world\tRealtimeSubstitution\tHallo Welt!\t0\n", "realtime");
  Character* robot = Robot("Talker");
  realtime->PlayRealtimeSentenceAtTransform("Hello, world!", robot, voice);
  ASSERT_EQ(realtime->GetShownLabels().size(), 1u);
  EXPECT_EQ(realtime->GetShownLabels().front()->Label->text(), "Hallo Welt!") << "synthesised, but subtitled";
  // The robot goes while its sentence is running, so both the label and the voice must be released
  // without it.
  engine::Destroy(robot->gameObject());
  stepSeconds(3.0);
  EXPECT_TRUE(realtime->GetShownLabels().empty());
  EXPECT_FALSE(realtime->GetInstantiatedControllers().front()->IsSpeaking());
}

TEST_F(RealtimeSpeechTest, TheSawBladeRemarkComesOncePerLevelAndNeverOverSpeech) {
  speech->AddSheet("SpidertronIsImmuneToSawblades\tAnalysisBot\tImmune.\t0\nBusy\tCommentatron\tBusy.\t30\n", "x");
  engine::GameObject::Create("Commentary")->AddComponent<DynamicCommentaryManager>();
  // Gives the commentary manager a frame to start before the first event is dispatched.
  step();
  speech->PlaySequence("Busy", false, 0.0f, nullptr);
  // No frame has passed since "Busy" was started: a sequence counts as speech from the moment
  // PlaySequence returns.
  bus->Dispatch(GlobalEvents::EnvironmentBladeFailedToCut);
  EXPECT_EQ(speech->GetPlayCount("SpidertronIsImmuneToSawblades"), 0) << "someone is talking";
  speech->StopCurrentSequence();
  // The remark refused a moment ago was not used up; the same event plays it as soon as nobody is
  // talking.
  bus->Dispatch(GlobalEvents::EnvironmentBladeFailedToCut);
  EXPECT_EQ(speech->GetPlayCount("SpidertronIsImmuneToSawblades"), 1);
  // Silence is restored before the next event, so that the once-per-level rule is the only thing
  // left to hold the remark back.
  speech->StopCurrentSequence();
  bus->Dispatch(GlobalEvents::EnvironmentBladeFailedToCut);
  EXPECT_EQ(speech->GetPlayCount("SpidertronIsImmuneToSawblades"), 1) << "once per level";
  // A new level allows the remark again but leaves the play count alone, hence the total of 2.
  bus->Dispatch(GlobalEvents::LevelSpawned);
  bus->Dispatch(GlobalEvents::EnvironmentBladeFailedToCut);
  EXPECT_EQ(speech->GetPlayCount("SpidertronIsImmuneToSawblades"), 2);
}

}  // namespace
