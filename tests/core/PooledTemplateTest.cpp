/*
 * Exercises PooledTemplate's cycle of handing out, taking back and reusing instances, both with
 * plain objects and with PooledObject switching. Plain instances are deactivated as a whole, while
 * pooled ones stay active and switch only their listed parts. The pool keeps an entry for every
 * instance it has created, and its cap is measured against that list, dead entries included. The
 * timed components are tested by stepping the engine past their waiting times.
 */
#include "core/PooledTemplate.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Light.h"

namespace {

class PooledTemplateTest : public engine::testing::EngineFixture {
 protected:
  // Leaves UsePooledObjects at its default, so returned instances are switched off as whole
  // objects even though they carry a PooledObject.
  static PooledTemplate PlainPool(int maxCount) {
    PooledTemplate pool;
    pool.Template = engine::Template(
        "Effect", [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<PooledObject>(); });
    pool.MaxCount = maxCount;
    return pool;
  }
  // Gives each instance a light and a child object to switch, and registers both with its
  // PooledObject.
  static PooledTemplate PooledPool(int maxCount) {
    PooledTemplate pool;
    pool.UsePooledObjects = true;
    pool.PooledObjectTemplate = engine::Template("Sparks", [](engine::GameObject& root, const engine::TemplateValues&) {
      auto* pooled = root.AddComponent<PooledObject>();
      pooled->_lightToDisable.emplace_back(root.AddComponent<engine::Light>());
      auto* child = engine::GameObject::Create("Glow", root.transform());
      pooled->_objectsToDisable.emplace_back(child);
    });
    pool.MaxCount = maxCount;
    return pool;
  }
};

TEST_F(PooledTemplateTest, ReusesTheFirstFreeInstanceUnlessForced) {
  for (bool pooledMode : {false, true}) {
    SCOPED_TRACE(pooledMode ? "pooled objects" : "plain");
    PooledTemplate pool = pooledMode ? PooledPool(-1) : PlainPool(-1);
    engine::Transform* a = pool.InstantiateNewObject();
    engine::Transform* b = pool.InstantiateNewObject();
    EXPECT_NE(a, b);
    // b goes back before a, so getting a next shows that the search follows creation order.
    pool.DestroyObject(b->gameObject());
    pool.DestroyObject(a->gameObject());
    EXPECT_EQ(pool.GetNumActiveObjects(), 0);
    EXPECT_EQ(pool.InstantiateNewObject(), a);  // creation order, not return order
    // Forcing makes a third instance although b is free. That leaves a and the new one active and
    // b waiting.
    EXPECT_NE(pool.InstantiateNewObject(true), b);
    EXPECT_EQ(pool.GetNumActiveObjects(), 2);
    EXPECT_EQ(pool.GetAllInstantiatedObjects().size(), 3u);
    EXPECT_EQ(pool.GetAllActiveObjects().front(), a);
  }
}

TEST_F(PooledTemplateTest, CapCountsEveryInstanceEverCreated) {
  PooledTemplate pool = PlainPool(3);
  engine::Transform* a = pool.InstantiateNewObject();
  engine::Transform* b = pool.InstantiateNewObject();
  pool.DestroyObject(a->gameObject());
  pool.DestroyObject(b->gameObject());
  EXPECT_FALSE(a->gameObject()->activeSelf());  // two created: both kept
  EXPECT_TRUE(a->alive() && b->alive());

  EXPECT_EQ(pool.InstantiateNewObject(), a);  // free ones reused
  EXPECT_EQ(pool.InstantiateNewObject(), b);
  // The third instance fills the cap of 3. From then on a returned object is destroyed instead of
  // kept.
  engine::Transform* c = pool.InstantiateNewObject();
  const engine::Ref<engine::Transform> cRef(c);  // taken while it lives: c dangles once destroyed
  EXPECT_TRUE(pool.HasMaxedOutObjectsInPool());
  pool.DestroyObject(c->gameObject());
  step(1);
  EXPECT_FALSE(cRef);
  EXPECT_EQ(pool.GetAllInstantiatedObjects().size(), 3u);  // dead entry stays
  EXPECT_EQ(pool.GetNumActiveObjects(), 2);
  // The cap does not refuse a request. With a and b in use and c dead, a fourth entry is added and
  // three instances are active.
  engine::Transform* d = pool.InstantiateNewObject();  // none free: a new one beyond the cap
  EXPECT_EQ(pool.GetAllInstantiatedObjects().size(), 4u);
  EXPECT_EQ(pool.GetNumActiveObjects(), 3);
  (void)d;
}

TEST_F(PooledTemplateTest, UncappedPoolsKeepAndAddToPoolFalseDestroys) {
  // Both -1 and 0 mean that there is no cap.
  for (int cap : {-1, 0}) {
    PooledTemplate pool = PlainPool(cap);
    std::vector<engine::Transform*> made;
    // Forced, so that five separate instances exist.
    for (int i = 0; i < 5; ++i) made.push_back(pool.InstantiateNewObject(true));
    for (engine::Transform* t : made) pool.DestroyObject(t->gameObject());
    step(1);
    for (engine::Transform* t : made) EXPECT_TRUE(engine::Ref<engine::Transform>(t));
    // Passing false destroys the instance even though the pool has room. Its entry stays in the
    // list and reads as dead.
    pool.DestroyObject(made[0]->gameObject(), false);
    step(1);
    EXPECT_FALSE(engine::Ref<engine::Transform>(pool.GetAllInstantiatedObjects()[0]));
  }
}

TEST_F(PooledTemplateTest, PooledObjectsSwitchOnlyTheirParts) {
  PooledTemplate pool = PooledPool(-1);
  engine::Transform* t = pool.InstantiateNewObject();
  auto* pooled = t->gameObject()->GetComponent<PooledObject>();
  const engine::Light* light = t->gameObject()->GetComponent<engine::Light>();
  ASSERT_TRUE(pooled != nullptr && light != nullptr);
  std::vector<bool> raised;
  // Added after the first hand-out, so the events recorded are the return (false) and the reuse
  // (true).
  pooled->OnActivate.AddListener(engine::Delegate<void(bool)>([&](bool on) { raised.push_back(on); }));
  pool.DestroyObject(t->gameObject());
  EXPECT_TRUE(t->gameObject()->activeSelf());
  EXPECT_FALSE(pooled->IsActivated());
  EXPECT_FALSE(light->enabled());
  EXPECT_FALSE(pooled->_objectsToDisable[0]->activeSelf());
  pooled->Deactivate();  // already out: logged, no event
  pool.InstantiateNewObject();
  EXPECT_TRUE(light->enabled());
  EXPECT_TRUE(pooled->_objectsToDisable[0]->activeSelf());
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(PooledTemplateTest, ForeignObjectsAreLeftAlone) {
  PooledTemplate pool = PlainPool(-1);
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  // Carrying a PooledObject does not make an object the pool's own; only instances it created are
  // taken back.
  stranger->AddComponent<PooledObject>();
  pool.DestroyObject(stranger);
  step(1);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(engine::Ref<engine::GameObject>(stranger));
}

TEST_F(PooledTemplateTest, DestroyAllReturnsEveryOutstandingInstance) {
  PooledTemplate pool = PlainPool(-1);
  pool.UnparentOnDisable = true;
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  engine::Transform* a = pool.InstantiateNewObject();
  // The instance is moved under another object, so the null parent below shows that the return
  // detached it.
  a->SetParent(parent->transform());
  pool.InstantiateNewObject();
  pool.DestroyAllObjects();
  EXPECT_EQ(pool.GetNumActiveObjects(), 0);
  EXPECT_EQ(a->parent(), nullptr);
  // The getter gives access to the pool's real list, so clearing it makes the pool forget both
  // free instances.
  pool.GetAllInstantiatedObjects().clear();                // the pool's own list
  engine::Transform* fresh = pool.InstantiateNewObject();  // the cleared list knows no free one
  ASSERT_EQ(pool.GetAllInstantiatedObjects().size(), 1u);
  EXPECT_EQ(pool.GetAllInstantiatedObjects()[0].get(), fresh);
  EXPECT_NE(fresh, a);
}

TEST_F(PooledTemplateTest, TimedReturnAndTimedDestroy) {
  PooledTemplate pool = PlainPool(-1);
  // Set before the instances are made. The timer is given only a duration, so it depends on the
  // instance for its way back to the pool.
  pool.AddPoolReference = true;
  engine::Transform* returned = pool.InstantiateNewObject();
  auto* timer = returned->gameObject()->AddComponent<DestroyPooledAfterWait>();
  timer->StartCountdown(0.5f);
  engine::Transform* kept = pool.InstantiateNewObject();
  auto* stopped = kept->gameObject()->AddComponent<DestroyPooledAfterWait>();
  stopped->StartCountdown(0.5f);
  stopped->StopCountdown();

  engine::GameObject* debris = engine::GameObject::Create("Debris");
  debris->AddComponent<DestroyAfterWait>()->WaitTime = 0.25f;
  const engine::Ref<engine::GameObject> debrisRef(debris);  // taken while it lives
  // At 0.35 s the debris with its 0.25 s wait is gone, while the 0.5 s countdown is still running.
  // The next 0.3 s brings the total to 0.65 s, past its end.
  stepSeconds(0.35);
  EXPECT_FALSE(debrisRef);
  EXPECT_TRUE(returned->gameObject()->activeSelf());
  stepSeconds(0.3);
  EXPECT_FALSE(returned->gameObject()->activeSelf());
  // This instance had the same countdown, but stopping it leaves the object in use.
  EXPECT_TRUE(kept->gameObject()->activeSelf());
}

}  // namespace
