// The level's enemy spawner: which difficulty groups spawn, how the robot is
// dressed (team, flags, armour, AI targets, trigger zones), what it tells the
// game, and the editor's difficulty group of a new or loaded spawner.
#include "ai/enemies/LevelEnemySpawner.h"

#include <gtest/gtest.h>

#include <string>

#include "ai/behaviours/AIBehaviourTemplates.h"
#include "ai/behaviours/LevelEnemySpawnerStealthEnabler.h"
#include "ai/behaviours/StealthAIManager.h"
#include "ai/behaviours/StealthGameEnemyAIController.h"
#include "ai/controllers/AIController.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/RidableCharacter.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "tests/ai/AIFixture.h"

using engine::Vector3;

namespace {

// Sets up a small world in which a spawner can work: a factory, a level manager and a robot
// template of a keyed robot with an AI. Tests fill in a spawner's fields, then step, and the
// spawner acts during that step.
class LevelEnemySpawnerTest : public aitest::AIFixture {
 protected:
  // The base fixture comes first because the event hub used at the end belongs to it. The listener
  // is in place before a test makes a spawner, so no announcement is missed.
  void SetUp() override {
    AIFixture::SetUp();
    factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    // The builder puts the robot and its AI on the same root object, which is why the tests can
    // ask the spawned character itself for its AIController.
    robotTemplate = engine::Template("Mech_Swordsman1", [](engine::GameObject& root, const engine::TemplateValues&) {
      root.AddComponent<aitest::KeyedRobot>();
      root.AddComponent<AIController>();
    });
    robotTemplate.mutableValues().Set("CharacterType", 1.0);
    factory->Enemies.push_back({EnemyType::Swordsman1, robotTemplate});
    events->AddEventListener(GlobalEvents::EnemySpawnedFromLevelSpawnPoint, [this]() { ++spawnedEvents; });
  }
  // Returns a spawner that has not spawned yet, so the caller can still set its fields before the
  // next step. It keeps the address of the fixture's template, which lives as long as the test
  // does.
  LevelEnemySpawner* Spawner(const Vector3& position = {0, 0, 10}) {
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<LevelEnemySpawner>();
    spawner->EnemyTemplate = &robotTemplate;
    spawner->transform()->SetPosition(position);
    return spawner;
  }

  EnemyFactory* factory = nullptr;
  LevelManager* levels = nullptr;
  engine::Template robotTemplate;
  int spawnedEvents = 0;
};

TEST_F(LevelEnemySpawnerTest, OnlyTheLevelsDifficultyGroupOrASharedSpawnerSpawns) {
  // The level plays group 2. The three spawners cover a wrong group, the right group, and a wrong
  // group that is let through because it is shared.
  levels->SetCurrentWorkshopLevelDifficultyIndex(2);
  LevelEnemySpawner* other = Spawner();
  other->DifficultyGroupIndex = 1;
  LevelEnemySpawner* same = Spawner();
  same->DifficultyGroupIndex = 2;
  LevelEnemySpawner* shared = Spawner();
  // Its group is as wrong as that of the first spawner, so the shared flag alone can explain why
  // it spawns.
  shared->DifficultyGroupIndex = 1;
  shared->SharedAcrossDifficulties = true;
  step();
  EXPECT_EQ(other->GetCharacter(), nullptr);
  EXPECT_NE(same->GetCharacter(), nullptr);
  EXPECT_NE(shared->GetCharacter(), nullptr);
  EXPECT_EQ(spawnedEvents, 2) << "one event per robot that is not ridable";
  // No spawner here uses group 7: a shared spawner belongs to whatever group is asked for.
  EXPECT_TRUE(shared->IsPartOfDifficultyGroup(7));
  EXPECT_FALSE(other->IsPartOfDifficultyGroup(2));
}

TEST_F(LevelEnemySpawnerTest, TheRobotTakesTheSpawnersTeamFlagsTargetsAndArmourMark) {
  LevelEnemySpawner* spawner = Spawner();
  // The flags are set before the step in which the robot spawns, since that is when the spawner
  // passes them on.
  spawner->IsAlly = true;
  spawner->ApplyArmor = true;
  spawner->IgnoreForVictoryCount = true;
  spawner->DisableMindTransfers = true;
  spawner->DisableMindTransfersIfInactive = true;
  spawner->OnlyTargetPlayer = true;
  step();
  Character* robot = spawner->GetCharacter();
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(spawner->GetFirstPersonMover(), robot);
  EXPECT_TRUE(robot->IsPlayerTeam);
  EXPECT_TRUE(robot->HasNameTag());
  EXPECT_TRUE(robot->ShouldIgnoreForVictoryCount());
  EXPECT_TRUE(robot->DisableMindTransfers);
  EXPECT_TRUE(robot->DisableMindTransfersIfInactive);
  // The armour mark travels in the robot's network state and not in a field of the character, so
  // the state has to exist before it can be read.
  const auto* state = robot->state();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->SpawnWithArmor());
  const AIController* ai = robot->GetComponent<AIController>();
  ASSERT_NE(ai, nullptr);
  // The AI component is there but switched off, so a robot still on its way up does not act yet.
  EXPECT_FALSE(ai->enabled()) << "the lift has not arrived";
}

