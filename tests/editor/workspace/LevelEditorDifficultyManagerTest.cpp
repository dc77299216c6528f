// The difficulty budget: counting each configuration's enemies from the
// spawners in the editor, pricing them into points and tiers, bumping the
// version only when a configuration becomes harder, deleting a configuration
// with its enemies, and the enemy limit.
#include "editor/workspace/LevelEditorDifficultyManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "levels/data/LevelEditorDataManager.h"
#include "tests/editor/workspace/EditorFixture.h"

namespace {

// Prices the enemies of a level's difficulty configurations against a small catalogue of five
// enemy types and a level of three empty Bronze configurations. Tests place spawners, step the
// engine so that they start and are recounted, then read counts, points, tiers and versions back
// from the level data. The spawners are the source and the stored configurations the result, so a
// test changes the first and steps before it checks the second. Opening a level is played by
// dispatching its event, which also resets the chosen configuration.
class DifficultyBudgetTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
    AddRobot(EnemyType::Swordsman1, 100);
    AddRobot(EnemyType::Bowman1, 100);
    AddRobot(EnemyType::Bowman2, 150);
    // A cost of -1 stands for no price of its own: the stationary bowman then takes the 150 of
    // Bowman2, while FleetCaptain4 counts as 0.
    AddRobot(EnemyType::Bowman2_Stationary, -1);
    AddRobot(EnemyType::FleetCaptain4, -1);
    data = engine::GameObject::Create("Data")->AddComponent<LevelEditorDataManager>();
    data->LoadOrCreateLevelDataFor("Budget");
    Level().DifficultyConfigurations =
        std::vector<LevelEditorDifficultyData>(3, LevelEditorDifficultyData(DifficultyTier::Bronze));
    budget = engine::GameObject::Create("Budget")->AddComponent<LevelEditorDifficultyManager>();
    // Each number is the highest total its tier still accepts, so 100 points are Bronze and 101
    // are Silver. Totals above the Gold limit stay Gold.
    budget->DifficultyPointLimits = {
        {DifficultyTier::Bronze, 100}, {DifficultyTier::Silver, 300}, {DifficultyTier::Gold, 600}};
    budget->MaxEnemiesInDifficulty = 3;
    budget->Initialize();
    // Added after Initialize, so announcements made during the set-up are not counted.
    events->AddEventListener(GlobalEvents::LevelEditorDifficultyConfigurationsChanged, [this]() { ++changes; });
  }
  // The template builds nothing, because pricing needs just the two values set on it. Both are
  // stored as doubles, the enum through its number.
  void AddRobot(EnemyType type, int cost) {
    engine::Template robot("Robot" + std::to_string(static_cast<int>(type)),
                           [](engine::GameObject&, const engine::TemplateValues&) {});
    robot.mutableValues().Set("CharacterType", static_cast<double>(type));
    robot.mutableValues().Set("SpawnCost", static_cast<double>(cost));
    factory->Enemies.push_back({type, robot});
  }
  // The type must have gone through AddRobot first, because the configuration found for it is
  // dereferenced without a check. The spawner points at the factory's own template rather than at
  // a copy.
  LevelEnemySpawner* Spawner(EnemyType type, int group, bool shared = false) {
    engine::GameObject* object = engine::GameObject::Create("Spawner");
    auto* spawner = object->AddComponent<LevelEnemySpawner>();
    spawner->EnemyTemplate = &factory->GetEnemyConfiguration(type)->EnemyTemplate;
    spawner->DifficultyGroupIndex = group;
    spawner->SharedAcrossDifficulties = shared;
    object->AddComponent<ObjectPlacedInLevel>()->SetLoadedFromSaveFile(true);
    return spawner;
  }
  LevelEditorLevelData& Level() { return *data->GetCurrentLevelData(); }
  // Looks the element up anew on each call, so a test can go on using the same index after a
  // deletion has shifted or replaced the list.
  LevelEditorDifficultyData& Configuration(int i) { return (*Level().DifficultyConfigurations)[i]; }
  int Points(int i) { return budget->GetCostOfAllEnemies(Configuration(i).EnemiesInLevel); }

  EnemyFactory* factory = nullptr;
  LevelEditorDataManager* data = nullptr;
  LevelEditorDifficultyManager* budget = nullptr;
  int changes = 0;
};

