// Replacing the level while play goes on, a second level beside the main
// one, the roots kept waiting for destruction, and the trackers a clean-up
// empties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/JumpPad.h"
#include "arena/OutsideArenaSpawnPoint.h"
#include "arena/hazards/AutomatedLaserBlast.h"
#include "engine/core/GameObject.h"
#include "flow/levels/DestroyOnLevelCleanup.h"
#include "flow/levels/LevelManager.h"
#include "levels/triggers/Checkpoints.h"
#include "tests/flow/FlowFixture.h"
#include "tests/robots/RobotNetwork.h"

namespace {

using flowtest::FlowFixture;

// Every test starts with Bridge-Bronze built as the current level and an empty event record, so
// the counts below cover only what the test itself causes. Courtyard and Pillars are there to be
// swapped in.
class LevelSwapTest : public flowtest::EndlessOnServerFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Table("EndlessLevels",
          "Bridge-Bronze\tBronze\tBridge\tSwordsman1\t1\t\tLevelEditor\t\t\n"
          "Courtyard-Bronze\tBronze\tCourtyard\tSwordsman1\t1\t\tLevelEditor\t\t\n"
          "Pillars-Bronze\tBronze\tPillars\tSwordsman1\t1\t\tLevelEditor\t\t\n");
    StartScene();
    data->SetCurrentLevelID("Bridge-Bronze");
    levels->SpawnCurrentLevelNow();
    ASSERT_TRUE(levels->LastSpawnSucceeded());
    mainRoot = levels->GetCurrentLevelTransform();
    // The raw pointer serves to compare identity, while the Ref turns false once the root is
    // destroyed. Tests that may lose the root check the Ref.
    mainRootRef = mainRoot;
    // Drops the events of the first spawn, which would otherwise add to the counts.
    heardEvents.clear();
  }

  // The level roots under the level world root (its other children are the level's robots).
  std::vector<engine::Transform*> LevelRoots() const {
    // Tells level roots from robots by object name, so a root under another name would not be
    // counted.
    std::vector<engine::Transform*> roots;
    for (engine::Transform* child : worldRoot->transform()->children())
      if (child->gameObject()->name() == "LevelEditorLevel") roots.push_back(child);
    return roots;
  }

  engine::Transform* mainRoot = nullptr;
  engine::Ref<engine::Transform> mainRootRef;
};

TEST_F(LevelSwapTest, ASwapInBuildsTheAdditionalLevelFirstAndCallsBackAfterTheSpawn) {
  // The current level again: nothing happens, the callback never runs.
  int calls = 0;
  levels->SwapInLevel("Bridge-Bronze", "", [&] { ++calls; });
  // Half a second is longer than the 0.2 s a real swap waits, so a callback that was merely late
  // would be caught.
  stepSeconds(0.5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Heard(GlobalEvents::LevelCleanupStarted), 0);

  std::vector<std::string> order;
  bool swappingDuringSpawn = false;
  bool additionalBeforeSpawn = false;
  // The state is sampled inside the event because it does not last: the swapping flag is already
  // false again once the callback has run.
  events->AddEventListener(GlobalEvents::LevelSpawned, GlobalEventManager::Callback::Bind(events, [&] {
                             order.emplace_back("LevelSpawned");
                             swappingDuringSpawn = levels->IsCurrentlySwappingInLevel();
                             additionalBeforeSpawn = levels->GetAdditionalLevelWorldRoot() != nullptr;
                           }));
  levels->SwapInLevel("Courtyard-Bronze", "Pillars-Bronze", [&] { order.emplace_back("callback"); });
  // The new id is set at the call itself, before its level exists.
  EXPECT_EQ(data->GetCurrentLevelID(), "Courtyard-Bronze");
  EXPECT_EQ(Heard(GlobalEvents::LevelCleanupStarted), 1);  // at once
  stepSeconds(0.1);
  EXPECT_TRUE(order.empty());  // the spawn waits 0.2 s
  // 0.3 s have now passed in total, beyond the 0.2 s wait, so both the event and the callback are
  // due.
  stepSeconds(0.2);
  EXPECT_EQ(order, (std::vector<std::string>{"LevelSpawned", "callback"}));
  EXPECT_TRUE(swappingDuringSpawn);
  EXPECT_TRUE(additionalBeforeSpawn);
  EXPECT_FALSE(levels->IsCurrentlySwappingInLevel());
  EXPECT_FALSE(mainRootRef);

  engine::Transform* additional = levels->GetAdditionalLevelWorldRoot();
  engine::Transform* current = levels->GetCurrentLevelTransform();
  ASSERT_NE(additional, nullptr);
  ASSERT_NE(current, nullptr);
  EXPECT_NE(additional, current);
  EXPECT_EQ(additional->parent(), worldRoot->transform());
  EXPECT_EQ(current->parent(), worldRoot->transform());
  // The additional level is built too, but it does not count as the last spawned one.
  EXPECT_EQ(levels->GetLastSpawnedLevelID(), "Courtyard-Bronze");

  const engine::Vector3 before = additional->position();
  // The vector is an offset added to the present position, not a new place to stand.
  levels->MoveAdditionalLevelWorldRoot(engine::Vector3(0.0f, 0.0f, 50.0f));
  EXPECT_FLOAT_EQ(additional->position().z, before.z + 50.0f);

  // The next clean-up takes the additional level with the rest.
  levels->CleanUpLevelThisFrame();
  step();
  EXPECT_EQ(levels->GetAdditionalLevelWorldRoot(), nullptr);
  EXPECT_FALSE(levels->HasAnyLevelLoaded());
}

