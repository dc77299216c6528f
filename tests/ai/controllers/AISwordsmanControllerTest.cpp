// The swordsman AI's step: the wait for the player to come near, backing off
// from allies but never from the main player, kicks held back from a floored
// target, and the bow's draw held until the target is within the firing
// angle, with shots never closer than the draw plus 0.2 s.
#include "ai/controllers/AISwordsmanController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ai/behaviours/PathfindingManager.h"
#include "arena/JumpPad.h"
#include "core/PhysicsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "flow/levels/LevelManager.h"
#include "tests/ai/AIFixture.h"

using engine::Vector3;

namespace {

class AISwordsmanControllerTest : public aitest::AIFixture {
 protected:
  // An enemy swordsman at the origin facing +z, its AI tuned to stand and fight.
  std::pair<aitest::KeyedRobot*, AISwordsmanController*> Swordsman() {
    aitest::KeyedRobot* robot = Robot(aitest::Side::Enemy, {0, 0, 0}, "Swordsman");
    auto* ai = robot->gameObject()->AddComponent<AISwordsmanController>();
    ai->RunForwardUntilRange = 3.0f;
    ai->MoveBackDistance = 2.0f;
    ai->WaitBetweenJumps = {1000.0f, 1000.0f};
    return {robot, ai};
  }
};

TEST_F(AISwordsmanControllerTest, ARobotWaitsUntilItsTargetFirstComesNearAndThenNeverStopsForThat) {
  aitest::KeyedRobot* player = Robot(aitest::Side::Player, {0, 0, 15}, "Player");
  auto [robot, ai] = Swordsman();
  ai->PlayerRangeToStartMove = 10.0f;
  stepSeconds(0.5);
  EXPECT_FALSE(robot->Forward() || robot->Back() || robot->Left() || robot->Right());
  player->transform()->SetPosition({0, 0, 9});
  step();
  EXPECT_TRUE(robot->Forward());
  player->transform()->SetPosition({0, 0, 15});
  stepSeconds(0.5);
  EXPECT_TRUE(robot->Forward()) << "the range once reached is never waited for again";
}

TEST_F(AISwordsmanControllerTest, AnEnemyBacksOffFromAnAllyForAtLeastAMomentButNeverFromTheMainPlayer) {
  Robot(aitest::Side::Player, {0, 0, 60}, "Player");
  aitest::KeyedRobot* ally = Robot(aitest::Side::Ally, {0, 0, 1}, "Ally");
  auto [robot, ai] = Swordsman();
  step();
  ASSERT_EQ(ai->GetTargetOpponentCharacter(), ally);
  EXPECT_TRUE(robot->Back());
  ally->transform()->SetPosition({0, 0, 10});
  stepSeconds(0.5);
  EXPECT_TRUE(robot->Back()) << "a back-off lasts at least 0.7 s";
  EXPECT_FALSE(robot->Forward());
  stepSeconds(0.4);
  EXPECT_FALSE(robot->Back());
  EXPECT_TRUE(robot->Forward());
}

TEST_F(AISwordsmanControllerTest, TheMainPlayerIsNeverBackedAwayFrom) {
  Robot(aitest::Side::Player, {0, 0, 1}, "Player");
  auto [robot, ai] = Swordsman();
  for (int frame = 0; frame < 60; ++frame) {
    step();
    EXPECT_FALSE(robot->Back()) << frame;
  }
}

TEST_F(AISwordsmanControllerTest, AFlooredTargetIsNeverKickedWhileKicksAreTimed) {
  aitest::KeyedRobot* player = Robot(aitest::Side::Player, {0, 0, 1.5f}, "Player");
  auto [robot, ai] = Swordsman();
  ai->MaxRangeToKick = 3.0f;
  ai->WaitBetweenKicks = {0.2f, 0.3f};
  player->LyingAfterKick = true;
  step();
  for (int frame = 0; frame < 120; ++frame) {
    robot->ClearOneShotKeys();
    step();
    EXPECT_FALSE(robot->KickDown()) << frame;
  }
  player->LyingAfterKick = false;
  bool kicked = false;
  for (int frame = 0; frame < 30 && !kicked; ++frame) {
    robot->ClearOneShotKeys();
    step();
    kicked = robot->KickDown();
  }
  EXPECT_TRUE(kicked);
}

TEST_F(AISwordsmanControllerTest, ADrawnBowIsHeldUntilTheTargetIsWithinTheFiringAngleAndShotsKeepTheirSpacing) {
  const float angle = 30.0f * 3.14159265f / 180.0f;
  Robot(aitest::Side::Player, {20.0f * std::sin(angle), 0, 20.0f * std::cos(angle)}, "Player");
  auto [robot, ai] = Swordsman();
  robot->Carry({WeaponType::Bow}, WeaponType::Bow);
  ai->MaxRangeToAttackBow = 40.0f;
  ai->AttackDuration = {0.5f, 0.5f};
  ai->WaitBetweenAttacks = {0.01f, 0.01f};
  ai->MaxAngleToFire = 10.0f;
  ai->TargetDistanceToPlayer = {30.0f, 30.0f};
  bool released = false;
  for (int frame = 0; frame < 90; ++frame) {
    robot->ClearOneShotKeys();
    step();
    released = released || robot->AttackUp();
  }
  EXPECT_FALSE(released) << "30 degrees off a 10 degree firing angle";
  EXPECT_TRUE(robot->AttackHeld());

  // Facing the target, the draw is let go once its time is up.
  robot->transform()->SetEulerAngles({0, 30, 0});
  released = false;
  for (int frame = 0; frame < 45 && !released; ++frame) {
    robot->ClearOneShotKeys();
    step();
    released = robot->AttackUp();
  }
  EXPECT_TRUE(released);

  // From here on, each new draw starts at least draw time + 0.2 s after the last.
  float lastDraw = -1.0f;
  for (int frame = 0; frame < 240; ++frame) {
    robot->ClearOneShotKeys();
    step();
    if (!robot->AttackDown()) continue;
    const float now = engine::Time::time();
    if (lastDraw >= 0.0f) {
      EXPECT_GE(now - lastDraw, 0.7f - 1e-3f);
    }
    lastDraw = now;
  }
  EXPECT_GE(lastDraw, 0.0f);
}

}  // namespace

