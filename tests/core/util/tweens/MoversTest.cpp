// The small movers and behaviours that designers put on objects.
#include <gtest/gtest.h>

#include "core/util/DivideScaleByParent.h"
#include "core/util/FaceTowardsCamera.h"
#include "core/util/LinearWaypointMover.h"
#include "core/util/Rotator.h"
#include "core/util/SimplePositionMover.h"
#include "core/util/TwoPositionMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class MoversTest : public engine::testing::EngineFixture {
 protected:
  // Counts completion callbacks, so a test can tell a callback that never came from one that came
  // twice.
  struct Calls : engine::Behaviour {
    int done = 0;
    void Done() { ++done; }
  };
  void SetUp() override { calls = GameObject::Create("Calls")->AddComponent<Calls>(); }
  engine::Delegate<void()> Done() { return engine::Delegate<void()>::Bind(calls, &Calls::Done); }
  Calls* calls = nullptr;
};

TEST_F(MoversTest, SimplePositionMoverLandsExactlyAndRemovesItself) {
  GameObject* clone = GameObject::Create("Clone");
  auto* mover = clone->AddComponent<SimplePositionMover>();
  mover->StartMoving({3, 0, 1.5f}, 1.5f, Done());
  // The fixture steps 60 frames per second, so 1.5 s is 90 frames. After 89 of them the mover is
  // at 3 * 89 / 90, about 2.967, and must not have reported completion yet.
  step(89);
  EXPECT_EQ(calls->done, 0);
  EXPECT_NEAR(clone->transform()->position().x, 3.0f * 89.0f / 90.0f, 1e-3f);
  step(2);  // the frame in which 1.5 s are exceeded
  // Compared exactly: the last frame has to put the object on the target itself, not on a sum of
  // small steps that comes close.
  EXPECT_EQ(clone->transform()->position(), Vector3(3, 0, 1.5f));
  EXPECT_EQ(calls->done, 1);
  // Further frames show that the component is gone and that completion is not reported again.
  step(3);
  EXPECT_EQ(clone->GetComponent<SimplePositionMover>(), nullptr);
  EXPECT_EQ(calls->done, 1);
}

TEST_F(MoversTest, WaypointMoverKeepsOneSpeedThroughItsPoints) {
  GameObject* enemy = GameObject::Create("Enemy");
  auto* mover = enemy->AddComponent<LinearWaypointMover>();
  // The path is 3 + 4 = 7 units long and takes 7 seconds, which gives 1 unit per second. If each
  // leg took an equal 3.5 s instead, x would be only about 2.57 after 3 s. The first point adds no
  // length.
  mover->StartMoving({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, 7.0f);  // the first point is where it stands
  step();
  EXPECT_EQ(enemy->transform()->position(), Vector3(0, 0, 0));
  stepSeconds(3.0);
  EXPECT_NEAR(enemy->transform()->position().x, 3.0f, 0.05f);
  EXPECT_NEAR(enemy->transform()->position().y, 0.0f, 0.05f);
  stepSeconds(2.0);
  EXPECT_NEAR(enemy->transform()->position().y, 2.0f, 0.05f) << "1 unit per second";
  // About 7.1 s have now passed, just beyond the duration, so the mover must stand exactly on the
  // last point and have removed itself.
  stepSeconds(2.1);
  EXPECT_EQ(enemy->transform()->position(), Vector3(3, 4, 0));
  EXPECT_EQ(enemy->GetComponent<LinearWaypointMover>(), nullptr);
}

TEST_F(MoversTest, DivideScaleByParentFollowsNonZeroParentScales) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child");
  auto* divide = child->AddComponent<DivideScaleByParent>();
  divide->ParentTransform = parent->transform();
  // Y is not matched, so the child's y stays 1 although the parent's is 4.
  divide->MatchX = true;
  divide->MatchZ = true;
  // X becomes 1 / 2 = 0.5. Z would need a division by zero, so it keeps its 1.
  parent->transform()->SetLocalScale({2, 4, 0});
  step();
  EXPECT_EQ(child->transform()->localScale(), Vector3(0.5f, 1, 1)) << "a zero scale leaves its axis alone";
  // Now x is the zero axis and keeps the 0.5 from the frame before, not its original 1, while z
  // becomes 1 / 5 = 0.2.
  parent->transform()->SetLocalScale({0, 4, 5});
  step();
  EXPECT_EQ(child->transform()->localScale(), Vector3(0.5f, 1, 0.2f));
}

