/*
 * Pairs a state class, read through its interface, with a meta class whose single instance
 * describes the state's one property.
 */
#pragma once
// The replicated state of the test ball: its position and rotation.

#include "engine/net/NetState.h"
#include "net/schema/NetAssets.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"

class ITestBallState : public INetworkState {
 public:
  // The transform has its own macro instead of a property list; its index 0 below matches the only
  // AddProperty call in the constructor.
  NET_DECLARE_TRANSFORM(Transform)
};

class TestBallState : public engine::net::NetState, public ITestBallState {
  NET_STATE_BODY(TestBallState)
  NET_DEFINE_TRANSFORM(Transform, 0)
};

class TestBallState_Meta : public engine::net::TypeMeta<TestBallState> {
 public:
  static constexpr int Id = 83;
  static const TestBallState_Meta& Instance();

 private:
  TestBallState_Meta();
};

NET_REGISTER_TYPE(TestBallState)
#define NET_TEST_BALL_STATE_NAMES(P) P(Transform, Transform, 0)
NET_ASSETS(TestBallState, NET_TEST_BALL_STATE_NAMES)
