// The garbage robot on the local server: flying to a target and the arrival
// callback (run once, cleared before it runs), the evasive moves after
// repeated contacts, which cuts kill it, and picking up the garbage found
// around its attach point and its garbage point, each piece once.
#include "ai/enemies/GarbageRobot.h"

#include <gtest/gtest.h>

#include "arena/GarbageManager.h"
#include "engine/core/GameObject.h"
#include "net/schema/NetTemplates.h"
#include "tests/ai/AIFixture.h"
#include "voxels/bodyparts/BaseBodyPart.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Builds garbage robots by hand with known settings instead of the shipped ones, so the distances
// and times in the tests can be worked out from the numbers in Bot().
class GarbageRobotTest : public aitest::AIFixture {
 protected:
  // The object stays inactive while the component is added and its fields are filled, so the robot
  // first becomes active with its settings and attach point in place. It then joins the network
  // and gets one frame before a test touches it.
  GarbageRobot* Bot(const Vector3& at = {0, 5, 0}) {
    GameObject* object = GameObject::Create("GarbageBot");
    object->SetActive(false);
    object->transform()->SetPosition(at);
    auto* bot = object->AddComponent<GarbageRobot>();
    bot->MaxSpeed = 6.0f;
    bot->MoveStopDistance = 0.5f;
    bot->RotationSpeed = 4.0f;
    bot->TimeToNavigateAroundObstacle = 0.5f;
    bot->RadiusToPickUpGarbage = 2.0f;
    bot->MaxPiecesToPickUp = 10;
    bot->GarbageAttachPoint = GameObject::Create("Attach", object->transform())->transform();
    object->SetActive(true);
    network.Attach(bot, NetTemplates::GarbageRobotHappy);
    step();
    return bot;
  }
};

TEST_F(GarbageRobotTest, ATargetWithinTheStopDistanceArrivesOnTheNextFrame) {
  GarbageRobot* bot = Bot();
  int arrived = 0;
  // The target is 0.3 away and the stop distance is 0.5, so the robot counts as arrived without
  // having to move.
  bot->SetTargetMovePosition({0.3f, 5, 0}, GarbageRobot::ArrivedCallback([&arrived]() { ++arrived; }));
  step();
  EXPECT_FALSE(bot->IsMoving());
  EXPECT_EQ(arrived, 1);
  step(5);
  EXPECT_EQ(arrived, 1) << "once";
  EXPECT_EQ(bot->transform()->position(), Vector3(0, 5, 0)) << "no move within the stop distance";
}

TEST_F(GarbageRobotTest, ACallbackThatSetsANewTargetKeepsItsNewCallback) {
  GarbageRobot* bot = Bot();
  int first = 0;
  int second = 0;
  // The callback asks for a new target while it is itself being run. If the robot cleared its
  // stored callback after the call instead of before, it would wipe the new one and second would
  // stay 0.
  bot->SetTargetMovePosition(
      {3, 5, 0}, GarbageRobot::ArrivedCallback([&]() {
        ++first;
        bot->SetTargetMovePosition({3, 5, 3}, GarbageRobot::ArrivedCallback([&]() { ++second; }));
      }));
  // The two legs are 3 units each. At the top speed of 6 they take at least one second together,
  // which leaves time for speeding up, slowing down and turning.
  stepSeconds(3.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1) << "the new target is flown to with its own callback";
  EXPECT_LT(Vector3::Distance(bot->transform()->position(), {3, 5, 3}), 0.6f);
}

