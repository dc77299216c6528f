// The AI base: whom a robot fights or follows, the activation queue and the
// trigger waits, the per-robot target counts, and the keys released when an
// AI is switched off.
#include "ai/controllers/AIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/controllers/AIManager.h"
#include "flow/SpawnPoint.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "tests/ai/AIFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// An AI that only refreshes its target when told to.
class TargetingAI : public AIController {
 public:
  // Makes the base's refresh callable from the tests, which then choose the moment a target is
  // picked.
  void Refresh() { refreshTargetCharacterOnOpposingTeam(); }
};

class AIControllerTest : public aitest::AIFixture {
 protected:
  TargetingAI* AI(Character* robot) { return robot->gameObject()->AddComponent<TargetingAI>(); }
  // Lets the next refresh run (refreshes wait 0.5 to 2 s).
  void Refresh(TargetingAI* ai) {
    // The 2.1 s lie just past the longest wait of 2 s, so the refresh is due whatever wait was
    // drawn. Every call therefore also moves the whole simulated world on by that time.
    stepSeconds(2.1);
    ai->Refresh();
  }
};

// The ally's limit is 20 m: an enemy 25 m away is ignored and the player followed, while at 15 m
// the enemy is taken.
TEST_F(AIControllerTest, AnAllyFollowsThePlayerWhenTheNearestEnemyIsBeyondItsLimitButAnEnemyHasNoLimit) {
  aitest::KeyedRobot* player = Robot(aitest::Side::Player, {0, 0, 0}, "Player");
  aitest::KeyedRobot* ally = Robot(aitest::Side::Ally, {0, 0, 0}, "Ally");
  aitest::KeyedRobot* enemy = Robot(aitest::Side::Enemy, {0, 0, 25}, "Enemy");
  step();
  TargetingAI* allyAI = AI(ally);
  allyAI->MaxEnemyTargetDistance = 20.0f;
  Refresh(allyAI);
  EXPECT_EQ(allyAI->GetTargetOpponentCharacter(), nullptr);
  EXPECT_EQ(allyAI->GetTargetAllyCharacter(), player);

  enemy->transform()->SetPosition({0, 0, 15});
  Refresh(allyAI);
  EXPECT_EQ(allyAI->GetTargetOpponentCharacter(), enemy);
  EXPECT_EQ(allyAI->GetTargetAllyCharacter(), nullptr) << "taking an opponent drops the ally";

  // The same limit does not hold an enemy back: the player at 40 m is taken.
  enemy->transform()->SetPosition({0, 0, 40});
  // Moves the ally out of the way: from the enemy at z 40 the player is 40 m off and the ally 60
  // m, so the player is the nearest opponent although twice the limit away.
  ally->transform()->SetPosition({0, 0, 100});
  TargetingAI* enemyAI = AI(enemy);
  enemyAI->MaxEnemyTargetDistance = 20.0f;
  Refresh(enemyAI);
  EXPECT_EQ(enemyAI->GetTargetOpponentCharacter(), player);
}

// Seen from the enemy at the origin the ally stands at 3 m and the player at 10 m, so picking the
// player while both live can only come from the override, not from distance.
TEST_F(AIControllerTest, TargetOverridesPickThePlayerOrItsNearestAllyAndFallBack) {
  aitest::KeyedRobot* player = Robot(aitest::Side::Player, {0, 0, 10}, "Player");
  aitest::KeyedRobot* ally = Robot(aitest::Side::Ally, {0, 0, 3}, "Ally");
  aitest::KeyedRobot* enemy = Robot(aitest::Side::Enemy, {0, 0, 0}, "Enemy");
  step();
  TargetingAI* ai = AI(enemy);
  struct Case {
    bool alwaysPlayer, alwaysAlly;
    bool allyAlive;
    Character* expected;
  };
  const std::vector<Case> cases = {
      {false, false, true, ally},   // the nearest opponent
      {true, false, true, player},  // the player though the ally is nearer
      {false, true, true, ally},    // the ally
      {true, true, true, ally},     // the ally first
  };
  for (const Case& c : cases) {
    // Both flags are set anew for each row, so no row inherits an override from the one before.
    ai->SetTargetOverrides(c.alwaysPlayer, c.alwaysAlly);
    Refresh(ai);
    EXPECT_EQ(ai->GetTargetOpponentCharacter(), c.expected) << c.alwaysPlayer << c.alwaysAlly;
  }
  // With no ally left: the player through either fallback.
  player->transform()->SetPosition({0, 0, 10});
  ally->Kill(nullptr, DamageSourceType::None, -1);
  // The ally flag is on in both rounds. With the ally dead, the player must be found with the
  // player flag set and also without it.
  for (const bool alwaysPlayer : {true, false}) {
    ai->SetTargetOverrides(alwaysPlayer, true);
    Refresh(ai);
    EXPECT_EQ(ai->GetTargetOpponentCharacter(), player) << alwaysPlayer;
  }
}