TEST_F(DifficultyBudgetTest, CostsPriceStationaryBowmenAsMobileAndUnpricedOrUnknownTypesAsNothing) {
  // Spidertron5000 is not in the factory at all, unlike FleetCaptain4, which is there without a
  // price; both must cost 0.
  const std::pair<EnemyType, int> cases[] = {{EnemyType::Swordsman1, 100},
                                             {EnemyType::Bowman2_Stationary, 150},
                                             {EnemyType::FleetCaptain4, 0},
                                             {EnemyType::Spidertron5000, 0}};
  for (const auto& [type, cost] : cases) EXPECT_EQ(budget->GetEnemyCost(type), cost) << static_cast<int>(type);
  // The values sit on the edges: an empty level, a limit met exactly, one point over it, and a
  // total far above the last limit.
  const std::pair<int, DifficultyTier> tiers[] = {{0, DifficultyTier::Bronze},
                                                  {100, DifficultyTier::Bronze},
                                                  {101, DifficultyTier::Silver},
                                                  {600, DifficultyTier::Gold},
                                                  {5000, DifficultyTier::Gold}};
  for (const auto& [points, tier] : tiers) EXPECT_EQ(budget->GetDifficultyTierForPoints(points), tier) << points;
}

// Configuration 0 gets four enemies from three spawners, since a rider is an entry of its own.
// Armour doubles the price of both the carrier and the rider.
TEST_F(DifficultyBudgetTest, ARecountCountsArmourAndRidersTwiceAndSharedSpawnersInEveryConfiguration) {
  LevelEnemySpawner* armoured = Spawner(EnemyType::Swordsman1, 0);
  armoured->ApplyArmor = true;
  armoured->RiderType = static_cast<int>(EnemyType::Bowman1);
  Spawner(EnemyType::FleetCaptain4, 0);
  Spawner(EnemyType::Bowman2_Stationary, 2, true);
  step(2);
  ASSERT_EQ(Configuration(0).EnemiesInLevel.size(), 4u);
  EXPECT_EQ(Configuration(0).GetTotalCount(), 4);
  EXPECT_EQ(Configuration(0).EnemiesInLevel[0].CountWithArmor, 1);
  EXPECT_EQ(Configuration(0).EnemiesInLevel[1].CountWithArmor, 1) << "the rider takes the armour too";
  // Swordsman 200, rider 200, captain 0 and shared bowman 150 make 550, which is over Silver's 300
  // and so Gold.
  EXPECT_EQ(Points(0), 2 * 100 + 2 * 100 + 0 + 150);
  EXPECT_EQ(Configuration(0).DifficultyTier, DifficultyTier::Gold);
  EXPECT_EQ(Configuration(1).GetTotalCount(), 1) << "only the shared bowman";
  // The shared bowman alone costs 150, between Bronze's 100 and Silver's 300, although its spawner
  // belongs to group 2.
  EXPECT_EQ(Configuration(1).DifficultyTier, DifficultyTier::Silver);
  EXPECT_GE(changes, 1);
}

TEST_F(DifficultyBudgetTest, OnlyAHarderRecountBumpsTheVersionSoABeatenConfigurationStaysBeatenWhenEasier) {
  Spawner(EnemyType::Swordsman1, 0);
  step(2);
  ASSERT_EQ(Configuration(0).SavedVersionNumber, 1) << "the first count finds it harder than empty";
  // Being beaten belongs to the version in force, here 1. When the version moves to 2 the
  // configuration is no longer beaten, without anyone clearing it.
  Configuration(0).SetBeaten();
  // Raises the total from 100 to 200 points, which makes the configuration harder.
  LevelEnemySpawner* second = Spawner(EnemyType::Swordsman1, 0);
  step(2);
  EXPECT_EQ(Configuration(0).SavedVersionNumber, 2);
  EXPECT_FALSE(Configuration(0).IsBeaten());
  Configuration(0).SetBeaten();
  // The total falls back from 200 to 100. The version must stay at 2, or the beaten state just set
  // for it would be lost.
  engine::Destroy(second->gameObject());
  step(2);
  EXPECT_EQ(Configuration(0).SavedVersionNumber, 2);
  EXPECT_TRUE(Configuration(0).IsBeaten()) << "an easier configuration keeps its beaten state";
  EXPECT_EQ(Configuration(1).SavedVersionNumber, 0) << "an empty configuration stays as it was";
}

