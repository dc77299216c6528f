// The registry of robots: registration and death bookkeeping, who counts as
// player, ally or enemy, lookups by id, and the nearest and best-aimed
// queries with their bounds and tie-breaks.
#include "robots/CharacterTracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/controllers/AIController.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// Roles that Robot() turns into flags. Enemy is off the player team; Player, Ally and Clone are on
// it. Player is the one not driven by the AI, and Clone differs from Ally by being neutral.
enum class Side { Enemy, Player, Ally, Clone };

// Sets up the event manager, tracker, game mode and network before any robot exists. Robots are
// never registered by hand: attaching one to the network through Robot() is enough for the tracker
// to count it, and the order of the Robot() calls is the order in which lists and ties come out.
class CharacterTrackerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);
    // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs without a
    // network. TearDown still runs then.
    ASSERT_TRUE(network.Start(engine));
  }
  void TearDown() override {
    // The network goes down while the engine it is given is still up, so this must stay ahead of
    // the base TearDown.
    network.Stop(engine);
    EngineFixture::TearDown();
  }
  // A humanoid robot on the network at the position: players are driven by a
  // human (not AI-controlled), the others by the AI.
  FirstPersonMover* Robot(Side side, const Vector3& position = Vector3::zero(), const char* name = "Robot") {
    auto* robot = engine::GameObject::Create(name)->AddComponent<FirstPersonMover>();
    // Team and neutrality are set before Attach, so they are in place when the robot is
    // registered. The network state is touched only after Attach.
    robot->IsPlayerTeam = side != Side::Enemy;
    robot->IsNeutral = side == Side::Clone;
    robot->transform()->SetPosition(position);
    network.Attach(robot);
    robot->state()->SetIsAIControlled(side != Side::Player);
    return robot;
  }
  // A death without a killer: null and -1 stand for no robot and no attack.
  void Kill(Character* robot) { robot->Kill(nullptr, DamageSourceType::None, -1); }

  GlobalEventManager* events = nullptr;
  CharacterTracker* tracker = nullptr;
  GameFlowManager* flow = nullptr;
  robotstest::RobotNetwork network;
};

TEST_F(CharacterTrackerTest, ARobotIsKilledOnceAndKeptOnceInTheDeadListEvenWhenItDiesAgain) {
  std::vector<Character*> killed;
  events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, [&killed](Character* c) { killed.push_back(c); });
  FirstPersonMover* robot = Robot(Side::Enemy);
  // The id is read up front so that it can still be looked up after the robot has left the
  // tracker.
  const engine::net::NetworkId id = robot->GetNetworkID();
  EXPECT_EQ(tracker->GetEnemiesSpawnedCount(), 1);
  // The deaths are reported straight to the tracker, bypassing Kill, so its own guard against
  // duplicates is what gets tested.
  tracker->OnCharacterDied(robot);
  tracker->OnCharacterDied(robot);  // a second report of the same death
  EXPECT_EQ(killed, std::vector<Character*>{robot});
  ASSERT_EQ(tracker->GetDeadCharacters().size(), 1u);
  EXPECT_EQ(tracker->GetNumCharactersAlive(), 0);
  EXPECT_EQ(CharacterTracker::GetCharacterWithNetworkID(id), robot) << "a dead robot still answers to its id";
  // Death moves a robot to the dead list but keeps its id; this call is what ends the lookup.
  // Calling it again for a robot no longer tracked has no effect.
  tracker->StopTrackingCharacter(robot);
  EXPECT_EQ(CharacterTracker::GetCharacterWithNetworkID(id), nullptr);
  tracker->StopTrackingCharacter(robot);  // harmless
}

TEST_F(CharacterTrackerTest, AListenerOfTheNewsSeesTheRobotAlreadyMoved) {
  FirstPersonMover* robot = Robot(Side::Enemy);
  // Both flags start false, so a listener that is never called fails the test as well.
  bool livingWhenAdded = false;
  bool deadWhenKilled = false;
  events->AddEventListener<Character*>(GlobalEvents::CharacterAdded,
                                       [&](Character*) { livingWhenAdded = tracker->GetNumCharactersAlive() == 2; });
  events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, [&](Character* c) {
    deadWhenKilled = tracker->GetDeadCharacters().size() == 1 && tracker->GetDeadCharacters()[0] == c;
  });
  // The first robot was registered before the listeners were added, so this one must be the second
  // living robot by the time CharacterAdded arrives. Were the event sent before the registration,
  // the count would be 1 and the flag would stay false.
  Robot(Side::Enemy);
  Kill(robot);
  EXPECT_TRUE(livingWhenAdded);
  EXPECT_TRUE(deadWhenKilled);
}

