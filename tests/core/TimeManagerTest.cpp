/*
 * Checks how pauses, timed distortions and the base scale combine into the one global engine time
 * scale. The fixture builds a new event bus and manager for each test; the tests then call the
 * manager, advance the clock with step or stepSeconds and read the result through scale(). Because
 * the scale is process-wide state, it is set to 1 both before and after a test.
 */
#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ErrorManager.h"
#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"

namespace {

class TimeManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Time::SetTimeScale(1.0f);
    bus = engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
    time = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    time->PausedTimeScale = 0.0f;
    // A flat curve keeps the enemy swing factor at exactly 0.3 however much time has passed.
    time->EnemyAttackAnimationCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.3f);
    // Rises from 0.2 at 0 seconds to 1.0 at 1 second, so half a second in it gives 0.6.
    time->AttackAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // Resetting after the base teardown means nothing done there to the scale can reach the next
    // test.
    engine::Time::SetTimeScale(1.0f);
  }
  static float scale() { return engine::Time::timeScale(); }

  GlobalEventManager* bus = nullptr;
  TimeManager* time = nullptr;
};

TEST_F(TimeManagerTest, BaseScaleIsClamped) {
  time->MinBaseTimeScale = 0.25f;
  time->SetBaseTimeScale(5.0f);
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 2.0f);
  EXPECT_FLOAT_EQ(scale(), 2.0f);
  time->SetBaseTimeScale(0.0f);
  EXPECT_FLOAT_EQ(scale(), 0.25f);
  EXPECT_TRUE(time->HasModifiedBaseTimeScale());
}

TEST_F(TimeManagerTest, DeepSlowMotionOutlastsAPauseAndMildGivesWay) {
  struct Case {
    float factor;
    float expectedWhilePaused;
  };
  // Factors of 0.05 and 0.1 survive the pause, still multiplied by the base: 1.5 * 0.1 = 0.15. The
  // milder 0.5 runs at 0.75 until the pause, then drops to the paused scale of 0.
  for (const Case c : {Case{0.05f, 1.5f * 0.05f}, Case{0.5f, 0.0f}, Case{0.1f, 1.5f * 0.1f}}) {
    SCOPED_TRACE(c.factor);
    // All cases share one manager, so the previous distortion and pause must be cleared first.
    time->RestoreTimeScale();
    time->OnGameUnPaused();
    time->SetBaseTimeScale(1.5f);
    time->SetTimeScaleForSeconds(c.factor, 2.0f, false);
    EXPECT_FLOAT_EQ(scale(), 1.5f * c.factor);
    time->OnGamePaused();
    EXPECT_FLOAT_EQ(scale(), c.expectedWhilePaused);
    // The game counts as paused even while slow motion keeps the scale above zero.
    EXPECT_TRUE(time->IsGamePaused());
  }
}

TEST_F(TimeManagerTest, PauseEventsAndPausedOverride) {
  std::vector<std::string> events;
  bus->AddEventListener("GamePaused", GlobalEventManager::Callback([&] { events.push_back("paused"); }));
  bus->AddEventListener("GameUnpaused", GlobalEventManager::Callback([&] { events.push_back("unpaused"); }));
  time->OnGamePaused();
  time->SetOverridePausedTimeScale(0.7f);
  EXPECT_FLOAT_EQ(scale(), 0.7f);
  EXPECT_FALSE(time->IsGamePaused());  // time runs under the override
  time->RestoreOverridePausedTimeScale();
  EXPECT_FLOAT_EQ(scale(), 0.0f);
  EXPECT_TRUE(time->IsGamePaused());
  time->OnGameUnPaused();
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  // Exactly two events: setting and restoring the override dispatches neither of them.
  EXPECT_EQ(events, (std::vector<std::string>{"paused", "unpaused"}));
}

