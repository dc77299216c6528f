/*
 * Checks the order, matching and lifetime rules of GlobalEventManager's listener lists. Three
 * recorders write "name:what" entries into one shared log, and each test compares that log with
 * the expected sequence of calls. Listeners may be persistent or wait for one dispatch, and may be
 * untyped or take an argument. A recorder's hook lets a test add, remove or dispatch from inside a
 * running listener. Tests that loop over cases call SetUp again for a new bus and must empty the
 * log and the recorder list between rounds.
 */
#include "core/GlobalEventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

// A listener that records its calls by name, so orders can be compared.
struct Recorder : engine::Behaviour {
  // Points to the fixture's log, which the recorder does not own. Note uses it without a check, so
  // it must be set before the first call.
  std::vector<std::string>* log = nullptr;
  std::string name;
  // Optional action run after the call is noted, used to change listeners or dispatch again from
  // within a dispatch.
  std::function<void()> onCall;

  void OnA() { Note("A"); }
  void OnB() { Note("B"); }
  void OnInt(int value) { Note("int" + std::to_string(value)); }
  // The cast drops the fraction, so 3.0f is noted as "float3".
  void OnFloat(float value) { Note("float" + std::to_string(static_cast<int>(value))); }
  // Notes the call before throwing, so the log shows that the failing listener was reached.
  void Fail() {
    Note("fail");
    throw std::runtime_error("listener failed");
  }

  void Note(const std::string& what) {
    log->push_back(name + ":" + what);
    if (onCall) {
      // Runs a copy because the hook may clear onCall while it runs, which would otherwise destroy
      // the function being executed.
      auto call = onCall;
      call();
    }
  }
};

using Cb = GlobalEventManager::Callback;
using IntCb = GlobalEventManager::TypedCallback<int>;
using FloatCb = GlobalEventManager::TypedCallback<float>;

class GlobalEventManagerTest : public engine::testing::EngineFixture {
 protected:
  // Appends to recorders without clearing it. A test that calls this again must clear the list
  // first, or index 0 would still mean a recorder from the previous round.
  void SetUp() override {
    bus = engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
    auto* object = engine::GameObject::Create("Listeners");
    for (const char* n : {"r0", "r1", "r2"}) {
      Recorder* r = object->AddComponent<Recorder>();
      r->log = &log;
      r->name = n;
      recorders.push_back(r);
    }
  }
  // Each call builds a new callback, so the removals in these tests rely on callbacks comparing
  // equal by object and method.
  Cb A(int i) { return Cb::Bind(recorders[i], &Recorder::OnA); }
  Cb B(int i) { return Cb::Bind(recorders[i], &Recorder::OnB); }
  IntCb I(int i) { return IntCb::Bind(recorders[i], &Recorder::OnInt); }

  GlobalEventManager* bus = nullptr;
  std::vector<Recorder*> recorders;
  std::vector<std::string> log;
};

// A singleton type of its own, so creating and destroying instances here leaves the bus's instance
// alone.
struct Manager : Singleton<Manager> {};

TEST_F(GlobalEventManagerTest, LastCreatedSingletonWinsAndADestroyedOneReadsAbsent) {
  EXPECT_EQ(GlobalEventManager::Instance(), bus);
  Manager* first = engine::GameObject::Create("First")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), first);
  Manager* second = engine::GameObject::Create("Second")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), second);
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Manager::Instance(), nullptr);  // the first is not restored
}

TEST_F(GlobalEventManagerTest, CallsInOrderOfAddingAndRemovesFirstEqualRebuiltCallback) {
  bus->AddEventListener("Ev", A(0));
  bus->AddEventListener("Ev", A(1));
  bus->AddEventListener("Ev", A(0));  // added twice: called twice
  bus->Dispatch("Ev");
  EXPECT_EQ(log, (std::vector<std::string>{"r0:A", "r1:A", "r0:A"}));

  log.clear();
  // Takes out the first equal entry only: r0, r1, r0 becomes r1, r0. The two removals after it
  // find no match and change nothing.
  bus->RemoveEventListener("Ev", Cb::Bind(recorders[0], &Recorder::OnA));  // built anew
  bus->RemoveEventListener("Ev", B(0));                                    // never added
  bus->RemoveEventListener("Other", A(0));
  bus->Dispatch("Ev");
  EXPECT_EQ(log, (std::vector<std::string>{"r1:A", "r0:A"}));
}

TEST_F(GlobalEventManagerTest, NamesCompareExactly) {
  bus->AddEventListener("LevelStarted", A(0));
  // The names differ by case, by a missing last letter, by a trailing space, or altogether.
  for (const char* other : {"levelStarted", "LevelStarte", "LevelStarted ", "Nobody"}) bus->Dispatch(other);
  EXPECT_TRUE(log.empty());
}

