/*
 * Checks when destruction takes hold and what the remaining references then see. Destroy waits for
 * the end of the frame or for its delay, while DestroyImmediate finishes inside the call, even
 * when a callback makes it. The tests keep a Ref beside the raw pointer, because the Ref can still
 * be asked about an object that has gone and the pointer cannot be followed any more. The last
 * tests cover component and tag lookups, with their treatment of inactive objects, and the range
 * of layers.
 */
#include <gtest/gtest.h>

#include <string>

#include "Recorder.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine::testing {
namespace {

class LifetimeTest : public EngineFixture {
 protected:
  Journal journal;
};

TEST_F(LifetimeTest, DestroyTakesEffectAtEndOfFrameChildrenFirst) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  parent->AddComponent<Recorder>(journal);
  child->AddComponent<Recorder>(journal);
  Ref<GameObject> parentRef(parent), childRef(child);
  step();
  Destroy(parent);
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  journal.Clear();
  step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(parentRef, nullptr);
  // The frame still updated them, then destroyed the child before the parent.
  EXPECT_EQ(journal.Count("parent.Update"), 1);
  EXPECT_LT(journal.IndexOf("child.OnDestroy"), journal.IndexOf("parent.OnDestroy"));
  // The child's teardown starts only after the parent's LateUpdate, so it comes after the
  // behaviour phases and not between them.
  EXPECT_LT(journal.IndexOf("parent.LateUpdate"), journal.IndexOf("child.OnDisable"));
  EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
}

TEST_F(LifetimeTest, DestroyImmediateIsAtOnceAndDelayedDestroyWaits) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>(journal);
  Ref<GameObject> ref(a);
  DestroyImmediate(a);
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal.Count("a.OnDestroy"), 1);

  Ref<GameObject> later(GameObject::Create("later"));
  Destroy(later.get(), 0.5f);
  // At 1/60 s a frame, 29 frames make about 0.483 s, short of the 0.5 s delay, and 31 make about
  // 0.517 s, past it. Frame 30 falls on the boundary, where rounding could decide, so it is not
  // checked.
  step(29);
  EXPECT_TRUE(later);
  step(2);
  EXPECT_FALSE(later);
}

TEST_F(LifetimeTest, OnDestroyOnlyAfterAwake) {
  GameObject* sleeping = GameObject::Create("sleeping");
  sleeping->SetActive(false);
  sleeping->AddComponent<Recorder>(journal);
  DestroyImmediate(sleeping);
  // The object was never active, so its recorder never awoke; destroying it writes neither
  // OnDisable nor OnDestroy.
  EXPECT_TRUE(journal.lines.empty());
}

// Removes itself in its first Update.
class OneShot : public Behaviour {
 public:
  int updates = 0;

 protected:
  void Update() override {
    // Counted before the removal, as no member may be relied on once the behaviour has destroyed
    // itself.
    ++updates;
    DestroyImmediate(this);
  }
};