namespace {

class AISwordsmanJumpPadTest : public AISwordsmanControllerTest {
 protected:
  JumpPad* Pad(const Vector3& at) {
    engine::GameObject* object = engine::GameObject::Create("JumpPad");
    object->transform()->SetPosition(at);
    return object->AddComponent<JumpPad>();
  }
};

TEST_F(AISwordsmanJumpPadTest, ATargetHighAboveSendsTheRobotToTheNearestLowPadAfterTwoSeconds) {
  engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  Robot(aitest::Side::Player, {0, 4, 10}, "Player");  // 4 m above the robot, straight ahead
  Pad({0, 6, 8});                                     // above the robot's height + 1: never sought
  JumpPad* low = Pad({12, 0, 0});                     // to the right, level with the robot
  auto [robot, ai] = Swordsman();
  ai->SeekJumpPadIfPlayerAbove = 3.0f;
  ai->SeekJumpPadWithinYDistance = 1.0f;
  ai->HorzinotalCursorMovementPerRelativeRotation = 0.1f;
  stepSeconds(1.0);
  ASSERT_EQ(ai->GetTargetJumpPad(), low->transform());
  EXPECT_LT(std::fabs(robot->CursorX()), 0.5f) << "still heading for the player for 2 s";
  EXPECT_FALSE(robot->AttackDown()) << "no attacks while a pad is sought";
  stepSeconds(1.2);
  EXPECT_GT(robot->CursorX(), 0.5f) << "turns right towards the pad";

  ai->OnJumpedOnJumpPad();
  stepSeconds(4.5);
  EXPECT_EQ(ai->GetTargetJumpPad(), nullptr) << "no other pad for 5 s after a launch";
  stepSeconds(1.0);
  EXPECT_EQ(ai->GetTargetJumpPad(), low->transform());
}

}  // namespace

namespace {

class AISwordsmanPathTest : public AISwordsmanControllerTest {
 protected:
  void SetUp() override {
    AISwordsmanControllerTest::SetUp();
    engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    pathfinding = engine::GameObject::Create("Pathfinding")->AddComponent<PathfindingManager>();
  }
  void Box(const Vector3& center, const Vector3& size) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    box->transform()->SetPosition(center);
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
  void Scan() {
    engine::navigation::NavMesh& mesh = pathfinding->GetNavMesh();
    mesh.forcedBoundsCenter = {0, 2, 0};
    mesh.forcedBoundsSize = {60, 10, 60};
    mesh.SetLinks(pathfinding->CollectLinks());
    mesh.ScanNow();
  }
  PathfindingManager* pathfinding = nullptr;
};

TEST_F(AISwordsmanPathTest, ThePathLeadsThroughTheGapOfAWallCornerByCorner) {
  Box({0, -0.5f, 0}, {50, 1, 50});
  Box({-6, 1.5f, 0}, {36, 3, 1});  // the wall from x -24 to 12; the gap beyond x 12
  Scan();
  auto [robot, ai] = Swordsman();
  robot->transform()->SetPosition({0, 0, -10});
  const Vector3 goal(0, 0, 10);
  const Vector3 diff = goal - robot->transform()->position();
  EXPECT_EQ(ai->PathfindTowardsPosition(diff, diff.magnitude()), diff) << "until the answer comes: straight at it";
  step();
  const Vector3 first = ai->PathfindTowardsPosition(diff, diff.magnitude());
  ASSERT_GE(ai->GetPathCorners().size(), 3u);
  EXPECT_GT(first.x, 5.0f) << "towards the gap on the right, not through the wall";
  // Standing on the corner at the gap, the next one is the way on beyond the wall.
  const Vector3 corner = ai->GetPathCorners()[1].position;
  robot->transform()->SetPosition(corner);
  const Vector3 next = ai->PathfindTowardsPosition(goal - corner, (goal - corner).magnitude());
  EXPECT_GT(ai->GetCurrentPathIndex(), 1);
  EXPECT_GT(next.z, 0.0f);
  EXPECT_EQ(ai->PathfindTowardsPosition({0, 0, 3}, 3.0f), Vector3(0, 0, 3)) << "within arrival distance: straight";
  EXPECT_TRUE(ai->GetPathCorners().empty());
}

}  // namespace

