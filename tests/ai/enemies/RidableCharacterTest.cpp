// Ridable robots: who may climb on (team, the raptor tamer's kicked-down foe,
// reach, riders upright, one rider at a time) and spawning an AI rider by kind.
#include "ai/enemies/RidableCharacter.h"

#include <gtest/gtest.h>

#include "ai/enemies/EnemyFactory.h"
#include "engine/core/GameObject.h"
#include "tests/ai/AIFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

using aitest::KeyedRobot;
using aitest::Side;
using engine::Vector3;

namespace {

// Checks the mounting rules and rider spawning of a ridable robot on a small server scene, using
// bare test robots in place of the shipped ones. Setup fills a factory with two rider kinds, and a
// helper places a robot, makes it ridable and remembers that component for the test to question.
// The first tests set robot state by hand and ask whether a given rider may climb on. The later
// ones spawn riders by kind and look at the pair that results, or at how many changes were
// announced. A factory entry has to exist before a rider of its kind is asked for, which is why
// setup adds both.
class RidableCharacterTest : public aitest::AIFixture {
 protected:
  void SetUp() override {
    AIFixture::SetUp();
    factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
    factory->Enemies.push_back({EnemyType::Swordsman1, RiderTemplate(EnemyType::Swordsman1)});
    factory->Enemies.push_back({EnemyType::Bowman1, RiderTemplate(EnemyType::Bowman1)});
  }
  // The template's root gets nothing but a KeyedRobot. The kind travels beside it as a number in
  // the template's values, so one builder serves both table entries.
  static engine::Template RiderTemplate(EnemyType kind) {
    engine::Template t(
        "Test/Rider", [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<KeyedRobot>(); });
    t.mutableValues().Set("CharacterType", static_cast<double>(kind));
    return t;
  }
  // Each call overwrites `ridable`, so the tests reach only the latest mount through it. The reach
  // of 2.5 set here is the limit that the distances in the rules table are chosen around.
  KeyedRobot* Mount(Side side, const Vector3& at) {
    KeyedRobot* mount = Robot(side, at, "Raptor");
    ridable = mount->gameObject()->AddComponent<RidableCharacter>();
    ridable->MaxDistanceToMount = 2.5f;
    return mount;
  }

  EnemyFactory* factory = nullptr;
  RidableCharacter* ridable = nullptr;
};

TEST_F(RidableCharacterTest, MountingRules) {
  struct Case {
    const char* name;
    Side mountSide;
    float distance;
    bool mountKickedDown;
    bool riderTamer;
    bool riderFallen;
    bool mountable;
  };
  // The rider stands at the origin and the mount at (distance, 0, 0), so the column is the exact
  // gap between them. With a reach of 2.5, the rows at 2.5 and 2.51 pin the limit as inclusive:
  // the first may mount, the second may not. The enemy rows change one condition at a time, so a
  // wrong result points at a single rule.
  const Case cases[] = {
      {"same team within reach", Side::Ally, 2.0f, false, false, false, true},
      {"same team exactly at reach", Side::Ally, 2.5f, false, false, false, true},
      {"same team a hair beyond", Side::Ally, 2.51f, false, false, false, false},
      {"rider lying or falling", Side::Ally, 1.0f, false, false, true, false},
      {"enemy standing, tamer", Side::Enemy, 1.0f, false, true, false, false},
      {"enemy kicked down, no tamer", Side::Enemy, 1.0f, true, false, false, false},
      {"enemy kicked down, tamer", Side::Enemy, 1.0f, true, true, false, true},
      {"enemy kicked down, tamer, out of reach", Side::Enemy, 3.0f, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyedRobot* rider = Robot(Side::Player, {0, 0, 0}, "Rider");
    KeyedRobot* mount = Mount(c.mountSide, {c.distance, 0, 0});
    mount->LyingAfterKick = c.mountKickedDown;
    rider->RaptorTamer = c.riderTamer;
    rider->FallenDown = c.riderFallen;
    EXPECT_EQ(ridable->CanBeMountedBy(rider), c.mountable);
    // Both robots go at once, before the next row places its own at the origin; `ridable` is stale
    // from here until Mount sets it again.
    engine::DestroyImmediate(mount->gameObject());
    engine::DestroyImmediate(rider->gameObject());
  }
}

TEST_F(RidableCharacterTest, ATakenOrDeadMountOrRiderCannotMount) {
  KeyedRobot* rider = Robot(Side::Player, {0, 0, 0}, "Rider");
  KeyedRobot* mount = Mount(Side::Ally, {1, 0, 0});
  EXPECT_FALSE(ridable->CanBeMountedBy(mount)) << "not itself";
  EXPECT_FALSE(ridable->CanBeMountedBy(nullptr));
  KeyedRobot* other = Robot(Side::Ally, {0, 0, 1}, "Other");
  mount->characterRidingUs = other;
  EXPECT_FALSE(ridable->CanBeMountedBy(rider));
  mount->characterRidingUs = nullptr;
  // The same pair must be mountable once the seat is free. This shows that the refusal above came
  // from the other rider, and the one below from the death alone.
  EXPECT_TRUE(ridable->CanBeMountedBy(rider));
  rider->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_FALSE(ridable->CanBeMountedBy(rider));
}

TEST_F(RidableCharacterTest, SpawnsARiderOfANewKindOnlyAndOnTheAskedTeam) {
  // Placed away from the origin, so that the spawn position compared below cannot match by being
  // left at zero.
  KeyedRobot* mount = Mount(Side::Enemy, {4, 0, 4});
  EXPECT_EQ(ridable->SpawnRider(EnemyType::None, false), nullptr) << "None on a fresh mount does nothing";

  FirstPersonMover* rider = ridable->SpawnRider(EnemyType::Swordsman1, true);
  ASSERT_NE(rider, nullptr);
  EXPECT_TRUE(rider->IsPlayerTeam);
  EXPECT_EQ(rider->GetCharacterWeAreRiding(), mount);
  EXPECT_EQ(rider->GetSpawnPosition(), Vector3(4, 0, 4));

  EXPECT_EQ(ridable->SpawnRider(EnemyType::Swordsman1, true), nullptr) << "the same kind twice keeps the rider";
  // A null result alone could also mean that the rider had been removed, so the first rider is
  // checked to be still there.
  EXPECT_TRUE(engine::Ref<FirstPersonMover>(rider));
}

TEST_F(RidableCharacterTest, InTheEditorEveryRealChangeIsAnnounced) {
  flow->SetCurrentGameMode(GameMode::LevelEditor);
  int announced = 0;
  events->AddEventListener(GlobalEvents::LevelEditorEnemySpawned,
                           GlobalEventManager::Callback([&announced]() { ++announced; }));
  Mount(Side::Enemy, {0, 0, 0});
  ridable->SpawnRider(EnemyType::Swordsman1, false);
  ridable->SpawnRider(EnemyType::Swordsman1, false);
  ridable->SpawnRider(EnemyType::None, false);
  // The first swordsman counts one, the repeated kind adds nothing, and going back to None counts
  // the second: 1 + 0 + 1 = 2.
  EXPECT_EQ(announced, 2);
}

}  // namespace
