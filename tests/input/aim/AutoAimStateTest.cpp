// The aim-assist state machine frame by frame: the automatic lock and its
// re-targeting, losing and dropping targets, manual locks, the jump block,
// the bow square and the nock, and the modes where players are one team.
#include "input/aim/AutoAimState.h"

#include <gtest/gtest.h>

#include "AimFixture.h"
#include "engine/render/Camera.h"

using engine::Vector3;

namespace {

// Adds nothing to the fixture. The tests advance the machine with step(), one frame when no count
// is given, and check state, target, player fields and events in between. LockOnEnemy() by itself
// sets only the target, so tests that want a particular locked state follow it with
// SwitchAimingState().
class AutoAimStateTest : public AimFixture {};

TEST_F(AutoAimStateTest, TheControllerStartsInFreeControlsWithoutItsEntryAndSearchesOnTheFirstFrame) {
  EXPECT_EQ(aim->CurrentState(), nullptr);
  // Without start(), this is the machine's very first frame: it begins in the free state and has
  // already moved on to searching when the frame ends.
  step();
  EXPECT_TRUE(aim->IsCurrentState<SearchForCurrentTarget>());
  EXPECT_TRUE(aim->AutoLockingEnabled());
  // Entering the free state sends OnTargetLost and turns lock-on off, as the next test shows, so
  // an entry at startup would break this check and the one above.
  EXPECT_EQ(count("OnTargetLost"), 0) << "the free state's entry did not run";
}

TEST_F(AutoAimStateTest, EnteringFreeControlsWithATargetSendsTheFourEventsInOrder) {
  start();
  aim->LockOnEnemy(enemy({0, 0, 5}), false);
  events.clear();
  // First the release is announced, then comes the pair that SetAutoLockingEnabled(false) also
  // sends, then one more OnTargetLost. Listeners must cope with hearing that event twice in a row.
  aim->SwitchAimingState<FreeControlsState>();
  EXPECT_EQ(events, (std::vector<std::string>{"LockedTargetChanged", "LockingOnTargetDisabled", "OnTargetLost",
                                              "OnTargetLost"}));
  EXPECT_FALSE(aim->AutoLockingEnabled());
}

TEST_F(AutoAimStateTest, TheNearerOpponentIsLockedAndTakesOverExceptMidSwing) {
  AimRobot* far = enemy({0, 0, 15}, "Far");
  start();
  // Searching and locking are spread over several frames, so the tests allow three before they
  // expect a lock.
  step(3);
  ASSERT_TRUE(aim->IsCurrentState<AutoTargetLockedState>());
  EXPECT_EQ(aim->LockedTarget(), far);
  EXPECT_TRUE(player->_haveCameraTarget);
  EXPECT_EQ(player->_lockedTargetNetworkID, far->GetNetworkID());
  EXPECT_EQ(count("OnTargetLocked"), 1);

  player->swinging = true;
  // About 6.1 m away against 15, so it would take over at once if the swing did not hold the lock.
  AimRobot* nearer = enemy({1, 0, 6}, "Nearer");
  step(2);
  EXPECT_EQ(aim->LockedTarget(), far) << "no re-targeting mid-swing";
  player->swinging = false;
  events.clear();
  step();
  EXPECT_EQ(aim->LockedTarget(), nearer);
  EXPECT_EQ(player->_lockedTargetNetworkID, nearer->GetNetworkID());
  // Re-targeting swaps the target inside the running state. The state is not entered again, and
  // that entry is where OnTargetLocked would come from.
  EXPECT_EQ(events, std::vector<std::string>{"LockedTargetChanged"}) << "no second OnTargetLocked";
}

TEST_F(AutoAimStateTest, ADeadLockedTargetIsDroppedOnceAndTheSearchRestsUntilAnotherQualifies) {
  AimRobot* target = enemy({0, 0, 8});
  start();
  step(3);
  ASSERT_EQ(aim->LockedTarget(), target);
  events.clear();
  kill(target);
  // Ten frames with a count of one each: the machine settles in SearchForNewTarget instead of
  // cycling through the lost state and repeating its events.
  step(10);
  EXPECT_EQ(aim->LockedTarget(), nullptr);
  EXPECT_TRUE(aim->IsCurrentState<SearchForNewTarget>());
  EXPECT_EQ(count("OnTargetLost"), 1);
  EXPECT_EQ(count("LockedTargetChanged"), 1);

  AimRobot* next = enemy({2, 0, 8}, "Next");
  // A single frame is enough, because the resting search state still looks for a candidate as it
  // runs.
  step();
  EXPECT_EQ(aim->LockedTarget(), next);
  EXPECT_TRUE(aim->IsCurrentState<AutoTargetLockedState>());
}

TEST_F(AutoAimStateTest, AnAutomaticLockOutOfRangeIsLostWhileAManualOneHoldsAtAnyDistanceInsideThePitchWindow) {
  AimRobot* target = enemy({0, 0, 10});
  start();
  step(3);
  ASSERT_EQ(aim->LockedTarget(), target);
  target->transform()->SetPosition({0, 0, 60});
  step();
  EXPECT_EQ(aim->LockedTarget(), nullptr);
  EXPECT_TRUE(aim->IsCurrentState<TargetLostState>());

  aim->LockOnEnemy(target, false);
  // The lock is made before the switch, so the new state has a target when it is entered.
  aim->SwitchAimingState<CamTargetLockedState>();
  step(5);
  EXPECT_EQ(aim->LockedTarget(), target) << "a manual lock ignores distance";
  // Now 70 m below the player's level and 30 m ahead, an angle of atan(70/30), about 66.8 degrees.
  // The yaw is still 0 and distance does not count for this lock, so pitch alone ends it.
  target->transform()->SetPosition({0, -70, 30});  // about 67 degrees up
  step();
  EXPECT_EQ(aim->LockedTarget(), nullptr);
  EXPECT_TRUE(aim->IsCurrentState<TargetLostState>());
}

TEST_F(AutoAimStateTest, CameraLocksIgnoreTheLockOnSwitchWhileTapLocksFollowTheirTapSwitches) {
  AimRobot* target = enemy({0, 0, 10});
  start();
  // Switching off comes first because it clears the target; a lock made earlier would be lost.
  aim->SetAutoLockingEnabled(false);
  aim->LockOnEnemy(target, false);
  aim->SwitchAimingState<CamTargetLockedState>();
  step(3);
  EXPECT_TRUE(aim->IsCurrentState<CamTargetLockedState>());
  EXPECT_EQ(aim->LockedTarget(), target);

  aim->SwitchAimingState<TapTargetLockedState>();
  step();
  EXPECT_TRUE(aim->IsCurrentState<FreeControlsState>()) << "tap targeting is off while lock-on is off";

  tuning.AutoTarOff_ActiveTapTargeting = true;
  // Falling back to the free state released the target, so it has to be locked again. The tuning
  // value set above takes effect without a restart.
  aim->LockOnEnemy(target, false);
  aim->SwitchAimingState<TapTargetLockedState>();
  step(3);
  EXPECT_TRUE(aim->IsCurrentState<TapTargetLockedState>());
  EXPECT_EQ(aim->LockedTarget(), target);
}

TEST_F(AutoAimStateTest, WhileAirborneNoNewTargetIsChosenButAHeldOneIsKept) {
  AimRobot* target = enemy({0, 0, 10});
  start();
  step(3);
  ASSERT_EQ(aim->LockedTarget(), target);
  // Leaving the ground blocks only the choice of a new target, so three airborne frames leave the
  // lock and its state alone.
  player->onGround = false;
  step(3);
  EXPECT_EQ(aim->LockedTarget(), target);
  EXPECT_TRUE(aim->IsCurrentState<AutoTargetLockedState>());

  // Releases the target and enters the search by hand, since being airborne does not end a held
  // lock. The same robot, still in range, is then ignored until the landing.
  aim->LockOnEnemy(nullptr, true);
  aim->SwitchAimingState<SearchForNewTarget>();
  step(3);
  EXPECT_EQ(aim->LockedTarget(), nullptr);
  player->onGround = true;
  step();
  EXPECT_EQ(aim->LockedTarget(), target);
}

TEST_F(AutoAimStateTest, TheBowTakesTheTargetUnderItsSquareAndNockingFreezesIt) {
  // The bow state chooses by position on the screen, so this is the one test in the suite that
  // sets up a camera.
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>();
  AimRobot* ahead = enemy({0, 0, 20}, "Ahead");
  start();
  step(3);
  ASSERT_EQ(aim->LockedTarget(), ahead);

  player->_currentWeapon = WeaponType::Bow;
  // Changing weapon takes two frames: this one enters the bow state and drops the old lock, the
  // next one picks the robot under the square.
  step();
  ASSERT_TRUE(aim->IsCurrentState<AssistBowAimingState>());
  EXPECT_EQ(aim->LockedTarget(), nullptr) << "the bow state drops the lock";
  step();
  const AssistBowAimingState* bow = aim->GetState<AssistBowAimingState>();
  EXPECT_EQ(bow->GetTargetEnemy(), ahead);
  EXPECT_EQ(player->_lockedTargetNetworkID, ahead->GetNetworkID());

  player->nocked = true;
  // This frame has to run before Ahead moves, so that the nock catches it while it is still the
  // target.
  step();
  // Behind the camera now, so the screen choice passes to Other. GetTargetEnemy() and the id on
  // the player differ from here until the nock is released.
  ahead->transform()->SetPosition({0, 0, -20});
  AimRobot* other = enemy({0.5f, 0, 25}, "Other");
  step(2);
  EXPECT_EQ(bow->GetTargetEnemy(), other) << "the screen choice lives on";
  EXPECT_EQ(player->_lockedTargetNetworkID, ahead->GetNetworkID()) << "but the nocked target holds";
  player->nocked = false;
  step();
  EXPECT_EQ(player->_lockedTargetNetworkID, other->GetNetworkID());

  // Still in front of the camera but about 80.5 degrees off its axis, so the square rejects it and
  // not the check for robots behind.
  other->transform()->SetPosition({30, 0, 5});  // far outside the square
  step();
  EXPECT_EQ(bow->GetTargetEnemy(), nullptr);
  EXPECT_FALSE(player->_haveCameraTarget);

  player->_currentWeapon = WeaponType::Sword;
  step();
  EXPECT_TRUE(aim->IsCurrentState<SearchForNewTarget>());
}

TEST_F(AutoAimStateTest, InDuelsPlayersAreOneTeamSoTheMachineStaysFreeAndASideSwitchIsLetGoOnce) {
  flow->SetCurrentGameMode(GameMode::MultiplayerDuel);
  // About 14 degrees to the right, well placed for both the closest query and the side query; only
  // team membership keeps the machine from choosing it.
  AimRobot* rival = robot({2, 0, 8}, true, "Rival");
  rival->GiveModel();
  start();
  step(3);
  EXPECT_TRUE(aim->IsCurrentState<FreeControlsState>());

  // The side query does not filter by team, so this is a way to lock someone whom the running
  // state will not accept.
  aim->TrySwitchTargetToSide(true);
  ASSERT_EQ(aim->LockedTarget(), rival) << "the side query draws on every living robot";
  EXPECT_TRUE(aim->IsCurrentState<AutoTargetLockedState>());
  events.clear();
  step();
  EXPECT_EQ(aim->LockedTarget(), nullptr) << "a team mate's lock is let go";
  // Nobody qualifies, so the search rests. One OnTargetLost over all six frames proves that the
  // lock is not taken up and dropped again.
  step(5);
  EXPECT_TRUE(aim->IsCurrentState<SearchForNewTarget>()) << "and no cycling follows";
  EXPECT_EQ(count("OnTargetLost"), 1);
  EXPECT_FALSE(player->_haveCameraTarget);
}

TEST_F(AutoAimStateTest, ASwipeChoiceInTheLockedStateIsAnAutomaticLockThatReEntersTheState) {
  AimRobot* first = enemy({0, 0, 6}, "First");
  AimRobot* second = enemy({3, 0, 12}, "Second");
  start();
  step(3);
  ASSERT_EQ(aim->LockedTarget(), first);
  events.clear();
  // Unlike the automatic take-over, this enters the locked state anew and so sends OnTargetLocked
  // a second time.
  aim->CurrentState()->ChangeLockedTarget(second);
  EXPECT_EQ(aim->LockedTarget(), second);
  EXPECT_TRUE(aim->BreakLockIfOutOfRange());
  EXPECT_EQ(events, (std::vector<std::string>{"LockedTargetChanged", "OnTargetLocked"}));
  // First is 6 m away and Second about 12.4 m. As the choice was stored as an automatic lock, the
  // next frame's re-targeting is free to undo it.
  step();
  EXPECT_EQ(aim->LockedTarget(), first) << "the nearest valid opponent takes the automatic lock back";
}

}  // namespace
