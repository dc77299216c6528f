/*
 * Exercises coroutines started on a behaviour or a scene: when they resume, how they nest and what
 * ends them. Runner supplies most of the coroutine bodies, which leave their traces in its log and
 * tick counter. The tests start them, advance frames with step, and read those traces together
 * with the scheduler's active count. A routine runs up to its first wait inside StartRoutine, so a
 * ticker's count is one ahead of the steps taken since.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine::testing {
namespace {

class Runner : public Behaviour {
 public:
  std::vector<std::string> log;
  int ticks = 0;
  bool flag = false;

  // Has no end of its own and counts before it waits, so ticks is one for the start plus one for
  // each frame it was resumed in.
  Routine Ticker() {
    for (;;) {
      ++ticks;
      co_await Wait::NextFrame();
    }
  }
  Routine WaitGame(float seconds) {
    co_await Wait::Seconds(seconds);
    log.push_back("game");
  }
  Routine WaitReal(float seconds) {
    co_await Wait::RealSeconds(seconds);
    log.push_back("real");
  }
  Routine Child() {
    log.push_back("child start");
    co_await Wait::NextFrame();
    log.push_back("child end");
  }
  Routine Parent() {
    log.push_back("parent start");
    co_await Child();
    log.push_back("parent end");
  }
  // Passes two gates on the same flag: it must first be seen true, then seen false. A test can
  // hold the routine at the second gate by leaving the flag set.
  Routine UntilFlag() {
    co_await Wait::Until([this] { return flag; });
    log.push_back("until");
    co_await Wait::While([this] { return flag; });
    log.push_back("while");
  }
  // Logs the frame number and whether the fixed step is running, so a test can tell in which part
  // of which frame each wait resumed.
  Routine Phases() {
    co_await Wait::EndOfFrame();
    log.push_back("end of frame " + std::to_string(Time::frameCount()));
    co_await Wait::FixedStep();
    log.push_back(std::string("fixed ") + (Time::inFixedTimeStep() ? "in step" : "outside"));
  }
  Routine Throws() {
    co_await Wait::NextFrame();
    throw std::runtime_error("routine broke");
  }
  Routine ParentOfThrower() {
    co_await Throws();
    log.push_back("after thrower");
  }
  // The coroutine keeps a reference, not a copy, so the operation must stay alive until the wait
  // is over.
  Routine Await(AsyncOperation& operation) {
    co_await operation;
    log.push_back("operation done");
  }

 protected:
  // This entry marks the place of Update within a frame, so the log shows whether a routine
  // resumed before or after it.
  void Update() override { log.push_back("update"); }
};

class RoutineTest : public EngineFixture {
 protected:
  // Member initialisers run after the base constructor, so EngineFixture is already constructed
  // when the object is created.
  Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceUntilFirstWaitThenOncePerFrame) {
  runner->StartRoutine(runner->Ticker());
  EXPECT_EQ(runner->ticks, 1);
  step(3);
  EXPECT_EQ(runner->ticks, 4);
}

TEST_F(RoutineTest, StopRoutineAndStopAll) {
  const RoutineHandle handle = runner->StartRoutine(runner->Ticker());
  runner->StartRoutine(runner->Ticker());
  step();
  // Both tickers add to the same counter: two at the start and two in the step make 4. With one
  // stopped, the next step adds just one, giving 5.
  EXPECT_EQ(runner->ticks, 4);
  runner->StopRoutine(handle);
  step();
  EXPECT_EQ(runner->ticks, 5);
  runner->StopAllRoutines();
  step();
  EXPECT_EQ(runner->ticks, 5);
  EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsRun) {
  runner->StartRoutine(runner->WaitGame(0.1f));
  runner->StartRoutine(runner->WaitReal(0.1f));
  // Set after both waits have begun, so the game-time wait has to follow a scale that changes
  // while it is pending.
  Time::SetTimeScale(0);
  step(12);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "real"), 1);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "game"), 0);
  Time::SetTimeScale(1);
  // Five scaled frames must fall short of 0.1 s and seven must reach it, so the wait ends in the
  // sixth or seventh. The 12 frames at scale zero must have added nothing.
  step(5);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "game"), 0);
  step(2);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "game"), 1);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  runner->StartRoutine(runner->Parent());
  // Awaiting the child runs it at once, so both routines get as far as the child's wait inside
  // StartRoutine.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"parent start", "child start"}));
  runner->log.clear();
  step();
  // The parent goes on in the same step in which the child ends; nesting costs no extra frame.
  // Update comes before both.
  EXPECT_EQ(runner->log, (std::vector<std::string>{"update", "child end", "parent end"}));
  EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentEndsTheChildItWaitsOn) {
  const RoutineHandle parent = runner->StartRoutine(runner->Parent());
  // The parent is suspended inside Child here. The child has no handle of its own, so stopping the
  // parent has to end it too.
  runner->StopRoutine(parent);
  step(2);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "child end"), 0);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "parent end"), 0);
  EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, ExceptionInAChildEndsTheWholeRoutine) {
  LogCapture capture(true);
  runner->StartRoutine(runner->ParentOfThrower());
  // Throws fails on the first step. The parent is not resumed past its co_await, and the exception
  // reaches the log instead of the caller of step.
  step(2);
  EXPECT_TRUE(capture.Contains(LogType::Exception, "routine broke"));
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "after thrower"), 0);
  EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, ConditionsArePolledFromTheNextFrame) {
  runner->flag = true;  // already true: still waits for the next frame
  runner->StartRoutine(runner->UntilFlag());
  EXPECT_TRUE(runner->log.empty());
  step();
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "until"), 1);
  // The flag is still true, so the While wait holds for all three frames. Clearing it lets the
  // next poll through.
  step(3);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "while"), 0);
  runner->flag = false;
  step();
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "while"), 1);
}

TEST_F(RoutineTest, EndOfFrameAndFixedStepWaits) {
  // One step before the start and one after it make the frame number 2 in the entry checked below.
  step();
  runner->StartRoutine(runner->Phases());
  step();
  // The end-of-frame wait resumes in the same frame it was reached in.
  EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "end of frame 2"), runner->log.end());
  step();
  EXPECT_NE(std::find(runner->log.begin(), runner->log.end(), "fixed in step"), runner->log.end());
}

TEST_F(RoutineTest, RoutinesEndWithTheirObjectDestroyedOrDeactivated) {
  runner->StartRoutine(runner->Ticker());
  runner->gameObject()->SetActive(false);
  // No step is needed: deactivating the object ends its routines before SetActive returns.
  EXPECT_EQ(engine.routines().activeCount(), 0u);
  runner->gameObject()->SetActive(true);
  runner->StartRoutine(runner->Ticker());
  // Disabling the behaviour alone does not stop it.
  runner->SetEnabled(false);
  step();
  // One tick from the first start, one from the second and one from this step make 3. The routine
  // ended by the deactivation adds nothing more.
  EXPECT_EQ(runner->ticks, 3);
  Destroy(runner->gameObject());
  step();
  EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(RoutineTest, EveryRoutineOfAnObjectEndsWhenItIsDeactivated) {
  for (int i = 0; i < 3; ++i) runner->StartRoutine(runner->Ticker());
  auto* other = GameObject::Create("other")->AddComponent<Runner>();
  other->StartRoutine(other->Ticker());
  runner->gameObject()->SetActive(false);
  EXPECT_EQ(engine.routines().activeCount(), 1u);
  step();
  // The three tickers counted once each at their start and were ended before the step. The one on
  // the other object counts its start and the step, giving 2.
  EXPECT_EQ(runner->ticks, 3);
  EXPECT_EQ(other->ticks, 2);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  LogCapture capture(true);
  runner->gameObject()->SetActive(false);
  EXPECT_FALSE(runner->StartRoutine(runner->Ticker()));
  // Zero ticks shows that calling Ticker() just creates the coroutine. Its body begins when
  // StartRoutine accepts it, so a refused routine has no side effects.
  EXPECT_EQ(runner->ticks, 0);
  EXPECT_TRUE(capture.Contains(LogType::Error, "inactive"));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  LogCapture capture(true);
  runner->StartRoutine(runner->Throws());
  runner->StartRoutine(runner->Ticker());
  step(2);
  EXPECT_TRUE(capture.Contains(LogType::Exception, "routine broke"));
  // The thrower is gone after the first step while the ticker on the same behaviour goes on: one
  // tick at the start and two from the steps make 3.
  EXPECT_EQ(engine.routines().activeCount(), 1u);
  EXPECT_EQ(runner->ticks, 3);
}

TEST_F(RoutineTest, AwaitsAnAsynchronousOperation) {
  AsyncOperation operation;
  runner->StartRoutine(runner->Await(operation));
  step(2);
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "operation done"), 0);
  operation.Complete();
  // Complete alone is not relied on to resume the waiting routine; the entry is looked for after
  // another step.
  step();
  EXPECT_EQ(std::count(runner->log.begin(), runner->log.end(), "operation done"), 1);
}

TEST_F(RoutineTest, SceneRoutinesOutliveObjectsAndEndWithTheScene) {
  int ticks = 0;
  // The count is passed as a parameter because a coroutine keeps its parameters, here the
  // reference, in its own frame. Captures would stay in the lambda object and be lost with it.
  auto counter = [](int& count) -> Routine {
    for (;;) {
      ++count;
      co_await Wait::NextFrame();
    }
  };
  SceneManager::GetActiveScene().StartRoutine(counter(ticks));
  // Destroying the runner has no effect on the routine, which belongs to the scene: one tick at
  // the start and two steps still give 3.
  DestroyImmediate(runner->gameObject());
  step(2);
  EXPECT_EQ(ticks, 3);
  SceneManager::RegisterScene("RoutineTest.Empty", [](Scene&) {});
  SceneManager::LoadScene("RoutineTest.Empty");
  // Loading another scene ended the routine, so the count stays at 3. That also means nothing
  // writes to the local ticks after the test returns.
  step(2);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace engine::testing
