// The commentators' faces: how a face steps through a clip's loudness, the
// jaw's glide, and what a commentator robot does with overlapping sentences,
// its death and its head.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "robots/Character.h"
#include "story/speech/CommentatorAnimator.h"
#include "story/speech/CommentatorJawAnimator.h"
#include "story/speech/ISpeechAnimator.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Writes down every call the mouth animation makes on it.
class RecordingFace : public ISpeechAnimator {
 public:
  std::vector<std::string> calls;
  void PlaySpeechAnimation(float) override { calls.push_back("play"); }
  // Keeps the first four characters of the six-decimal text, so 0.4 is noted as "0.40" and 1 as
  // "1.00". The value is cut, not rounded.
  void SetIntensity(float intensity) override { calls.push_back(std::to_string(intensity).substr(0, 4)); }

 protected:
  // The two hooks bracket a sentence: the start is noted before the play call, the stop after the
  // closing zero intensity.
  void onStartedSpeaking() override { calls.push_back("start"); }
  void onStoppedSpeaking() override { calls.push_back("stop"); }
};

class CommentatorFaceTest : public engine::testing::EngineFixture {
 protected:
  // The time scale is global state, so a test that slows time would slow the tests after it as
  // well if it were not put back here.
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    EngineFixture::TearDown();
  }

  RecordingFace* Face() { return GameObject::Create("Face")->AddComponent<RecordingFace>(); }

  // A commentator that is part of a robot, with glowing eyes and a jaw.
  CommentatorAnimator* CommentatorRobot(Character** robot) {
    // The face sits on a head below the body that carries the Character, and the jaw hangs below
    // the head. The tests rely on that chain: the robot's death reaches the face, and the face's
    // speaking state reaches the robot.
    GameObject* body = GameObject::Create("Commentatron");
    *robot = body->AddComponent<Character>();
    GameObject* head = GameObject::Create("Head", body->transform());
    auto* face = head->AddComponent<CommentatorAnimator>();
    face->EyeGlowMaterial = std::make_shared<engine::Material>();
    // The glow is the base plus the multiplier times the intensity, so full intensity gives 0.5 +
    // 2.0 * 1 = 2.5.
    face->EyeGlowBase = 0.5f;
    face->EyeGlowMultiplier = 2.0f;
    face->HeadTransform = head->transform();
    face->JawAnimator = GameObject::Create("Jaw", head->transform())->AddComponent<CommentatorJawAnimator>();
    face->JawRotationRange = {0.0f, 20.0f};
    face->JawOpenPos = Vector3(0, -0.1f, 0);
    // Gives the new components one frame before a test uses them.
    step();
    return face;
  }
};

TEST_F(CommentatorFaceTest, LoudnessIsDoubledCappedAndEndsClosed) {
  RecordingFace* face = Face();
  // The values 0.2, 0.6 and 0.3 double to 0.4, 1.2 and 0.6, and the middle one is capped at 1. At
  // 0.1 s each they are over after 0.3 s, so 0.35 s of stepping also covers the closing zero and
  // the stop.
  face->PlayMouthAnimation(0.3f, {0.2f, 0.6f, 0.3f}, face, 0.1f);
  stepSeconds(0.35);
  EXPECT_EQ(face->calls, (std::vector<std::string>{"start", "play", "0.40", "1.00", "0.60", "0.00", "stop"}));

  face->calls.clear();
  // No frame is stepped after this call: with no values, the whole run from start to stop happens
  // inside it.
  face->PlayMouthAnimation(0.0f, {}, face, 0.1f);
  EXPECT_EQ(face->calls, (std::vector<std::string>{"start", "play", "0.00", "stop"})) << "no loudness: over at once";
}

// The speech manager passes 0.1 s times the time scale as the wait, which
// keeps the mouth at a tenth of a real second per value.
TEST_F(CommentatorFaceTest, AtHalfTimeScaleEachValueStillTakesATenthOfARealSecond) {
  engine::Time::SetTimeScale(0.5f);
  RecordingFace* face = Face();
  // The wait becomes 0.05 s of game time, which lasts 0.1 s of real time at half speed.
  face->PlayMouthAnimation(0.3f, {0.1f, 0.2f, 0.3f}, face, 0.1f * engine::Time::timeScale());
  stepSeconds(0.25);
  // The five calls are the start, the play and three intensities; the third value is set at about
  // 0.2 s and holds until 0.3 s.
  EXPECT_EQ(face->calls.size(), 5u) << "three values after a quarter of a real second";
  stepSeconds(0.15);
  EXPECT_EQ(face->calls.back(), "stop");
}

