/*
 * Checks how delegates compare, what they do once their object is destroyed, and how an Event
 * copes with listeners that change its list while it is being invoked. Listeners are removed by
 * equality, so the comparison rules in the first test carry the later ones. Additions made during
 * an Invoke wait for the next one, whereas removals take effect at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine::testing {
namespace {

class Listener : public Behaviour {
 public:
  int hits = 0;
  int total = 0;
  void OnHit() { ++hits; }
  // Does the same as OnHit, so that only the method itself can tell two delegates apart.
  void OnOther() { ++hits; }
  void Add(int value) { total += value; }
  int Twice(int value) { return value * 2; }
};

// A class outside the engine's objects, to show that Bind accepts those as well.
struct Plain {
  int calls = 0;
  void Call() { ++calls; }
};

int g_freeCalls = 0;
void FreeFunction() { ++g_freeCalls; }

class DelegateTest : public EngineFixture {};

TEST_F(DelegateTest, EqualityIsObjectPlusMethod) {
  auto* a = GameObject::Create("a")->AddComponent<Listener>();
  auto* b = GameObject::Create("b")->AddComponent<Listener>();
  using D = Delegate<void()>;
  EXPECT_EQ(D::Bind(a, &Listener::OnHit), D::Bind(a, &Listener::OnHit));
  EXPECT_NE(D::Bind(a, &Listener::OnHit), D::Bind(b, &Listener::OnHit));
  EXPECT_NE(D::Bind(a, &Listener::OnHit), D::Bind(a, &Listener::OnOther));
  EXPECT_EQ(D(&FreeFunction), D(&FreeFunction));
  // A lambda has no object and method to compare: a copy equals its source, but a second lambda
  // with the same text does not.
  const D lambda([] {});
  EXPECT_EQ(lambda, lambda);
  EXPECT_NE(lambda, D([] {}));
  EXPECT_EQ(Delegate<int(int)>::Bind(a, &Listener::Twice)(21), 42);
}

TEST_F(DelegateTest, DelegateOfDestroyedObjectIsSkipped) {
  auto* a = GameObject::Create("a")->AddComponent<Listener>();
  const auto call = Delegate<void()>::Bind(a, &Listener::OnHit);
  const auto value = Delegate<int(int)>::Bind(a, &Listener::Twice);
  int ownedCalls = 0;
  // Ties a lambda to an owner, so that it falls silent when the owner is destroyed although it
  // never uses it.
  const auto owned = Delegate<void()>::Bind(a, [&] { ++ownedCalls; });
  call();
  owned();
  EXPECT_EQ(a->hits, 1);
  DestroyImmediate(a->gameObject());
  EXPECT_FALSE(call.IsAlive());
  call();  // skipped, no crash
  owned();
  EXPECT_EQ(ownedCalls, 1);
  // A skipped call still has to return something: the type's zero value, not 6.
  EXPECT_EQ(value(3), 0);
  Plain plain;
  const auto plainCall = Delegate<void()>::Bind(&plain, &Plain::Call);
  plainCall();
  EXPECT_EQ(plain.calls, 1);
}

TEST_F(DelegateTest, EventListenersCanRemoveThemselvesDuringInvoke) {
  Event<int> event;
  auto* a = GameObject::Create("a")->AddComponent<Listener>();
  int calls = 0;
  // Declared before it is assigned because the lambda captures it by reference in order to remove
  // itself.
  Delegate<void(int)> self;
  self = Delegate<void(int)>([&](int) {
    ++calls;
    event.RemoveListener(self);
    event.AddListener(Delegate<void(int)>::Bind(a, &Listener::Add));  // called from the next Invoke
  });
  event.AddListener(self);
  event.AddListener(Delegate<void(int)>::Bind(a, &Listener::Add));
  // The listener removes itself and adds a second Add, which waits, so only the first Add counts
  // and the total is 5.
  event.Invoke(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a->total, 5);
  // Now both Adds run: 5 + 1 + 1 = 7.
  event.Invoke(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a->total, 7);
  // Two equal listeners are registered and one call removes just one, so the next Invoke brings 8
  // and not 9.
  event.RemoveListener(Delegate<void(int)>::Bind(a, &Listener::Add));
  event.Invoke(1);
  EXPECT_EQ(a->total, 8);
  EXPECT_EQ(event.listenerCount(), 1u);  // the one added during the first Invoke
}

int g_plainCalls = 0;

TEST_F(DelegateTest, LambdasConvertWhereAListenerIsExpected) {
  Event<int> event;
  int total = 0;
  event.AddListener([&](int value) { total += value; });
  event.AddListener([](int) { ++g_plainCalls; });
  event.Invoke(3);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(g_plainCalls, 1);
}

TEST_F(DelegateTest, RemoveAllListenersInsideAndOutsideInvoke) {
  Event<> event;
  int calls = 0;
  for (int i = 0; i < 3; ++i) event.AddListener([&] { ++calls; });
  event.RemoveAllListeners();
  event.Invoke();
  EXPECT_EQ(calls, 0);
  // Runs first and clears the list, itself included: the three listeners after it are skipped, and
  // the second Invoke finds none, so the count stays at 1.
  event.AddListener([&] {
    ++calls;
    event.RemoveAllListeners();
  });
  for (int i = 0; i < 3; ++i) event.AddListener([&] { ++calls; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, 1);
}

TEST_F(DelegateTest, RemovingALaterListenerDuringInvokeSkipsIt) {
  Event<> event;
  int second = 0;
  // Kept under a name because removing it needs a delegate equal to the one added.
  const Delegate<void()> secondListener([&] { ++second; });
  event.AddListener(Delegate<void()>([&] { event.RemoveListener(secondListener); }));
  event.AddListener(secondListener);
  event.Invoke();
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace engine::testing
