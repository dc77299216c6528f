// The garbage robots come from the garbage system, not from level spawners:
// with the shipped garbage room and the shipped enemy table on the local
// server, a won level's collection sends out a squad of happy garbage robots
// from the room's spawn locations, one per enemy spawned (within the room's
// limits), that carry the arena's garbage into the shute and come back, and
// the shute closes behind the last one. On a garbage-escape level the squad is
// of escape robots, all chasing the player, the first one leading.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ai/controllers/AIGarbageRobotEscapeController.h"
#include "ai/enemies/GarbageRobot.h"
#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "arena/hazards/GarbageRoom.h"
#include "core/CacheManager.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "flow/levels/LevelDescription.h"
#include "flow/levels/LevelManager.h"
#include "tests/TestPaths.h"
#include "tests/ai/enemies/ShippedEnemiesFixture.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::Vector3;

namespace {

class GarbageCollectionSquadTest : public aitest::ShippedEnemiesFixture {
 protected:
  void SetUp() override {
    ShippedEnemiesFixture::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    garbage = engine::GameObject::Create("GarbageManager")->AddComponent<GarbageManager>();
    room = GarbageRoom::BuildShipped(*garbage);
    step();
  }
  void TearDown() override {
    ShippedEnemiesFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
  // The robots of the squad, as the tracker counts the living.
  std::vector<GarbageRobot*> Squad() const {
    std::vector<GarbageRobot*> squad;
    for (const engine::Ref<Character>& handle : tracker->GetAllLivingCharacters())
      if (auto* robot = dynamic_cast<GarbageRobot*>(handle.get())) squad.push_back(robot);
    return squad;
  }
  // Enemies the level spawned, as the tracker counted them.
  void EnemiesSpawned(int count) {
    tracker->ResetEnemySpawnedCount();
    for (int i = 0; i < count; ++i) Robot(aitest::Side::Enemy, {-40.0f - 3.0f * static_cast<float>(i), 0, -40});
    step();
  }

  LevelManager* levels = nullptr;
  GarbageManager* garbage = nullptr;
  const GarbageRoom* room = nullptr;
};

TEST_F(GarbageCollectionSquadTest, AWonLevelsSquadCarriesTheGarbageIntoTheShuteAndComesBack) {
  ASSERT_NE(room, nullptr);
  ASSERT_GE(garbage->GarbageRobotSpawnLocations.size(), 3u);
  garbage->MinNumGarbageRobots = 1;
  garbage->MaxNumGarbageRobots = 6;
  EnemiesSpawned(2);
  // A severed part lying in the arena, in front of the shute.
  engine::GameObject* part = engine::GameObject::Create("SeveredPart");
  part->transform()->SetPosition(Vector3(10.0f, 1.0f, 0.0f));
  part->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto* piece = part->AddComponent<GarbageTarget>();
  piece->MarkReadyToCollect();
  step();

  GarbageShute* shute = garbage->Shute.get();
  ASSERT_NE(shute, nullptr);
  garbage->ScheduleGarbageCollection();
  stepSeconds(garbage->EndLevelWaitBeforeCollecting + 0.2f);
  const std::vector<GarbageRobot*> squad = Squad();
  ASSERT_EQ(squad.size(), 2u) << "one robot per enemy spawned";
  EXPECT_EQ(garbage->GetNumGarbageRobots(), 2);
  EXPECT_TRUE(shute->IsOpen() || !shute->StaticDoor->activeSelf()) << "the shute opened for them";
  std::set<const engine::Transform*> homes;
  for (GarbageRobot* robot : squad) {
    EXPECT_EQ(robot->CharacterType, EnemyType::HappyGarbageRobot);
    EXPECT_FALSE(robot->IsDetached()) << "a network entity of the server";
    const engine::Transform* home = nullptr;
    for (const engine::Ref<engine::Transform>& location : garbage->GarbageRobotSpawnLocations)
      if (location && Vector3::Distance(location->position(), robot->transform()->position()) < 1.5f)
        home = location.get();
    EXPECT_NE(home, nullptr) << "came out at one of the room's spawn locations";
    homes.insert(home);
  }
  EXPECT_EQ(homes.size(), squad.size()) << "each location serves one robot";

  const engine::Ref<GarbageTarget> carried(piece);
  bool pickedUp = false;
  for (int i = 0; i < 60 * 60 && garbage->GetNumGarbageRobots() > 0; ++i) {
    step();
    pickedUp = pickedUp || (carried && carried->HasCarrier());
  }
  EXPECT_TRUE(pickedUp) << "a robot took the piece";
  EXPECT_TRUE(!carried || carried->State == GarbageState::InGarbageShute) << "dropped into the shute";
  EXPECT_EQ(garbage->GetNumGarbageRobots(), 0) << "every robot came back within a minute";
  stepSeconds(1.5);
  EXPECT_FALSE(shute->IsOpen());
  EXPECT_TRUE(shute->StaticDoor->activeSelf()) << "the shute closed behind the last robot";
}

TEST_F(GarbageCollectionSquadTest, OnAGarbageEscapeLevelEscapeRobotsChaseThePlayerTheFirstLeading) {
  garbage->MinNumGarbageRobots = 3;
  garbage->MaxNumGarbageRobots = 3;
  LevelDescription escape;
  escape.LevelID = "GarbageEscape";
  escape.LevelTags.push_back(LevelTags::GarbageBotEscape);
  levels->SetLastSpawnedLevel(escape);
  aitest::KeyedRobot* player = Robot(aitest::Side::Player, {0, 0, 0}, "Player");
  EnemiesSpawned(0);

  garbage->ScheduleGarbageCollection();
  stepSeconds(garbage->EndLevelWaitBeforeCollecting + 0.2f);
  const std::vector<GarbageRobot*> squad = Squad();
  ASSERT_EQ(squad.size(), 3u) << "the room's minimum";
  int leaders = 0;
  for (GarbageRobot* robot : squad) {
    EXPECT_EQ(robot->CharacterType, EnemyType::EscapeGarbageRobot);
    auto* ai = robot->GetComponent<AIGarbageRobotEscapeController>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->GetGarbageTarget(), player->GetComponent<GarbageTarget>()) << "the player is their garbage";
    leaders += ai->IsPrimaryPlayerChaser() ? 1 : 0;
  }
  EXPECT_NE(player->GetComponent<GarbageTarget>(), nullptr);
  EXPECT_EQ(leaders, 1);
}

}  // namespace