TEST_F(CommentatorFaceTest, TheJawTurnsTheShortWayRound) {
  struct Case {
    float from, to, turn;
  };
  // From 10 to 300 is 290 degrees upwards, so the jaw goes 70 downwards instead. An exact half
  // turn, 0 to 180, comes out positive.
  for (const Case c : {Case{10, 300, -70}, Case{0, 350, -10}, Case{350, 10, 20}, Case{0, 180, 180}, Case{90, 90, 0},
                       Case{-30, 30, 60}})
    EXPECT_FLOAT_EQ(CommentatorJawAnimator::ShortestAngle(c.from, c.to), c.turn) << c.from << " to " << c.to;

  auto* jaw = GameObject::Create("Jaw")->AddComponent<CommentatorJawAnimator>();
  jaw->transform()->SetLocalEulerAngles(Vector3(10, 0, 0));
  jaw->SetTargetPosition(Vector3(0, -1, 0), 300.0f, 0.1f);
  stepSeconds(0.05);
  // The turn is -70 degrees from 10, so half of it ends at 10 - 35 = -25. The comparison goes
  // through ShortestAngle because the same pose may read as 335.
  EXPECT_NEAR(CommentatorJawAnimator::ShortestAngle(jaw->transform()->localEulerAngles().x, -25.0f), 0.0f, 1.0f)
      << "half way down the short side";
  // A new target mid-way starts from where the jaw is.
  jaw->SetTargetPosition(Vector3::zero(), 10.0f, 0.1f);
  // Twice the glide time, so this also shows that the jaw stays on its target once it has arrived.
  stepSeconds(0.2);
  EXPECT_NEAR(CommentatorJawAnimator::ShortestAngle(jaw->transform()->localEulerAngles().x, 10.0f), 0.0f, 1e-2f);
  EXPECT_NEAR(jaw->transform()->localPosition().magnitude(), 0.0f, 1e-4f);
}

TEST_F(CommentatorFaceTest, IntensityLightsTheEyesAndOpensTheJaw) {
  Character* robot = nullptr;
  CommentatorAnimator* face = CommentatorRobot(&robot);
  face->SetIntensity(1.0f);
  EXPECT_FLOAT_EQ(face->EyeGlowMaterial->GetFloat("_GlowAmount"), 2.5f);
  stepSeconds(0.2);
  const engine::Transform* jaw = face->JawAnimator->transform();
  // Full intensity puts the jaw at its open position and at the upper end of its rotation range.
  EXPECT_NEAR(jaw->localPosition().y, -0.1f, 1e-4f);
  EXPECT_NEAR(jaw->localEulerAngles().x, 20.0f, 1e-2f);
}

TEST_F(CommentatorFaceTest, OverlappingSentencesKeepTheRobotSpeakingUntilBothEnd) {
  Character* robot = nullptr;
  CommentatorAnimator* face = CommentatorRobot(&robot);
  face->PlayMouthAnimation(0.3f, {0.5f, 0.5f, 0.5f}, face, 0.1f);
  stepSeconds(0.05);
  face->PlayMouthAnimation(0.1f, {0.5f}, face, 0.1f);
  EXPECT_EQ(face->GetStartedSpeakingCount(), 2);
  // The first sentence runs from 0 to 0.3 s, the second from 0.05 to 0.15 s. At 0.17 s just the
  // second has ended, and at 0.37 s both have. The robot's speaking flag therefore has to follow
  // the count, not the latest stop.
  stepSeconds(0.12);
  EXPECT_EQ(face->GetStartedSpeakingCount(), 1) << "the short one is over";
  EXPECT_TRUE(robot->IsSpeaking());
  stepSeconds(0.2);
  EXPECT_EQ(face->GetStartedSpeakingCount(), 0);
  EXPECT_FALSE(robot->IsSpeaking());
}

TEST_F(CommentatorFaceTest, ADeadCommentatorGetsNoMoreIntensitiesAndStopsTurning) {
  Character* robot = nullptr;
  CommentatorAnimator* face = CommentatorRobot(&robot);
  face->PlayMouthAnimation(0.3f, {0.5f, 0.5f, 0.5f}, face, 0.1f);
  robot->Kill(nullptr, DamageSourceType::Sword, 0);
  EXPECT_FALSE(face->enabled());
  // Intensities from 0 to 1 give a glow between 0.5 and 2.5, so -1 can remain only if nothing
  // writes to the material any more.
  face->EyeGlowMaterial->SetFloat("_GlowAmount", -1.0f);
  stepSeconds(0.4);
  EXPECT_FLOAT_EQ(face->EyeGlowMaterial->GetFloat("_GlowAmount"), -1.0f);
  // The count has to run down even on a disabled face, or the dead robot would be left marked as
  // speaking.
  EXPECT_EQ(face->GetStartedSpeakingCount(), 0) << "its sentence still ends";
  EXPECT_FALSE(robot->IsSpeaking());

  // A disabled face no longer straightens its head.
  face->HeadTransform->SetLocalEulerAngles(Vector3(0, 40, 0));
  // On an enabled face this setting turns the head straight within one frame, so the 40 degrees
  // survive only because the face is disabled.
  face->DontLookAtPlayer = true;
  step();
  EXPECT_NEAR(face->HeadTransform->localEulerAngles().y, 40.0f, 1e-3f);
}

TEST_F(CommentatorFaceTest, AHeadThatMayNotLookStaysStraight) {
  Character* robot = nullptr;
  CommentatorAnimator* face = CommentatorRobot(&robot);
  for (const bool dontLook : {true, false}) {
    face->DontLookAtPlayer = dontLook;
    face->SetLookAtPlayerEnabled(dontLook);  // one of the two forbids it each time
    // Tilted anew on each pass, since the pass before leaves the head straight and the second
    // check would otherwise hold without any work being done.
    face->HeadTransform->SetLocalEulerAngles(Vector3(10, 40, 0));
    step();
    EXPECT_NEAR(face->HeadTransform->localEulerAngles().magnitude(), 0.0f, 1e-3f) << dontLook;
  }
}

}  // namespace