namespace {

TEST_F(AISwordsmanJumpPadTest, AFlooredTargetIsApproachedFromTheFarSideOfTheNearestHazard) {
  engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  aitest::KeyedRobot* player = Robot(aitest::Side::Player, {0, 0, 10}, "Player");
  engine::GameObject* saw = engine::GameObject::Create("SawBlade");
  saw->transform()->SetPosition({4, 0, 10});  // beside the player, to the right
  saw->AddComponent<LevelHazard>();
  auto [robot, ai] = Swordsman();
  ai->TryToKickIntoHazards = true;
  ai->MaxRangeToKick = 2.0f;
  step();
  // Standing: straight at the player.
  EXPECT_EQ(ai->TryWaitForPlayerToGetUpToKickIntoHazard({0, 0, 10}), Vector3(0, 0, 10));
  player->LyingAfterKick = true;
  const Vector3 behind = ai->TryWaitForPlayerToGetUpToKickIntoHazard({0, 0, 10});
  EXPECT_NEAR(behind.x, -3.0f, 1e-3f) << "3 m beyond the player on the side away from the saw";
  EXPECT_NEAR(behind.z, 10.0f, 1e-3f);
  // Arrived there: the robot waits for the target to get up and does not walk on.
  robot->transform()->SetPosition({-2.5f, 0, 10});
  stepSeconds(0.2);
  EXPECT_TRUE(ai->IsWaitingOnPlayerToGetUp());
  EXPECT_FALSE(robot->Forward());
  player->LyingAfterKick = false;
  step();
  EXPECT_FALSE(ai->IsWaitingOnPlayerToGetUp()) << "up again: the wait is over";
}

}  // namespace

namespace {

// A floor that ends at z = 0 under a swordsman facing its target across the
// drop: on the ground it neither walks nor jumps over the edge into nothing,
// and it walks on where floor lies ahead (also a safe drop lower down) or
// while it is in the air.
TEST_F(AISwordsmanPathTest, ARobotOnTheGroundNeverWalksOrJumpsOffAnEdgeIntoNothing) {
  Box({0, -0.5f, -10}, {20, 1, 20});
  Robot(aitest::Side::Player, {0, 0, 12}, "Player");
  auto [robot, ai] = Swordsman();
  ai->WaitBetweenJumps = {0.0f, 0.0f};
  struct Case {
    const char* what;
    float z;
    bool onGround;
    bool lowerFloor;
    bool walks;
    bool jumps;
  };
  const Case cases[] = {
      {"at the edge", -0.5f, true, false, false, false},
      {"two metres from the edge: walks on, but no jump lands that far", -2.0f, true, false, true, false},
      {"well back from the edge", -5.0f, true, false, true, true},
      {"in the air", -0.5f, false, false, true, true},
  };
  for (const Case& c : cases) {
    robot->transform()->SetPosition({0, 0, c.z});
    robot->OnGround = c.onGround;
    robot->ClearOneShotKeys();
    stepSeconds(0.1);
    EXPECT_EQ(robot->Forward(), c.walks) << c.what;
    EXPECT_EQ(robot->JumpDown(), c.jumps) << c.what;
  }
  // A floor four metres down past the edge is a drop it takes.
  Box({0, -4.5f, 10}, {20, 1, 20});
  robot->transform()->SetPosition({0, 0, -0.5f});
  robot->OnGround = true;
  robot->ClearOneShotKeys();
  stepSeconds(0.1);
  EXPECT_TRUE(robot->Forward());
  EXPECT_TRUE(robot->JumpDown());
}

}  // namespace
