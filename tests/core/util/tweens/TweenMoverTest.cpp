/*
 * Covers the tween settings and the component that plays them. The first test checks which entries
 * the settings write into the argument table. The fixture then puts a mover on one object and a
 * callback recorder on another, starts tweens and steps time to check positions, values and
 * completions. Most tweens are linear, so the expected value at any moment is simple proportion.
 */
#include "core/util/TweenMover.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Vector3;

namespace {

TEST(TweenHashTest, ArgumentTableFollowsTheSettings) {
  TweenHash hash;
  EXPECT_EQ(hash.TimeToTravel, 1.0f);
  EXPECT_EQ(hash.Speed, -1.0f);
  EXPECT_EQ(hash.EaseType, EaseType::easeInQuad);
  hash.TimeToTravel = 2.0f;
  hash.Delay = 0.5f;
  EXPECT_EQ(hash.GetTotalTime(), 2.5f);

  struct Case {
    float time;
    float delay;
    bool ignoreTimeScale;
    // Compared in order, so "delay" has to come before "time". A zero time or delay writes no
    // entry, and ignoring the time scale writes its own entry in place of the time.
    std::vector<std::string> keys;
  } const cases[] = {
      {0.3f, 0.0f, false, {"easeType", "islocal", "time"}},
      {0.3f, 0.5f, false, {"easeType", "islocal", "delay", "time"}},
      {0.0f, 0.0f, false, {"easeType", "islocal"}},
      {0.3f, 0.0f, true, {"easeType", "islocal", "ignoretimescale"}},
  };
  for (const Case& c : cases) {
    TweenHash h;
    h.EaseType = EaseType::linear;
    h.TimeToTravel = c.time;
    h.Delay = c.delay;
    h.IgnoreTimeScale = c.ignoreTimeScale;
    const TweenArguments arguments = h.GetHash();
    std::vector<std::string> keys;
    for (const auto& entry : arguments.entries()) keys.push_back(entry.first);
    EXPECT_EQ(keys, c.keys) << c.time << " " << c.delay << " " << c.ignoreTimeScale;
    // Only the first two cases carry a time entry. The last one asks for 0.3 s, but the time is
    // left out of its table and it reads back as 1.
    EXPECT_EQ(arguments.time(), c.time > 0.0f && !c.ignoreTimeScale ? c.time : 1.0f) << "the default lasts a second";
    EXPECT_EQ(arguments.easeType(), EaseType::linear);
  }
}

class TweenMoverTest : public engine::testing::EngineFixture {
 protected:
  // Two counters show which of two competing tweens completed, and the list keeps the numbers in
  // the order they were delivered.
  struct Calls : engine::Behaviour {
    int a = 0;
    int b = 0;
    std::vector<float> values;
    void A() { ++a; }
    void B() { ++b; }
    void Value(float v) { values.push_back(v); }
  };
  void SetUp() override {
    object = engine::GameObject::Create("Moving");
    mover = object->AddComponent<TweenMover>();
    calls = engine::GameObject::Create("Calls")->AddComponent<Calls>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // The time scale is global. A test that slows or stops time would otherwise pass its scale on
    // to the next one.
    engine::Time::SetTimeScale(1.0f);
  }
  TweenMover::Callback A() { return TweenMover::Callback::Bind(calls, &Calls::A); }
  TweenMover::Callback B() { return TweenMover::Callback::Bind(calls, &Calls::B); }
  static TweenHash Linear(float seconds, bool realTime = false) {
    TweenHash hash;
    hash.EaseType = EaseType::linear;
    hash.TimeToTravel = seconds;
    hash.IgnoreTimeScale = realTime;
    return hash;
  }
  engine::GameObject* object = nullptr;
  TweenMover* mover = nullptr;
  Calls* calls = nullptr;
};

TEST_F(TweenMoverTest, MoveRunsInGameTimeAndSlowsWithTheTimeScale) {
  mover->MoveTo({3, 0, 0}, Linear(0.3f), A());
  stepSeconds(0.15);
  EXPECT_NEAR(object->transform()->position().x, 1.5f, 0.11f);
  stepSeconds(0.2);
  EXPECT_EQ(object->transform()->position(), Vector3(3, 0, 0));
  EXPECT_EQ(calls->a, 1);

  engine::Time::SetTimeScale(0.5f);
  mover->MoveTo({0, 0, 0}, Linear(0.3f), B());
  // At half speed 0.35 s advance game time by 0.175 s, short of the 0.3 s needed. The next 0.3 s
  // bring it to 0.325 s, and the tween completes.
  stepSeconds(0.35);
  EXPECT_EQ(calls->b, 0) << "0.3 s of game time takes 0.6 s at half speed";
  stepSeconds(0.3);
  EXPECT_EQ(calls->b, 1);
}

TEST_F(TweenMoverTest, RealTimeTweenTakesTheDefaultSecondAndIgnoresPause) {
  engine::Time::SetTimeScale(0.0f);
  // The 0.3 s asked for are not used: a real-time tween lasts the default second. It is therefore
  // halfway, at x = 1, after 0.5 s and finished after 1.05 s, even though game time stands still.
  mover->MoveTo({2, 0, 0}, Linear(0.3f, true), A());
  stepSeconds(0.5);
  EXPECT_NEAR(object->transform()->position().x, 1.0f, 0.1f);
  stepSeconds(0.55);
  EXPECT_EQ(object->transform()->position(), Vector3(2, 0, 0));
  EXPECT_EQ(calls->a, 1);
}

TEST_F(TweenMoverTest, DelayHoldsTheStartAndTheStartIsReadWhenItEnds) {
  TweenHash hash = Linear(0.5f);
  hash.Delay = 0.5f;
  mover->MoveTo({0, 4, 0}, hash, A());
  stepSeconds(0.25);
  // Moved by hand during the delay. The tween must leave this alone until the delay ends and then
  // start from y = 2, not from the 0 it had when MoveTo was called.
  object->transform()->SetPosition({0, 2, 0});
  stepSeconds(0.2);
  EXPECT_EQ(object->transform()->position(), Vector3(0, 2, 0));
  // 0.75 s in total, so the move has run for half of its 0.5 s and y is near 3. The next wait
  // passes the end at 1 s.
  stepSeconds(0.3);
  EXPECT_GT(object->transform()->position().y, 2.0f);
  stepSeconds(0.3);
  EXPECT_EQ(object->transform()->position().y, 4.0f);
  EXPECT_EQ(calls->a, 1);
}

TEST_F(TweenMoverTest, NewerTweenOfAKindTakesTheCompletionSlot) {
  mover->MoveTo({5, 0, 0}, Linear(0.5f), A());
  step(5);
  // Started while the first move is under way. Only the newer completion may fire, and the final x
  // of 0 shows that the older move no longer pulls towards 5.
  mover->MoveTo({0, 0, 5}, Linear(0.5f), B());
  stepSeconds(1.0);
  EXPECT_EQ(calls->a, 0);
  EXPECT_EQ(calls->b, 1);
  EXPECT_EQ(object->transform()->position(), Vector3(0, 0, 5));
}

TEST_F(TweenMoverTest, StopAllTweensFreezesTheObjectAndDropsCallbacks) {
  mover->MoveTo({6, 0, 0}, Linear(1.0f), A());
  mover->ScaleTo({2, 2, 2}, Linear(1.0f), B());
  stepSeconds(0.5);
  // Both tweens are about halfway. The wait that follows is long enough for either to finish, so
  // unchanged values and a count of 0 prove that they were stopped.
  mover->StopAllTweens();
  const Vector3 at = object->transform()->position();
  const Vector3 scale = object->transform()->localScale();
  stepSeconds(1.0);
  EXPECT_EQ(object->transform()->position(), at);
  EXPECT_EQ(object->transform()->localScale(), scale);
  EXPECT_EQ(calls->a + calls->b, 0);
}

TEST_F(TweenMoverTest, SingleAxisMoveChangesOnlyItsAxis) {
  mover->MoveYTo(3.0f, Linear(0.5f), A());
  for (int i = 0; i < 40; ++i) {
    Vector3 p = object->transform()->position();
    // Something else pushes the object along x while y is tweened. If the tween wrote back a whole
    // stored position, these pushes would be lost. As it is, 40 frames of 0.1 add up to 4.
    p.x += 0.1f;
    object->transform()->SetPosition(p);
    step();
  }
  EXPECT_EQ(object->transform()->position().y, 3.0f);
  EXPECT_NEAR(object->transform()->position().x, 4.0f, 1e-3f);
  EXPECT_EQ(calls->a, 1);
}

TEST_F(TweenMoverTest, NumberTweenClearsBothSlotsBeforeItsCompletion) {
  // No completion is given here, only an update callback. The values must never fall and must end
  // exactly on 1.
  mover->TweenNumberTo(0, 1, Linear(0.2f), nullptr, TweenMover::UpdateCallback::Bind(calls, &Calls::Value));
  stepSeconds(0.3);
  ASSERT_FALSE(calls->values.empty());
  EXPECT_EQ(calls->values.back(), 1.0f);
  for (std::size_t i = 1; i < calls->values.size(); ++i) EXPECT_GE(calls->values[i], calls->values[i - 1]);

  // With a completion: a new number tween started inside it keeps its own callbacks.
  calls->values.clear();
  // Starts a second number tween from inside the completion of the first. The mover has to clear
  // its callback slots before it calls the completion; clearing them afterwards would wipe the
  // callbacks just set here.
  struct Chain : engine::Behaviour {
    TweenMover* mover = nullptr;
    engine::Delegate<void(float)> update;
    TweenMover::Callback done;
    int chained = 0;
    void Restart() {
      // Restarts only the first time, so the chain ends after one extra tween.
      if (chained++ == 0) mover->TweenNumberTo(10, 20, Linear(0.2f), done, update);
    }
  };
  auto* chain = engine::GameObject::Create("Chain")->AddComponent<Chain>();
  chain->mover = mover;
  chain->update = TweenMover::UpdateCallback::Bind(calls, &Calls::Value);
  chain->done = A();
  mover->TweenNumberTo(0, 1, Linear(0.2f), TweenMover::Callback::Bind(chain, &Chain::Restart),
                       TweenMover::UpdateCallback::Bind(calls, &Calls::Value));
  // The two tweens take 0.2 s each, about 0.4 s together, so both are over by now.
  stepSeconds(0.6);
  EXPECT_EQ(chain->chained, 1);
  EXPECT_EQ(calls->a, 1);
  ASSERT_FALSE(calls->values.empty());
  EXPECT_EQ(calls->values.back(), 20.0f);
}

TEST_F(TweenMoverTest, ValueTweensDriveTheirComponents) {
  auto* light = object->AddComponent<engine::Light>();
  light->SetIntensity(0.0f);
  // Light intensity, shadow strength and rotation run side by side on one mover without replacing
  // each other, since they are different kinds of tween.
  mover->LightIntensityTo(2.0f, Linear(0.5f), A());
  mover->LightShadowStrengthTo(0.0f, Linear(0.5f));
  mover->RotateTo({0, 90, 0}, Linear(0.5f));
  stepSeconds(0.6);
  EXPECT_EQ(light->intensity(), 2.0f);
  EXPECT_EQ(light->shadowStrength(), 0.0f);
  EXPECT_NEAR(object->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(calls->a, 1);

  // Without the component the tween does nothing.
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<TweenMover>();
  // This object has neither an image nor a camera. Nothing is asserted; the test passes if the
  // calls and the following frames go through.
  bare->ImageAlphaTo(0.0f, Linear(0.1f));
  bare->FieldOfViewTo(30.0f, Linear(0.1f));
  stepSeconds(0.2);
}

TEST_F(TweenMoverTest, PathMoveVisitsThePointsInOrder) {
  // The path starts from where the object stands, so its two legs are 2 units each. Half of the
  // second brings it to the corner at (2, 0, 0).
  mover->MoveTo(std::vector<Vector3>{{2, 0, 0}, {2, 0, 2}}, Linear(1.0f), A());
  stepSeconds(0.5);
  EXPECT_NEAR(object->transform()->position().x, 2.0f, 0.1f);
  EXPECT_NEAR(object->transform()->position().z, 0.0f, 0.1f);
  stepSeconds(0.55);
  EXPECT_EQ(object->transform()->position(), Vector3(2, 0, 2));
  EXPECT_EQ(calls->a, 1);
}

}  // namespace