TEST_F(LifetimeTest, ComponentsCanBeRemovedAtRunTimeEvenByThemselves) {
  GameObject* object = GameObject::Create("object");
  auto* shot = object->AddComponent<OneShot>();
  Ref<OneShot> ref(shot);
  auto* recorder = object->AddComponent<Recorder>(journal);
  step(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(object->GetComponent<OneShot>(), nullptr);
  // The recorder was added after the one-shot, and still gets its Update in the frame where its
  // neighbour vanishes: 3 frames, 3 updates.
  EXPECT_EQ(recorder->updates, 3);
  Destroy(recorder);
  step();
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(object->componentCount(), 1u);  // the transform stays

  LogCapture capture(true);
  // An object keeps its transform for life: the request is refused with an error and the count
  // stays at 1.
  DestroyImmediate(object->transform());
  EXPECT_TRUE(capture.Contains(LogType::Error, "transform"));
  EXPECT_EQ(object->componentCount(), 1u);
}

// Destroys another object at once from its own OnDestroy.
class DestroysOtherOnDestroy : public Behaviour {
 public:
  GameObject* other = nullptr;

 protected:
  void OnDestroy() override {
    if (other != nullptr) DestroyImmediate(other);
  }
};

TEST_F(LifetimeTest, ADestroyMadeFromOnDestroyLeavesTheOuterDestroyWhole) {
  // The outer object's behaviours are walked while the inner destroy takes
  // its own (many, so the list they share grows under the outer walk).
  GameObject* outer = GameObject::Create("outer");
  GameObject* inner = GameObject::Create("inner");
  outer->AddComponent<Recorder>(journal, "outer.first");
  // Placed between the two recorders, so the inner destroy begins when the outer walk is only
  // partly done.
  outer->AddComponent<DestroysOtherOnDestroy>()->other = inner;
  outer->AddComponent<Recorder>(journal, "outer.last");
  for (int i = 0; i < 40; ++i) inner->AddComponent<Recorder>(journal, "inner" + std::to_string(i));
  step();
  journal.Clear();
  Ref<GameObject> outerRef(outer), innerRef(inner);
  DestroyImmediate(outer);
  EXPECT_FALSE(outerRef);
  EXPECT_FALSE(innerRef);
  EXPECT_EQ(journal.Count("outer.first.OnDestroy"), 1);
  EXPECT_EQ(journal.Count("outer.last.OnDestroy"), 1);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(journal.Count("inner" + std::to_string(i) + ".OnDestroy"), 1) << i;
  // Together with the next check this shows the nesting: the first outer recorder, then the inner
  // object from 0 to 39, then the outer walk resumes with its last recorder.
  EXPECT_LT(journal.IndexOf("outer.first.OnDestroy"), journal.IndexOf("inner0.OnDestroy"));
  EXPECT_LT(journal.IndexOf("inner39.OnDestroy"), journal.IndexOf("outer.last.OnDestroy"));
}

TEST_F(LifetimeTest, RefsNeverResolveToAReusedSlot) {
  Ref<GameObject> old(GameObject::Create("old"));
  DestroyImmediate(old.get());
  step();
  // Created after the old object has gone, so it may take over the freed slot; the old Ref must
  // not resolve to it.
  GameObject* fresh = GameObject::Create("fresh");
  EXPECT_FALSE(old);
  EXPECT_NE(old.get(), fresh);
  // Tells a Ref whose object has died from one that was never set: it tests false, yet still
  // counts as assigned.
  EXPECT_TRUE(old.assigned());
  // Access through a dead Ref throws, so the caller gets no stale object to work on.
  EXPECT_THROW((void)old->name(), MissingReference);
  Ref<Component> base = Ref<Transform>(fresh->transform());
  EXPECT_EQ(base.get(), fresh->transform());
}

TEST_F(LifetimeTest, ComponentLookups) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* a1 = GameObject::Create("a1", a->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  auto* deep = a1->AddComponent<Recorder>(journal, "deep");
  auto* shallow = b->AddComponent<Recorder>(journal, "shallow");
  // Depth first goes root, a, a1 and finds "deep" before it looks at b. The breadth-first search
  // below meets b, one level down, before a1, two levels down, and so returns "shallow".
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deep);
  EXPECT_EQ(deep->name(), "a1");  // a component is named as its object
  deep->SetName("renamed");
  EXPECT_EQ(a1->name(), "renamed");
  EXPECT_EQ(root->GetComponentInChildrenBreadthFirst<Recorder>(), shallow);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(a1->GetComponentInParent<Transform>(), a1->transform());
  // The search upwards begins at the component's own object, so it can return the very component
  // it was called on.
  EXPECT_EQ(deep->GetComponentInParent<Recorder>(), deep);
  b->SetActive(false);
  // With b inactive its recorder is passed over, and the search goes on to the deeper one. The
  // lookups below skip it too unless they are given true.
  EXPECT_EQ(root->GetComponentInChildrenBreadthFirst<Recorder>(), deep);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
  b->SetTag("Player");
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);  // inactive
  b->SetActive(true);
  EXPECT_EQ(GameObject::FindWithTag("Player"), b);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
}

TEST_F(LifetimeTest, LayersOutsideTheRangeAreRefused) {
  LogCapture capture(true);
  GameObject* object = GameObject::Create("o");
  object->SetLayer(31);
  EXPECT_EQ(object->layer(), 31);
  object->SetLayer(32);
  object->SetLayer(-1);
  // 31 is the highest layer accepted. Both 32 and -1 are refused with one error each, and the
  // earlier value stays.
  EXPECT_EQ(object->layer(), 31);
  EXPECT_EQ(capture.Count(LogType::Error), 2u);
}

}  // namespace
}  // namespace engine::testing