TEST_F(CharacterTrackerTest, AClonesPlaceAmongPlayersAlliesAndEnemies) {
  FirstPersonMover* player = Robot(Side::Player, {0, 0, 0}, "Player");
  tracker->SetPlayer(player);
  FirstPersonMover* clone = Robot(Side::Clone, {0, 0, 2}, "Clone");
  FirstPersonMover* ally = Robot(Side::Ally, {0, 0, 5}, "Ally");
  FirstPersonMover* enemy = Robot(Side::Enemy, {0, 0, 1}, "Enemy");

  EXPECT_FALSE(CharacterTracker::IsEnemy(clone));
  EXPECT_TRUE(CharacterTracker::IsEnemy(enemy));
  EXPECT_EQ(tracker->GetAllPlayersAndAllies(), (std::vector<Character*>{player, ally}));
  EXPECT_EQ(tracker->GetPlayerAlly(), ally) << "the clone is skipped";
  // The enemy at distance 1 and the player at distance 0 are both nearer, but neither is a
  // candidate. Between clone at 2 and ally at 5 the clone wins, unlike in GetPlayerAlly, so the
  // two queries are not interchangeable.
  EXPECT_EQ(tracker->GetClosestPlayerAllyRobot({0, 0, 0}), clone) << "the clone is accepted";
  EXPECT_EQ(tracker->GetAllPlayers(), std::vector<FirstPersonMover*>{player});
  EXPECT_EQ(tracker->GetNumNonPlayerAlliesAlive(), 1);
  EXPECT_EQ(tracker->GetNumEnemyCharactersAlive(), 1);
  EXPECT_EQ(tracker->GetFirstLivingPlayerCharacter(), player);

  // In a duel every robot is an enemy, the local player's own included.
  flow->SetCurrentGameMode(GameMode::MultiplayerDuel);
  EXPECT_TRUE(CharacterTracker::IsEnemy(player));
  EXPECT_EQ(tracker->GetEnemyCharacters().size(), 4u);
  EXPECT_TRUE(tracker->HasLivingEnemies());
}

TEST_F(CharacterTrackerTest, EnemyCountsByTypeAndVictory) {
  EXPECT_FALSE(tracker->OnlyEnemiesOfTypeRemains(EnemyType::Swordsman1)) << "no enemy left at all";
  FirstPersonMover* sword = Robot(Side::Enemy);
  // The type is set after the robot was registered, so the queries read its current value.
  sword->CharacterType = EnemyType::Swordsman1;
  EXPECT_TRUE(tracker->OnlyEnemiesOfTypeRemains(EnemyType::Swordsman1));
  FirstPersonMover* bow = Robot(Side::Enemy);
  bow->CharacterType = EnemyType::Bowman1;
  EXPECT_FALSE(tracker->OnlyEnemiesOfTypeRemains(EnemyType::Swordsman1));
  EXPECT_EQ(tracker->GetAllLivingCharactersOfType(EnemyType::Bowman1), std::vector<Character*>{bow});
  Kill(bow);
  // With the bowman dead, the swordsman is the last enemy. It is still alive, but a robot ignored
  // for the victory count doesn't keep HasLivingEnemies true.
  sword->SetIgnoreForVictoryCount(true);
  EXPECT_FALSE(tracker->HasLivingEnemies());
  // With no player to check the answer is true, while OnlyEnemiesOfTypeRemains answers false for
  // an empty set. A caller that needs a player to exist has to ask separately.
  EXPECT_TRUE(tracker->AreAllPlayersBelowTheArenaFloor()) << "no players";
}

TEST_F(CharacterTrackerTest, NearestQueriesBreakTiesForTheFirstRegisteredAndKeepTheirBounds) {
  FirstPersonMover* asker = Robot(Side::Player, {0, 0, 0}, "Asker");
  // First and Second are both exactly 3 away from the asker, on opposite sides, so only the order
  // of registration can decide between them.
  FirstPersonMover* first = Robot(Side::Enemy, {3, 0, 0}, "First");
  FirstPersonMover* second = Robot(Side::Enemy, {-3, 0, 0}, "Second");
  EXPECT_EQ(tracker->GetClosestLivingActiveOpponentOf(asker, false), first);
  EXPECT_EQ(tracker->GetClosestLivingEnemyCharacter({0, 0, 0}), first);
  // The asker at 0 and both robots at 3 make three, as this query includes its limit. The next one
  // excludes it and keeps just the asker.
  EXPECT_EQ(tracker->GetLivingUprightNonRiderCharactersAround({0, 0, 0}, 3.0f).size(), 3u) << "at the range counts";
  EXPECT_EQ(tracker->GetAllLivingCharactersInRange({0, 0, 0}, 3.0f), std::vector<Character*>{asker})
      << "at the range does not";
  // A deactivated robot stays alive but is passed over, which hands the tie to Second.
  first->gameObject()->SetActive(false);
  EXPECT_EQ(tracker->GetClosestLivingActiveOpponentOf(asker, false), second);
  EXPECT_EQ(tracker->GetClosestLivingCharacterWithCollisionRadius(asker), nullptr) << "no radius";
  second->CollisionRadius = 0.5f;
  EXPECT_EQ(tracker->GetClosestLivingCharacterWithCollisionRadius(asker), second);
}