// Here the new level is the one that waits for destruction, and the main level stays current
// throughout.
TEST_F(LevelSwapTest, ALevelBesideTheMainOneWaitsForDestructionAndKeepsTheCurrentLevel) {
  // The id is in no table. The call must return without starting anything, and the callback fails
  // the test if it runs.
  levels->SwapInLevelAsNotCurrentLevelWithoutCleaningUpOldOne("NoSuchLevel", [] { FAIL(); });
  int calls = 0;
  levels->SwapInLevelAsNotCurrentLevelWithoutCleaningUpOldOne("Courtyard-Bronze", [&] { ++calls; });
  // Building takes a varying number of frames; the loop stops at the callback and gives up after
  // 900.
  for (int frame = 0; frame < 900 && calls == 0; ++frame) step();
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(data->GetCurrentLevelID(), "Bridge-Bronze");
  EXPECT_EQ(levels->GetCurrentLevelTransform(), mainRoot);
  ASSERT_TRUE(levels->HasLevelRootsWaitingForDestruction());
  std::vector<engine::Transform*> roots = LevelRoots();
  ASSERT_EQ(roots.size(), 2u);
  // The order of the two roots is left open, so the new one is found as the one that is not the
  // main root.
  const engine::Ref<engine::Transform> beside = roots[0] == mainRoot ? roots[1] : roots[0];

  levels->CleanUpLevelRootsWaitingForDestruction();
  step();
  EXPECT_FALSE(beside);
  EXPECT_TRUE(mainRootRef);
  EXPECT_FALSE(levels->HasLevelRootsWaitingForDestruction());
  // One root was released, so one unload is announced; the main level causes none.
  EXPECT_EQ(Heard(GlobalEvents::LevelUnloaded), 1);
}

// The reverse of the test above: the old main level is put on the waiting list and the new one
// becomes current.
TEST_F(LevelSwapTest, ASwapInThatKeepsTheOldLevelMakesTheNewOneCurrent) {
  levels->SwapInLevelWithoutCleaningUpOldOne("NoSuchLevel", nullptr);
  // A swap to an unknown level must not put the old root on the list, or the next release would
  // destroy the level still in use.
  EXPECT_FALSE(levels->HasLevelRootsWaitingForDestruction());
  int calls = 0;
  levels->SwapInLevelWithoutCleaningUpOldOne("Pillars-Bronze", [&] { ++calls; });
  for (int frame = 0; frame < 900 && calls == 0; ++frame) step();
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(data->GetCurrentLevelID(), "Pillars-Bronze");
  EXPECT_NE(levels->GetCurrentLevelTransform(), mainRoot);
  // The old level stays alive beside the new one until the waiting roots are released.
  EXPECT_TRUE(mainRootRef);
  EXPECT_TRUE(levels->HasLevelRootsWaitingForDestruction());
  levels->CleanUpLevelRootsWaitingForDestruction();
  step();
  EXPECT_FALSE(mainRootRef);
  EXPECT_TRUE(levels->HasAnyLevelLoaded());
}