// The override target belongs to the manager, not to one AI, so it takes effect at each AI's next
// refresh rather than at the moment it is set.
TEST_F(AIControllerTest, TheAlliesMoveTargetTakesOpponentAndAllyAwayUntilCleared) {
  Robot(aitest::Side::Player, {0, 0, 0}, "Player");
  aitest::KeyedRobot* ally = Robot(aitest::Side::Ally, {0, 0, 0}, "Ally");
  aitest::KeyedRobot* enemy = Robot(aitest::Side::Enemy, {0, 0, 5}, "Enemy");
  step();
  TargetingAI* ai = AI(ally);
  Refresh(ai);
  ASSERT_EQ(ai->GetTargetOpponentCharacter(), enemy);
  engine::Transform* place = engine::GameObject::Create("Place")->transform();
  int announced = 0;
  // The listener writes to a local of this test. The count is checked right after the call with no
  // step between, so the event has to be dispatched from within the setter.
  events->AddEventListener(GlobalEvents::PlayerTeamOverrideMoveTargetSet, [&announced]() { ++announced; });
  manager->SetPlayerTeamOverrideMoveTarget(place);
  EXPECT_EQ(announced, 1);
  Refresh(ai);
  EXPECT_EQ(ai->GetTargetOpponentCharacter(), nullptr);
  EXPECT_EQ(ai->GetTargetAllyCharacter(), nullptr);
  manager->ClearPlayerTeamOverrideMoveTarget();
  // The enemy never left, so once the override is cleared a single refresh finds it again.
  Refresh(ai);
  EXPECT_EQ(ai->GetTargetOpponentCharacter(), enemy);
}

TEST_F(AIControllerTest, SwitchingTheAIOffReleasesEveryKeyAndDeathDropsTheTarget) {
  Robot(aitest::Side::Player, {0, 0, 0}, "Player");
  aitest::KeyedRobot* enemy = Robot(aitest::Side::Enemy, {0, 0, 5}, "Enemy");
  step();
  TargetingAI* ai = AI(enemy);
  Refresh(ai);
  ASSERT_NE(ai->GetTargetOpponentCharacter(), nullptr);
  // The keys are pressed by hand, as this AI presses none itself; without them the checks below
  // would pass on keys that were never down.
  enemy->SetUpKeyDown(true);
  enemy->SetAttackKeyHeld(true);
  enemy->SetJumpKeyDown(true);
  // No step follows before the checks, so the keys must be released during this call.
  ai->SetEnabled(false);
  EXPECT_EQ(enemy->Vertical(), 0.0f);
  EXPECT_FALSE(enemy->AttackHeld());
  EXPECT_FALSE(enemy->JumpDown());
  EXPECT_TRUE(ai->IsLocalAndAIDisabled());
  // The handler is called directly and the robot is not killed, so only the controller's own
  // reaction to death is tested.
  ai->OnDeath();
  EXPECT_EQ(ai->GetTargetOpponentCharacter(), nullptr);
}

