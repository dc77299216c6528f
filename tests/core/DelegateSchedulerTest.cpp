/*
 * Tests helpers that run code later: delayed calls, routines that outlive their starter, a message
 * sent after Start, and a callback fired by the last of a number of releases. The fixture owns a
 * scheduler and a log, and most scheduler tests queue notes, step frames and compare the log's
 * order. Frames only advance through the step calls, so each count of frames below is exact.
 */
#include "core/DelegateScheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/AsynchronousInvoker.h"
#include "core/PostStartCaller.h"
#include "core/StaticRoutineRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

class DelegateSchedulerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override { scheduler = engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>(); }
  // Returns a call that appends its text to the log when it runs, so the log records what ran and
  // in which order. The text is copied into the call; the log is reached through the fixture.
  engine::Delegate<void()> Note(std::string what) {
    return engine::Delegate<void()>([this, what] { log.push_back(what); });
  }
  DelegateScheduler* scheduler = nullptr;
  std::vector<std::string> log;
};

TEST_F(DelegateSchedulerTest, RunsByDueTimeAcrossFramesAndBySchedulingWithinOne) {
  scheduler->Schedule(Note("late"), 0.5f);
  scheduler->Schedule(Note("early"), 0.2f);
  stepSeconds(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "late"}));

  log.clear();
  // Due times of 0.02 and 0.01 would give the reverse order if calls due in one frame were sorted
  // by time; they run in the order they were scheduled.
  scheduler->Schedule(Note("first"), 0.02f);
  scheduler->Schedule(Note("second"), 0.01f);
  stepFrame(0.1);  // both fall due in the same frame
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DelegateSchedulerTest, ZeroDelayNeverRunsInItsFrameNorDuringAPause) {
  scheduler->Schedule(Note("now"), 0.0f);
  EXPECT_TRUE(log.empty());
  step(1);
  EXPECT_EQ(log.size(), 1u);

  engine::Time::SetTimeScale(0.0f);
  // At time scale 0 the game's clock stands still, so even a call without delay waits through all
  // 30 frames and runs in the first frame after the pause.
  scheduler->Schedule(Note("paused"), 0.0f);
  step(30);
  EXPECT_EQ(log.size(), 1u);
  engine::Time::SetTimeScale(1.0f);
  step(1);
  EXPECT_EQ(log.back(), "paused");
}

TEST_F(DelegateSchedulerTest, CallsScheduledByACallbackWaitForTheNextFrame) {
  scheduler->Schedule(engine::Delegate<void()>([this] {
                        log.push_back("outer");
                        // A negative delay is already due when scheduled, so only the rule that
                        // new calls wait a frame keeps it from running in the same pass.
                        scheduler->Schedule(Note("inner"), -1.0f);
                      }),
                      0.0f);
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(DelegateSchedulerTest, AFailingCallRepeatsWithTheCallsBeforeIt) {
  bool failing = true;
  scheduler->Schedule(Note("before"), 0.0f);
  scheduler->Schedule(engine::Delegate<void()>([&] {
                        log.push_back("fails");
                        if (failing) throw std::runtime_error("scheduled call failed");
                      }),
                      0.0f);
  scheduler->Schedule(Note("after"), 0.0f);
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "fails"}));
  failing = false;
  // The throw in the first frame left all three calls queued. The second frame runs "before" and
  // "fails" again and then "after"; the third adds nothing, because the queue is now empty.
  step(1);
  step(1);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "fails", "before", "fails", "after"}));
  EXPECT_EQ(scheduler->pendingCount(), 0u);
}

