// The arena lift's trips between its three stops and the beats it announces,
// who stands in it, and the manager's occupancy check that sends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "core/GlobalEvents.h"
#include "net/schema/events/ArenaLiftStartedEvent.h"
#include "robots/Character.h"
#include "tests/arena/ArenaTestScene.h"

using engine::Vector3;
using Strings = std::vector<std::string>;

namespace {

// Drives one lift and its manager by hand: a test asks the manager for a trip or a placement,
// steps time, moves players by setting their positions, and then compares the global events heard
// with where the lift stands. SetUp lays the three stops 20 units apart, at heights 0, -20 and
// -40, and gives the trips short known times, so the waits in the tests are chosen around those
// times. The heard events gather in one list that Take empties, so a comparison covers what was
// raised since the previous Take.
class ArenaLiftTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    up = Stop("Up", Vector3(0, 0, 0));
    upgradeRoom = Stop("UpgradeRoom", Vector3(0, -20, 0));
    startArea = Stop("StartArea", Vector3(0, -40, 0));
    engine::GameObject* object = engine::GameObject::Create("Lift");
    object->transform()->SetPosition(Vector3(0, -20, 0));
    lift = object->AddComponent<ArenaLift>();
    lift->UpPosition = up;
    lift->UpgradeRoomPosition = upgradeRoom;
    lift->StartPosition = startArea;
    lift->MoveUpHash.TimeToTravel = 1.0f;
    // The trip from the start area is the one that differs, so reading 1.5 from GetTimeToTravel
    // shows that it was chosen over the trip from the upgrade room.
    lift->MoveUpFromStartHash.TimeToTravel = 1.5f;
    lift->MoveDownHash.TimeToTravel = 1.0f;
    // As a child of the lift the spawn point rides along: with the lift at the arena stop, height
    // 0, it stands at 0.5 in the world.
    engine::GameObject* spawn = engine::GameObject::Create("Spawn", object->transform());
    spawn->transform()->SetLocalPosition(Vector3(0, 0.5f, 0));
    lift->PlayerSpawnPoint = spawn->transform();
    walls = engine::GameObject::Create("Walls", object->transform());
    lift->WallColliders = walls->transform();
    manager = engine::GameObject::Create("LiftManager")->AddComponent<ArenaLiftManager>();
    manager->Lift = lift;
    step();
    // Listening begins after the first step, so events raised while the scene starts up do not
    // reach the tests' lists.
    Listen({GlobalEvents::ArenaLiftPositionSet, GlobalEvents::ArenaLiftStartedUp, GlobalEvents::ArenaLiftStartedDown,
            GlobalEvents::ArenaLiftStarted, GlobalEvents::ArenaLiftPassedHalfwayPoint, GlobalEvents::ArenaLiftArrived,
            GlobalEvents::ArenaLiftArrivedAtUpgradeRoom, GlobalEvents::ArenaLiftArrivedAtArena,
            GlobalEvents::PlayerExitedLift});
  }
  // The stops have no parent; were they children of the lift, they would move with it and could
  // not mark fixed places.
  engine::Transform* Stop(const char* name, const Vector3& at) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(at);
    return object->transform();
  }
  Character* Player(const Vector3& at) {
    Character* robot = engine::GameObject::Create("Player")->AddComponent<Character>();
    robot->IsPlayerTeam = true;
    network.Attach(robot);
    robot->transform()->SetPosition(at);
    return robot;
  }
  // std::exchange hands over the list and leaves an empty one behind; a bare call throws away the
  // events of a test's preparation.
  Strings Take() { return std::exchange(heard, {}); }
  // Reads the stop held in the lift's state, which an arrival can re-point, and not the
  // StartPosition transform set in SetUp.
  float LowerStopY() const { return lift->GetState()->StartPosition().y; }

  engine::Transform* up = nullptr;
  engine::Transform* upgradeRoom = nullptr;
  engine::Transform* startArea = nullptr;
  engine::GameObject* walls = nullptr;
  ArenaLift* lift = nullptr;
  ArenaLiftManager* manager = nullptr;
};