TEST_F(GlobalEventManagerTest, ChangesDuringADispatchTakeEffectFromTheNext) {
  // r0 removes r1 and adds r2; r1 is still called by this dispatch, r2 is not.
  recorders[0]->onCall = [&] {
    bus->RemoveEventListener("Ev", A(1));
    bus->AddEventListener("Ev", A(2));
    // Clears the hook, so the second dispatch changes no listeners.
    recorders[0]->onCall = nullptr;
  };
  bus->AddEventListener("Ev", A(0));
  bus->AddEventListener("Ev", A(1));
  bus->Dispatch("Ev");
  EXPECT_EQ(log, (std::vector<std::string>{"r0:A", "r1:A"}));
  log.clear();
  bus->Dispatch("Ev");
  EXPECT_EQ(log, (std::vector<std::string>{"r0:A", "r2:A"}));
}

TEST_F(GlobalEventManagerTest, OnceListenersAddedMidDispatch) {
  struct Case {
    bool typed;
    bool addDuringOncePhase;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // added by a persistent listener: called by the same dispatch, both forms
      {false, false, {"r0:A", "r2:B"}},
      {true, false, {"r0:int1", "r2:int1"}},
      // added by a once-listener: untyped drops it uncalled, typed calls it
      {false, true, {"r0:A", "r2:B"}},
      {true, true, {"r0:int1", "r2:int1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed ? "typed" : "untyped") + (c.addDuringOncePhase ? " once" : " persistent"));
    SetUp();
    std::vector<std::string> expected = c.expected;
    // The typed flag is captured by value. The hook clears itself first, so r2 is added only once.
    recorders[0]->onCall = [&, typed = c.typed] {
      recorders[0]->onCall = nullptr;
      if (typed) {
        bus->AddEventListenerOnce("Ev", I(2));
      } else {
        bus->AddEventListenerOnce("Ev", B(2));
      }
    };
    if (c.typed) {
      if (c.addDuringOncePhase) {
        bus->AddEventListenerOnce("Ev", I(0));
      } else {
        bus->AddEventListener("Ev", I(0));
      }
      bus->Dispatch("Ev", 1);
    } else {
      if (c.addDuringOncePhase) {
        bus->AddEventListenerOnce("Ev", A(0));
        // Replaces the table's expectation for this case: the untyped dispatch empties the
        // once-list without calling the listener added during it.
        expected = {"r0:A"};
      } else {
        bus->AddEventListener("Ev", A(0));
      }
      bus->Dispatch("Ev");
    }
    EXPECT_EQ(log, expected);
    log.clear();
    // Takes away the persistent listener in either form, so the second dispatch could reach only
    // something left on a once-list.
    bus->RemoveEventListener("Ev", A(0));
    bus->RemoveEventListener("Ev", I(0));
    if (c.typed) {
      bus->Dispatch("Ev", 1);
    } else {
      bus->Dispatch("Ev");
    }
    EXPECT_TRUE(log.empty()) << "once-lists are emptied";
    log.clear();
    recorders.clear();
  }
}

// Removing reaches a listener waiting once, typed or not; a listener on both
// lists loses one entry on each; one that is left runs once.
TEST_F(GlobalEventManagerTest, RemovingReachesOnceListenersWhichOtherwiseRunOnce) {
  bus->AddEventListenerOnce("Ev", A(0));
  bus->AddEventListenerOnce("Ev", A(1));
  bus->AddEventListenerOnce<int>("Ev", I(2));
  bus->AddEventListener("Ev", B(2));
  bus->AddEventListenerOnce("Ev", B(2));
  // Before the removals r0, r1, r2's int and r2:B wait once, and r2:B is also persistent.
  // Afterwards only r1 is left, and it runs in the first of the two dispatches.
  bus->RemoveEventListener("Ev", A(0));
  bus->RemoveEventListener<int>("Ev", I(2));
  bus->RemoveEventListener("Ev", B(2));
  bus->Dispatch("Ev");
  bus->Dispatch("Ev");
  EXPECT_EQ(log, (std::vector<std::string>{"r1:A"}));
  log.clear();
  bus->AddEventListenerOnce<int>("Ev", I(0));
  bus->Dispatch<int>("Ev", 7);
  bus->Dispatch<int>("Ev", 8);
  EXPECT_EQ(log, (std::vector<std::string>{"r0:int7"}));
}

TEST_F(GlobalEventManagerTest, TypedDispatchCallsItsTypeOnlyAndDropsEveryOnceListener) {
  bus->AddEventListener("Ev", A(0));
  bus->AddEventListener("Ev", I(1));
  bus->AddEventListener("Ev", FloatCb::Bind(recorders[2], &Recorder::OnFloat));
  bus->AddEventListenerOnce("Ev", B(0));  // untyped once: dropped uncalled
  bus->AddEventListenerOnce("Ev", I(2));
  // The argument's type selects the listeners: the persistent int listener runs first, then the
  // one waiting once. The untyped and float listeners are passed over.
  bus->Dispatch("Ev", 7);
  EXPECT_EQ(log, (std::vector<std::string>{"r1:int7", "r2:int7"}));
  log.clear();
  bus->Dispatch("Ev", 3.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"r2:float3"}));
}

