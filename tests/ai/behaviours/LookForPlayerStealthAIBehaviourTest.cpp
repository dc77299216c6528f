// The stealth search: what the robot sees (field of view, range, walls), how
// fast a distant sighting grows, instant activation up close, sounds by
// distance and right after a state switch, being hurt, the investigation walk
// and the walk back, and when the stealth layer does not run at all.
#include "ai/behaviours/LookForPlayerStealthAIBehaviour.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/ai/behaviours/StealthFixture.h"
#include "voxels/bodyparts/BaseBodyPart.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// Puts a stealth enemy at the origin, moves the player or raises sounds around it, and follows the
// search through its states up to combat or back to Inactive. Bearings run clockwise from +z, so
// for an enemy facing +z a positive angle lies to its right: 90 degrees at 50 m is (50, 0, 0).
// Most tests begin with ReadyEnemy, which needs the player out of sight while it waits for the
// target to be chosen. After that the player is teleported, and the length of each wait decides
// which look or timer has passed. The enemy's own position and rotation are also set by hand where
// a test needs it to have arrived or turned.
Vector3 AtBearing(float degrees, float distance, float height = 0.0f) {
  const float r = degrees * 3.14159265f / 180.0f;
  return Vector3(distance * std::sin(r), height, distance * std::cos(r));
}

class LookForPlayerStealthAIBehaviourTest : public aitest::StealthFixture {
 protected:
  // The player starts 180 degrees off the enemy's facing. At 40 m it is well inside the sight
  // range, so only the field of view keeps it unseen.
  void SetUp() override {
    StealthFixture::SetUp();
    player = Robot(aitest::Side::Player, {0, 0, -40}, "Player");  // behind the enemy
  }
  // An enemy at the origin facing +z that has chosen the player as its target
  // (the choice is refreshed every 0.5-2 s) and still stands unaware.
  StealthEnemy ReadyEnemy(float playerRangeToStartMove = 0.0f) {
    StealthEnemy enemy = Enemy({0, 0, 0}, {}, playerRangeToStartMove);
    // Outlasts the longest refresh interval of 2 s, so at least one choice of target has been made
    // by the end.
    stepSeconds(2.1);
    // EXPECT and not ASSERT, because the fatal form returns without a value and does not compile
    // in a function that returns one.
    EXPECT_EQ(enemy.stealth->GetTargetOpponentCharacter(), player);
    EXPECT_EQ(State(enemy.robot), LookForPlayerState::Inactive);
    return enemy;
  }
  void PlayerAt(const Vector3& position) { player->transform()->SetPosition(position); }
  void Sound(const Vector3& at) { events->Dispatch<Vector3>(GlobalEvents::SoundPlayedAtPosition, at); }
  float Fill(const aitest::KeyedRobot* robot) const { return robot->GetState()->LookForPlayerFillAmount(); }

  aitest::KeyedRobot* player = nullptr;
};

TEST_F(LookForPlayerStealthAIBehaviourTest, SightNeedsTheFieldOfViewTheRangeAndAClearLine) {
  StealthEnemy enemy = ReadyEnemy();
  // The points are offsets from the eyes, so eye height does not tilt the line or lengthen it.
  const Vector3 eyes = enemy.robot->GetPositionToRaycastFromEyes();
  struct Case {
    Vector3 at;
    bool seen;
    const char* what;
  };
  // The limit passed in is 75 degrees and is itself excluded: 74 is seen, 75 is not. The high
  // point is 40 m out and 35 m up, about 53 m in a straight line, so range plays no part in that
  // row.
  for (const Case& c :
       {Case{AtBearing(74, 40), true, "74 degrees off"}, Case{AtBearing(75, 40), false, "75 degrees off"},
        Case{AtBearing(-74, 40), true, "74 degrees to the left"},
        Case{AtBearing(0, 119), true, "just inside the sight range"},
        Case{AtBearing(0, 120.5f), false, "beyond the sight range"},
        Case{AtBearing(10, 40, 35), true, "high above: no vertical limit"}}) {
    EXPECT_EQ(enemy.search->canSeePosition(eyes + c.at, 75.0f), c.seen) << c.what;
  }
  // Built after the loop so that the cases above keep a clear line. It stands halfway to the point
  // 40 m ahead and covers x -5 to 5, so it cuts the line of sight.
  Wall({0, 1, 20}, {10, 10, 1});
  EXPECT_FALSE(enemy.search->canSeePosition(eyes + AtBearing(0, 40), 75.0f)) << "behind a wall";
}