TEST_F(AIControllerTest, TargetCountsFollowTargetChangesNeverGoBelowZeroAndAreRebuilt) {
  aitest::KeyedRobot* player = Robot(aitest::Side::Player, {0, 0, 0}, "Player");
  aitest::KeyedRobot* first = Robot(aitest::Side::Enemy, {0, 0, 5}, "First");
  aitest::KeyedRobot* second = Robot(aitest::Side::Enemy, {0, 0, 6}, "Second");
  step();
  Refresh(AI(first));
  Refresh(AI(second));
  EXPECT_EQ(manager->GetNumEnemiesTargetingCharacter(player), 2);
  // Three stops against a count of two: it goes 2, 1, 0 and then stays at 0 instead of turning
  // negative.
  manager->OnStoppedTargetingCharacter(player);
  manager->OnStoppedTargetingCharacter(player);
  manager->OnStoppedTargetingCharacter(player);
  EXPECT_EQ(manager->GetNumEnemiesTargetingCharacter(player), 0);
  // The stops above changed only the manager's numbers; both AIs still hold the player as target,
  // so counting afresh gives 2 again.
  manager->RebuildTargetCounts();
  EXPECT_EQ(manager->GetNumEnemiesTargetingCharacter(player), 2);
  EXPECT_EQ(manager->GetNumEnemiesTargetingCharacter(first), 0);

  // Once the round runs the manager rebuilds by itself each interval.
  manager->OnStoppedTargetingCharacter(player);
  flow->SetHasRoundStarted(true);
  // With an interval of zero the rebuild is due on the very next step, which brings the count,
  // lowered by the stop above, back to 2.
  manager->AITargetCountRefreshInterval = 0.0f;
  step();
  EXPECT_EQ(manager->GetNumEnemiesTargetingCharacter(player), 2);
}

// Four AIs cover the cases: 0 and 3 are free, 1 waits on a trigger and 2 is held by a stealth
// controller. All four are queued by the same deactivation, so only their flags decide who wakes.
TEST_F(AIControllerTest, ActivationSkipsWaitingAndStealthHeldAIsAndEmptiesTheQueue) {
  Robot(aitest::Side::Player, {0, 0, 0}, "Player");
  std::vector<TargetingAI*> ais;
  for (int i = 0; i < 4; ++i) ais.push_back(AI(Robot(aitest::Side::Enemy, {0, 0, 5.0f + i}, "Enemy")));
  step();
  manager->DeactivateEnemyAI();
  for (TargetingAI* ai : ais) EXPECT_FALSE(ai->enabled());
  ais[1]->SetWaitingOnTrigger(true);
  ais[2]->SetHasStealthControllerControllingActivation();
  manager->ActivateEnemyAI();
  EXPECT_TRUE(ais[0]->enabled());
  EXPECT_FALSE(ais[1]->enabled());
  EXPECT_FALSE(ais[2]->enabled());
  EXPECT_TRUE(ais[3]->enabled());

  // The queue was emptied: a second call wakes nothing.
  ais[0]->SetEnabled(false);
  ais[1]->SetWaitingOnTrigger(false);
  manager->ActivateEnemyAI();
  EXPECT_FALSE(ais[0]->enabled());
  EXPECT_FALSE(ais[1]->enabled());

  // After a death only those once tied to a trigger whose trigger fired come back.
  manager->DeactivateEnemyAI();
  manager->ActivateEnemiesWhoWerePreviouslyActivated();
  EXPECT_FALSE(ais[0]->enabled());
  EXPECT_TRUE(ais[1]->enabled()) << "waited once, no longer waits";
  EXPECT_FALSE(ais[2]->enabled());
  EXPECT_FALSE(ais[3]->enabled());
}

TEST_F(AIControllerTest, RobotsSpawnedInPlayWakeAtOnceOnlyWhenEnemiesSpawnActive) {
  aitest::KeyedRobot* enemy = Robot(aitest::Side::Enemy, {0, 0, 5}, "Enemy");
  TargetingAI* ai = AI(enemy);
  // Outside a mode where enemies spawn active, the spawn call switches the AI off and queues it,
  // which is why the later activation finds it.
  manager->OnEnemySpawnedWhileCombatActive(enemy->transform());
  EXPECT_FALSE(ai->enabled()) << "the lift has not brought the player into the arena";
  manager->ActivateEnemyAI();
  EXPECT_TRUE(ai->enabled()) << "queued for the start of combat";

  flow->SetCurrentGameMode(GameMode::MultiplayerDuel);
  // Switched off by hand first, so the AI being on afterwards is the work of the spawn call.
  ai->SetEnabled(false);
  manager->OnEnemySpawnedWhileCombatActive(enemy->transform());
  EXPECT_TRUE(ai->enabled());

  // A robot without AI is left alone.
  aitest::KeyedRobot* plain = Robot(aitest::Side::Enemy, {0, 0, 9}, "Plain");
  // There is nothing to check on a robot without a controller: the test passes if both calls
  // return, the second even with a null spawn point.
  manager->OnEnemySpawnedWhileCombatActive(plain->transform());
  manager->OnEnemySpawnedFromSpawnPoint(plain->transform(), nullptr);
}

