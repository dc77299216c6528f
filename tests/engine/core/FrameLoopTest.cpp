#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TickObserver.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine::testing {
namespace {

class FrameLoopTest : public EngineFixture {
 protected:
  Journal journal;
};

// Writes each hook into the journal.
class HookModule : public EngineModule {
 public:
  HookModule(Journal& journal, std::string id) : _journal(journal), _id(std::move(id)) {}
  void OnFrameBegin() override { _journal.Add(_id, "OnFrameBegin"); }
  void OnFixedStepBegin() override { _journal.Add(_id, "OnFixedStepBegin"); }
  void OnPhysicsStep(float) override { _journal.Add(_id, "OnPhysicsStep"); }
  void OnAfterUpdate() override { _journal.Add(_id, "OnAfterUpdate"); }
  void OnRender() override { _journal.Add(_id, "OnRender"); }
  void OnFrameEnd() override { _journal.Add(_id, "OnFrameEnd"); }

 private:
  Journal& _journal;
  std::string _id;
};

TEST_F(FrameLoopTest, HooksAndPhasesRunInLoopOrder) {
  HookModule late(journal, "late"), early(journal, "early");
  engine.RegisterModule(late, 10);
  engine.RegisterModule(early, -10);
  GameObject::Create("b")->AddComponent<Recorder>(journal);
  journal.Clear();
  step();
  const std::vector<std::string> expected{"early.OnFrameBegin",     "late.OnFrameBegin",     "b.Start",
                                          "early.OnFixedStepBegin", "late.OnFixedStepBegin", "b.FixedUpdate",
                                          "early.OnPhysicsStep",    "late.OnPhysicsStep",    "b.Update",
                                          "early.OnAfterUpdate",    "late.OnAfterUpdate",    "b.LateUpdate",
                                          "early.OnRender",         "late.OnRender",         "early.OnFrameEnd",
                                          "late.OnFrameEnd"};
  EXPECT_EQ(journal.lines, expected);
  engine.UnregisterModule(late);
  engine.UnregisterModule(early);
}

TEST_F(FrameLoopTest, FixedStepsAccumulateAndAreCapped) {
  auto* recorder = GameObject::Create("r")->AddComponent<Recorder>(journal);
  // Half-length frames: a fixed step every second frame.
  frameSeconds = 1.0 / 120.0;
  step(4);
  EXPECT_EQ(recorder->fixedUpdates, 2);
  // A long hitch runs at most the cap, and drops the backlog.
  engine.SetMaxFixedStepsPerFrame(3);
  recorder->fixedUpdates = 0;
  stepFrame(0.25);
  EXPECT_EQ(recorder->fixedUpdates, 3);
  frameSeconds = 1.0 / 60.0;
  recorder->fixedUpdates = 0;
  step(2);
  EXPECT_EQ(recorder->fixedUpdates, 2);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
}

TEST_F(FrameLoopTest, TimeScaleZeroPausesGameTimeAndFixedSteps) {
  auto* recorder = GameObject::Create("r")->AddComponent<Recorder>(journal);
  step(6);
  EXPECT_EQ(Time::frameCount(), 6);
  EXPECT_NEAR(Time::time(), 0.1f, 1e-5f);
  Time::SetTimeScale(0);
  const int fixed = recorder->fixedUpdates;
  step(6);
  EXPECT_EQ(recorder->fixedUpdates, fixed);
  EXPECT_EQ(recorder->updates, 12);  // Update still runs
  EXPECT_NEAR(Time::time(), 0.1f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2f, 1e-5f);
  Time::SetTimeScale(2);
  step(1);
  EXPECT_EQ(recorder->fixedUpdates, fixed + 2);
}

TEST_F(FrameLoopTest, AHitchCountsAsTheLongestAcceptedFrame) {
  stepFrame(5.0);
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0f, 1e-4f);  // real time is not clamped
  LogCapture capture(true);
  for (const float bad : {-1.0f, std::nanf("")}) {
    Time::SetTimeScale(bad);
    Time::SetFixedDeltaTime(bad);
  }
  Time::SetFixedDeltaTime(0.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
  EXPECT_EQ(capture.Count(LogType::Warning), 5u);
}

// A headless engine paced to the wall clock that falls behind it (a loaded machine): its frames keep their
// length, and real time is the wall clock's, so what is counted per real second (a client's commands on a match
// server) is not inflated by the frames' lag.
TEST_F(FrameLoopTest, RealTimeFromItsOwnSourceGoesOnWithoutTheFrames) {
  step(6);
  ManualTimeSource wall;
  wall.Advance(100.0);
  engine.SetRealtimeSource(&wall);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.1f, 1e-5f);  // it goes on from where it stood
  wall.Advance(2.0);
  step(3);  // three frames of 1/60 s in two seconds of wall time
  EXPECT_NEAR(Time::time(), 0.15f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.1f, 1e-4f);
  // Back on the frames' clock, from the wall clock's last value on.
  engine.SetRealtimeSource(nullptr);
  step(6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.2f, 1e-4f);
  EXPECT_NEAR(Time::time(), 0.25f, 1e-5f);
}