// Covers the choice between laser sources first, then which tracked objects a clean-up forgets.
TEST_F(LevelSwapTest, LaserSourcesPreferTheNearestUnlessDeprioritisedAndACleanUpEmptiesTheTrackers) {
  const auto source = [&](const char* name, float x, bool deprioritised, bool preserved) {
    engine::GameObject* object = engine::GameObject::Create(name, mainRoot);
    object->transform()->SetPosition(engine::Vector3(x, 0.0f, 0.0f));
    auto* laser = object->AddComponent<AutomatedLaserBlastSource>();
    laser->DepriotizeIfOthersPresent = deprioritised;
    laser->PreserveTrackingAfterLevelCleanup = preserved;
    return laser;
  };
  AutomatedLaserBlastSource* farAway = source("Far", 100.0f, true, false);
  step();
  EXPECT_EQ(levels->GetClosestAutomatedLaserSource(engine::Vector3::zero()), farAway);  // only deprioritised ones
  // At distance 1 against 100 this source is far closer, yet the first one still wins: distance is
  // not compared among deprioritised sources.
  AutomatedLaserBlastSource* second = source("SecondDeprioritised", 1.0f, true, false);
  step();
  EXPECT_EQ(levels->GetClosestAutomatedLaserSource(engine::Vector3::zero()), farAway);  // first among equals
  AutomatedLaserBlastSource* near = source("Near", 50.0f, false, false);
  AutomatedLaserBlastSource* equal = source("AsNear", -50.0f, false, false);
  AutomatedLaserBlastSource* kept = source("Kept", 70.0f, false, true);
  step();
  // Distances are now 100 and 1 for the deprioritised sources and 50, 50 and 70 for the others.
  // The one at 1 is passed over, and the tie at 50 goes to the source added first.
  EXPECT_EQ(levels->GetClosestAutomatedLaserSource(engine::Vector3::zero()), near);
  (void)second;
  (void)equal;

  auto* pad = engine::GameObject::Create("Pad", mainRoot)->AddComponent<JumpPad>();
  auto* hazard = engine::GameObject::Create("Hazard", mainRoot)->AddComponent<LevelHazard>();
  // New objects get a frame to be tracked before they are asked for.
  step();
  ASSERT_EQ(levels->GetClosestLevelHazard(engine::Vector3::zero()), hazard);
  ASSERT_NE(levels->GetClosestJumppadTransformsBelowY(engine::Vector3::zero(), 10.0f), nullptr);

  // The preserved source hangs outside the level, so it outlives the clean-up.
  kept->transform()->SetParent(nullptr, true);
  levels->CleanUpLevelThisFrame();
  // No step lies between, so the trackers are emptied within the clean-up call and do not wait for
  // the objects to be destroyed.
  EXPECT_EQ(levels->GetClosestLevelHazard(engine::Vector3::zero()), nullptr);
  EXPECT_EQ(levels->GetClosestJumppadTransformsBelowY(engine::Vector3::zero(), 10.0f), nullptr);
  // At 70 this source lost to the nearer ones before. It is returned now because its preserve flag
  // kept it tracked while they were dropped.
  EXPECT_EQ(levels->GetClosestAutomatedLaserSource(engine::Vector3::zero()), kept);
  (void)pad;
}

// The lookups are static and search the objects present in the level, so switching an object off
// changes the answer at once.
TEST_F(LevelSwapTest, FirstSpawnPlacesAreFoundByIdSectionsAndEscapedHuman) {
  const auto checkpoint = [&](const char* id) {
    auto* object = engine::GameObject::Create(std::string("Checkpoint") + id, mainRoot);
    auto* point = object->AddComponent<AdventureCheckPoint>();
    point->CheckPointID = id;
    return point;
  };
  AdventureCheckPoint* a = checkpoint("A");
  AdventureCheckPoint* unnamed = checkpoint("");
  EXPECT_EQ(LevelManager::GetAdventureCheckPointInLevel("A"), a);
  // An empty id takes the checkpoint whose id is empty before the first shown one.
  EXPECT_EQ(LevelManager::GetAdventureCheckPointInLevel(""), unnamed);
  EXPECT_EQ(LevelManager::GetAdventureCheckPointInLevel("B"), nullptr);
  // With the unnamed checkpoint inactive, no empty id matches any more and the lookup falls back
  // to the first active one, A. An unknown id such as B has no such fallback.
  unnamed->gameObject()->SetActive(false);
  EXPECT_EQ(LevelManager::GetAdventureCheckPointInLevel(""), a);

  const auto outside = [&](bool first, bool second, bool disabled) {
    auto* point = engine::GameObject::Create("Outside", mainRoot)->AddComponent<OutsideArenaSpawnPoint>();
    point->IsFirstEscapedHuman = first;
    point->IsSecondEscapedHuman = second;
    point->DisableForInitialSpawning = disabled;
    return point;
  };
  // Made first and disabled for initial spawning, so a search that ignored the flag would return
  // this one instead of the next.
  outside(true, false, true);
  OutsideArenaSpawnPoint* first = outside(true, false, false);
  OutsideArenaSpawnPoint* second = outside(false, true, false);
  EXPECT_EQ(LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(true), first);
  EXPECT_EQ(LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(false), second);
  second->gameObject()->SetActive(false);
  // The first human's point is still active but does not stand in for the second's.
  EXPECT_EQ(LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(false), nullptr);
}

TEST_F(LevelSwapTest, AnObjectMarkedToGoWithTheLevelIsDestroyedByTheCleanUp) {
  engine::GameObject* loose = engine::GameObject::Create("LoosePart");
  // The object has no parent, so destroying the level root would not take it along; the component
  // alone ties it to the clean-up. The unmarked object beside it shows that other loose objects
  // stay.
  loose->AddComponent<DestroyOnLevelCleanup>();
  engine::GameObject* other = engine::GameObject::Create("Unmarked");
  const engine::Ref<engine::GameObject> looseRef(loose);
  const engine::Ref<engine::GameObject> otherRef(other);
  // Gives the component a frame to start listening before the clean-up is announced.
  step();
  levels->CleanUpLevelThisFrame();
  step();
  EXPECT_FALSE(static_cast<bool>(looseRef));
  EXPECT_TRUE(static_cast<bool>(otherRef));
  // Once gone, it no longer listens: a second clean-up is harmless.
  levels->CleanUpLevelThisFrame();
  step();
}

}  // namespace