TEST_F(LookForPlayerStealthAIBehaviourTest, APlayerSeenWithinTheInstantRangeSwitchesCombatOnAtOnce) {
  StealthEnemy enemy = ReadyEnemy();
  PlayerAt({0, 0, 20});
  // An unaware robot only glances from time to time, not on every step, so the test allows it long
  // enough for the next glance.
  stepSeconds(0.2);
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Active);
  EXPECT_TRUE(enemy.combat->enabled());
  EXPECT_FALSE(enemy.stealth->IsRunningStealthBehaviours());
  // The stealth layer stops for good: nothing it sees changes the state any more.
  PlayerAt({0, 0, -40});
  stepSeconds(0.5);
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Active);
}

TEST_F(LookForPlayerStealthAIBehaviourTest, ADistantSightingGrowsByDistanceWithAFloorOfAQuarterPerSecond) {
  struct Case {
    float distance;
    float perSecond;
  };
  // The expected rates agree with 1 - distance / 120. At 60 m that is 0.5, while 96 m would give
  // 0.2, which the floor raises to 0.25.
  for (const Case c : {Case{60.0f, 0.5f}, Case{96.0f, 0.25f}}) {
    StealthEnemy enemy = ReadyEnemy();
    PlayerAt({0, 0, c.distance});
    stepSeconds(0.2);
    ASSERT_EQ(State(enemy.robot), LookForPlayerState::MaybeSawSomething) << c.distance;
    // Only the growth from here on is compared, so it does not matter when the first glance fell.
    // The 60 steps make up one second.
    const float before = enemy.search->GetDurationOfSeeingPlayerFromAfar();
    step(60);
    EXPECT_NEAR(enemy.search->GetDurationOfSeeingPlayerFromAfar() - before, c.perSecond, 0.02f) << c.distance;
    EXPECT_NEAR(Fill(enemy.robot), enemy.search->GetDurationOfSeeingPlayerFromAfar() / 100.0f, 0.01f);
    // One look without the player resets the sighting and the meter.
    PlayerAt({0, 0, -40});
    step();
    EXPECT_EQ(enemy.search->GetDurationOfSeeingPlayerFromAfar(), 0.0f) << c.distance;
    EXPECT_NEAR(Fill(enemy.robot), 0.0f, 0.01f) << c.distance;
    // Takes this enemy out before the next case puts a new one on the same spot. The player goes
    // behind again because ReadyEnemy expects an unaware robot.
    enemy.robot->gameObject()->SetActive(false);
    PlayerAt({0, 0, -40});
  }
}

TEST_F(LookForPlayerStealthAIBehaviourTest, SuspicionTurnsIntoAnInvestigationThenCombat) {
  StealthEnemy enemy = ReadyEnemy();
  // Both limits are shortened before the player comes into view, so the whole sighting runs on
  // them. At 60 m a sighting grows by 0.5 per second, so reaching 0.3 takes about 0.6 s.
  enemy.search->WaitBeforeInvestigating = 0.2f;
  enemy.search->TimeSeeingPlayerFromAfarBeforeActivating = 0.3f;
  PlayerAt({0, 0, 60});
  stepSeconds(0.2);
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::MaybeSawSomething);
  stepSeconds(0.5);
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Investigating);
  // A sighting is investigated at the height of the player's eyes. An attacker, in the test of the
  // hurt robot below, is followed by its transform position instead.
  EXPECT_EQ(enemy.search->GetPositionToInvestigate(), player->GetPositionToRaycastFromEyes());
  EXPECT_EQ(enemy.robot->Vertical(), 1.0f) << "walks towards the player";
  stepSeconds(0.7);
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Active);
  EXPECT_TRUE(enemy.combat->enabled());
}