TEST_F(GarbageRobotTest, RepeatedContactsEvadeUpRightUpLeftUpForwardForwardUpUp) {
  GarbageRobot* bot = Bot();
  bot->SetTargetMovePosition({0, 5, 50});
  // The evading directions lean back a little: up becomes (0, 1, -0.2), away from whatever the
  // robot touched in front of it.
  const Vector3 up = Vector3::up() - Vector3::forward() * 0.2f;
  const Vector3 right = Vector3::right() - Vector3::forward() * 0.2f;
  const Vector3 left = -Vector3::right() - Vector3::forward() * 0.2f;
  const Vector3 forward = Vector3::forward();
  const Vector3 expected[] = {up, up, right, up, left, up, forward, forward, up, up};
  // The count belonging to each contact in expected. It climbs from 0 to 8 and then wraps, so the
  // tenth contact reads 0 and starts again with the upward move.
  const int counts[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    // Facing is put back to identity before each contact, so the expected directions can be
    // written along the world axes whatever turn the last move gave the robot.
    bot->transform()->SetRotation(engine::Quaternion::identity());
    bot->OnEnvironmentContact();
    EXPECT_EQ(bot->GetStuckCount(), counts[i]);
    EXPECT_LT((bot->GetObstacleNavigationVector() - expected[i]).magnitude(), 1e-4f);
    EXPECT_TRUE(bot->IsNavigatingAroundObstacle());
    bot->OnEnvironmentContact();  // during the move: ignored
    EXPECT_EQ(bot->GetStuckCount(), counts[i]);
    // A move lasts 0.5 seconds, so after 0.55 the robot accepts a contact again, and the gap is
    // still short enough for it to count as a repeated one.
    stepSeconds(0.55);  // past the move, within three of its lengths
  }
  // Two seconds exceed three move lengths, 3 * 0.5 = 1.5. The loop ended on count 0, so a contact
  // still taken as repeated would read 1 here, and 0 proves the reset.
  stepSeconds(2.0);
  bot->OnEnvironmentContact();
  EXPECT_EQ(bot->GetStuckCount(), 0) << "a contact long after resets the count";
}

TEST_F(GarbageRobotTest, ANonTorsoCutKillsATorsoCutOnlySpeaks) {
  struct Case {
    const char* name;
    MechBodyPartType cut;
    bool dies;
  };
  const Case cases[] = {{"torso", MechBodyPartType::Torso, false}, {"propeller", MechBodyPartType::None, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new robot for each case, so the outcome of one cut cannot carry over to the next.
    GarbageRobot* bot = Bot();
    // The part sits on an object of its own and not under the robot, so the verdict comes from the
    // part type in the list and not from the robot's own body.
    auto* part = GameObject::Create("Cut")->AddComponent<BaseBodyPart>();
    part->PartType = c.cut;
    bot->OnBodyPartsDamaged(part, {part}, Vector3::forward(), 1, false, nullptr, DamageSourceType::Sword);
    EXPECT_EQ(bot->IsAlive(), !c.dies);
  }
}

TEST_F(GarbageRobotTest, GarbageAroundBothSearchPointsIsPickedUpOnceAndDroppedIntoTheShute) {
  auto* garbage = GameObject::Create("Garbage")->AddComponent<GarbageManager>();
  std::vector<GarbageTarget*> pieces;
  // The robot's attach point is at z 0, the garbage point at z 20 and the radius is 12. The piece
  // at 1 is near the attach point alone, the one at 30 is 10 from the garbage point alone, and the
  // one at 11 is 11 from the first and 9 from the second.
  for (const Vector3& at : {Vector3(0, 5, 1), Vector3(0, 5, 11), Vector3(0, 5, 30)}) {
    GameObject* piece = GameObject::Create("Piece");
    piece->transform()->SetPosition(at);
    auto* target = piece->AddComponent<GarbageTarget>();
    target->State = GarbageState::ReadyToCollect;
    pieces.push_back(target);
  }
  ASSERT_EQ(garbage->GetRegisteredCount(), 3u);
  GarbageRobot* bot = Bot();
  bot->RadiusToPickUpGarbage = 12.0f;  // the middle piece lies within reach of both points
  bot->SetGarbageTargetLocation({0, 5, 20});
  // The attack key works as a toggle: this press picks up, and the same call further down, with
  // garbage held, drops it.
  bot->SetAttackKeyDown(true);
  step(3);  // the flag flips on the server; its change reaches the callbacks with the state
  ASSERT_TRUE(bot->IsHoldingGarbage());
  // Both searches find the middle piece, so a robot that did not filter duplicates would hold 4
  // entries.
  EXPECT_EQ(bot->GetAttachedGarbage().size(), 3u);
  EXPECT_EQ(pieces[1]->GetCarrier(), bot);

  bot->SetAttackKeyDown(true);
  step(3);
  EXPECT_FALSE(bot->IsHoldingGarbage());
  EXPECT_TRUE(bot->GetAttachedGarbage().empty());
  // Dropping changes the piece's state and clears its carrier as well, so the piece no longer
  // points at the robot.
  EXPECT_EQ(pieces[0]->State, GarbageState::InGarbageShute);
  EXPECT_EQ(pieces[0]->GetCarrier(), nullptr);
}

}  // namespace