TEST_F(AIControllerTest, TriggerZonesTieARobotToEveryListedZoneAndTheFirstToFireWakesIt) {
  aitest::KeyedRobot* enemy = Robot(aitest::Side::Enemy, {0, 0, 5}, "Enemy");
  TargetingAI* ai = AI(enemy);
  auto* a = engine::GameObject::Create("A")->AddComponent<LevelEditorBaseTrigger>();
  auto* b = engine::GameObject::Create("B")->AddComponent<LevelEditorBaseTrigger>();
  step();
  a->ZoneID = "a";
  b->ZoneID = "b";
  // Off from the start, so that being enabled at the end can only come from the trigger.
  ai->SetEnabled(false);

  AIManager::SetUpTriggerZones(enemy->transform(), {""});
  EXPECT_FALSE(ai->IsWaitingOnTrigger()) << "a list starting with the empty id ties nothing";
  AIManager::SetUpTriggerZones(enemy->transform(), {"a", "b"});
  EXPECT_TRUE(ai->IsWaitingOnTrigger());
  EXPECT_TRUE(ai->HasEverWaitedForATrigger());
  EXPECT_FALSE(ai->enabled()) << "tying does not switch the AI on";
  // Only the second zone fires. The robot wakes and stops waiting although zone a never fired,
  // while the record of having waited stays.
  b->triggerAllReceiversAndEnemies(false);
  EXPECT_TRUE(ai->enabled());
  EXPECT_FALSE(ai->IsWaitingOnTrigger());
  EXPECT_TRUE(ai->HasEverWaitedForATrigger());
}

TEST_F(AIControllerTest, ARobotFromASpawnPointWaitsForItsActivationTrigger) {
  aitest::KeyedRobot* enemy = Robot(aitest::Side::Enemy, {0, 0, 5}, "Enemy");
  TargetingAI* ai = AI(enemy);
  auto* zone = engine::GameObject::Create("Zone")->AddComponent<LevelEditorBaseTrigger>();
  auto* point = engine::GameObject::Create("Point")->AddComponent<SpawnPoint>();
  point->ActivationTrigger = zone;
  step();
  // This call both switches the AI off and marks it as waiting, taking the trigger from the spawn
  // point, so the point's trigger must be set beforehand.
  manager->OnEnemySpawnedFromSpawnPoint(enemy->transform(), point);
  EXPECT_FALSE(ai->enabled());
  EXPECT_TRUE(ai->IsWaitingOnTrigger());
  manager->ActivateEnemyAI();
  EXPECT_FALSE(ai->enabled()) << "combat start passes over a robot waiting on its trigger";
  zone->triggerAllReceiversAndEnemies(false);
  EXPECT_TRUE(ai->enabled());
}

TEST_F(AIControllerTest, ADestroyedControllerLeavesTheQueue) {
  aitest::KeyedRobot* enemy = Robot(aitest::Side::Enemy, {0, 0, 5}, "Enemy");
  TargetingAI* ai = AI(enemy);
  step();
  // Puts the AI in the queue, so that destroying it next leaves an entry the manager has to drop.
  manager->DeactivateEnemyAI();
  // Destroys the component at once rather than at the end of a frame, so it is already gone when
  // the queue is walked. From here on the pointer must not be used.
  engine::DestroyImmediate(ai);
  manager->ActivateEnemyAI();  // nothing left to wake, nothing dangling
  SUCCEED();
}

}  // namespace