// Starts with configurations 0, 1 and 2 and deletes at index 1 until the list would run empty. The
// first deletion turns group 2 into group 1, and the index stays at 1, which now means the former
// third configuration.
TEST_F(DifficultyBudgetTest, DeletingAConfigurationMovesLaterSpawnersDownAndRemovesItsOwnButNotSharedOnes) {
  LevelEnemySpawner* later = Spawner(EnemyType::Swordsman1, 2);
  LevelEnemySpawner* own = Spawner(EnemyType::Swordsman1, 1);
  LevelEnemySpawner* shared = Spawner(EnemyType::Bowman1, 1, true);
  step(2);
  budget->SetCurrentDifficultyIndex(1);
  int fileChanges = 0;
  events->AddEventListener(GlobalEvents::LevelEditorLevelChanged, [&]() { ++fileChanges; });
  budget->DeleteCurrentDifficultyConfiguration();
  EXPECT_EQ(Level().DifficultyConfigurations->size(), 2u);
  EXPECT_EQ(later->DifficultyGroupIndex, 1);
  // Destruction waits for the end of the frame, after which the raw pointers may dangle. These
  // references read as null instead, so they can be checked after the step.
  const engine::Ref<LevelEnemySpawner> ownRef(own), sharedRef(shared);
  EXPECT_NE(ownRef.get(), nullptr) << "removed at the end of the frame";
  step(1);
  EXPECT_EQ(ownRef.get(), nullptr);
  EXPECT_NE(sharedRef.get(), nullptr);
  EXPECT_EQ(budget->GetCurrentDifficultyIndex(), 1);
  // Checked before the further deletions below, which may announce changes of their own.
  EXPECT_EQ(fileChanges, 1);

  budget->SetCurrentDifficultyIndex(1);
  budget->DeleteCurrentDifficultyConfiguration();
  EXPECT_EQ(budget->GetCurrentDifficultyIndex(), 0) << "past the end: the last one";
  // Deleting the last remaining configuration leaves a fresh one in its place: Bronze, version 0
  // and beaten version -1, meaning not beaten yet.
  budget->DeleteCurrentDifficultyConfiguration();
  ASSERT_EQ(Level().DifficultyConfigurations->size(), 1u) << "a level never has no configuration";
  EXPECT_EQ(Configuration(0).DifficultyTier, DifficultyTier::Bronze);
  EXPECT_EQ(Configuration(0).SavedVersionNumber, 0);
  EXPECT_EQ(Configuration(0).BeatenVersionNumber, -1);
}

// The limit is 3 and applies to the configuration being edited: configuration 0 is full with three
// swordsmen, while configuration 1 is empty and still has room.
TEST_F(DifficultyBudgetTest, AtTheLimitEnemiesAreRefusedUnlessTheLevelHidesTheArena) {
  auto enemy = Entry("Prefabs/LevelObjects/EnemySpawns/Swordsman1");
  for (int i = 0; i < 3; ++i) Spawner(EnemyType::Swordsman1, 0);
  step(2);
  EXPECT_TRUE(budget->IsAtEnemyLimit());
  EXPECT_FALSE(enemy->CanPlaceAnotherOfObject());
  budget->SetCurrentDifficultyIndex(1);
  EXPECT_FALSE(budget->IsAtEnemyLimit());
  budget->SetCurrentDifficultyIndex(0);
  data->SetArenaIsHidden(true);
  EXPECT_FALSE(budget->IsAtEnemyLimit());
  EXPECT_TRUE(enemy->CanPlaceAnotherOfObject());
}

// Opens the level inside a frame, as the editor does: its spawner is placed
// and the opening announced during an Update, so the spawner starts next frame.
class OpensLevelInUpdate : public engine::Behaviour {
 public:
  std::function<void()> open;

 protected:
  void Update() override {
    // Empties the member before the call runs, so the level opens once and later frames find
    // nothing to do.
    if (open) std::exchange(open, nullptr)();
  }
};

TEST_F(DifficultyBudgetTest, ReopeningABeatenLevelKeepsItsStoredCountsAndBeatenState) {
  // Stores what an earlier session would have left: one swordsman, version 1, beaten. The version
  // is set before SetBeaten because the beaten state is tied to it.
  Configuration(0).AddEnemyToCount(EnemyType::Swordsman1, false);
  Configuration(0).SavedVersionNumber = 1;
  Configuration(0).SetBeaten();
  auto* opener = engine::GameObject::Create("Opener")->AddComponent<OpensLevelInUpdate>();
  // A recount made before this spawner starts would find 0 enemies. The next would then rise from
  // 0 to 100 points, look harder, bump the version to 2 and lose the beaten state.
  opener->open = [this] {
    Spawner(EnemyType::Swordsman1, 0);
    events->Dispatch(GlobalEvents::LevelEditorLevelOpened);
  };
  step(4);
  EXPECT_EQ(Points(0), 100);
  EXPECT_EQ(Configuration(0).SavedVersionNumber, 1) << "the recount after opening waits for the level's spawners";
  EXPECT_TRUE(Configuration(0).IsBeaten());
}

TEST_F(DifficultyBudgetTest, OpeningALevelReturnsToTheFirstConfigurationAndRecounts) {
  Spawner(EnemyType::Swordsman1, 1);
  budget->SetCurrentDifficultyIndex(2);
  events->Dispatch(GlobalEvents::LevelEditorLevelOpened);
  // Checked before any step: the return to index 0 happens during the dispatch, while the recount
  // is read after the frames that follow.
  EXPECT_EQ(budget->GetCurrentDifficultyIndex(), 0);
  step(2);
  EXPECT_EQ(Configuration(1).GetTotalCount(), 1);
}

}  // namespace