TEST_F(LookForPlayerStealthAIBehaviourTest, SuspicionFadesOnceTurnedTowardsTheSightingAndASecondHasPassed) {
  StealthEnemy enemy = ReadyEnemy();
  PlayerAt(AtBearing(40, 60));
  stepSeconds(0.2);
  ASSERT_EQ(State(enemy.robot), LookForPlayerState::MaybeSawSomething);
  // The player vanishes behind the robot, so from here the suspicion rests only on the remembered
  // point.
  PlayerAt({0, 0, -40});
  step();
  EXPECT_GT(enemy.robot->CursorX(), 0.0f) << "turns right towards what it saw";
  // Facing it now (the robot does not turn by itself in this test).
  enemy.robot->transform()->SetRotation(engine::Quaternion::Euler(0, 40, 0));
  // The two waits fall on either side of one second: 0.5 s is too short for the suspicion to fade,
  // 1.2 s in all is enough.
  stepSeconds(0.5);
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::MaybeSawSomething);
  stepSeconds(0.7);
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Inactive);
}

TEST_F(LookForPlayerStealthAIBehaviourTest, SoundsAreNoticedByDistanceAndIgnoredRightAfterAStateSwitch) {
  struct Case {
    float distance;
    LookForPlayerState after;
  };
  // Each distance gets a fresh enemy, since the state left by one sound would change how the next
  // is taken. The player stays behind the robot throughout, so only the sound can cause a change.
  for (const Case c : {Case{50.0f, LookForPlayerState::MaybeSawSomething}, Case{70.0f, LookForPlayerState::Inactive},
                       Case{20.0f, LookForPlayerState::Investigating}}) {
    StealthEnemy enemy = ReadyEnemy();
    Sound(AtBearing(-120, c.distance));  // behind on the left: heard, not seen
    stepSeconds(0.3);
    EXPECT_EQ(State(enemy.robot), c.after) << c.distance;
    enemy.robot->gameObject()->SetActive(false);
  }

  StealthEnemy enemy = ReadyEnemy();
  enemy.search->startMaybeSawSomethingMode(AtBearing(90, 50));
  // At 10 m this is closer than the 20 m sound that started an investigation above, so only the
  // recent switch can hold it back.
  Sound(AtBearing(180, 10));
  step();
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::MaybeSawSomething) << "consumed within 0.5 s of the switch";
  // Longer than the 0.5 s in which sounds are swallowed, yet shorter than the second a suspicion
  // needs to fade.
  stepSeconds(0.6);
  Sound(AtBearing(180, 10));
  step();
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Investigating) << "a later sound is investigated";
}

TEST_F(LookForPlayerStealthAIBehaviourTest, AnUnseenAttackerIsFollowedAndASeenOneSwitchesCombatOn) {
  StealthEnemy enemy = ReadyEnemy();
  stepSeconds(0.6);
  auto* hit = engine::GameObject::Create("HitPart", enemy.robot->transform())->AddComponent<BaseBodyPart>();
  enemy.robot->OnBodyPartsDamaged(hit, {}, Vector3::zero(), 7, false, player, DamageSourceType::Sword);
  // Fatal, because a robot killed by the hit could not investigate and the checks below would say
  // nothing about the search.
  ASSERT_TRUE(enemy.robot->IsAlive());
  stepSeconds(0.15);  // the next glance of the unaware robot
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Investigating);
  EXPECT_EQ(enemy.search->GetPositionToInvestigate(), player->transform()->position());
  PlayerAt({30, 0, 60});  // the attacker moves; the investigation follows it
  step();
  EXPECT_EQ(enemy.search->GetPositionToInvestigate(), player->transform()->position());
  // Seen with the wide field of the hurt robot (but outside the 75 degrees of
  // ordinary sight and beyond the instant range): combat.
  PlayerAt(AtBearing(100, 50));
  step();
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Active);
  EXPECT_TRUE(enemy.combat->enabled());
}

