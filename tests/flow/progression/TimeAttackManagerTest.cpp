// The time-attack clock on the single-player host: it waits for the lift,
// runs only while a round is fought, gains time for kills and clones, never
// goes below zero, and the out-of-time trigger follows it.
#include "flow/progression/TimeAttackManager.h"

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "engine/ui/RectTransform.h"
#include "flow/progression/TimeAttackUI.h"
#include "tests/flow/FlowFixture.h"

namespace {

class TimeAttackManagerTest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Table("EndlessLevels", "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t2\t\tLevelEditor\t\t\n");
    BuildScene();
    flow->SetCurrentGameMode(GameMode::Endless);
    flow->StartEndlessModeGame();
    for (int i = 0; i < 900 && Heard(GlobalEvents::GameRestarted) == 0; ++i) step();
    ASSERT_EQ(Heard(GlobalEvents::GameRestarted), 1);
    clock = TimeAttackManager::CreateNetworked();
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(TimeAttackManager::Instance(), clock);
  }

  // A new run with this much time, waiting for the lift.
  void Restart(float startTime) {
    clock->StartTime = startTime;
    events->Dispatch(GlobalEvents::GameRestarted);
  }
  void LiftArrives() {
    flow->SetHasRoundStarted(true);
    events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
  }
  void Killed(Character* robot) { events->Dispatch<Character*>(GlobalEvents::CharacterKilled, robot); }
  Character* Robot(bool playerTeam, bool neutral) {
    auto* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
    robot->IsPlayerTeam = playerTeam;
    robot->IsNeutral = neutral;
    return robot;
  }

  TimeAttackManager* clock = nullptr;
};

TEST_F(TimeAttackManagerTest, TheClockWaitsForTheLiftAndRunsOnlyDuringARound) {
  Restart(30.2f);
  EXPECT_EQ(clock->GetTimeLeft(), 31);
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(clock->GetServerTimeLeft(), 30.2f);  // no lift yet

  LiftArrives();
  stepSeconds(1.0);
  EXPECT_NEAR(clock->GetServerTimeLeft(), 29.2f, 0.05f);
  EXPECT_EQ(clock->GetTimeLeft(), 30);

  flow->SetHasWonRound(true);
  const float atWin = clock->GetServerTimeLeft();
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(clock->GetServerTimeLeft(), atWin);
  flow->SetHasWonRound(false);

  // A restart waits for the lift again with the full time.
  Restart(30.2f);
  EXPECT_EQ(clock->GetTimeLeft(), 31);
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(clock->GetServerTimeLeft(), 30.2f);
}

TEST_F(TimeAttackManagerTest, KillsAndClonesAddTime) {
  clock->TimeAddedPerEnemyKillSingleplayer = 7.0f;
  clock->TimeAddedForClone = 3.0f;
  Character* enemy = Robot(false, false);
  struct Case {
    const char* name;
    float start;
    Character* killed;
    bool liftArrived;
    float after;
  } cases[] = {
      {"at 5 s a kill gives exactly 5", 5.0f, enemy, true, 10.0f},
      {"above 5 s the per-kill time", 5.5f, enemy, true, 12.5f},
      {"no time before the countdown", 20.0f, enemy, false, 20.0f},
      {"an AI ally of the player's team counts", 20.0f, Robot(true, false), true, 27.0f},
      {"a clone does not", 20.0f, Robot(true, true), true, 20.0f},
      {"the human player does not", 20.0f, tracker->GetPlayer(), true, 20.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(c.start);
    if (c.liftArrived) LiftArrives();
    Killed(c.killed);
    EXPECT_FLOAT_EQ(clock->GetServerTimeLeft(), c.after);
  }
  // A clone taking over adds its time whether or not the clock runs.
  Restart(20.0f);
  events->Dispatch(GlobalEvents::CloneActivated);
  EXPECT_FLOAT_EQ(clock->GetServerTimeLeft(), 23.0f);
}

TEST_F(TimeAttackManagerTest, OutOfTimeStopsAtZeroAndSetsOffTheTrigger) {
  ASSERT_TRUE(clock->AutoLaserTrigger);
  Restart(0.5f);
  LiftArrives();
  step();
  EXPECT_FALSE(clock->AutoLaserTrigger->activeSelf());
  stepSeconds(1.0);
  EXPECT_EQ(clock->GetServerTimeLeft(), 0.0f);
  EXPECT_EQ(clock->GetTimeLeft(), 0);
  EXPECT_TRUE(clock->AutoLaserTrigger->activeSelf());
  Killed(Robot(false, false));
  step();
  EXPECT_FLOAT_EQ(clock->GetServerTimeLeft(), 5.0f - 1.0f / 60.0f);
  EXPECT_FALSE(clock->AutoLaserTrigger->activeSelf());
}

TEST_F(TimeAttackManagerTest, TheTimerShowsWholeSecondsAndCountsTheLastFive) {
  engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
  TimeAttackUI* timer = TimeAttackUI::Create(canvas);
  Restart(6.5f);
  timer->Show();
  ASSERT_NE(timer->TimeLeftLabel, nullptr);
  EXPECT_EQ(timer->TimeLeftLabel->text(), "7s");
  LiftArrives();
  stepSeconds(2.0);  // 4.5 s left: the replicated whole seconds fall to 5
  EXPECT_EQ(clock->GetTimeLeft(), 5);
  EXPECT_EQ(timer->TimeLeftLabel->text(), "5s");
  EXPECT_EQ(timer->GetLastDisplayedValue(), 5);
  // A restart shows the full time again.
  Restart(30.0f);
  stepSeconds(0.25);  // the next send of the replicated state
  EXPECT_EQ(timer->TimeLeftLabel->text(), "30s");
}

}  // namespace
