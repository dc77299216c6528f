/*
 * Pins down when a behaviour's callbacks fire as objects are created, switched on and off,
 * re-parented and destroyed. The tests build small hierarchies, run whole frames with step() where
 * frames matter, and then read the recorders' counters and the shared journal, whose
 * "name.Callback" lines stand in call order. A few local behaviours do awkward things from inside
 * a callback (create an object, throw, destroy a sibling) to show that the walk in progress still
 * reaches everyone else.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "engine/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine::testing {
namespace {

class LifecycleTest : public EngineFixture {
 protected:
  Journal journal;
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunOnAddStartBeforeFirstUpdate) {
  GameObject* object = GameObject::Create("a");
  object->AddComponent<Recorder>(journal);
  // Compared before any step(), so both callbacks must have run inside AddComponent, in this order
  // and with nothing else.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  step();
  // A negative index would satisfy the less-than checks that follow, so the entry's presence is
  // asserted first.
  ASSERT_GE(journal.IndexOf("a.Start"), 0);
  EXPECT_LT(journal.IndexOf("a.Start"), journal.IndexOf("a.FixedUpdate"));
  EXPECT_LT(journal.IndexOf("a.Start"), journal.IndexOf("a.Update"));
  EXPECT_LT(journal.IndexOf("a.Update"), journal.IndexOf("a.LateUpdate"));
  step(3);
  EXPECT_EQ(journal.Count("a.Start"), 1);
  // One frame and then three more give 4 updates, while Start stays at 1.
  EXPECT_EQ(journal.Count("a.Update"), 4);
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherEnablesNorStarts) {
  GameObject* object = GameObject::Create("a");
  auto* recorder = object->AddComponent<Recorder>(journal);
  recorder->SetEnabled(false);
  // Drops the entries written while the component was added and then disabled, so the counts of
  // "a" below cover only what happens from here on.
  journal.Clear();
  // Sits on object "a" too, but writes under the name "b", which keeps the two recorders' entries
  // apart.
  auto* second = object->AddComponent<Recorder>(journal, "b");
  second->SetEnabled(false);
  EXPECT_EQ(journal.Count("b.Awake"), 1);
  EXPECT_EQ(journal.Count("b.OnDisable"), 1);
  step(2);
  EXPECT_EQ(journal.Count("a.Start"), 0);
  EXPECT_EQ(journal.Count("a.Update"), 0);
  recorder->SetEnabled(true);
  step();
  // Enabling runs OnEnable, and the Start that was held back through two disabled frames comes in
  // the next frame, together with that frame's Update.
  EXPECT_EQ(journal.Count("a.OnEnable"), 1);
  EXPECT_EQ(journal.Count("a.Start"), 1);
  EXPECT_EQ(journal.Count("a.Update"), 1);
  EXPECT_EQ(journal.Count("a.Awake"), 0);  // cleared before; it never runs twice
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnlyWhenFirstActivated) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Recorder>(journal);
  step();
  // Neither AddComponent nor a full frame wakes the child: its own flag is on, but the inactive
  // parent decides.
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // No frame lies between activation and this check, so SetActive itself wakes and enables the
  // behaviours beneath.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
  step();
  EXPECT_EQ(journal.Count("child.Start"), 1);
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(journal.Count("child.Awake"), 1);
  EXPECT_EQ(journal.Count("child.OnDisable"), 1);
  // Two activations with one deactivation between them: OnEnable repeats each time, Awake belongs
  // to the first alone.
  EXPECT_EQ(journal.Count("child.OnEnable"), 2);
}

TEST_F(LifecycleTest, DeactivatingAnAncestorStopsCallbacksBeneathIt) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  auto* recorder = leaf->AddComponent<Recorder>(journal);
  step();
  root->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_FALSE(recorder->isActiveAndEnabled());
  EXPECT_EQ(journal.Count("leaf.OnDisable"), 1);
  // One frame already ran while the leaf was active, so later frames are compared with this count
  // and not with zero.
  const int updates = recorder->updates;
  step(3);
  EXPECT_EQ(recorder->updates, updates);
  // Re-parenting under an inactive object deactivates too.
  root->SetActive(true);
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  mid->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(leaf->activeInHierarchy());
  // The first came from deactivating the root, the second from SetParent; reactivating the root in
  // between had enabled the recorder again.
  EXPECT_EQ(journal.Count("leaf.OnDisable"), 2);
}

// Adds an object with a recorder from inside Update.
class Spawner : public Behaviour {
 public:
  explicit Spawner(Journal& journal) : _journal(&journal) {}
  Recorder* spawned = nullptr;

 protected:
  void Update() override {
    // The pointer doubles as the guard: once it is set, later updates create nothing, so the
    // journal holds a single "late" object.
    if (spawned == nullptr) spawned = GameObject::Create("late")->AddComponent<Recorder>(*_journal);
  }

 private:
  Journal* _journal;
};

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartOnTheNextFrame) {
  auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>(journal);
  step();
  ASSERT_NE(spawner->spawned, nullptr);
  // Awake ran inside AddComponent, in the middle of the spawner's Update. Start, Update and even
  // the LateUpdate phase still to come in that frame leave the newcomer out.
  EXPECT_EQ(journal.Count("late.Awake"), 1);
  EXPECT_EQ(journal.Count("late.Start"), 0);
  EXPECT_EQ(journal.Count("late.Update"), 0);
  EXPECT_EQ(journal.Count("late.LateUpdate"), 0);
  step();
  EXPECT_EQ(journal.Count("late.Start"), 1);
  EXPECT_EQ(journal.Count("late.Update"), 1);
}

class Thrower : public Behaviour {
 protected:
  void Update() override { throw std::runtime_error("update broke"); }
};

// The throwing object is created before the recorder, so the recorder's counts show that the loop
// carries on past the throw. Two frames give two logged exceptions, which also means that throwing
// once does not stop the behaviour from being called again.
TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
  LogCapture capture(true);
  GameObject::Create("bad")->AddComponent<Thrower>();
  auto* recorder = GameObject::Create("good")->AddComponent<Recorder>(journal);
  step(2);
  EXPECT_EQ(recorder->updates, 2);
  EXPECT_EQ(journal.Count("good.LateUpdate"), 2);
  EXPECT_EQ(capture.Count(LogType::Exception), 2u);
  EXPECT_TRUE(capture.Contains(LogType::Exception, "update broke"));
}

// Removes a sibling component when it is disabled.
class SiblingRemover : public Behaviour {
 public:
  Component* victim = nullptr;

 protected:
  void OnDisable() override { DestroyImmediate(victim); }
  void OnDestroy() override { DestroyImmediate(victim); }
};

// The victim is added before the remover and "last" after it, so the object's components change
// while "last" is still waiting for its callbacks. The first round deactivates the object, the
// second destroys it.
TEST_F(LifecycleTest, CallbacksThatRemoveSiblingsDoNotSkipTheRest) {
  for (const bool destroy : {false, true}) {
    journal.Clear();
    GameObject* object = GameObject::Create("o");
    auto* victim = object->AddComponent<Recorder>(journal, "victim");
    object->AddComponent<SiblingRemover>()->victim = victim;
    auto* last = object->AddComponent<Recorder>(journal, "last");
    if (destroy) {
      DestroyImmediate(object);
      EXPECT_EQ(journal.Count("last.OnDestroy"), 1);
    } else {
      object->SetActive(false);
      EXPECT_FALSE(last->isActiveAndEnabled());
    }
    EXPECT_EQ(journal.Count("last.OnDisable"), 1);
    // In the deactivating round the object itself lives on, so this entry can come only from the
    // remover's OnDisable.
    EXPECT_EQ(journal.Count("victim.OnDestroy"), 1);
  }
}

TEST_F(LifecycleTest, ModulesReachActiveOrAwakeBehavioursThroughLifecycleAccess) {
  LogCapture capture(true);
  GameObject* object = GameObject::Create("o");
  auto* enabled = object->AddComponent<Recorder>(journal, "enabled");
  auto* disabled = object->AddComponent<Recorder>(journal, "disabled");
  object->AddComponent<Thrower>();
  disabled->SetEnabled(false);
  // Calls Update directly, outside the frame loop; no step() runs in this test, so the counts come
  // from the two walks alone.
  const auto update = [](Behaviour& b) { LifecycleAccess::Update(b); };
  LifecycleAccess::ForEachActiveBehaviour(*object, update);
  EXPECT_EQ(enabled->updates, 1);
  EXPECT_EQ(disabled->updates, 0);
  // Being disabled does not matter to this walk, only having been awakened: the enabled recorder
  // goes from 1 to 2 and the disabled one from 0 to 1.
  LifecycleAccess::ForEachAwakeBehaviour(*object, update);
  EXPECT_EQ(enabled->updates, 2);
  EXPECT_EQ(disabled->updates, 1);
  EXPECT_EQ(capture.Count(LogType::Exception), 2u);  // the thrower, caught both times
  object->SetActive(false);
  LifecycleAccess::ForEachAwakeBehaviour(*object, update);
  // Both recorders were awakened long before, yet on an inactive object the walk visits neither,
  // so the count stays at 2.
  EXPECT_EQ(enabled->updates, 2);
}

}  // namespace
}  // namespace engine::testing