TEST_F(LevelEnemySpawnerTest, TwoZoneIdsTieTheRobotToBothZonesAndShowAsSelected) {
  auto* a = engine::GameObject::Create("A")->AddComponent<LevelEditorBaseTrigger>();
  auto* b = engine::GameObject::Create("B")->AddComponent<LevelEditorBaseTrigger>();
  step();
  a->ZoneID = "a";
  b->ZoneID = "b";
  LevelEnemySpawner* spawner = Spawner();
  // Zone ids are kept as one comma-separated string. The spawner splits it, so "a,b" registers the
  // robot's AI with two triggers.
  spawner->TriggerZones = "a,b";
  step();
  EXPECT_EQ(a->WaitingControllerCount(), 1u);
  EXPECT_EQ(b->WaitingControllerCount(), 1u);
  // The editor asks by option value and field name. The answer comes from the same string, so "a"
  // and "b" read as chosen and "c" does not.
  EXPECT_TRUE(spawner->IsOptionSelected("a", "TriggerZones"));
  EXPECT_TRUE(spawner->IsOptionSelected("b", "TriggerZones"));
  EXPECT_FALSE(spawner->IsOptionSelected("c", "TriggerZones"));
  const Character* spawned = spawner->GetCharacter();
  ASSERT_NE(spawned, nullptr);
  const AIController* ai = spawned->GetComponent<AIController>();
  ASSERT_NE(ai, nullptr);
  // The waiting is recorded on both sides: the triggers count the controller, and the controller
  // knows that it waits.
  EXPECT_TRUE(ai->IsWaitingOnTrigger());
}

TEST_F(LevelEnemySpawnerTest, AClientOrAModeWithoutEnemiesSpawnsNothingAndTellsNothing) {
  // The mode is read when the spawner runs, so it has to be set before the step. The duel mode
  // alone is enough to stop this spawner, which has no flag set.
  flow->SetCurrentGameMode(GameMode::MultiplayerDuel);
  LevelEnemySpawner* duel = Spawner();
  step();
  EXPECT_EQ(duel->GetCharacter(), nullptr);
  flow->SetCurrentGameMode(GameMode::Twitch);
  LevelEnemySpawner* audience = Spawner();
  // Here the mode by itself does not decide: the spawner has to opt out of it with this flag.
  audience->DontSpawnForTwitchMode = true;
  step();
  EXPECT_EQ(audience->GetCharacter(), nullptr);
  // The counter spans both halves of the test, so neither spawner may have announced a robot.
  EXPECT_EQ(spawnedEvents, 0);
}