TEST_F(FrameLoopTest, ACaptureFramerateFixesEveryFramesGameTime) {
  Time::SetCaptureFramerate(30);
  stepFrame(0.5);  // a slow frame
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 30.0f, 1e-6f);
  stepFrame(0.001);  // a fast one
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 30.0f, 1e-6f);
  Time::SetTimeScale(0.5f);
  stepFrame(0.2);
  EXPECT_NEAR(Time::deltaTime(), 0.5f / 30.0f, 1e-6f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.701f, 1e-4f);  // real time goes on as it is
  Time::SetTimeScale(1.0f);
  Time::SetCaptureFramerate(0);
  stepFrame(0.1);
  EXPECT_NEAR(Time::deltaTime(), 0.1f, 1e-6f);
}

class TimeProbe : public Behaviour {
 public:
  float fixedDelta = -1;
  float fixedTimeSeen = -1;

 protected:
  void FixedUpdate() override {
    fixedDelta = Time::deltaTime();
    fixedTimeSeen = Time::time();
  }
};

TEST_F(FrameLoopTest, DeltaTimeInFixedStepIsTheFixedDelta) {
  auto* probe = GameObject::Create("p")->AddComponent<TimeProbe>();
  frameSeconds = 1.0 / 30.0;
  step(3);
  EXPECT_FLOAT_EQ(probe->fixedDelta, 1.0f / 60.0f);
  EXPECT_NEAR(probe->fixedTimeSeen, 0.1f, 1e-5f);
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 30.0f, 1e-6f);
}

// Behaviours with some of the per-step callbacks, writing "<object>.<step>".
class Writer : public Behaviour {
 public:
  explicit Writer(Journal& journal) : _journal(&journal) {}

 protected:
  void Note(const char* what) { _journal->Add(gameObject()->name(), what); }

 private:
  Journal* _journal;
};
class Quiet : public Writer {
 public:
  using Writer::Writer;
};
class UpdateOnly : public Writer {
 public:
  using Writer::Writer;

 protected:
  void Update() override { Note("Update"); }
};
class FixedOnly : public Writer {
 public:
  using Writer::Writer;

 protected:
  void FixedUpdate() override { Note("FixedUpdate"); }
};
class LateOnly : public Writer {
 public:
  using Writer::Writer;

 private:
  void LateUpdate() override { Note("LateUpdate"); }
};
// Adds nothing of its own: its base's Update still runs.
class InheritsUpdate : public UpdateOnly {
 public:
  using UpdateOnly::UpdateOnly;
};
class EveryStep : public Writer {
 public:
  using Writer::Writer;

 protected:
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
};

// Counts the behaviour calls the frame loop makes.
class CallCounter : public TickObserver {
 public:
  CallCounter() { SetTickObserver(this); }
  ~CallCounter() override { SetTickObserver(nullptr); }
  CallCounter(const CallCounter&) = delete;
  CallCounter& operator=(const CallCounter&) = delete;
  void BeforeTick(const Behaviour& behaviour) override { calls.push_back(&behaviour); }
  void AfterTick() override {}
  int CallsOf(const Behaviour* behaviour) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), behaviour));
  }
  std::vector<const Behaviour*> calls;
};

