// The aim-assist controller: locking and its events, the lock-on switch and
// the settings that may refuse it, and the target-choice queries with their
// bounds, tie-breaks and sight tests.
#include "input/aim/AutoAimController.h"

#include <gtest/gtest.h>

#include <memory>

#include "AimFixture.h"
#include "core/PhysicsManager.h"
#include "engine/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"

using engine::Vector3;

namespace {

// The tests measure positions from a player who stands at the origin and faces +z, and they put
// their questions straight to the controller; only the test with a plain Character steps frames.
// The events list is compared whole, so clear it before the call under test or earlier entries
// will break the comparison.
class AutoAimControllerTest : public AimFixture {
 protected:
  // A wall of level geometry centred at the point.
  void wall(const Vector3& centre, const Vector3& size) {
    // The first wall makes the manager and later walls find it, so one test can build several.
    if (PhysicsManager::Instance() == nullptr) engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    engine::GameObject* w = engine::GameObject::Create("Wall");
    w->SetLayer(engine::LayerMask::NameToLayer("Environment"));
    w->transform()->SetPosition(centre);
    w->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
};

TEST_F(AutoAimControllerTest, LockingTheSameTargetAgainSendsNothingAndAModeChangeRewritesTheId) {
  start();
  AimRobot* a = enemy({0, 0, 5});
  // The second argument is what BreakLockIfOutOfRange() reports afterwards: true is an automatic
  // lock that distance can break, false a manual one.
  aim->LockOnEnemy(a, true);
  EXPECT_EQ(events, std::vector<std::string>{"LockedTargetChanged"});
  EXPECT_TRUE(player->_haveCameraTarget);
  EXPECT_EQ(player->_lockedTargetNetworkID, a->GetNetworkID());

  events.clear();
  // Blanking the id makes a rewrite visible: if the repeated lock wrote it, the comparison with an
  // empty id would fail.
  player->_lockedTargetNetworkID = {};
  aim->LockOnEnemy(a, true);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(player->_lockedTargetNetworkID, engine::net::NetworkId{}) << "the key state is left alone";

  // Same target, other mode: this counts as a change, so the event goes out and the blanked id is
  // filled in again.
  aim->LockOnEnemy(a, false);
  EXPECT_EQ(events, std::vector<std::string>{"LockedTargetChanged"});
  EXPECT_EQ(player->_lockedTargetNetworkID, a->GetNetworkID());
  EXPECT_FALSE(aim->BreakLockIfOutOfRange());

  // Because the id outlives the lock, _haveCameraTarget is the field that tells whether a target
  // is held.
  aim->LockOnEnemy(nullptr, true);
  EXPECT_FALSE(player->_haveCameraTarget);
  EXPECT_EQ(player->_lockedTargetNetworkID, a->GetNetworkID()) << "a release keeps the last id";
}

TEST_F(AutoAimControllerTest, SwitchingOffClearsTheTargetWithoutALockEventAndKeepsTheMode) {
  start();
  AimRobot* a = enemy({0, 0, 5});
  aim->LockOnEnemy(a, false);
  events.clear();
  // LockedTargetChanged is missing from the expected list although the target is cleared, so a
  // listener that tracks the target has to handle OnTargetLost as well.
  aim->SetAutoLockingEnabled(false);
  EXPECT_EQ(events, (std::vector<std::string>{"LockingOnTargetDisabled", "OnTargetLost"}));
  EXPECT_EQ(aim->LockedTarget(), nullptr);
  EXPECT_FALSE(player->_haveCameraTarget);
  // Still false from the manual lock above: switching off drops the target but does not reset the
  // mode to automatic.
  EXPECT_FALSE(aim->BreakLockIfOutOfRange());
  EXPECT_FALSE(aim->HaveAutoTargetingWorking());
  EXPECT_EQ(aim->GetAutoAimStateString(), "Off");
  // Called for its side effect, with the result dropped: from here on targeting counts as working
  // although lock-on is still off. The check for false must therefore stay above this call.
  aim->IsUsingCameraTargeting();
  EXPECT_TRUE(aim->HaveAutoTargetingWorking());
}

TEST_F(AutoAimControllerTest, WithTheToggleHiddenInTheSettingsLockOnStaysOff) {
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
  settings->Initialize();
  settings->SetShowAutoAimToggle(false);
  start();
  // The refusal is not silent. Asking for "on" while the toggle is hidden sends the same pair of
  // events as switching off.
  aim->SetAutoLockingEnabled(true);
  EXPECT_FALSE(aim->AutoLockingEnabled());
  EXPECT_EQ(events, (std::vector<std::string>{"LockingOnTargetDisabled", "OnTargetLost"}));
  // The setting is consulted when the request is made, so showing the toggle again takes effect
  // without restarting the controller.
  settings->SetShowAutoAimToggle(true);
  events.clear();
  aim->SetAutoLockingEnabled(true);
  EXPECT_TRUE(aim->AutoLockingEnabled());
  EXPECT_EQ(events, std::vector<std::string>{"LockingOnTargetEnabled"});
}

TEST_F(AutoAimControllerTest, TheClosestOpponentMustBeInRangeInFrontAndWithinHeight) {
  struct Case {
    const char* what;
    WeaponType weapon;
    Vector3 position;
    bool qualifies;
  };
  // Limits are exclusive, and each refused case breaks just one of them. The sword robot 11 m up
  // is only about 12.1 m away, so height alone rejects it; the one at 75 degrees is about 10.4 m
  // away, so the angle does. The first bow case is about 94.9 m off in a straight line, and its 30
  // m of height shows that the sword's height limit does not bind the bow.
  const Case cases[] = {
      {"bow, 90 m ahead and 30 m up", WeaponType::Bow, {0, 30, 90}, true},
      {"bow, exactly at 100 m", WeaponType::Bow, {0, 0, 100}, false},
      {"sword, 24.9 m ahead", WeaponType::Sword, {0, 0, 24.9f}, true},
      {"sword, 26 m ahead", WeaponType::Sword, {0, 0, 26}, false},
      {"sword, exactly at 25 m", WeaponType::Sword, {0, 0, 25}, false},
      {"sword, 11 m higher", WeaponType::Sword, {0, 11, 5}, false},
      {"sword, 9 m higher", WeaponType::Sword, {0, 9, 5}, true},
      {"sword, 74 degrees to the side", WeaponType::Sword, {std::sin(1.2915f) * 10, 0, std::cos(1.2915f) * 10}, true},
      {"sword, exactly 75 degrees to the side",
       WeaponType::Sword,
       {10, 0, 10 / std::tan(75 * 3.14159265f / 180)},
       false},
      {"sword, behind", WeaponType::Sword, {0, 0, -5}, false},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Range and height limits follow the weapon held at the moment of the query, so it is set
    // before asking.
    player->_currentWeapon = c.weapon;
    AimRobot* e = enemy(c.position);
    Character* found = nullptr;
    EXPECT_EQ(aim->TryGetClosestEnemyInRange(found, false), c.qualifies);
    EXPECT_EQ(found, c.qualifies ? e : nullptr);
    // The robot must be gone before the next case: the one at 24.9 m, left standing, would be
    // found in the 26 m case and turn its expected miss into a hit.
    engine::DestroyImmediate(e->gameObject());
  }
}

TEST_F(AutoAimControllerTest, EqualDistancesGoToTheRobotRegisteredFirst) {
  start();
  // Both robots are exactly 5 m away (3-4-5 triangle) and at mirrored angles, so only the order of
  // registration can decide. A later robot at equal distance must not replace the earlier one.
  AimRobot* first = enemy({3, 0, 4}, "First");
  enemy({-3, 0, 4}, "Second");
  Character* found = nullptr;
  ASSERT_TRUE(aim->TryGetClosestEnemyInRange(found, false));
  EXPECT_EQ(found, first);
}

TEST_F(AutoAimControllerTest, ExcludingTheTargetFallsBackToItOnlyWhenNoOtherQualifiesAndNeverToADeadOne) {
  start();
  AimRobot* target = enemy({0, 0, 10});
  aim->LockOnEnemy(target, true);
  Character* found = nullptr;
  ASSERT_TRUE(aim->TryGetClosestEnemyInRange(found, true));
  EXPECT_EQ(found, target) << "no other opponent: the target itself";

  // Twice as far as the locked target, so it can win only because the target is excluded.
  AimRobot* other = enemy({0, 0, 20});
  ASSERT_TRUE(aim->TryGetClosestEnemyInRange(found, true));
  EXPECT_EQ(found, other);

  kill(other);
  kill(target);
  // found still holds the other robot from the last query, which shows that a failed query resets
  // the output to null instead of leaving it alone.
  EXPECT_FALSE(aim->TryGetClosestEnemyInRange(found, true));
  EXPECT_EQ(found, nullptr);
}

TEST_F(AutoAimControllerTest, QueriesAnswerNothingBeforeTheRoundStarts) {
  start();
  enemy({0, 0, 5});
  // The robot 5 m straight ahead would otherwise satisfy the closest and centre queries, so the
  // round flag alone explains their empty answers.
  flow->SetHasRoundStarted(false);
  Character* found = nullptr;
  EXPECT_FALSE(aim->TryGetClosestEnemyInRange(found, false));
  EXPECT_EQ(aim->GetCharacterToTheSideOfPlayerRotation(true), nullptr);
  EXPECT_EQ(aim->GetCharacterClosestToPlayerCenterRotation(), nullptr);
}

TEST_F(AutoAimControllerTest, TheSideSwitchTakesTheNearestAngleOnThatSideWhateverTheDistanceOrWalls) {
  start();
  AimRobot* locked = enemy({0, 0, 5}, "Locked");
  // NearRight lies about 21.8 degrees to the right and WideRight about 68.2, both at the same
  // distance of about 5.4 m, so the angle has to decide.
  AimRobot* nearRight = enemy({2, 0, 5}, "NearRight");
  enemy({5, 0, 2}, "WideRight");
  // About 11.3 degrees to the left and 204 m away, beyond even the bow's 100 m, yet it beats
  // WideLeft at 45 degrees and 7 m.
  AimRobot* farLeft = enemy({-40, 0, 200}, "FarLeft");
  enemy({-5, 0, 5}, "WideLeft");
  // Centred halfway along the line from the player to FarLeft, so a sight test in the side query
  // would reject that robot.
  wall({-20, 0, 100}, {10, 10, 1});
  aim->LockOnEnemy(locked, true);
  EXPECT_EQ(aim->GetCharacterToTheSideOfPlayerRotation(true), nearRight);
  EXPECT_EQ(aim->GetCharacterToTheSideOfPlayerRotation(false), farLeft);

  // One call picks the robot, locks it manually and enters the locked state; no frame has to pass.
  aim->TrySwitchTargetToSide(false);
  EXPECT_EQ(aim->LockedTarget(), farLeft);
  EXPECT_FALSE(aim->BreakLockIfOutOfRange()) << "a side switch is a manual lock";
  EXPECT_TRUE(aim->IsCurrentState<AutoTargetLockedState>());
}

TEST_F(AutoAimControllerTest, TheCentreOfViewSkipsARobotBehindAWall) {
  start();
  AimRobot* hidden = enemy({0, 0, 10}, "Hidden");
  AimRobot* visible = enemy({4, 0, 10}, "Visible");
  EXPECT_EQ(aim->GetCharacterClosestToPlayerCenterRotation(), hidden);
  // Spans x from -1 to 1 at z = 5. The line to Hidden passes through its middle, while the line to
  // Visible crosses that depth at x = 2 and stays clear.
  wall({0, 0, 5}, {2, 4, 0.5f});
  EXPECT_EQ(aim->GetCharacterClosestToPlayerCenterRotation(), visible);
  // Spans x from 1 to 3 and closes the gap at x = 2. The first wall still stands, so neither robot
  // can be seen.
  wall({2, 0, 5}, {2, 4, 0.5f});
  EXPECT_EQ(aim->GetCharacterClosestToPlayerCenterRotation(), nullptr);
}

TEST_F(AutoAimControllerTest, TheScreenQueryTakesTheRobotNearestTheCentreInFrontOfTheCamera) {
  start();
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  EXPECT_EQ(aim->GetCharacterClosestToScreenCenter(nullptr), nullptr);
  // A point straight behind a camera projects to about the middle of the screen, so without the
  // front check this robot would beat the others below.
  enemy({0, 0, -3}, "Behind");
  EXPECT_EQ(aim->GetCharacterClosestToScreenCenter(camera), nullptr) << "behind the camera";
  AimRobot* aside = enemy({3, 0, 10}, "Aside");
  // Three times as far as Aside but about 1 degree off the view axis against 16.7, so screen
  // position outranks distance.
  AimRobot* centred = enemy({0.5f, 0, 30}, "Centred");
  EXPECT_EQ(aim->GetCharacterClosestToScreenCenter(camera), centred);
  // Stands at z = 15, between the origin and Centred; Aside at z = 10 is nearer than the wall and
  // stays visible.
  wall({0.25f, 0, 15}, {1, 4, 0.5f});
  EXPECT_EQ(aim->GetCharacterClosestToScreenCenter(camera), aside);
}

TEST_F(AutoAimControllerTest, SignedAngleDifferencesLieInTheHalfOpenCircle) {
  start();
  AimRobot* e = enemy({0, 0, 10});
  const Vector3 origin = Vector3::zero();
  // The result is the target's angle minus the given one, wrapped into (-180, 180]. The robot is
  // at yaw 0, so 0 - 350 = -350 becomes 10, and 0 - 180 becomes 180, not -180.
  EXPECT_FLOAT_EQ(aim->GetRotationDeltaToPlayerY(350, origin, e), 10);
  EXPECT_FLOAT_EQ(aim->GetRotationDeltaToPlayerY(10, origin, e), -10);
  EXPECT_FLOAT_EQ(aim->GetRotationDeltaToPlayerY(180, origin, e), 180) << "half a turn counts as right";
  e->transform()->SetPosition({0, 10, 10});  // 45 degrees up: a pitch of 315
  // Looking up is negative: 315 - 0 wraps to -45, and 315 - 350 is -35 without wrapping.
  EXPECT_NEAR(aim->GetRotationDeltaToPlayerX(0, origin, e), -45, 1e-3);
  EXPECT_NEAR(aim->GetRotationDeltaToPlayerX(350, origin, e), -35, 1e-3);
}

TEST_F(AutoAimControllerTest, ControlOfARobotThatIsNotAHumanoidLeavesAimAssistIdleWithAWarning) {
  start();
  auto* plain = engine::GameObject::Create("Plain")->AddComponent<Character>();
  engine::LogCapture log(true);
  // The handler is called directly here, while the recovery below goes through the bus and so also
  // checks that the controller listens to the event.
  aim->OnCharacterControlGained(plain);
  EXPECT_EQ(aim->Player(), nullptr);
  EXPECT_TRUE(
      log.Contains(engine::LogType::Warning, "Player was changed into non firstPersonMover, auto aim will not work"));
  step(3);  // idles: no state runs without a player robot
  bus->Dispatch<Character*>(GlobalEvents::CharacterControlGained, player);
  EXPECT_EQ(aim->Player(), player);
}

TEST_F(AutoAimControllerTest, TheMeleeLockNeedsLockOnALivingTargetAndAMeleeWeapon) {
  start();
  AimRobot* e = enemy({0, 0, 5});
  // The lock is made once and never renewed; the weapon and the target's life are read anew at
  // each question.
  aim->LockOnEnemy(e, true);
  player->_currentWeapon = WeaponType::Bow;
  EXPECT_FALSE(aim->IsLockedInMelee());
  player->_currentWeapon = WeaponType::Sword;
  EXPECT_TRUE(aim->IsLockedInMelee());
  // No frame runs after the kill, so the answer cannot wait for the state machine to let go of the
  // dead target.
  kill(e);
  EXPECT_FALSE(aim->IsLockedInMelee());
}

}  // namespace
