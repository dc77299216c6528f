// The catalogue's enemy spawners for the analysis bots and the fleet's robots,
// placed as a level places them and started on the local server: each brings
// the robot of its own kind onto the network, with its class and its AI.
#include <gtest/gtest.h>

#include <string>

#include "ai/controllers/AIController.h"
#include "ai/enemies/AILevelObjectTemplates.h"
#include "ai/enemies/AnalysisBotCharacter.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "flow/levels/LevelManager.h"
#include "tests/ai/enemies/ShippedEnemiesFixture.h"

namespace {

// Places catalogue spawners in a level and checks the robot that each one brings. Setup registers
// the robot templates and the factory first, then the spawner objects and a level manager. Each
// test walks a table: it finds a spawner's template by its path, instantiates it, steps the server
// and asks the spawner for its character. One table covers the analysis bots and the fleet with
// their class, AI and place, the other the paths named after weapons.
class ShippedSpawnersTest : public aitest::ShippedEnemiesFixture {
 protected:
  void SetUp() override {
    ShippedEnemiesFixture::SetUp();
    AILevelObjectTemplates::Register();
    engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  }
};

TEST_F(ShippedSpawnersTest, EachFleetSpawnerBringsItsOwnKindOntoTheNetworkWithItsAI) {
  // `kind` is the text that the spawner's path is built from and `type` the value its robot must
  // carry, so a spawner wired to a neighbouring kind fails on its own row. `analysisBot` tells
  // which class the robot must have.
  struct Case {
    const char* kind;
    EnemyType type;
    bool analysisBot;
  };
  const Case cases[] = {{"AnalysisBot", EnemyType::AnalysisBot, true},
                        {"FleetAnalysisBot1", EnemyType::FleetAnalysisBot1, true},
                        {"FleetAnalysisBot2", EnemyType::FleetAnalysisBot2, true},
                        {"FleetAnalysisBot3", EnemyType::FleetAnalysisBot3, true},
                        {"FleetAnalysisBot4", EnemyType::FleetAnalysisBot4, true},
                        {"FleetOverseer", EnemyType::FleetOverseer, false},
                        {"FleetCaptain", EnemyType::FleetCaptain, false},
                        {"FleetCaptain2", EnemyType::FleetCaptain2, false},
                        {"FleetCaptain3", EnemyType::FleetCaptain3, false},
                        {"FleetCaptain4", EnemyType::FleetCaptain4, false},
                        {"FleetCaptain5", EnemyType::FleetCaptain5, false},
                        {"FleetCaptain6", EnemyType::FleetCaptain6, false}};
  float along = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const engine::Template* made = engine::Template::Find(AILevelObjectTemplates::SpawnerPath(c.kind));
    ASSERT_NE(made, nullptr);
    // Nothing is destroyed between rows, so each spawner gets its own place 4 further along x. The
    // step is added before placing: the first stands at 4 and the twelfth at 48.
    along += 4.0f;
    engine::GameObject* object = engine::Instantiate(*made, nullptr, {along, 0, 10}, engine::Quaternion::identity());
    auto* spawner = object->GetComponent<LevelEnemySpawner>();
    ASSERT_NE(spawner, nullptr);
    // The spawner is asked for its robot only after a step, which gives it the chance to start and
    // spawn.
    step();
    Character* robot = spawner->GetCharacter();
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->CharacterType, c.type);
    EXPECT_FALSE(robot->IsDetached()) << "a network entity of the server";
    // Comparing the cast's outcome with the flag tests both directions: an analysis bot must be of
    // this class, and an overseer or captain must not be.
    EXPECT_EQ(dynamic_cast<AnalysisBotCharacter*>(robot) != nullptr, c.analysisBot);
    EXPECT_NE(spawner->GetFirstPersonMover(), nullptr);
    EXPECT_NE(robot->GetComponent<AIController>(), nullptr);
    // `along` differs for every row, so this also shows that the robot came from this row's
    // spawner and not from an earlier one still standing.
    EXPECT_NEAR(robot->transform()->position().x, along, 1e-3f);
  }
}

// The sword and bow robots' spawners go by their weapons in the catalogue (the names a level's test for
// arrow-deflecting enemies looks for); the others by their kinds.
TEST_F(ShippedSpawnersTest, SwordAndBowSpawnersGoByTheirWeapons) {
  struct Case {
    const char* kind;
    const char* path;
    EnemyType type;
  };
  // Swordsman and Bowman turn into Sword and Bow in the path, while the number and a suffix stay:
  // Bowman2_Stationary gives Bow2_Stationary. SprinterBowman is the counter-example, since it
  // contains Bowman but keeps its whole name.
  const Case cases[] = {
      {"Swordsman3", "Prefabs/LevelObjects/EnemySpawns/Sword3", EnemyType::Swordsman3},
      {"Swordsman5", "Prefabs/LevelObjects/EnemySpawns/Sword5", EnemyType::Swordsman5},
      {"Bowman4", "Prefabs/LevelObjects/EnemySpawns/Bow4", EnemyType::Bowman4},
      {"Bowman2_Stationary", "Prefabs/LevelObjects/EnemySpawns/Bow2_Stationary", EnemyType::Bowman2_Stationary},
      {"SprinterBowman", "Prefabs/LevelObjects/EnemySpawns/SprinterBowman", EnemyType::SprinterBowman},
  };
  float along = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(AILevelObjectTemplates::SpawnerPath(c.kind), c.path);
    // Looks the template up by the literal path, so the test needs both the right name from
    // SpawnerPath and a template registered under it.
    const engine::Template* made = engine::Template::Find(c.path);
    ASSERT_NE(made, nullptr);
    along += 4.0f;
    engine::GameObject* object = engine::Instantiate(*made, nullptr, {along, 0, 10}, engine::Quaternion::identity());
    step();
    const Character* robot = object->GetComponent<LevelEnemySpawner>()->GetCharacter();
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->CharacterType, c.type);
  }
}

}  // namespace