TEST_F(FrameLoopTest, EachStepCallsOnlyTheBehavioursWhoseClassHasItsCallback) {
  GameObject* object = GameObject::Create("o");
  const Behaviour* quiet = object->AddComponent<Quiet>(journal);
  object->AddComponent<UpdateOnly>(journal);
  object->AddComponent<FixedOnly>(journal);
  object->AddComponent<LateOnly>(journal);
  const Behaviour* inherits = object->AddComponent<InheritsUpdate>(journal);
  const Behaviour* every = object->AddComponent<EveryStep>(journal);
  // A copy calls what its original does.
  GameObject* copy = Instantiate(*object);
  copy->SetName("c");
  step();
  CallCounter counter;
  journal.Clear();
  step();
  const std::vector<std::string> expected{"o.FixedUpdate", "o.FixedUpdate", "c.FixedUpdate", "c.FixedUpdate",
                                          "o.Update",      "o.Update",      "o.Update",      "c.Update",
                                          "c.Update",      "c.Update",      "o.LateUpdate",  "o.LateUpdate",
                                          "c.LateUpdate",  "c.LateUpdate"};
  EXPECT_EQ(journal.lines, expected);
  EXPECT_EQ(counter.calls.size(), expected.size());
  EXPECT_EQ(counter.CallsOf(quiet), 0);
  EXPECT_EQ(counter.CallsOf(inherits), 1);
  EXPECT_EQ(counter.CallsOf(every), 3);
  EXPECT_EQ(counter.CallsOf(copy->GetComponent<Quiet>()), 0);
  // A behaviour with no per-step callback still counts as receiving updates.
  EXPECT_EQ(engine.tickingCount(), 12u);
}

TEST_F(FrameLoopTest, EachStepKeepsTheOrderBehavioursBeganReceivingUpdates) {
  auto* a = GameObject::Create("a")->AddComponent<Recorder>(journal);
  auto* b = GameObject::Create("b")->AddComponent<UpdateOnly>(journal);
  auto* c = GameObject::Create("c")->AddComponent<LateOnly>(journal);
  GameObject::Create("d")->AddComponent<Recorder>(journal);
  step();
  b->SetEnabled(false);
  c->SetEnabled(false);
  a->SetEnabled(false);
  c->SetEnabled(true);
  b->SetEnabled(true);
  a->SetEnabled(true);
  journal.Clear();
  step();
  const std::vector<std::string> expected{"d.FixedUpdate", "a.FixedUpdate", "d.Update",     "b.Update",
                                          "a.Update",      "d.LateUpdate",  "c.LateUpdate", "a.LateUpdate"};
  EXPECT_EQ(journal.lines, expected);
}

// In its Update, switches the others: disables one not yet updated, destroys
// another's object, and re-enables two that were off.
class Switcher : public Behaviour {
 public:
  Behaviour* disable = nullptr;
  GameObject* destroy = nullptr;
  Behaviour* enableEarlier = nullptr;
  Behaviour* enableLater = nullptr;

 protected:
  void Update() override {
    if (disable == nullptr) return;
    disable->SetEnabled(false);
    DestroyImmediate(destroy);
    enableEarlier->SetEnabled(true);
    enableLater->SetEnabled(true);
    disable = nullptr;
  }
};

TEST_F(FrameLoopTest, BehavioursSwitchedDuringAStepAreCalledAsTheirPlaceInItSays) {
  auto* earlier = GameObject::Create("earlier")->AddComponent<Recorder>(journal);
  auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
  auto* disabled = GameObject::Create("disabled")->AddComponent<Recorder>(journal);
  GameObject* destroyed = GameObject::Create("destroyed");
  destroyed->AddComponent<Recorder>(journal);
  destroyed->AddComponent<LateOnly>(journal);
  auto* later = GameObject::Create("later")->AddComponent<Recorder>(journal);
  GameObject::Create("last")->AddComponent<UpdateOnly>(journal);
  step();
  earlier->SetEnabled(false);
  later->SetEnabled(false);
  switcher->disable = disabled;
  switcher->destroy = destroyed;
  switcher->enableEarlier = earlier;
  switcher->enableLater = later;
  journal.Clear();
  step();
  // Neither re-enabled one has its Update this frame (they joined the step
  // after it began); both have their LateUpdate, after the rest.
  const std::vector<std::string> expected{
      "disabled.FixedUpdate", "destroyed.FixedUpdate", "disabled.OnDisable", "destroyed.OnDisable",
      "destroyed.OnDestroy",  "earlier.OnEnable",      "later.OnEnable",     "last.Update",
      "earlier.LateUpdate",   "later.LateUpdate",
  };
  EXPECT_EQ(journal.lines, expected);
}

}  // namespace
}  // namespace engine::testing