TEST_F(MoversTest, RotatorStartsRandomOnlyForALargeStartRange) {
  for (const Vector3 range : {Vector3(0.5f, 0.5f, 0.5f), Vector3(0, 180, 0)}) {
    GameObject* object = GameObject::Create("Spinner");
    // The object stays inactive while its fields are set, so whatever runs on activation already
    // sees the range, the speed and the 10 degree angle.
    object->SetActive(false);
    object->transform()->SetLocalEulerAngles({0, 10, 0});
    auto* rotator = object->AddComponent<Rotator>();
    rotator->RandomStartRotation = range;
    rotator->RotationSpeed = {0, 90, 0};
    object->SetActive(true);
    // Only the small range leaves the starting angle alone. With 180 degrees the angle is random,
    // so that turn of the loop checks nothing but the speed.
    if (range.y < 1.0f) {
      EXPECT_NEAR(object->transform()->localEulerAngles().y, 10.0f, 1e-3f);
      stepSeconds(0.5);
      // 10 degrees at the start plus 90 per second for half a second gives 55.
      EXPECT_NEAR(object->transform()->localEulerAngles().y, 55.0f, 1.0f);
    }
    EXPECT_EQ(rotator->GetRotationSpeed(), Vector3(0, 90, 0));
  }
}

TEST_F(MoversTest, FaceTowardsCameraPointsAtOrAwayFromIt) {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  cameraObject->transform()->SetPosition({0, 0, 10});
  auto* sign = GameObject::Create("Sign")->AddComponent<FaceTowardsCamera>();
  step();
  // The sign stands at the origin and the camera at z = 10, so facing the camera means forward is
  // +z. Flipping the direction turns it to -z.
  EXPECT_NEAR(sign->transform()->forward().z, 1.0f, 1e-4f);
  sign->FlipDirection = true;
  step();
  EXPECT_NEAR(sign->transform()->forward().z, -1.0f, 1e-4f);
}

TEST_F(MoversTest, TwoPositionMoverTweensBetweenItsEnds) {
  GameObject* marker = GameObject::Create("End");
  marker->transform()->SetPosition({0, 5, 0});
  GameObject* door = GameObject::Create("Door");
  door->AddComponent<TweenMover>();
  auto* mover = door->AddComponent<TwoPositionMover>();
  mover->EndPosIndicator = marker->transform();
  mover->MoveToEndHash.TimeToTravel = 0.5f;
  // The mover starts in this frame with the door at the origin, and that becomes the start
  // position it later returns to.
  step();
  mover->MoveToEndPosition(Done());
  stepSeconds(0.6);
  EXPECT_EQ(door->transform()->position(), Vector3(0, 5, 0));
  EXPECT_EQ(calls->done, 1);
  mover->MoveToStartPosition(Done());
  step(5);
  // The jump comes five frames into the way back. The count stays at the 1 earned by the first
  // move.
  mover->SetToStartPosition();
  stepSeconds(1.5);
  EXPECT_EQ(door->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(calls->done, 1) << "a jump stops the tween without its callback";
}

// A door switched off before its first frame has not started when it is
// switched on and moved in one go (the garbage shute opens its door so); it
// still slides from where it stood to its marker and says when it is there.
TEST_F(MoversTest, TwoPositionMoverSwitchedOffBeforeItsFirstFrameStillMovesBetweenItsEnds) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object switched off" : "mover disabled");
    // The counter belongs to the fixture and outlives a turn of the loop, so it is cleared before
    // each case.
    calls->done = 0;
    GameObject* marker = GameObject::Create("End");
    marker->transform()->SetPosition({2, 4, 0});
    GameObject* door = GameObject::Create("Door");
    door->transform()->SetPosition({2, 0, 0});
    door->AddComponent<TweenMover>();
    auto* mover = door->AddComponent<TwoPositionMover>();
    mover->EndPosIndicator = marker->transform();
    mover->MoveToEndHash.TimeToTravel = 0.5f;
    mover->MoveToStartHash.TimeToTravel = 0.5f;
    if (wholeObject) {
      door->SetActive(false);
    } else {
      mover->SetEnabled(false);
    }
    // Three frames pass with the mover switched off, so it has had no chance to start before it is
    // asked to move.
    step(3);
    // Only the object is switched on again. In the other case the mover stays disabled to the end,
    // and both moves must work all the same.
    if (wholeObject) door->SetActive(true);
    mover->MoveToEndPosition(Done());
    stepSeconds(0.6);
    EXPECT_EQ(door->transform()->position(), Vector3(2, 4, 0));
    EXPECT_EQ(calls->done, 1);
    mover->MoveToStartPosition(Done());
    stepSeconds(0.6);
    EXPECT_EQ(door->transform()->position(), Vector3(2, 0, 0)) << "the start is where it stood, not where it starts";
    EXPECT_EQ(calls->done, 2);
  }
}

}  // namespace