TEST_F(LevelEnemySpawnerTest, AnAnimationHoldsTheAbilityButtonEveryFrameUntilReleased) {
  LevelEnemySpawner* spawner = Spawner();
  step();
  Character* robot = spawner->GetCharacter();
  ASSERT_NE(robot, nullptr);
  spawner->StartUsingAbility();
  // The button is let go by hand after the ability was started. The next step has to press it
  // again, which shows that the spawner writes the button every frame and not just once.
  robot->SetUseAbilityButtonHeld(false);
  step();
  EXPECT_TRUE(robot->IsUseAbilityButtonHeld());
  spawner->StopUsingAbility();
  // After the stop, a step must leave the button released, and the test does not release it itself
  // this time.
  step();
  EXPECT_FALSE(robot->IsUseAbilityButtonHeld());
}

TEST_F(LevelEnemySpawnerTest, InTheEditorANewSpawnerTakesTheCurrentGroupAndALoadedOneKeepsItsOwn) {
  flow->SetCurrentGameMode(GameMode::LevelEditor);
  // The manager holds group 3 as the current one before either spawner exists, so the new spawner
  // has a value to take over.
  engine::GameObject::Create("LevelEditorDifficultyManager")
      ->AddComponent<LevelEditorDifficultyManager>()
      ->SetCurrentDifficultyIndex(3);
  LevelEnemySpawner* fresh = Spawner();
  // The placed-object component is what makes this a spawner of the edited level. Left without the
  // load mark, it counts as newly placed.
  fresh->gameObject()->AddComponent<ObjectPlacedInLevel>();
  LevelEnemySpawner* loaded = Spawner();
  loaded->DifficultyGroupIndex = 1;
  // Marked as loaded before the step, because the group is settled in that step. Without the mark,
  // its saved group 1 would be replaced by the current 3.
  loaded->gameObject()->AddComponent<ObjectPlacedInLevel>()->SetLoadedFromSaveFile(true);
  step();
  EXPECT_EQ(fresh->DifficultyGroupIndex, 3);
  EXPECT_EQ(loaded->DifficultyGroupIndex, 1);
  ASSERT_NE(fresh->GetCharacter(), nullptr) << "the preview robot";
  EXPECT_TRUE(fresh->GetCharacter()->IsDetached()) << "editor previews are plain objects";
  // The preview hangs under its spawner, so it moves along when the spawner is dragged about.
  EXPECT_TRUE(fresh->GetCharacter()->transform()->IsChildOf(fresh->transform()));
}

}  // namespace

namespace {

TEST_F(LevelEnemySpawnerTest, ARidableRobotCarriesItsRiderAndEachRobotIsAnnouncedOnce) {
  // A robot that can be ridden and has no AI of its own. The template is a local of the test and
  // the spawners keep its address, so it has to outlive the steps in the loop.
  engine::Template raptor("Mech_Raptor", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<aitest::KeyedRobot>();
    root.AddComponent<RidableCharacter>();
  });
  struct Case {
    const char* name;
    EnemyType rider;
    int events;
  };
  // With no rider the mount is the one robot to announce, which gives one event. With a rider
  // there are two robots and two events.
  const Case cases[] = {{"no rider", EnemyType::None, 1}, {"a swordsman rider", EnemyType::Swordsman1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The robots of the earlier case are still in the scene and the counter belongs to the whole
    // fixture, so it starts again from zero here.
    spawnedEvents = 0;
    LevelEnemySpawner* spawner = Spawner();
    spawner->EnemyTemplate = &raptor;
    // The spawner stores the rider as a plain number, so the enum is cast on the way in.
    spawner->RiderType = static_cast<int>(c.rider);
    spawner->IsAlly = true;
    spawner->DisableMindTransfersIfInactive = true;
    step();
    auto* mount = spawner->GetFirstPersonMover();
    ASSERT_NE(mount, nullptr);
    EXPECT_EQ(spawnedEvents, c.events);
    const aitest::KeyedRobot* rider = nullptr;
    // The spawner hands out the mount alone, so the rider is looked for among all keyed robots.
    // Matching it by its own mount keeps a robot left from the earlier case from being taken for
    // it.
    for (auto* robot : engine::FindObjectsOfType<aitest::KeyedRobot>())
      if (robot->GetCharacterWeAreRiding() == mount) rider = robot;
    if (c.rider == EnemyType::None) {
      EXPECT_EQ(rider, nullptr);
      EXPECT_TRUE(mount->HasNameTag());
    } else {
      ASSERT_NE(rider, nullptr);
      EXPECT_TRUE(rider->IsPlayerTeam);
      EXPECT_TRUE(rider->HasNameTag()) << "the rider wears the ally tag";
      // The tag goes to one robot of the pair: the mount wears it when it is alone and gives it up
      // when it has a rider.
      EXPECT_FALSE(mount->HasNameTag());
      EXPECT_TRUE(rider->DisableMindTransfersIfInactive);
    }
  }
}

}  // namespace