TEST_F(DelegateSchedulerTest, ClearAllDropsEveryPendingCall) {
  scheduler->Schedule(Note("a"), 0.0f);
  step(1);
  scheduler->Schedule(Note("b"), 1.0f);
  scheduler->Schedule(Note("c"), 0.0f);
  // One dropped call is due in the next frame and the other a second later, so both kinds are
  // covered. The "a" that ran earlier shows that the scheduler was working.
  scheduler->ClearAll();
  stepSeconds(2.0);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// Adds one after each awaited frame, so the count equals the frames it has lived through, up to
// the limit. The counter is a plain pointer and must outlive the routine.
engine::Routine CountFrames(int frames, int* counter) {
  for (int i = 0; i < frames; ++i) {
    co_await engine::Wait::NextFrame();
    ++*counter;
  }
}

// Reports its own end as its last action, unlike CountFrames, which leaves the runner in place.
engine::Routine CountThenCleanUp(int* counter) {
  co_await engine::Wait::NextFrame();
  ++*counter;
  StaticRoutineRunner::CleanUpRunnerIfDone();
}

TEST_F(DelegateSchedulerTest, StaticRoutinesOutliveTheirStarter) {
  int counter = 0;
  struct Starter : engine::Behaviour {};
  engine::GameObject* starter = engine::GameObject::Create("Starter");
  starter->AddComponent<Starter>();
  StaticRoutineRunner::StartStaticRoutine(CountFrames(5, &counter));
  // The routine runs on the shared runner and not on this object, so destroying the object must
  // not stop it: 10 frames still give the full 5 counts.
  engine::DestroyImmediate(starter);
  step(10);
  EXPECT_EQ(counter, 5);
  ASSERT_NE(StaticRoutineRunner::runner(), nullptr);

  const engine::RoutineHandle stopped = StaticRoutineRunner::StartStaticRoutine(CountFrames(5, &counter));
  // Stopped before its first frame, so the counter stays at 5.
  StaticRoutineRunner::StopStaticRoutine(stopped);
  step(3);
  EXPECT_EQ(counter, 5);
}

TEST_F(DelegateSchedulerTest, RunnerGoesAwayWhenTheLastRoutineCleansUp) {
  // The counter is shared across scenes; bring it to a known state first.
  while (StaticRoutineRunner::runningCount() > 0) StaticRoutineRunner::CleanUpRunnerIfDone();
  int counter = 0;
  // The routine's own clean-up brings the running count back to zero, and that removes the runner.
  StaticRoutineRunner::StartStaticRoutine(CountThenCleanUp(&counter));
  ASSERT_NE(StaticRoutineRunner::runner(), nullptr);
  step(2);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(StaticRoutineRunner::runner(), nullptr);
  StaticRoutineRunner::StartStaticRoutine(CountFrames(1, &counter));  // a new runner is made
  EXPECT_NE(StaticRoutineRunner::runner(), nullptr);
}

TEST_F(DelegateSchedulerTest, ASceneLoadEndsStaticRoutinesAndPendingCalls) {
  engine::SceneManager::RegisterScene("Gameplay", [](engine::Scene&) {});
  int counter = 0;
  StaticRoutineRunner::StartStaticRoutine(CountFrames(100, &counter));
  scheduler->Schedule(Note("never"), 0.5f);
  step(2);
  // The load destroys the scheduler with its scene, so the fixture's pointer must not be used
  // afterwards. The counter stops at the 2 frames stepped before, and the call due at 0.5 seconds
  // never runs.
  ASSERT_TRUE(engine::SceneManager::LoadScene("Gameplay"));
  step(10);
  EXPECT_EQ(counter, 2);
  EXPECT_EQ(StaticRoutineRunner::runner(), nullptr);
  EXPECT_EQ(DelegateScheduler::Instance(), nullptr);
  EXPECT_TRUE(log.empty());
}

// Counts the messages and notes whether Start ran while the count was still 0, which proves the
// order of the two.
struct PostStartReceiver : engine::Behaviour {
  PostStartReceiver() { RegisterMessage("OnPostStart", &PostStartReceiver::OnPostStart); }
  void Start() override { startedBeforePostStart = calls == 0; }
  void OnPostStart() { ++calls; }
  int calls = 0;
  bool startedBeforePostStart = false;
};

TEST_F(DelegateSchedulerTest, PostStartCallerSendsOnceAfterStartsAndRemovesItself) {
  engine::GameObject* object = engine::GameObject::Create("Camera");
  auto* receiver = object->AddComponent<PostStartReceiver>();
  object->AddComponent<PostStartCaller>();
  // One message would fit in fewer frames; three show that it is not sent again.
  step(3);
  EXPECT_EQ(receiver->calls, 1);
  EXPECT_TRUE(receiver->startedBeforePostStart);
  EXPECT_EQ(object->GetComponent<PostStartCaller>(), nullptr);
}

TEST(AsynchronousInvokerTest, CallsOnTheLastReleaseWithItsArguments) {
  std::vector<int> calls;
  AsynchronousInvoker<int, std::string> invoker(3, [&](int value, std::string text) {
    calls.push_back(value);
    EXPECT_EQ(text, "third");
  });
  invoker.Release(1, "first");
  invoker.Release(2, "second");
  EXPECT_TRUE(calls.empty());
  invoker.Release(3, "third");
  invoker.Release(4, "fourth");  // logged, nothing called
  EXPECT_EQ(calls, (std::vector<int>{3}));

  for (int bad : {0, -1}) {
    try {
      // The constructor has to throw, so reaching the line after it is the failure.
      AsynchronousInvoker<> invalid(bad, [] {});
      ADD_FAILURE() << "accepted maxCount " << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Max count must be greater or equal to 1.");
    }
  }
}

TEST(AsynchronousInvokerTest, ExactlyOneOfManyThreadsCalls) {
  std::atomic<int> calls{0};
  constexpr int kThreads = 8;
  constexpr int kPerThread = 250;
  // The limit is 8 * 250 = 2000, exactly the number of releases made. A lost count would give no
  // call at all, and two threads both seeing the last release would give two.
  AsynchronousInvoker<> invoker(kThreads * kPerThread, [&] { ++calls; });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kPerThread; ++i) invoker.Release();
    });
  }
  // All threads are joined before the count is read and before the invoker they use goes out of
  // scope.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(calls.load(), 1);
}

}  // namespace