TEST_F(ArenaLiftTest, ATripUpFromTheStartAreaAndBackDownToTheUpgradeRoom) {
  manager->SetToStartArea();
  EXPECT_EQ(Take(), Strings{"ArenaLiftPositionSet"});
  EXPECT_EQ(lift->transform()->position(), Vector3(0, -40, 0));
  EXPECT_EQ(manager->GetLiftTarget(), ArenaLiftPosition::StartArea);

  manager->SendLiftToArena();
  EXPECT_EQ(Take(), (Strings{"ArenaLiftStartedUp", "ArenaLiftStarted"}));
  EXPECT_EQ(lift->GetTimeToTravel(), 1.5f) << "up from the start area";
  EXPECT_TRUE(manager->IsEnRouteToArena());
  EXPECT_TRUE(walls->activeSelf()) << "players are held in while it rises";
  manager->SendLiftToArena();  // already bound there: nothing
  EXPECT_TRUE(Take().empty());
  // Half of the 1.5 second trip is 0.75, so 0.8 is just past it.
  stepSeconds(0.8);
  EXPECT_EQ(Take(), Strings{"ArenaLiftPassedHalfwayPoint"});
  // Now 1.2 seconds in: the walls open before the lift arrives at 1.5.
  stepSeconds(0.4);
  EXPECT_FALSE(walls->activeSelf());
  stepSeconds(0.4);
  EXPECT_EQ(Take(), (Strings{"ArenaLiftArrived", "ArenaLiftArrivedAtArena"}));
  EXPECT_EQ(lift->transform()->position(), Vector3(0, 0, 0));
  EXPECT_FALSE(lift->IsMoving());
  EXPECT_TRUE(flow->HasRoundStarted()) << "arriving in the arena starts combat";
  EXPECT_EQ(LowerStopY(), -20.0f) << "the first arrival re-points the lower stop to the upgrade room";

  manager->SendLiftToUpgradeRoom();
  EXPECT_EQ(Take(), (Strings{"ArenaLiftStartedDown", "ArenaLiftStarted"}));
  EXPECT_EQ(lift->GetTimeToTravel(), 1.0f);
  // The way down takes 1.0 second, so this one wait covers both the halfway point at 0.5 and the
  // arrival.
  stepSeconds(1.2);
  EXPECT_EQ(Take(), (Strings{"ArenaLiftPassedHalfwayPoint", "ArenaLiftArrived", "ArenaLiftArrivedAtUpgradeRoom"}));
  EXPECT_EQ(lift->transform()->position(), Vector3(0, -20, 0));
  EXPECT_EQ(manager->GetLiftTarget(), ArenaLiftPosition::UpgradeRoom);

  manager->SendLiftToArena();
  EXPECT_EQ(lift->GetTimeToTravel(), 1.0f) << "up from the upgrade room";
}

TEST_F(ArenaLiftTest, OnlyTheFirstArrivalAfterARestartRePointsTheLowerStop) {
  struct Case {
    bool restart;
    float lowerStopAfterArrival;
  } cases[] = {{false, -20.0f}, {false, -40.0f}, {true, -20.0f}, {false, -40.0f}};
  for (const Case& c : cases) {
    if (c.restart) events->Dispatch(GlobalEvents::GameRestarted);
    manager->SetToStartArea();
    manager->SendLiftToArena();
    stepSeconds(1.7);
    EXPECT_EQ(manager->GetLiftTarget(), ArenaLiftPosition::Arena);
    EXPECT_EQ(LowerStopY(), c.lowerStopAfterArrival) << c.restart;
  }
}

TEST_F(ArenaLiftTest, InTheLevelEditorSetToArenaOnlyMovesTheLift) {
  flow->SetCurrentGameMode(GameMode::LevelEditor);
  manager->SetToArena();
  EXPECT_EQ(lift->transform()->position(), Vector3(0, 0, 0));
  EXPECT_TRUE(Take().empty());
}