TEST_F(LookForPlayerStealthAIBehaviourTest, AnInvestigationEndsWithTheWalkBackAndTheStartFacing) {
  PlayerAt({0, 0, -150});  // out of sight even when the robot turns round
  StealthEnemy enemy = ReadyEnemy();
  enemy.search->startInvestigatingPosition({0, 0, 8});
  step();
  EXPECT_EQ(enemy.robot->Vertical(), 1.0f);
  EXPECT_TRUE(enemy.stealth->IsMovementInputDisabledByAnyAIBehaviour());
  // Half a metre short of the point counts as having arrived.
  enemy.robot->transform()->SetPosition({0, 0, 7.5f});  // arrived
  step();
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::WalkingBackAfterInvestigation);
  EXPECT_EQ(enemy.robot->Vertical(), 0.0f);
  // The pause before walking back is about a second: not over after 0.5 s, over after 1.1 s.
  stepSeconds(0.5);
  EXPECT_FALSE(enemy.search->IsWalkingBackAfterInvestigating()) << "waits first";
  stepSeconds(0.6);
  EXPECT_TRUE(enemy.search->IsWalkingBackAfterInvestigating());
  // The robot does not turn by itself here, so the test points it at its start, which now lies
  // behind it.
  enemy.robot->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
  step();
  EXPECT_EQ(enemy.robot->Vertical(), 1.0f) << "walks back to where it stood";
  // Close enough to the start to count as back, but still facing 180 degrees away from the yaw of
  // 0 it began with.
  enemy.robot->transform()->SetPosition({0, 0, 0.5f});
  step();
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::WalkingBackAfterInvestigation) << "turns to its old facing first";
  // Three degrees off the starting yaw is near enough to end the search.
  enemy.robot->transform()->SetRotation(engine::Quaternion::Euler(0, 3, 0));
  step();
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Inactive);
}

TEST_F(LookForPlayerStealthAIBehaviourTest, APointOutsideTheStartMovingRangeIsWatchedFromWhereTheRobotStands) {
  StealthEnemy enemy = ReadyEnemy(10.0f);
  // The point is 25 m away and the range 10 m. The default range of 0 sets no such limit: with it,
  // the robot in the suspicion test walks towards a player 60 m off.
  enemy.search->startInvestigatingPosition({0, 0, 25});
  step();
  EXPECT_EQ(enemy.robot->Vertical(), 0.0f) << "farther than 10 m: it does not walk";
  stepSeconds(1.5);
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Investigating);
  stepSeconds(0.7);
  EXPECT_EQ(State(enemy.robot), LookForPlayerState::Inactive) << "the 2 s timeout since the switch";
}

TEST_F(LookForPlayerStealthAIBehaviourTest, TheStealthLayerDoesNotRunForAPlayerRobotWithoutCombatOrBeforeTheArena) {
  // Taken over by the player.
  StealthEnemy taken = ReadyEnemy();
  // The player is then put 20 m ahead, which switched combat on within 0.2 s in the test of the
  // instant range. Staying Inactive for 0.3 s shows that the stealth layer is off.
  tracker->SetPlayer(taken.robot);
  player->transform()->SetPosition({0, 0, 20});
  stepSeconds(0.3);
  EXPECT_FALSE(taken.stealth->IsRunningStealthBehaviours());
  EXPECT_EQ(State(taken.robot), LookForPlayerState::Inactive);
  // Hands the player role back, so the next enemy is not tested against a tracker that still
  // points at the robot being retired.
  tracker->SetPlayer(player);
  taken.robot->gameObject()->SetActive(false);

  // No combat controller: never.
  StealthEnemy lone = Enemy({5, 0, 0}, {}, 0.0f, false);
  // The player still stands at (0, 0, 20), about 21 m from this robot and 14 degrees to its left.
  // It is in plain view for the whole wait.
  stepSeconds(2.1);
  EXPECT_FALSE(lone.stealth->IsRunningStealthBehaviours());
  EXPECT_EQ(State(lone.robot), LookForPlayerState::Inactive);
}

}  // namespace
