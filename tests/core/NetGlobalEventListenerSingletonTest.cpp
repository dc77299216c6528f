/*
 * Checks that a singleton which also listens to network events follows the last instance created
 * and that a disabled instance hears nothing. A single-player session raises the start event.
 */
#include "core/NetGlobalEventListenerSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/NetSession.h"

namespace {

struct SessionWatcher : NetGlobalEventListenerSingleton<SessionWatcher> {
  int starts = 0;
  void OnNetworkStartDone() override { ++starts; }
};

class NetGlobalEventListenerSingletonTest : public engine::testing::EngineFixture {};

TEST_F(NetGlobalEventListenerSingletonTest, LastCreatedWinsAndOnlyEnabledListenersHear) {
  SessionWatcher* first = engine::GameObject::Create("First")->AddComponent<SessionWatcher>();
  SessionWatcher* second = engine::GameObject::Create("Second")->AddComponent<SessionWatcher>();
  EXPECT_EQ(SessionWatcher::Instance(), second);
  // Disabled before the session starts, so only the second watcher counts the event.
  first->SetEnabled(false);

  engine::net::NetSession session;
  const engine::net::NetSession::Scope scope(session);
  ASSERT_TRUE(session.StartSinglePlayer());
  EXPECT_EQ(first->starts, 0);
  EXPECT_EQ(second->starts, 1);
  session.Shutdown();

  engine::DestroyImmediate(second->gameObject());
  // The first watcher still exists but does not take over again.
  EXPECT_EQ(SessionWatcher::Instance(), nullptr);
}

}  // namespace