TEST_F(ArenaLiftTest, WhoStandsInTheLift) {
  // With nobody alive "all players" must not hold trivially, or an empty lift would count as full.
  EXPECT_FALSE(manager->AreAllPlayersInTheLift()) << "no living player";
  EXPECT_FALSE(manager->IsAnyoneInTheLift());
  manager->SetToUpgradeRoom();
  struct Case {
    Vector3 at;
    float padding;
    bool inside;
  } cases[] = {
      {Vector3(2.4f, 50, 0), 0.0f, true},                                           // height is ignored
      {Vector3(2.5f, -20, 0), 0.0f, false}, {Vector3(0, -20, -2.5f), 0.0f, false},  // strict
      {Vector3(2.5f, -20, 0), 0.1f, true},  {Vector3(0, -20, 2.55f), 0.1f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(lift->IsPositionInsideElevatorXZ(c.at, c.padding), c.inside) << c.at.x;

  Character* inside = Player(Vector3(1, -20, 1));
  EXPECT_TRUE(manager->AreAllPlayersInTheLift());
  Character* outside = Player(Vector3(9, -20, 0));
  EXPECT_TRUE(manager->IsAnyoneInTheLift());
  EXPECT_FALSE(manager->AreAllPlayersInTheLift());
  outside->transform()->SetPosition(Vector3(-1, -20, 0));
  EXPECT_TRUE(manager->AreAllPlayersInTheLift());
  inside->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_TRUE(manager->AreAllPlayersInTheLift()) << "the dead do not count";
}

TEST_F(ArenaLiftTest, PlayersBelowTheFloorArePutBackOnArrival) {
  manager->SetToUpgradeRoom();
  manager->SendLiftToArena();
  // The trip takes 1.0 second, so the players are placed while the lift is still moving and its
  // arrival finds them there.
  stepSeconds(0.9);
  // The spawn point stands at 0.5 once the lift is up.
  Character* slightlyBelow = Player(Vector3(1, 0.5f - 1.4f, 1));
  Character* farBelowInside = Player(Vector3(1, 0.5f - 1.6f, -1));
  Character* farBelowOutside = Player(Vector3(12, 0.5f - 1.6f, 0));
  stepSeconds(0.3);
  ASSERT_EQ(manager->GetLiftTarget(), ArenaLiftPosition::Arena);
  ASSERT_FALSE(lift->IsMoving());
  // 1.4 below the spawn point is left alone, while 1.6 below is put back, so the limit lies
  // between the two.
  EXPECT_NEAR(slightlyBelow->transform()->position().y, 0.5f - 1.4f, 1e-4f);
  // Inside the lift's outline only the height is corrected and x and z are kept; the player at x
  // 12 is outside it and goes to the spawn point itself.
  EXPECT_EQ(farBelowInside->transform()->position(), Vector3(1, 0.5f, -1));
  EXPECT_EQ(farBelowOutside->transform()->position(), Vector3(0, 0.5f, 0));
}

TEST_F(ArenaLiftTest, TheOccupancyCheckSendsTheLiftAndReportsEachExitOnce) {
  manager->SetToUpgradeRoom();
  Take();
  Character* player = Player(Vector3(9, -20, 0));
  stepSeconds(1.2);
  player->transform()->SetPosition(Vector3(0, -20, 0));
  stepSeconds(0.3);
  EXPECT_TRUE(manager->IsEnRouteToArena()) << "everyone in a standing lift before the round";
  EXPECT_FALSE(manager->HasPlayerExitedLiftAfterItMoved());
  stepSeconds(1.2);
  EXPECT_TRUE(flow->HasRoundStarted());
  Take();

  // The round runs: stepping in and out of the standing lift only reports the exits.
  for (int i = 0; i < 2; ++i) {
    player->transform()->SetPosition(Vector3(0, 0, 0));
    stepSeconds(0.5);
    player->transform()->SetPosition(Vector3(9, 0, 0));
    stepSeconds(0.5);
  }
  // Comparing the whole list also shows that no trip began while the player stood in the lift
  // during the round.
  EXPECT_EQ(Take(), (Strings{"PlayerExitedLift", "PlayerExitedLift"}));
  EXPECT_TRUE(manager->HasPlayerExitedLiftAfterItMoved());

  // After a won round anyone in the lift sends it down; the stored step waits
  // for every player to be below the arena floor.
  int ran = 0;
  // The counter is captured by reference, so the stored step may only run while this test's body
  // is still active.
  manager->WaitForAllPlayersToReachUpgradeRoomThen(engine::Delegate<void()>::Bind(lift, [&ran] { ++ran; }));
  flow->SetHasWonRound(true);
  player->transform()->SetPosition(Vector3(0, 0, 0));
  stepSeconds(0.3);
  EXPECT_EQ(manager->GetLiftTarget(), ArenaLiftPosition::UpgradeRoom);
  // The lift has finished its 1.0 second trip by now, but the player was not moved with it, so
  // arrival alone does not run the step.
  stepSeconds(1.5);
  EXPECT_EQ(ran, 0) << "the player still stands at the arena floor's height";
  player->transform()->SetPosition(Vector3(0, -20, 0));
  stepSeconds(0.3);
  EXPECT_EQ(ran, 1);
  // More time with the player still below shows that the step is dropped once it has run.
  stepSeconds(0.5);
  EXPECT_EQ(ran, 1);
}

TEST_F(ArenaLiftTest, LiftNewsNotRaisedByTheServerIsDropped) {
  manager->SetToUpgradeRoom();
  Take();
  ArenaLiftStartedEvent made(ArenaLiftStartedEvent_Meta::Instance());
  // The target differs from where the lift stands, so accepting the event would show in
  // GetLiftTarget.
  made.SetTargetIsArena(true);
  manager->ProcessArenaLiftStartedEvent(made);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(manager->GetLiftTarget(), ArenaLiftPosition::UpgradeRoom);
}

TEST_F(ArenaLiftTest, PlacementOnAClientIsIgnored) {
  network.Stop(engine);
  manager->SetToArena();
  manager->SendLiftToArena();
  EXPECT_TRUE(Take().empty());
  ASSERT_TRUE(network.Start(engine));
}

}  // namespace