namespace {

TEST_F(LevelEnemySpawnerTest, AStealthSpawnersRobotGetsTheStealthControllerHoldingItsCombatAI) {
  // The behaviour templates are registered before the stealth manager is created, since the
  // manager needs the stealth controller among them. The assertion below stops the test early if
  // it did not get one.
  AIBehaviourTemplates::Register();
  engine::GameObject::Create("Stealth")->AddComponent<StealthAIManager>();
  ASSERT_TRUE(StealthAIManager::Instance()->StealthAITemplate.valid()) << "the shipped stealth controller";
  LevelEnemySpawner* plain = Spawner({0, 0, 10});
  LevelEnemySpawner* stealthy = Spawner({5, 0, 10});
  // This range is a field of the spawner and not of the enabler, yet it has to reach the stealth
  // controller, which is checked at the end.
  stealthy->DontMoveUntilPlayerRange = 12.0f;
  auto* enabler = stealthy->gameObject()->AddComponent<LevelEnemySpawnerStealthEnabler>();
  enabler->UseStealthGameAI = true;
  enabler->PatrolRouteName = "Yard";
  enabler->SightRange = 80.0f;
  LevelEnemySpawner* off = Spawner({10, 0, 10});
  off->gameObject()->AddComponent<LevelEnemySpawnerStealthEnabler>();  // stealth not switched on
  step();

  // A spawner without the enabler and one whose enabler is not switched on must give the same
  // ordinary robot, so the component alone changes nothing.
  for (LevelEnemySpawner* spawner : {plain, off}) {
    ASSERT_NE(spawner->GetCharacter(), nullptr);
    EXPECT_EQ(spawner->GetCharacter()->GetComponentInChildren<StealthGameEnemyAIController>(), nullptr);
    EXPECT_FALSE(spawner->GetCharacter()->GetComponent<AIController>()->HasStealthControllerControllingActivation());
  }
  Character* robot = stealthy->GetCharacter();
  ASSERT_NE(robot, nullptr);
  const auto* stealth = robot->GetComponentInChildren<StealthGameEnemyAIController>();
  ASSERT_NE(stealth, nullptr);
  // The stealth controller points at the robot's existing AI and does not bring a second one. The
  // AI in turn is told that its activation is in other hands, so it does not start by itself.
  EXPECT_EQ(stealth->GetCombatController(), robot->GetComponent<AIController>());
  EXPECT_TRUE(robot->GetComponent<AIController>()->HasStealthControllerControllingActivation());
  EXPECT_EQ(stealth->GetPatrolRouteName(), "Yard");
  EXPECT_EQ(stealth->GetSightRange(), 80.0f);
  EXPECT_EQ(stealth->GetPlayerRangeToStartMove(), 12.0f);
  ASSERT_NE(stealth->GetAIBehaviours(), nullptr);
  EXPECT_EQ(stealth->GetAIBehaviours()->size(), 2u) << "the search and the patrol";
}

}  // namespace