TEST_F(TimeManagerTest, APauseStopsTheCountdown) {
  time->SetTimeScaleForSeconds(0.5f, 1.0f, false);
  stepSeconds(0.5);
  time->OnGamePaused();
  // Half of the one second is used up before the pause. The three paused seconds cost nothing, so
  // about 0.5 remains, counted in real rather than scaled seconds.
  stepSeconds(3.0);
  time->OnGameUnPaused();
  EXPECT_TRUE(time->hasDistortedTimeScale());
  EXPECT_NEAR(time->timeUntilTimescaleRestored(), 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  stepSeconds(0.6);
  EXPECT_FALSE(time->hasDistortedTimeScale());
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(TimeManagerTest, AttackCurveFollowsRealTimeAndResumesAfterAPause) {
  time->SetTimeScaleForSeconds(0.9f, 5.0f, true);
  EXPECT_FLOAT_EQ(scale(), 0.2f);  // the curve's value at 0 replaces the factor
  stepSeconds(0.5);
  // The curve is read in elapsed seconds, not as a share of the five-second duration, which would
  // give only about 0.28 here.
  EXPECT_NEAR(scale(), 0.6f, 0.03f);
  time->OnGamePaused();
  stepSeconds(2.0);
  time->OnGameUnPaused();
  // One frame runs before the check. Had the paused seconds counted, the curve would already be
  // past its end point at 1.0.
  step(1);
  EXPECT_NEAR(scale(), 0.6f, 0.03f);
}

TEST_F(TimeManagerTest, EnemySwingsTakeTheSmallerFactorAndLastAtLeastASecond) {
  time->SetTimeScaleForSeconds(0.5f, 0.2f, false);
  time->MarkEnemyCloseProximitySwingTime();
  // The swing's 0.3 beats the running 0.5, and the 0.2 seconds left are raised to 1.
  EXPECT_FLOAT_EQ(scale(), 0.3f);
  EXPECT_FLOAT_EQ(time->timeUntilTimescaleRestored(), 1.0f);
  stepSeconds(0.5);
  time->MarkEnemyCloseProximitySwingTime();
  EXPECT_FLOAT_EQ(time->timeUntilTimescaleRestored(), 1.0f);  // never below one second
  stepSeconds(0.9);
  EXPECT_TRUE(time->hasDistortedTimeScale());
  stepSeconds(0.2);
  EXPECT_FALSE(time->hasDistortedTimeScale());

  // A new distortion replaces the running one, also with a shorter time.
  time->SetTimeScaleForSeconds(0.4f, 10.0f, false);
  time->SetTimeScaleForSeconds(0.8f, 0.1f, false);
  EXPECT_FLOAT_EQ(scale(), 0.8f);
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(TimeManagerTest, MultiplayerModesLeaveTheScaleAlone) {
  // Outside multiplayer the three calls below would change the scale; in this mode it stays at 1.
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->StartConnectingToMultiplayerGame(
      GameMode::BattleRoyale);
  time->OnGamePaused();
  time->SetTimeScaleForSeconds(0.1f, 1.0f, false);
  time->SetBaseTimeScale(2.0f);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(TimeManagerTest, ASceneLeftWhilePausedStartsAgainRunning) {
  time->OnGamePaused();
  ASSERT_FLOAT_EQ(scale(), 0.0f);
  // The pause menu's way out reloads the scene: its new manager runs the game again.
  engine::DestroyImmediate(time->gameObject());
  // Creating the manager is enough to lift the leftover scale of 0; no unpause call is made.
  engine::GameObject::Create("Time")->AddComponent<TimeManager>();
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(TimeManagerTest, UnpauseIsRefusedAfterACrash) {
  ErrorManager* errors = engine::GameObject::Create("Errors")->AddComponent<ErrorManager>();
  errors->HandleLog("boom", "at Something", engine::LogType::Exception);
  ASSERT_TRUE(errors->HasCrashed());
  // The logged exception alone pauses the game, and the unpause below leaves that state as it is.
  EXPECT_TRUE(time->IsGamePaused());
  time->OnGameUnPaused();
  EXPECT_TRUE(time->IsGamePaused());
  EXPECT_FLOAT_EQ(scale(), 0.0f);
}

TEST_F(TimeManagerTest, LocalTimeAndFrameWithoutANetworkSession) {
  step(5);
  EXPECT_EQ(TimeManager::GetNetworkServerFrame(), engine::Time::frameCount());
  EXPECT_FLOAT_EQ(TimeManager::GetNetworkServerTime(), engine::Time::time());
}

}  // namespace
