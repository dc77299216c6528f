#include "core/BehaviourUpdateManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/ManagedBehaviour.h"
#include "core/SceneTransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

struct Counted : ManagedBehaviour {
  int steps = 0;
  bool fail = false;
  void UpdateMe() override {
    ++steps;
    if (fail) throw std::runtime_error("step failed");
  }
};

// Writes its number into a shared log at each step.
struct Numbered : ManagedBehaviour {
  std::vector<int>* log = nullptr;
  int number = 0;
  void UpdateMe() override { log->push_back(number); }
};

class BehaviourUpdateManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    transitions = engine::GameObject::Create("Transitions")->AddComponent<SceneTransitionManager>();
  }
  Counted* Make() { return engine::GameObject::Create("Part")->AddComponent<Counted>(); }
  BehaviourUpdateManager& manager() { return *BehaviourUpdateManager::Instance(); }

  SceneTransitionManager* transitions = nullptr;
};

TEST_F(BehaviourUpdateManagerTest, StepsAboutEverySixthFrameAndEveryFrameWhilePaused) {
  Counted* part = Make();
  step(60);
  EXPECT_GE(part->steps, 9);
  EXPECT_LE(part->steps, 11);

  // Paused, the period is 0 frames' worth of time: once a step has come due
  // (here on request), every frame steps.
  engine::Time::SetTimeScale(0.0f);
  step(1);
  manager().UpdateNextFrame();
  const int before = part->steps;
  step(10);
  EXPECT_EQ(part->steps - before, 10);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(BehaviourUpdateManagerTest, QueuedJoinAndLeave) {
  Counted* brief = Make();
  brief->SetEnabled(false);  // enabled and disabled again before any step
  Counted* flicker = Make();
  step(1);
  flicker->SetEnabled(false);
  flicker->SetEnabled(true);  // disabled and enabled again: stays
  step(7);
  EXPECT_EQ(brief->steps, 0);
  EXPECT_EQ(flicker->steps, 2);
  EXPECT_EQ(manager().registeredCount(), 1u);
  EXPECT_EQ(manager().pendingAddCount(), 0u);
  EXPECT_EQ(manager().pendingRemoveCount(), 0u);
}

TEST_F(BehaviourUpdateManagerTest, DestroyedBehaviourLeavesAtTheNextStepUnstepped) {
  Counted* kept = Make();
  Counted* gone = Make();
  step(1);
  ASSERT_EQ(manager().registeredCount(), 2u);
  engine::DestroyImmediate(gone->gameObject());
  manager().UpdateNextFrame();
  step(1);
  EXPECT_EQ(kept->steps, 2);
  EXPECT_EQ(manager().registeredCount(), 1u);
  EXPECT_EQ(manager().pendingRemoveCount(), 0u);
}

TEST_F(BehaviourUpdateManagerTest, IdleWhileDisconnectingOrWithoutTransitionManager) {
  Counted* early = Make();
  transitions->DisconnectAndExitToMainMenu();
  Counted* later = Make();
  step(12);
  EXPECT_EQ(early->steps + later->steps, 0);
  EXPECT_EQ(manager().pendingAddCount(), 2u);

  engine::DestroyImmediate(transitions->gameObject());  // like the splash scene
  step(12);
  EXPECT_EQ(early->steps + later->steps, 0);

  engine::GameObject::Create("Transitions")->AddComponent<SceneTransitionManager>();
  step(1);
  EXPECT_EQ(early->steps, 1);
  EXPECT_EQ(later->steps, 1);
  EXPECT_EQ(manager().pendingAddCount(), 0u);
}

TEST_F(BehaviourUpdateManagerTest, TheManagerSurvivesASceneLoadAndDropsTheOldScenesBehaviours) {
  engine::SceneManager::RegisterScene("Gameplay", [](engine::Scene&) {
    engine::GameObject::Create("Transitions")->AddComponent<SceneTransitionManager>();
  });
  Make();
  Make();
  step(1);
  BehaviourUpdateManager* before = &manager();
  ASSERT_EQ(before->registeredCount(), 2u);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Gameplay"));
  Counted* fresh = Make();
  step(8);
  EXPECT_EQ(&manager(), before);
  EXPECT_EQ(before->registeredCount(), 1u);
  EXPECT_GE(fresh->steps, 1);
}

TEST_F(BehaviourUpdateManagerTest, FailingStepIsRetriedNextFrame) {
  Counted* failing = Make();
  failing->fail = true;
  step(3);  // the failure is logged by the frame loop; the timer never advances
  EXPECT_EQ(failing->steps, 3);
  failing->fail = false;
  step(3);
  EXPECT_EQ(failing->steps, 4);
}

// Behaviours step in the order they joined, also after some left and came
// back: the order the game's systems run in must not follow where their
// objects landed in the object table (which moves with every object the game
// made before them, a level's pieces among them).
TEST_F(BehaviourUpdateManagerTest, BehavioursStepInTheOrderTheyJoined) {
  std::vector<int> log;
  std::vector<Numbered*> parts;
  for (int i = 0; i < 40; ++i) {
    // Other objects between them, so that their slots are not in a row.
    for (int j = 0; j < i % 3; ++j) engine::GameObject::Create("Filler");
    parts.push_back(engine::GameObject::Create("Numbered")->AddComponent<Numbered>());
    parts.back()->log = &log;
    parts.back()->number = i;
  }
  const auto oneStep = [&] {
    log.clear();
    for (int frame = 0; frame < 7 && log.empty(); ++frame) step(1);
  };
  oneStep();
  std::vector<int> expected;
  for (int i = 0; i < 40; ++i) expected.push_back(i);
  EXPECT_EQ(log, expected);

  // Every third leaves; then 9 comes back before 6 does: they join at the end.
  for (int i = 0; i < 40; i += 3) parts[static_cast<std::size_t>(i)]->SetEnabled(false);
  oneStep();
  parts[9]->SetEnabled(true);
  parts[6]->SetEnabled(true);
  oneStep();
  expected.clear();
  for (int i = 0; i < 40; ++i)
    if (i % 3 != 0) expected.push_back(i);
  expected.push_back(9);
  expected.push_back(6);
  EXPECT_EQ(log, expected);
}

// A pooled object leaves and joins again many times: once warm, its joining
// and leaving allocate nothing, and it is still stepped after each return.
TEST_F(BehaviourUpdateManagerTest, APooledObjectJoinsAndLeavesWithoutAllocatingOnceWarm) {
  Counted* pooled = Make();
  const auto cycle = [&] {
    pooled->gameObject()->SetActive(false);
    step(7);
    pooled->gameObject()->SetActive(true);
    step(7);
  };
  for (int i = 0; i < 4; ++i) cycle();
  const long long before = g_allocations.load();
  const int stepsBefore = pooled->steps;
  for (int i = 0; i < 4; ++i) cycle();
  EXPECT_EQ(g_allocations.load() - before, 0);
  EXPECT_GE(pooled->steps - stepsBefore, 4) << "stepped after every return";
}

}  // namespace