TEST_F(GlobalEventManagerTest, UntypedDispatchFailsAtATypedListener) {
  bus->AddEventListener("Ev", A(0));
  bus->AddEventListener("Ev", I(1));
  bus->AddEventListener("Ev", A(2));
  bus->AddEventListenerOnce("Ev", B(0));
  // r0 has already run when the int listener causes the exception. Neither r2 nor the waiting r0:B
  // is reached.
  EXPECT_THROW(bus->Dispatch("Ev"), InvalidCastException);
  EXPECT_EQ(log, (std::vector<std::string>{"r0:A"}));
}

TEST_F(GlobalEventManagerTest, FailureKeepsTheOnceListForTheNextDispatch) {
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "untyped");
    SetUp();
    if (typed) {
      bus->AddEventListenerOnce("Ev", I(0));
      // Fail takes no argument, so a lambda accepts the int and calls it.
      bus->AddEventListenerOnce("Ev", IntCb([this](int) { recorders[1]->Fail(); }));
      bus->AddEventListenerOnce("Ev", I(2));
      EXPECT_THROW(bus->Dispatch("Ev", 4), std::runtime_error);
      EXPECT_EQ(log, (std::vector<std::string>{"r0:int4", "r1:fail"}));
      log.clear();
      // The once-list is emptied only after all its listeners have returned. r0 therefore runs a
      // second time although it had already succeeded.
      EXPECT_THROW(bus->Dispatch("Ev", 5), std::runtime_error);
      EXPECT_EQ(log, (std::vector<std::string>{"r0:int5", "r1:fail"}));
    } else {
      bus->AddEventListenerOnce("Ev", A(0));
      bus->AddEventListenerOnce("Ev", Cb::Bind(recorders[1], &Recorder::Fail));
      bus->AddEventListenerOnce("Ev", A(2));
      EXPECT_THROW(bus->Dispatch("Ev"), std::runtime_error);
      EXPECT_EQ(log, (std::vector<std::string>{"r0:A", "r1:fail"}));
      log.clear();
      EXPECT_THROW(bus->Dispatch("Ev"), std::runtime_error);
      EXPECT_EQ(log, (std::vector<std::string>{"r0:A", "r1:fail"}));
    }
    log.clear();
    recorders.clear();
  }
}

TEST_F(GlobalEventManagerTest, NestedDispatchRunsToItsEndInsideTheListener) {
  int depth = 0;
  recorders[0]->onCall = [&] {
    // Only the first call dispatches again. The inner dispatch calls r0 and r1 before the outer
    // one goes on to its own r1.
    if (depth++ == 0) bus->Dispatch("Ev");
  };
  bus->AddEventListener("Ev", A(0));
  bus->AddEventListener("Ev", A(1));
  bus->Dispatch("Ev");
  EXPECT_EQ(log, (std::vector<std::string>{"r0:A", "r0:A", "r1:A", "r1:A"}));
}

TEST_F(GlobalEventManagerTest, ValueArgumentsArriveAsOwnCopies) {
  struct Data {
    int code = 0;
  };
  std::vector<int> seen;
  bus->AddEventListener("Ev", GlobalEventManager::TypedCallback<Data>([&](Data d) {
                          seen.push_back(d.code);
                          // Changes this listener's own copy; the next listener must still see 5.
                          d.code = 99;
                        }));
  bus->AddEventListener("Ev",
                        GlobalEventManager::TypedCallback<const Data&>([&](const Data& d) { seen.push_back(d.code); }));
  bus->Dispatch("Ev", Data{5});
  EXPECT_EQ(seen, (std::vector<int>{5, 5}));
}

TEST_F(GlobalEventManagerTest, ListenersOfADestroyedObjectAreSkipped) {
  bus->AddEventListener("Ev", A(0));
  bus->AddEventListener("Ev", A(1));
  engine::GameObject* other = engine::GameObject::Create("Gone");
  Recorder* gone = other->AddComponent<Recorder>();
  gone->log = &log;
  gone->name = "gone";
  // The callback outlives its target, which is destroyed before the dispatch. The bus must notice
  // this and go on without calling it.
  bus->AddEventListener("Ev", Cb::Bind(gone, &Recorder::OnA));
  engine::DestroyImmediate(other);
  bus->Dispatch("Ev");
  EXPECT_EQ(log, (std::vector<std::string>{"r0:A", "r1:A"}));
}

}  // namespace