TEST_F(CharacterTrackerTest, TheOpponentQueryMayReturnThePlayerButSkipsAnIdleLocalAI) {
  FirstPersonMover* asker = Robot(Side::Enemy, {0, 0, 0}, "Asker");
  FirstPersonMover* player = Robot(Side::Player, {0, 0, 2}, "Player");
  tracker->SetPlayer(player);
  EXPECT_EQ(tracker->GetClosestLivingActiveOpponentOf(asker, false), player);
  // The second argument leaves out the player, and with no other opponent around the result is
  // null.
  EXPECT_EQ(tracker->GetClosestLivingActiveOpponentOf(asker, true), nullptr);

  // An opponent with its AI off here counts only when a human plays it.
  player->gameObject()->AddComponent<AIController>()->SetEnabled(false);
  EXPECT_EQ(tracker->GetClosestLivingActiveOpponentOf(asker, false), player);
  player->state()->SetIsAIControlled(true);
  EXPECT_EQ(tracker->GetClosestLivingActiveOpponentOf(asker, false), nullptr);
  player->state()->SetIsAIControlled(false);
  player->GetComponent<AIController>()->IgnoredByOpposingTeam = true;
  EXPECT_EQ(tracker->GetClosestLivingActiveOpponentOf(asker, false), nullptr);
}

TEST_F(CharacterTrackerTest, TheAimedQueriesTakeTheSmallestAngleWithinTheLimit) {
  FirstPersonMover* asker = Robot(Side::Player, {0, 0, 0}, "Asker");
  // Seen from the asker along +z, Ahead is about 5.7 degrees off in yaw with no pitch, Aside is 45
  // degrees off in yaw, and Above is 0 in yaw but 45 in pitch. By yaw alone Above wins with 0; by
  // the full angle Ahead wins with 5.7.
  FirstPersonMover* ahead = Robot(Side::Enemy, {1, 0, 10}, "Ahead");
  FirstPersonMover* aside = Robot(Side::Enemy, {10, 0, 10}, "Aside");
  FirstPersonMover* above = Robot(Side::Enemy, {0, 10, 10}, "Above");
  engine::Transform* aim = engine::GameObject::Create("Aim")->transform();  // looks along +z
  EXPECT_EQ(tracker->GetEnemyAtClosestAngleYInDirection(asker, aim, 50.0f), above) << "straight ahead in yaw";
  EXPECT_EQ(tracker->GetEnemyAtClosestAngleInDirection(asker, aim, 50.0f), ahead) << "pitch counts too";
  // Above has a yaw difference of 0 and is still refused, so an angle must be smaller than the
  // limit, not equal to it.
  EXPECT_EQ(tracker->GetEnemyAtClosestAngleYInDirection(asker, aim, 0.0f), nullptr);
  // After the turn Aside is at 0 degrees of yaw, Ahead at about 39 and Above at 45. All are under
  // 50, so the smallest angle decides.
  aim->SetEulerAngles({0, 45, 0});
  EXPECT_EQ(tracker->GetEnemyAtClosestAngleYInDirection(asker, aim, 50.0f), aside);
  EXPECT_EQ(tracker->GetLivingUprightEnemyInDirection(asker, nullptr, {1, 0, 1}, 20.0f, 10.0f), aside);
  // Leaving out Aside leaves nobody: Ahead and Above are about 39 and 60 degrees away from the
  // direction (1, 0, 1), which need not be of unit length.
  EXPECT_EQ(tracker->GetLivingUprightEnemyInDirection(asker, aside, {1, 0, 1}, 20.0f, 10.0f), nullptr);
}

TEST_F(CharacterTrackerTest, PlayFabLookupsAndThePlayerDistance) {
  // With no player set the distance is -1, so callers must test for a negative value before
  // comparing distances.
  EXPECT_EQ(tracker->GetDistanceToPlayer({1, 2, 3}), -1.0f);
  FirstPersonMover* player = Robot(Side::Player, {3, 0, 4});
  player->state()->SetPlayFabID("PF-9");
  tracker->SetPlayer(player);
  // The player stands at (3, 0, 4), so the distance is the root of 9 + 16, which is 5.
  EXPECT_FLOAT_EQ(tracker->GetDistanceToPlayer({0, 0, 0}), 5.0f);
  EXPECT_EQ(tracker->GetPlayerRobot(), player);
  EXPECT_EQ(tracker->TryGetLivingCharacterWithPlayFabID("PF-9"), player);
  EXPECT_EQ(tracker->TryGetLivingCharacterWithPlayFabID(""), nullptr);
  // The search starts from the player's own transform and still returns that player: the robot at
  // the origin of the search is not left out.
  EXPECT_EQ(tracker->GetNearestAliveMultiplayerPlayer(player->transform()), player);
  Kill(player);
  EXPECT_FALSE(tracker->IsMainPlayerAlive());
  // Since GetPlayer keeps returning a dead robot, a non-null result doesn't mean a living player;
  // IsMainPlayerAlive answers that.
  EXPECT_EQ(tracker->GetPlayer(), player) << "the main player is not cleared by its death";
}

}  // namespace
