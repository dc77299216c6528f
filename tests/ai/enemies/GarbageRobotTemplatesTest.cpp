// The shipped garbage robots, spawned through the enemy table on the local
// server: each kind is a garbage robot with its AI, a voxel body whose
// propeller spins and whose attach point hangs below it, and cutting the
// propeller off kills it while the body only speaks.
#include "ai/enemies/GarbageRobotTemplates.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/controllers/AIGarbageRobotController.h"
#include "ai/controllers/AIGarbageRobotEscapeController.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "ai/enemies/GarbageRobot.h"
#include "core/util/Rotator.h"
#include "engine/core/GameObject.h"
#include "tests/ai/enemies/ShippedEnemiesFixture.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::Vector3;

namespace {

// Adds a single lookup by part type to the shipped enemies fixture, which supplies the factory and
// the stepping that both tests use.
class GarbageRobotTemplatesTest : public aitest::ShippedEnemiesFixture {
 protected:
  // Walks the robot's child components and returns the first part of the asked type, so a second
  // part of that type would go unnoticed. Null means the body has no such part.
  MechBodyPart* Part(GarbageRobot& robot, MechBodyPartType type) {
    for (MechBodyPart* part : robot.gameObject()->GetComponentsInChildren<MechBodyPart>())
      if (part->PartType == type) return part;
    return nullptr;
  }
};

TEST_F(GarbageRobotTemplatesTest, EachKindIsAFlyingGarbageRobotWithItsAIAndBody) {
  struct Case {
    EnemyType kind;
    bool escapeAI;
  };
  // The flag says which of the two controllers a kind must carry. The checks below test both, so a
  // robot with neither controller or with both at once fails.
  const Case cases[] = {{EnemyType::HappyGarbageRobot, false},
                        {EnemyType::AngryGarbageRobot, false},
                        {EnemyType::EscapeGarbageRobot, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    engine::Transform* spawned = factory->SpawnEnemy(c.kind, {0, 6, 0}, {0, 6, 10});
    ASSERT_NE(spawned, nullptr);
    auto* robot = spawned->gameObject()->GetComponent<GarbageRobot>();
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->CharacterType, c.kind);
    EXPECT_FALSE(robot->IsDetached()) << "a network entity of the server";
    EXPECT_EQ(spawned->gameObject()->GetComponent<AIGarbageRobotEscapeController>() != nullptr, c.escapeAI);
    EXPECT_EQ(spawned->gameObject()->GetComponent<AIGarbageRobotController>() != nullptr, !c.escapeAI);
    ASSERT_TRUE(robot->GarbageAttachPoint);
    EXPECT_TRUE(robot->GarbageAttachPoint->IsChildOf(spawned));
    // The robot is spawned at height 6, so a point below 6 is a point under its origin.
    EXPECT_LT(robot->GarbageAttachPoint->position().y, 6.0f) << "garbage hangs below the robot";
    ASSERT_NE(Part(*robot, MechBodyPartType::Torso), nullptr);
    // The propeller has no part type of its own: it is the part marked None, and that is also how
    // the second test finds it.
    MechBodyPart* propeller = Part(*robot, MechBodyPartType::None);
    ASSERT_NE(propeller, nullptr);
    EXPECT_EQ(propeller->GetOwner(), robot);
    ASSERT_TRUE(robot->PropellerRotator);
    EXPECT_GT(robot->PropellerRotator->RotationSpeed.y, 0.0f);
    // Destroyed at once rather than at the end of a frame, so the next kind does not spawn into
    // the robot of this one at the same place.
    engine::DestroyImmediate(spawned->gameObject());
  }
}

TEST_F(GarbageRobotTemplatesTest, TheShippedRobotFliesToItsTargetAndDiesWhenItsPropellerIsCut) {
  engine::Transform* spawned = factory->SpawnEnemy(EnemyType::HappyGarbageRobot, {0, 6, 0}, {0, 6, 10});
  ASSERT_NE(spawned, nullptr);
  auto* robot = spawned->gameObject()->GetComponent<GarbageRobot>();
  // Without garbage its own AI would fly it home; this test steers it.
  spawned->gameObject()->GetComponent<AIGarbageRobotController>()->SetEnabled(false);
  // One frame passes first, so the rotation read next is that of a robot already running.
  step();
  const engine::Quaternion propellerAt = robot->PropellerRotator->transform()->localRotation();
  int arrived = 0;
  // The target lies 5 units ahead of the spawn point. The callback counts its runs, so a second
  // arrival would show as 2.
  robot->SetTargetMovePosition({0, 6, 5}, GarbageRobot::ArrivedCallback([&arrived]() { ++arrived; }));
  stepSeconds(2.0);
  EXPECT_EQ(arrived, 1);
  EXPECT_LT(Vector3::Distance(spawned->position(), {0, 6, 5}), 0.6f);
  EXPECT_NE(robot->PropellerRotator->transform()->localRotation(), propellerAt) << "the rotor spins";

  MechBodyPart* torso = Part(*robot, MechBodyPartType::Torso);
  // The torso is hit but the list of cut parts is empty, so nothing has come off the robot.
  robot->OnBodyPartsDamaged(torso, {}, Vector3::forward(), 1, false, nullptr, DamageSourceType::Sword);
  EXPECT_TRUE(robot->IsAlive()) << "a cut body only speaks";
  MechBodyPart* propeller = Part(*robot, MechBodyPartType::None);
  // The same torso is named as hit, now with the propeller in the list of cut parts. That list
  // makes the difference between this call and the one above.
  robot->OnBodyPartsDamaged(torso, {propeller}, Vector3::forward(), 2, false, nullptr, DamageSourceType::Sword);
  EXPECT_FALSE(robot->IsAlive()) << "without its propeller it falls";
}

}  // namespace
