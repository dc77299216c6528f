// The shipped robots look under themselves for lava: a swordsman standing on
// a placed lava floor is caught by its look down (its legs first), and a
// mortar walker over the same floor dies.
#include <gtest/gtest.h>

#include "ai/enemies/MortarWalker.h"
#include "arena/hazards/CharacterOverLavaChecker.h"
#include "arena/hazards/HazardTemplates.h"
#include "core/CacheManager.h"
#include "core/PhysicsManager.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "robots/FirstPersonMover.h"
#include "tests/ai/enemies/ShippedEnemiesFixture.h"
#include "tests/arena/FireTables.h"

using engine::Vector3;

namespace {

// Drops shipped robots onto a placed lava floor and lets simulated time run until their downward
// checks have acted. Setup builds the enemy factory, gravity, caches, the lava's tables and
// finally the floor itself, so each test only has to spawn a robot just above it. Both tests first
// read the checker's tuning from the spawned robot, then judge the outcome: a log line for the
// swordsman, death for the walker.
class RobotsOverLavaTest : public aitest::ShippedEnemiesFixture {
 protected:
  void SetUp() override {
    ShippedEnemiesFixture::SetUp();
    engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>()->Gravity = -20.0f;
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    firetest::UseLastingLava();
    HazardTemplates::RegisterAll();
    // The shipped lava level object, its top at 1.28 m, centred on the origin.
    const engine::Template* found = engine::Template::Find(HazardTemplates::Lava);
    ASSERT_NE(found, nullptr);
    // Centred on the origin from a corner at -6.4, the floor reaches to 6.4 on x and z, so robots
    // spawned at x = z = 0 land in its middle. The assertion before it ends setup if the template
    // is not registered, and the test body is then not run.
    engine::Instantiate(*found, Vector3(-6.4f, 0.0f, -6.4f), engine::Quaternion::identity());
  }
};

TEST_F(RobotsOverLavaTest, ASwordsmanStandingOnLavaIsCaughtByItsLookDownLegsFirst) {
  // Capturing has to begin before the robot exists, since the fire is recognised only by its log
  // line at the end.
  engine::LogCapture log(true);
  // The lava's top is at 1.28, so a start at 1.4 leaves a drop of 0.12.
  engine::Transform* spawned = factory->SpawnEnemy(EnemyType::Swordsman1, {0, 1.4f, 0}, {0, 1.4f, 10});
  ASSERT_NE(spawned, nullptr);
  const auto* checker = spawned->gameObject()->GetComponent<CharacterOverLavaChecker>();
  ASSERT_NE(checker, nullptr);
  EXPECT_FLOAT_EQ(checker->TimeBetweenChecks.Min, 0.4f) << "the shared tuning";
  EXPECT_FLOAT_EQ(checker->TimeBetweenChecks.Max, 0.8f);
  ASSERT_FALSE(checker->BodyPartToSetOnFireOrder.empty());
  EXPECT_EQ(checker->BodyPartToSetOnFireOrder.front(), MechBodyPartType::LeftLeg);
  EXPECT_LT(checker->OverrideRaycastDistance, 0.0f) << "a humanoid looks down to its feet";
  // Checks are at most 0.8 s apart, so two seconds leave room for at least two after the short
  // fall.
  stepSeconds(2.0);
  EXPECT_TRUE(log.Contains("CharacterOverLavaChecker setting fire to LeftLeg"));
}

TEST_F(RobotsOverLavaTest, AMortarWalkerOverLavaDies) {
  // Starts 1.22 above the lava's top, higher than the swordsman.
  engine::Transform* spawned = factory->SpawnEnemy(EnemyType::Spidertron5000, {0, 2.5f, 0}, {0, 2.5f, 10});
  ASSERT_NE(spawned, nullptr);
  const auto* checker = spawned->gameObject()->GetComponent<CharacterOverLavaChecker>();
  ASSERT_NE(checker, nullptr);
  EXPECT_GT(checker->OverrideRaycastDistance, 0.0f) << "a walker is tested only with a reach set";
  auto* walker = spawned->gameObject()->GetComponent<MortarWalker>();
  ASSERT_NE(walker, nullptr);
  stepSeconds(4.0);
  EXPECT_FALSE(walker->IsAlive());
}

}  // namespace
