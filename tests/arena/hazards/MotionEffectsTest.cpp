// Moving effects: the travelling stream's pool and spacing, and the rocket's
// turn along its flight.
#include "arena/hazards/MotionEffects.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

using engine::Vector3;

namespace {

// Runs the travelling stream and the rocket rotator frame by frame and checks their state after
// set times. Stream builds a pool over a 10 m path travelled in one second; the tests then compare
// how many objects are under way with how many lie idle.
class MotionEffectsTest : public engine::testing::EngineFixture {
 protected:
  TravelingObjectPool* Stream(int objects, bool debug = false) {
    static const engine::Template car("Car", [](engine::GameObject&, const engine::TemplateValues&) {});
    engine::GameObject* object = engine::GameObject::Create("Stream");
    // Kept inactive until its fields are filled in, because the stream starts up when it is
    // activated and would otherwise see the defaults.
    object->SetActive(false);
    auto* stream = object->AddComponent<TravelingObjectPool>();
    stream->EndPosition = engine::GameObject::Create("End")->transform();
    stream->EndPosition->SetPosition(Vector3(0, 0, 10));
    stream->TravelTime = 1.0f;
    stream->NumPoolObjects = objects;
    stream->SpawnObjectTemplate = &car;
    stream->DebugMode = debug;
    object->SetActive(true);
    return stream;
  }
};

TEST_F(MotionEffectsTest, AStreamOfNoObjectsMakesNothingAndObjectsSetOffOneGapApart) {
  TravelingObjectPool* empty = Stream(0);
  step(30);
  EXPECT_EQ(empty->transform()->childCount(), 0);
  EXPECT_EQ(empty->GetObjectsInTransitCount(), 0u);

  TravelingObjectPool* stream = Stream(4);
  step();
  EXPECT_EQ(stream->GetObjectsInTransitCount(), 1u) << "the first sets off at the start";
  // With four objects the gap is 10 / 4 = 2.5 m, so the second is due at 0.25 s and the third not
  // before 0.5 s.
  step(20);  // 10 m/s, a gap of 2.5 m is reached after a quarter second
  EXPECT_EQ(stream->GetObjectsInTransitCount(), 2u);
  stepSeconds(1.2);
  // How the four are split depends on the moment, but none may be lost or made anew.
  EXPECT_EQ(stream->GetObjectsInTransitCount() + stream->GetUnusedCount(), 4u) << "the far end hands them back";
}

TEST_F(MotionEffectsTest, LoweringTheCountInDebugModeDestroysOnlyIdleObjects) {
  TravelingObjectPool* stream = Stream(4, true);
  step(2);
  ASSERT_EQ(stream->GetObjectsInTransitCount(), 1u);
  // One object travels and three lie idle; a count of zero takes the three and leaves the one.
  stream->NumPoolObjects = 0;
  step();
  EXPECT_EQ(stream->GetUnusedCount(), 0u);
  EXPECT_EQ(stream->GetObjectsInTransitCount(), 1u) << "the travelling one goes on";
}

TEST_F(MotionEffectsTest, ARocketTurnsTowardsStraightDownWhileItHardlyMovesAndNotWhilePaused) {
  auto* time = engine::GameObject::Create("Time")->AddComponent<TimeManager>();
  auto* rocket = engine::GameObject::Create("Rocket")->AddComponent<RocketPositionDiffRotator>();
  step(60);
  EXPECT_LT(Vector3::Distance(rocket->transform()->forward(), Vector3::down()), 1e-3f);
  // Turned away from straight down again, so any turn made during the pause would show.
  rocket->transform()->SetRotation(engine::Quaternion::identity());
  time->OnGamePaused();
  step(10);
  EXPECT_EQ(rocket->transform()->rotation(), engine::Quaternion::identity());
}

}  // namespace
